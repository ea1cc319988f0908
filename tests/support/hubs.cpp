/*
 * Measures how many handlers sit on the game's static event hubs. Both public functions build the
 * same table anew on each call, so they see the hubs as they are at that moment and cover the same
 * set. One adds the counts up, and the other names the hubs whose count is not zero.
 */
#include "support/hubs.h"

#include <vector>

#include "events/ball_manager.h"
#include "events/base_game_manager.h"
#include "events/game_manager.h"
#include "events/golf_manager.h"
#include "events/versus.h"

namespace mgtest {

namespace {

// A snapshot of one hub: the count is copied and does not follow later changes. The name points at
// a string literal, so it needs no owner.
struct HubCount {
    const char* name;
    size_t count;
};

// Every hub of events/, by the name a scene author reads in the trace.
std::vector<HubCount> hubCounts() {
    // The table is kept by hand. A hub without a row here is missed by the total and by the
    // leftover list alike, so a new hub needs its own row.
    return {
        {"BaseGameManager::onGameStart", BaseGameManager::onGameStart.size()},
        {"BaseGameManager::onGamePause", BaseGameManager::onGamePause.size()},
        {"BaseGameManager::onSubmitState", BaseGameManager::onSubmitState.size()},
        {"BaseGameManager::onGameOver", BaseGameManager::onGameOver.size()},
        {"BaseGameManager::onPlayerHit", BaseGameManager::onPlayerHit.size()},
        {"BaseGameManager::onAddPoints", BaseGameManager::onAddPoints.size()},
        {"BaseGameManager::onNextRound", BaseGameManager::onNextRound.size()},
        {"BaseGameManager::onObjectEntersBounds", BaseGameManager::onObjectEntersBounds.size()},
        {"BaseGameManager::onButtonPress", BaseGameManager::onButtonPress.size()},
        {"BaseGameManager::onButtonTogglePress", BaseGameManager::onButtonTogglePress.size()},
        {"BaseGameManager::onPushString", BaseGameManager::onPushString.size()},
        {"BaseGameManager::onObjectExitsBounds", BaseGameManager::onObjectExitsBounds.size()},
        {"BaseGameManager::onGemCollect", BaseGameManager::onGemCollect.size()},
        {"BaseGameManager::onTimeout", BaseGameManager::onTimeout.size()},
        {"BaseGameManager::onAddEnemy", BaseGameManager::onAddEnemy.size()},
        {"BaseGameManager::onRemoveEnemy", BaseGameManager::onRemoveEnemy.size()},
        {"BaseGameManager::onVictory", BaseGameManager::onVictory.size()},
        {"GameManager::onEnterState", GameManager::onEnterState.size()},
        {"GameManager::onNextScene", GameManager::onNextScene.size()},
        {"GolfManager::onStartHole", GolfManager::onStartHole.size()},
        {"GolfManager::onFinishHole", GolfManager::onFinishHole.size()},
        {"GolfManager::onEveryoneFinishedHole", GolfManager::onEveryoneFinishedHole.size()},
        {"GolfManager::onLevelToLoad", GolfManager::onLevelToLoad.size()},
        {"GolfManager::onSetPlayersScore", GolfManager::onSetPlayersScore.size()},
        {"GolfManager::onGetOtherScore", GolfManager::onGetOtherScore.size()},
        {"GolfManager::onTimesUp", GolfManager::onTimesUp.size()},
        {"BallManager::onEnterState", BallManager::onEnterState.size()},
        {"Versus::onTurnLost", Versus::onTurnLost.size()},
    };
}

}  // namespace

// Gives one number, which a test can compare before and after a scene without caring which hub
// changed.
size_t registeredHandlers() {
    size_t total = 0;
    for (const HubCount& hub : hubCounts()) total += hub.count;
    return total;
}

std::string leftoverHandlers() {
    std::string out;
    // The separator is added only once something has been written, so counts of 1 and 2 on two
    // hubs read "BaseGameManager::onGameStart (1), Versus::onTurnLost (2)", and no leftovers give
    // an empty string.
    for (const HubCount& hub : hubCounts())
        if (hub.count)
            out += (out.empty() ? "" : ", ") + std::string(hub.name) + " (" + std::to_string(hub.count) + ")";
    return out;
}

}  // namespace mgtest
