/*
 * Each method passes its name and arguments to traceRaise, then raises the matching event with
 * those same arguments.
 */
#include "events/golf_manager.h"

void GolfManager::startHole() {
    traceRaise("GolfManager::startHole");
    onStartHole.raise();
}

void GolfManager::finishHole() {
    traceRaise("GolfManager::finishHole");
    onFinishHole.raise();
}

void GolfManager::everyoneFinishedHole() {
    traceRaise("GolfManager::everyoneFinishedHole");
    onEveryoneFinishedHole.raise();
}

void GolfManager::loadLevel(int levelToLoad, int playerID) {
    traceRaise("GolfManager::loadLevel", levelToLoad, playerID);
    onLevelToLoad.raise(levelToLoad, playerID);
}

void GolfManager::setPlayersScore(int playerIndex, int score) {
    traceRaise("GolfManager::setPlayersScore", playerIndex, score);
    onSetPlayersScore.raise(playerIndex, score);
}

int GolfManager::getOtherScore(int playerIndex) {
    traceRaise("GolfManager::getOtherScore", playerIndex);
    // The one raise here that hands something back; value_or turns an empty result into -1, so
    // callers must check for -1 before using the score.
    return onGetOtherScore.raise(playerIndex).value_or(-1);
}

void GolfManager::timesUp() {
    traceRaise("GolfManager::timesUp");
    onTimesUp.raise();
}
