/*
 * Runs a simple game's state from the static events of BaseGameManager: the handlers are attached
 * while the component is enabled, and they change its counters and flags as events arrive. Time
 * stands still from creation until the game-start event. Game over records the outcome, and the
 * result text reads that outcome and the points when it is asked for.
 */
#include "game/base_game_script.h"

#include <cstdio>

#include "core/gui.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "events/base_game_manager.h"

void BaseGameScript::OnCreate() {
    mg::App::setTargetFrameRate(framerate);
    // Copied once, so a later change to initalGold does not reach m_gold.
    m_gold = static_cast<float>(initalGold);
    BaseGameManager::setNomEnemies(0);
    mg::Clock::setTimeScale(0.0f);
}

void BaseGameScript::OnStart() { myStart(); }

// Through the virtual slots, so a derived game's handlers are the ones called.
void BaseGameScript::OnEnabled() {
    BaseGameManager::onPlayerHit.add<&BaseGameScript::onPlayerHit>(this);
    BaseGameManager::onNextRound.add<&BaseGameScript::onNextRound>(this);
    BaseGameManager::onPushString.add<&BaseGameScript::onPushString>(this);
    BaseGameManager::onGameOver.add<&BaseGameScript::onGameOver>(this);
    BaseGameManager::onGameStart.add<&BaseGameScript::onGameStart>(this);
    BaseGameManager::onAddPoints.add<&BaseGameScript::onAddPoints>(this);
}

// Mirrors OnEnabled entry for entry: a handler added there but not removed here would stay
// attached after the component is disabled.
void BaseGameScript::OnDisabled() {
    BaseGameManager::onPlayerHit.remove<&BaseGameScript::onPlayerHit>(this);
    BaseGameManager::onNextRound.remove<&BaseGameScript::onNextRound>(this);
    BaseGameManager::onPushString.remove<&BaseGameScript::onPushString>(this);
    BaseGameManager::onGameOver.remove<&BaseGameScript::onGameOver>(this);
    BaseGameManager::onGameStart.remove<&BaseGameScript::onGameStart>(this);
    BaseGameManager::onAddPoints.remove<&BaseGameScript::onAddPoints>(this);
}

void BaseGameScript::onAddPoints(int points) { m_points += points; }

void BaseGameScript::onGameStart() {
    mg::Clock::setTimeScale(1.0f);
    m_started = true;
}

void BaseGameScript::onNextRound(int) {
    // The event's own number is ignored. m_round starts at 1, so the first event makes it 2.
    ++m_round;
    playOnce(nextRoundAC);
}

void BaseGameScript::onGameOver(bool vic) {
    for (mg::ScreenText* text : scene().findObjectsOfType<mg::ScreenText>()) text->object().setActive(false);
    m_victory = vic;
    m_gameover = true;
    playOnce(vic ? onVictoryAC : onDefeatAC);
    setLightIntensity(vic ? victoryLightIntensity : deafeatLightIntensity);
}

void BaseGameScript::setLightIntensity(float intensity) {
    if (mg::Light* light = scene().findObjectOfType<mg::Light>()) light->intensity = intensity;
}

std::string BaseGameScript::getResultValues() const {
    char digits[16];
    // Pads to four digits without cutting longer numbers: 42 gives "0042", 12345 stays "12345". It
    // is passed on as text so that the zeros are kept.
    std::snprintf(digits, sizeof digits, "%04d", m_points);
    // TRANSLATORS: {points} is four digits, "0042".
    return mg::trf("Score: {points}", {{"points", std::string(digits)}});
}

std::string BaseGameScript::getResultGameString() const {
    // m_victory starts false, so before a game over this gives the defeat heading. getResultValues
    // is virtual, so a derived game can supply its own values.
    return mg::tr(m_victory ? victorySTR : defeatSTR) + "\n\n" + getResultValues();
}

void BaseGameScript::playOnce(const mg::ClipRef& clip) {
    if (clip.empty()) return;
    if (mg::AudioSource* source = object().get<mg::AudioSource>()) source->playOneShot(clip);
}
