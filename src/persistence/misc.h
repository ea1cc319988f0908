// Small stored progress values of the game's shared helpers.
#pragma once

#include <optional>
#include <string>

#include "core/math.h"
#include "persistence/pref_keys.h"

namespace mg {
class SceneObject;
class ScreenText;
}  // namespace mg

class Misc {
public:
    Misc() = delete;

    inline static const std::string MAX_LEVEL_STR = prefkeys::MISC_MAX_LEVEL;
    inline static const std::string START_ROUND_STR = prefkeys::START_ROUND;
    inline static const std::string GOLD_STR = prefkeys::GOLD;
    inline static const std::string START_SPAWNER_STR = prefkeys::START_SPAWNER;

    static void setGold(int gold);
    static int getGold();
    static void setIntValue(const std::string& str, int val);
    static int getIntValue(const std::string& nom);
    static void setStartSpawnerIndex(int startRound);
    static int getStartSpawnerIndex();
    static void setStartRound(int startRound);
    static int getStartRound();
    static int getMaxLevel();
    // Only ever raises the stored level; true when it did.
    static bool setMaxLevel(int maxLevel);
    // True on iPhone and Android, the platforms played by touch.
    static bool isMobilePlatform();

    // Font variants for a screen scale: "_bigger" from x 2 up, "_smaller" at exactly x 0.5,
    // "" otherwise (only x counts).
    static std::string getPostFix(mg::Vec2 vec);
    // The project's font named `fontName` plus the scale's postfix ("Bold_bigger"), if the
    // project names one; the default font ("") goes by its project name "Default".
    static std::optional<std::string> getFont(const std::string& fontName, mg::Vec2 vec);
    // Gives the text its font's variant for the scale; a missing variant leaves it alone.
    static void changeFont(mg::ScreenText* text, mg::Vec2 vec);
    // Multiplies the text's pixel offset by the scale; nothing for no text.
    static void resizeScreenText(mg::ScreenText* text, mg::Vec2 vec);
};

// The same raise-only level, under a key of its own.
class Misc2 {
public:
    Misc2() = delete;

    inline static const std::string MAX_LEVEL_STR = prefkeys::MISC2_MAX_LEVEL;

    static int getMaxLevel();
    static bool setMaxLevel(int maxLevel);

    // Turns `t0` part of the way towards facing `targetPos`: by frame time x rotateScalar.
    static void rotateTowardsTarget(mg::Vec3 targetPos, mg::SceneObject& t0, float rotateScalar);
};
