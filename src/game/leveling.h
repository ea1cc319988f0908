// Match results kept in the preferences store: counters of wins, ties, losses and games, the
// wording of a result, and a component that shows one counter.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "persistence/pref_keys.h"

class LevelingStats : public mg::Component {
public:
    // The names are the counters' preference keys.
    enum class Stats { TOTAL_WINS = 0, TOTAL_TIES = 1, TOTAL_LOSES = 2, TOTAL_GAMES = 3 };
    static const char* statName(Stats stat);
    // Every name in value order, as scene files give the counter to show.
    static std::vector<std::string> statNames();

    Stats stats = Stats::TOTAL_WINS;
    std::string prefix = "Total Wins: ";

    // The object's screen text, if it has one, shows the prefix and the counter.
    void OnCreate() override;
};

class LevelingManager {
public:
    LevelingManager() = delete;

    // The games counter: "TOTAL_GAMES", which nothing else writes, so it counts each game once.
    static constexpr const char* GAMES_PLAYED_KEY = prefkeys::TOTAL_GAMES;

    // One more game played, and one more under `prefix` (a missing key counts as 0).
    static void increaseGamesPlayed(const std::string& prefix);
    // Compares `totalScore` with the other player's (GolfManager::getOtherScore, -1 when nobody
    // answers): the lower one wins. Counts the game and returns "You Won!", "You Tied!" or
    // "You Lost!".
    static std::string setResults(int totalScore);
    // The result of `totalScore` against `other`, counting nothing.
    static LevelingStats::Stats resultOf(int totalScore, int other);
    static std::string resultText(LevelingStats::Stats result);
};
