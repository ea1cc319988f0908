// Every key the game keeps in the preferences store, with its type and the default its
// readers pass. The accessors below (and the classes that own the other keys) read with these
// same defaults; `minigolf prefs` uses the table to refuse a value of the wrong type.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/translation.h"

// The keys by name, for the code that reads and writes them; the table is built from these.
namespace prefkeys {

inline constexpr const char* LAST_SCENE = "LAST_SCENE";
inline constexpr const char* PRACTICE_MODE = "PRCSFEX";
inline constexpr const char* MAX_LEVEL = "MAX_LEVEL";
inline constexpr const char* AUDIO_VOLUME = "AudioVolume";
inline constexpr const char* MUSIC_LEVEL = "MusicLevel";       // percent, in steps of 10
inline constexpr const char* EFFECTS_LEVEL = "EffectsLevel";   // percent, in steps of 10
inline constexpr const char* HOLE_STROKES = "GolfTotalHole";   // numbered: a hole's strokes; bare: the round's total
inline constexpr const char* HOLE_PAR = "GolfTotalPar";        // numbered: a hole's par
inline constexpr const char* HOLE_BEST = "GolfBestHole";       // numbered: a hole's best strokes
inline constexpr const char* HOLE_BEST_TIME = "GolfBestTime";  // numbered: a hole's best time trial, 1/100 s
inline constexpr const char* INVERT_AIM = "GolfXAxis";
inline constexpr const char* AIM_GUIDE = "AimGuide";
inline constexpr const char* GHOST = "Ghost";
inline constexpr const char* TIME_TRIAL = "TimeTrial";  // the level select's mode: 1 plays against the clock
inline constexpr const char* FULLSCREEN = "Fullscreen";
inline constexpr const char* VSYNC = "Vsync";
inline constexpr const char* GRAPHICS_LEVEL = "GraphicsLevel";  // -1: Automatic
inline constexpr const char* WINDOW_WIDTH = "WindowWidth";
inline constexpr const char* WINDOW_HEIGHT = "WindowHeight";
inline constexpr const char* KEY_PREFIX = "Key";  // and an action's name (core/key_bindings.h): "KeyFire"
inline constexpr const char* TOTAL_WINS = "TOTAL_WINS";
inline constexpr const char* TOTAL_TIES = "TOTAL_TIES";
inline constexpr const char* TOTAL_LOSES = "TOTAL_LOSES";
inline constexpr const char* TOTAL_GAMES = "TOTAL_GAMES";
inline constexpr const char* BEST_ROUND = "BEST_ROUND";  // the first course's
// The best round of course n from the second on: "BEST_ROUND_COURSE2" ...
inline constexpr const char* COURSE_BEST_ROUND = "BEST_ROUND_COURSE";
inline constexpr const char* ROUND_HOLES = "ROUND_HOLES";
inline constexpr const char* ROUND_RETRIED = "ROUND_RETRIED";
inline constexpr const char* ROUND_WATER = "ROUND_WATER";  // balls in the water this round
// Numbered by course from 1: the awards earned there, one bit each (persistence/awards.h).
inline constexpr const char* AWARDS_COURSE = "AWARDS_COURSE";
inline constexpr const char* VERSUS_SEATS = "VersusSeats";  // the last line-up's seats, 1 to 4
inline constexpr const char* VERSUS_HANDS = "VersusHands";  // numbered by seat: 0 a person, 1-3 the bot's level
inline constexpr const char* VERSUS_NAME = "VersusName";    // numbered: a seat's name, four UTF-8 bytes a key
inline constexpr const char* GDPR_PANEL_ACTIVE = "GDPR_PANEL_ACTIVE";
inline constexpr const char* REWARDED_VIDEO = "isRewardedVideo";
inline constexpr const char* TOTAL_UNLOCKED_LEVELS = "TotalUnlockedLevels";
inline constexpr const char* CURRENT_ACTIVE_LEVEL = "CurrentActiveLevel";
inline constexpr const char* MUSIC = "Music";
inline constexpr const char* SFX = "SFX";
inline constexpr const char* COURSE_INDEX = "CourseIndex";
inline constexpr const char* SLIDER = "PW_SLIDE_SCALARX3";
inline constexpr const char* LOOK_AT_POST = "LookAtPost";
inline constexpr const char* NIGHT = "Night";
inline constexpr const char* LANGUAGE = mg::LANGUAGE_PREF_KEY;  // 0 follows the environment
inline constexpr const char* GOLD = "XX_GOLD";
inline constexpr const char* START_ROUND = "XX_START_ROUND";
inline constexpr const char* START_SPAWNER = "XX_START_SPAWNER";
inline constexpr const char* MISC_MAX_LEVEL = "XXX_MAXX_LEVEL";
inline constexpr const char* MISC2_MAX_LEVEL = "XX_MAXX_LEVEL";
inline constexpr const char* GDPR_PREFS = "GDPR_Prefs";
inline constexpr const char* CURRENT_SELECTED_BIKE = "CurrentSelectedBike";
inline constexpr const char* CURRENT_SELECTED_BIKER = "CurrentSelectedBiker";
inline constexpr const char* TOTAL_COINS = "TotalCoins";
inline constexpr const char* IS_GAME_OVER = "IsGameOver";

}  // namespace prefkeys

enum class PrefValueType { Int, Float };

struct PrefKey {
    std::string_view name;  // the key, or the prefix of a numbered key
    PrefValueType type;
    std::optional<double> defaultValue;  // empty when nothing reads the key
    bool numbered = false;               // followed by a number: "GolfTotalHole7"
};

// The whole table, in the order of the game's documentation.
std::span<const PrefKey> knownPrefKeys();

// The entry for `key`; a numbered key matches its prefix followed by a plain decimal number
// (no sign, no leading zero). Null for keys the game does not name (caller-given ones).
const PrefKey* findPrefKey(std::string_view key);

// A key made of a fixed prefix and a number in plain decimal: ("GolfTotalHole", 7) gives
// "GolfTotalHole7".
std::string numberedKey(std::string_view prefix, int number);

// Where the best round of a course (0 the first) is stored.
std::string bestRoundKey(int course);
