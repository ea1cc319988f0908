/*
 * Keeps counters of match results in the preferences store and shows one of them as text. A
 * finished match goes through setResults, which compares the two totals, raises the games counter
 * and the one for the result, and returns the wording. The counters' names double as store keys,
 * so display and counting meet on the same entries.
 */
#include "game/leveling.h"

#include <limits>
#include <optional>

#include "core/gui.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "events/golf_manager.h"
#include "persistence/pref_keys.h"

const char* LevelingStats::statName(Stats stat) {
    switch (stat) {
        case Stats::TOTAL_WINS: return prefkeys::TOTAL_WINS;
        case Stats::TOTAL_TIES: return prefkeys::TOTAL_TIES;
        case Stats::TOTAL_LOSES: return prefkeys::TOTAL_LOSES;
        case Stats::TOTAL_GAMES: return prefkeys::TOTAL_GAMES;
    }
    return "";
}

std::vector<std::string> LevelingStats::statNames() {
    std::vector<std::string> names;
    // Listed by hand: a new counter needs a place here, in value order, and a case in statName.
    for (Stats s : {Stats::TOTAL_WINS, Stats::TOTAL_TIES, Stats::TOTAL_LOSES, Stats::TOTAL_GAMES})
        names.push_back(statName(s));
    return names;
}

void LevelingStats::OnCreate() {
    if (mg::ScreenText* text = object().get<mg::ScreenText>())
        text->text = prefix + std::to_string(mg::Prefs::getInt(statName(stats), 0));
}

namespace {

// One more, counted on the stored value so that two games finishing at once both count; a
// counter at the top of the int range stays there.
void countOne(const std::string& key) {
    mg::Prefs::updateInt(key, 0, [](int stored) -> std::optional<int> {
        // The empty optional leaves the stored value as it is; adding 1 to it would overflow a
        // signed int, which is undefined.
        if (stored == std::numeric_limits<int>::max()) return std::nullopt;
        return stored + 1;
    });
}

}  // namespace

void LevelingManager::increaseGamesPlayed(const std::string& prefix) {
    countOne(GAMES_PLAYED_KEY);
    countOne(prefix);
}

LevelingStats::Stats LevelingManager::resultOf(int totalScore, int other) {
    // 70 against 72 is a win, 72 against 72 a tie, 73 against 72 a loss.
    if (totalScore < other) return LevelingStats::Stats::TOTAL_WINS;
    if (totalScore == other) return LevelingStats::Stats::TOTAL_TIES;
    return LevelingStats::Stats::TOTAL_LOSES;
}

std::string LevelingManager::resultText(LevelingStats::Stats result) {
    switch (result) {
        case LevelingStats::Stats::TOTAL_WINS: return mg::tr("You Won!");
        case LevelingStats::Stats::TOTAL_TIES: return mg::tr("You Tied!");
        default: return mg::tr("You Lost!");
    }
}

std::string LevelingManager::setResults(int totalScore) {
    const LevelingStats::Stats result = resultOf(totalScore, GolfManager::getOtherScore(0));
    increaseGamesPlayed(LevelingStats::statName(result));
    return resultText(result);
}
