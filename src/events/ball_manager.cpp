/*
 * Traces the new state's name, then hands it to the registered handlers.
 */
#include "events/ball_manager.h"

void BallManager::enterState(const std::string& stateID) {
    traceRaise("BallManager::enterState", stateID);
    onEnterState.raise(stateID);
}
