/*
 * Lists the preference keys with their types and defaults, and builds and recognises the numbered
 * ones. findPrefKey() tries the plain names first and then the prefixes followed by a number.
 * numberedKey() writes the names which that second pass reads, so the two have to agree on how a
 * number is spelled. The span and the pointers handed out refer to a constant table and stay valid
 * for the whole run.
 */
#include "persistence/pref_keys.h"

#include <algorithm>
#include <array>

namespace {

using T = PrefValueType;

// An entry holds a name, the type of its value, its default and, where the name is a prefix for a
// number, true. HOLE_STROKES stands here twice: as a prefix whose numbered keys default to 0, and
// as a plain name without a default. The names of the player's keys are spelled out and have to
// match what KeyPrefs::keyOf() builds from the action names.
constexpr std::array KEYS{
    // Written and read by the game's features.
    PrefKey{prefkeys::LAST_SCENE, T::Int, 1},
    PrefKey{prefkeys::PRACTICE_MODE, T::Int, 1},
    PrefKey{prefkeys::MAX_LEVEL, T::Int, 1},
    PrefKey{prefkeys::AUDIO_VOLUME, T::Float, 1.0},
    PrefKey{prefkeys::MUSIC_LEVEL, T::Int, 100},
    PrefKey{prefkeys::EFFECTS_LEVEL, T::Int, 100},
    PrefKey{prefkeys::HOLE_STROKES, T::Int, 0, true},
    PrefKey{prefkeys::HOLE_PAR, T::Int, 0, true},
    PrefKey{prefkeys::HOLE_BEST, T::Int, 0, true},
    PrefKey{prefkeys::HOLE_BEST_TIME, T::Int, 0, true},
    PrefKey{prefkeys::HOLE_STROKES, T::Int, std::nullopt},
    PrefKey{prefkeys::INVERT_AIM, T::Int, 0},
    PrefKey{prefkeys::AIM_GUIDE, T::Int, 1},
    PrefKey{prefkeys::GHOST, T::Int, 1},
    PrefKey{prefkeys::TIME_TRIAL, T::Int, 0},
    PrefKey{prefkeys::FULLSCREEN, T::Int, 0},
    PrefKey{prefkeys::VSYNC, T::Int, 1},
    PrefKey{prefkeys::GRAPHICS_LEVEL, T::Int, -1},
    PrefKey{prefkeys::WINDOW_WIDTH, T::Int, 0},
    PrefKey{prefkeys::WINDOW_HEIGHT, T::Int, 0},
    // The player's keys, one an action: a key's number, 0 for the action's defaults.
    PrefKey{"KeyAimLeft", T::Int, 0},
    PrefKey{"KeyAimRight", T::Int, 0},
    PrefKey{"KeyFineAim", T::Int, 0},
    PrefKey{"KeyFire", T::Int, 0},
    PrefKey{"KeySubmit", T::Int, 0},
    PrefKey{"KeyOverview", T::Int, 0},
    PrefKey{"KeyPauseGame", T::Int, 0},
    PrefKey{"KeyRetryHole", T::Int, 0},
    PrefKey{"KeySkipHole", T::Int, 0},
    PrefKey{"KeyReplay", T::Int, 0},
    PrefKey{"KeyReplayFast", T::Int, 0},
    PrefKey{"KeyHint", T::Int, 0},
    PrefKey{"KeyScreenshot", T::Int, 0},
    PrefKey{"KeyFullscreen", T::Int, 0},
    PrefKey{"KeyFrameTime", T::Int, 0},
    PrefKey{prefkeys::TOTAL_WINS, T::Int, 0},
    PrefKey{prefkeys::TOTAL_TIES, T::Int, 0},
    PrefKey{prefkeys::TOTAL_LOSES, T::Int, 0},
    PrefKey{prefkeys::TOTAL_GAMES, T::Int, 0},
    PrefKey{prefkeys::BEST_ROUND, T::Int, 0},
    PrefKey{prefkeys::COURSE_BEST_ROUND, T::Int, 0, true},
    PrefKey{prefkeys::ROUND_HOLES, T::Int, 0},
    PrefKey{prefkeys::ROUND_RETRIED, T::Int, 0},
    PrefKey{prefkeys::ROUND_WATER, T::Int, 0},
    PrefKey{prefkeys::AWARDS_COURSE, T::Int, 0, true},
    PrefKey{prefkeys::VERSUS_SEATS, T::Int, 1},
    PrefKey{prefkeys::VERSUS_HANDS, T::Int, 0, true},
    PrefKey{prefkeys::VERSUS_NAME, T::Int, 0, true},
    PrefKey{prefkeys::GDPR_PANEL_ACTIVE, T::Int, 0},
    PrefKey{prefkeys::REWARDED_VIDEO, T::Int, 1},
    PrefKey{prefkeys::TOTAL_UNLOCKED_LEVELS, T::Int, 0},
    PrefKey{prefkeys::CURRENT_ACTIVE_LEVEL, T::Int, 0},
    // Defined by the accessor classes only.
    PrefKey{prefkeys::MUSIC, T::Int, 1},
    PrefKey{prefkeys::SFX, T::Int, 1},
    PrefKey{prefkeys::COURSE_INDEX, T::Int, 1},
    PrefKey{prefkeys::SLIDER, T::Float, 0.5},
    PrefKey{prefkeys::LOOK_AT_POST, T::Int, 0},
    PrefKey{prefkeys::NIGHT, T::Int, 0},
    PrefKey{prefkeys::LANGUAGE, T::Int, 0},
    PrefKey{prefkeys::GOLD, T::Int, 0},
    PrefKey{prefkeys::START_ROUND, T::Int, 1},
    PrefKey{prefkeys::START_SPAWNER, T::Int, 0},
    PrefKey{prefkeys::MISC_MAX_LEVEL, T::Int, 1},
    PrefKey{prefkeys::MISC2_MAX_LEVEL, T::Int, 1},
    PrefKey{prefkeys::GDPR_PREFS, T::Int, 0},
    PrefKey{prefkeys::CURRENT_SELECTED_BIKE, T::Int, 0},
    PrefKey{prefkeys::CURRENT_SELECTED_BIKER, T::Int, 0},
    PrefKey{prefkeys::TOTAL_COINS, T::Int, 0},
    PrefKey{prefkeys::IS_GAME_OVER, T::Int, 0},
};

// Accepts the spelling std::to_string() gives a number from 0 up, so 0 and 12 pass while an empty
// text, 07, -1 and 1a do not. The length is not limited.
bool isPlainNumber(std::string_view s) {
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::span<const PrefKey> knownPrefKeys() { return KEYS; }

const PrefKey* findPrefKey(std::string_view key) {
    for (const PrefKey& k : KEYS)
        if (!k.numbered && k.name == key) return &k;
    // The whole rest of the key has to be a number, which keeps a longer name that merely begins
    // with a prefix from matching it. A bare prefix with no number is not found here either.
    for (const PrefKey& k : KEYS)
        if (k.numbered && key.starts_with(k.name) && isPlainNumber(key.substr(k.name.size()))) return &k;
    return nullptr;
}

// The number follows the prefix with no separator or padding. A negative one would give a key that
// the numbered pass of findPrefKey() does not recognise.
std::string numberedKey(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

// `course` counts from 0: 0 or less gives the plain BEST_ROUND key, and 1 gives the
// COURSE_BEST_ROUND prefix followed by 2.
std::string bestRoundKey(int course) {
    // Course 1 keeps the key it always had, so a stored best round stays the first course's.
    return course <= 0 ? std::string(prefkeys::BEST_ROUND) : numberedKey(prefkeys::COURSE_BEST_ROUND, course + 1);
}
