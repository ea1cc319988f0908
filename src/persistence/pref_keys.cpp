#include "persistence/pref_keys.h"

#include <algorithm>
#include <array>

namespace {

using T = PrefValueType;

constexpr std::array KEYS{
    // Written and read by the game's features.
    PrefKey{"LAST_SCENE", T::Int, 1},
    PrefKey{"PRCSFEX", T::Int, 1},
    PrefKey{"MAX_LEVEL", T::Int, 1},
    PrefKey{"AudioVolume", T::Float, 1.0},
    PrefKey{"GolfTotalHole", T::Int, 0, true},
    PrefKey{"GolfTotalPar", T::Int, 0, true},
    PrefKey{"GolfTotalHole", T::Int, std::nullopt},
    PrefKey{"GolfXAxis", T::Int, 0},
    PrefKey{"AimGuide", T::Int, 1},
    PrefKey{"TOTAL_WINS", T::Int, 0},
    PrefKey{"TOTAL_TIES", T::Int, 0},
    PrefKey{"TOTAL_LOSES", T::Int, 0},
    PrefKey{"TOTAL_GAMES", T::Int, 0},
    PrefKey{"BEST_ROUND", T::Int, 0},
    PrefKey{"ROUND_HOLES", T::Int, 0},
    PrefKey{"GDPR_PANEL_ACTIVE", T::Int, 0},
    PrefKey{"isRewardedVideo", T::Int, 1},
    PrefKey{"TotalUnlockedLevels", T::Int, 0},
    PrefKey{"CurrentActiveLevel", T::Int, 0},
    // Defined by the accessor classes only.
    PrefKey{"Music", T::Int, 1},
    PrefKey{"SFX", T::Int, 1},
    PrefKey{"CourseIndex", T::Int, 1},
    PrefKey{"PW_SLIDE_SCALARX3", T::Float, 0.5},
    PrefKey{"LookAtPost", T::Int, 0},
    PrefKey{"Night", T::Int, 0},
    PrefKey{"XX_GOLD", T::Int, 0},
    PrefKey{"XX_START_ROUND", T::Int, 1},
    PrefKey{"XX_START_SPAWNER", T::Int, 0},
    PrefKey{"XXX_MAXX_LEVEL", T::Int, 1},
    PrefKey{"XX_MAXX_LEVEL", T::Int, 1},
    PrefKey{"GDPR_Prefs", T::Int, 0},
    PrefKey{"CurrentSelectedBike", T::Int, 0},
    PrefKey{"CurrentSelectedBiker", T::Int, 0},
    PrefKey{"TotalCoins", T::Int, 0},
    PrefKey{"IsGameOver", T::Int, 0},
};

bool isPlainNumber(std::string_view s) {
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::span<const PrefKey> knownPrefKeys() { return KEYS; }

const PrefKey* findPrefKey(std::string_view key) {
    for (const PrefKey& k : KEYS)
        if (!k.numbered && k.name == key) return &k;
    for (const PrefKey& k : KEYS)
        if (k.numbered && key.starts_with(k.name) && isPlainNumber(key.substr(k.name.size()))) return &k;
    return nullptr;
}

std::string numberedKey(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}
