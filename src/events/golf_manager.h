// Hole events and the exchange of scores between players.
#pragma once

#include "events/event.h"

// Routes hole events from whoever notices them to whoever subscribed, so neither side includes the
// other. Each static method first writes a trace entry with its arguments, then raises the
// matching event, so the trace shows the call even when no handler is attached. State is limited
// to the static event objects, shared by the whole process. Only the score query brings a value
// back to its caller.
class GolfManager {
public:
    using OnStartHole = events::Handler<void()>;
    using OnFinishHole = events::Handler<void()>;
    using OnEveryoneFinishedHole = events::Handler<void()>;
    using OnLoadLevel = events::Handler<void(int levelToLoad, int playerID)>;
    using OnSetPlayersScore = events::Handler<void(int playerIndex, int score)>;
    using OnGetOtherScore = events::Handler<int(int playerIndex)>;
    using OnTimesUp = events::Handler<void()>;

    GolfManager() = delete;

    static inline events::Event<GolfManager, void()> onStartHole;
    static inline events::Event<GolfManager, void()> onFinishHole;
    static inline events::Event<GolfManager, void()> onEveryoneFinishedHole;
    // Raised by loadLevel with the level first and the player second. Both are plain ints, so
    // swapped arguments would compile unnoticed.
    static inline events::Event<GolfManager, void(int, int)> onLevelToLoad;
    static inline events::Event<GolfManager, void(int, int)> onSetPlayersScore;
    static inline events::Event<GolfManager, int(int)> onGetOtherScore;
    static inline events::Event<GolfManager, void()> onTimesUp;

    static void startHole() {
        eventdetail::traceRaise("GolfManager::startHole");
        onStartHole.raise();
    }
    static void finishHole() {
        eventdetail::traceRaise("GolfManager::finishHole");
        onFinishHole.raise();
    }
    static void everyoneFinishedHole() {
        eventdetail::traceRaise("GolfManager::everyoneFinishedHole");
        onEveryoneFinishedHole.raise();
    }
    static void loadLevel(int levelToLoad, int playerID) {
        eventdetail::traceRaise("GolfManager::loadLevel", levelToLoad, playerID);
        onLevelToLoad.raise(levelToLoad, playerID);
    }
    static void setPlayersScore(int playerIndex, int score) {
        eventdetail::traceRaise("GolfManager::setPlayersScore", playerIndex, score);
        onSetPlayersScore.raise(playerIndex, score);
    }
    // The value of the last handler, or -1 when nobody answers.
    static int getOtherScore(int playerIndex) {
        eventdetail::traceRaise("GolfManager::getOtherScore", playerIndex);
        // The raise yields an optional result, which is empty without a handler. A handler that
        // itself returns -1 looks the same to the caller, so -1 cannot serve as a score here.
        return onGetOtherScore.raise(playerIndex).value_or(-1);
    }
    static void timesUp() {
        eventdetail::traceRaise("GolfManager::timesUp");
        onTimesUp.raise();
    }
};
