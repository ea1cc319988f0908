/*
 * Traces, then raises, the state and next-scene events; listeners get stateID as passed.
 */
#include "events/game_manager.h"

void GameManager::enterState(const std::string& stateID) {
    traceRaise("GameManager::enterState", stateID);
    onEnterState.raise(stateID);
}

void GameManager::nextScene() {
    traceRaise("GameManager::nextScene");
    onNextScene.raise();
}
