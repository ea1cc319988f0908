// Small stored progress values of the game's shared helpers.
#pragma once

#include <string>

#include "core/math.h"

namespace mg {
class SceneObject;
}

class Misc {
public:
    Misc() = delete;

    inline static const std::string MAX_LEVEL_STR = "XXX_MAXX_LEVEL";
    inline static const std::string START_ROUND_STR = "XX_START_ROUND";
    inline static const std::string GOLD_STR = "XX_GOLD";
    inline static const std::string START_SPAWNER_STR = "XX_START_SPAWNER";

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
};

// The same raise-only level, under a key of its own.
class Misc2 {
public:
    Misc2() = delete;

    inline static const std::string MAX_LEVEL_STR = "XX_MAXX_LEVEL";

    static int getMaxLevel();
    static bool setMaxLevel(int maxLevel);

    // Turns `t0` part of the way towards facing `targetPos`: by frame time x rotateScalar.
    static void rotateTowardsTarget(mg::Vec3 targetPos, mg::SceneObject& t0, float rotateScalar);
};
