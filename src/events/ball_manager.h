// Announcements of the ball's mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "events/event.h"

class BallManager {
public:
    // The ball's modes (BallScript::BallMode), numbered 0 to 7 in this order. They live here,
    // with the hub that announces them, so that a listener needs no more than this header.
    enum class Mode : int32_t {
        INIT = 0,
        ON_TEE = 1,
        AIM = 2,
        ACTION = 3,
        FALL = 4,
        NULL_MODE = 5,  // announced and configured as "NULL"
        WIN = 6,
        BIRDS_EYE = 7,
    };
    // The announced names in value order; scene files name the modes the same way.
    static constexpr std::array<const char*, 8> MODE_NAMES{"INIT", "ON_TEE", "AIM", "ACTION",
                                                           "FALL", "NULL",   "WIN", "BIRDS_EYE"};
    static constexpr const char* modeName(Mode mode) {
        const auto i = static_cast<std::size_t>(mode);
        return i < MODE_NAMES.size() ? MODE_NAMES[i] : "";
    }

    // `stateID` is the name of a Mode value ("INIT", "ON_TEE", "AIM", ...).
    using EnterState = events::Handler<void(const std::string& stateID)>;

    BallManager() = delete;

    static inline events::Event<BallManager, void(const std::string&)> onEnterState;

    static void enterState(const std::string& stateID) {
        eventdetail::traceRaise("BallManager::enterState", stateID);
        onEnterState.raise(stateID);
    }
};
