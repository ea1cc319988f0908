/*
 * The announcements here write their trace line first and then call the handlers registered on the
 * matching event, one after another in order of registration, so the handlers have finished when
 * the operation returns. The enemy operations also change one shared counter before they trace and
 * raise, which lets a handler read the new count. Setting or reading that counter announces
 * nothing. Raises have to be made on the main thread.
 */
#include "events/base_game_manager.h"

void BaseGameManager::startGame() {
    traceRaise("BaseGameManager::startGame");
    onGameStart.raise();
}

void BaseGameManager::pauseGame(bool pause) {
    traceRaise("BaseGameManager::pauseGame", pause);
    onGamePause.raise(pause);
}

void BaseGameManager::submitSate() {
    traceRaise("BaseGameManager::submitSate");
    onSubmitState.raise();
}

void BaseGameManager::gameover(bool victory) {
    traceRaise("BaseGameManager::gameover", victory);
    onGameOver.raise(victory);
}

void BaseGameManager::playerHit(float normalizedHealth) {
    traceRaise("BaseGameManager::playerHit", normalizedHealth);
    onPlayerHit.raise(normalizedHealth);
}

void BaseGameManager::addPoints(int points) {
    traceRaise("BaseGameManager::addPoints", points);
    onAddPoints.raise(points);
}

void BaseGameManager::nextRound(int round) {
    traceRaise("BaseGameManager::nextRound", round);
    onNextRound.raise(round);
}

// A null `bp` is traced as "null" and passed on as it is, so handlers must be ready for it.
void BaseGameManager::objectEntersBounds(mg::SceneObject* bp, const std::string& id) {
    traceRaise("BaseGameManager::objectEntersBounds", bp, id);
    onObjectEntersBounds.raise(bp, id);
}

void BaseGameManager::buttonPress(const std::string& id) {
    traceRaise("BaseGameManager::buttonPress", id);
    onButtonPress.raise(id);
}

void BaseGameManager::buttonTogglePress(const std::string& id, bool status) {
    traceRaise("BaseGameManager::buttonTogglePress", id, status);
    onButtonTogglePress.raise(id, status);
}

void BaseGameManager::pushString(const std::string& str) {
    traceRaise("BaseGameManager::pushString", str);
    onPushString.raise(str);
}

void BaseGameManager::objectExitsBounds(mg::SceneObject* bp, const std::string& id) {
    traceRaise("BaseGameManager::objectExitsBounds", bp, id);
    onObjectExitsBounds.raise(bp, id);
}

void BaseGameManager::gemCollect() {
    traceRaise("BaseGameManager::gemCollect");
    onGemCollect.raise();
}

void BaseGameManager::timeout() {
    traceRaise("BaseGameManager::timeout");
    onTimeout.raise();
}

void BaseGameManager::victory() {
    traceRaise("BaseGameManager::victory");
    onVictory.raise();
}

// Replaces the count outright, without telling the listeners of onAddEnemy or onRemoveEnemy.
void BaseGameManager::setNomEnemies(int nomEnemies) { K_ENEMIES = nomEnemies; }

int BaseGameManager::addEnemy() {
    ++K_ENEMIES;
    traceRaise("BaseGameManager::addEnemy");
    onAddEnemy.raise();
    // Read again after the raise: if a handler changed the counter, the caller gets the changed
    // value.
    return K_ENEMIES;
}

void BaseGameManager::removeEnemy() {
    // Lowered before the raise: when the last of one enemy goes, a handler already reads 0.
    --K_ENEMIES;
    traceRaise("BaseGameManager::removeEnemy");
    onRemoveEnemy.raise();
}

int BaseGameManager::getNomEnemies() { return K_ENEMIES; }
