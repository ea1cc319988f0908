// Announcements of the ball's mode.
#pragma once

#include <string>

#include "events/event.h"

class BallManager {
public:
    // `stateID` is the name of a BallScript::BallMode value ("INIT", "ON_TEE", "AIM", ...).
    using EnterState = Handler<void(const std::string& stateID)>;

    BallManager() = delete;

    static inline Event<BallManager, void(const std::string&)> onEnterState;

    static void enterState(const std::string& stateID) {
        eventdetail::traceRaise("BallManager::enterState", stateID);
        onEnterState.raise(stateID);
    }
};
