// Announcements of the game state and the notice that the next scene is about to load.
#pragma once

#include <string>

#include "events/event.h"

class GameManager {
public:
    // `stateID` is the name of a GameScript::State value ("INIT", "PLAY", "PAUSE", ...).
    using EnterState = Handler<void(const std::string& stateID)>;
    using OnNextScene = Handler<void()>;

    GameManager() = delete;

    static inline Event<GameManager, void(const std::string&)> onEnterState;
    static inline Event<GameManager, void()> onNextScene;

    static void enterState(const std::string& stateID) {
        eventdetail::traceRaise("GameManager::enterState", stateID);
        onEnterState.raise(stateID);
    }
    static void nextScene() {
        eventdetail::traceRaise("GameManager::nextScene");
        onNextScene.raise();
    }
};
