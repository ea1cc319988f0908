// Announcements of the game state and the notice that the next scene is about to load.
#pragma once

#include <cstdint>
#include <string>

#include "events/event.h"

class GameManager {
public:
    // The game controller's states (GameScript::State). They live here, with the hub that
    // announces them, so that a listener needs no more than this header to spell one.
    enum class State : int32_t {
        INIT = 0,
        PLAY = 1,
        PAUSE = 2,
        SHOWSCORE = 3,
        SUBMTSCORE = 4,
        WATER_HAZARD = 8,
        ROLL = 16,
    };
    // The announced name: the enumerator spelled as it is written.
    static constexpr const char* stateName(State state) {
        switch (state) {
            case State::INIT: return "INIT";
            case State::PLAY: return "PLAY";
            case State::PAUSE: return "PAUSE";
            case State::SHOWSCORE: return "SHOWSCORE";
            case State::SUBMTSCORE: return "SUBMTSCORE";
            case State::WATER_HAZARD: return "WATER_HAZARD";
            case State::ROLL: return "ROLL";
        }
        return "";
    }

    // `stateID` is the name of a State value ("INIT", "PLAY", "PAUSE", ...).
    using EnterState = events::Handler<void(const std::string& stateID)>;
    using OnNextScene = events::Handler<void()>;

    GameManager() = delete;

    static inline events::Event<GameManager, void(const std::string&)> onEnterState;
    static inline events::Event<GameManager, void()> onNextScene;

    static void enterState(const std::string& stateID) {
        eventdetail::traceRaise("GameManager::enterState", stateID);
        onEnterState.raise(stateID);
    }
    static void nextScene() {
        eventdetail::traceRaise("GameManager::nextScene");
        onNextScene.raise();
    }
};
