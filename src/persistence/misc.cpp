#include "persistence/misc.h"

#include "core/scene_object.h"
#include "core/services.h"

using mg::Prefs;

namespace {

bool raiseLevel(const std::string& key, int current, int maxLevel) {
    if (current >= maxLevel) return false;
    Prefs::setInt(key, maxLevel);
    return true;
}

}  // namespace

void Misc::setGold(int gold) { Prefs::setInt(GOLD_STR, gold); }
int Misc::getGold() { return Prefs::getInt(GOLD_STR, 0); }

void Misc::setIntValue(const std::string& str, int val) { Prefs::setInt(str, val); }
int Misc::getIntValue(const std::string& nom) { return Prefs::getInt(nom, 0); }

void Misc::setStartSpawnerIndex(int startRound) { Prefs::setInt(START_SPAWNER_STR, startRound); }
int Misc::getStartSpawnerIndex() { return Prefs::getInt(START_SPAWNER_STR, 0); }

void Misc::setStartRound(int startRound) { Prefs::setInt(START_ROUND_STR, startRound); }
int Misc::getStartRound() { return Prefs::getInt(START_ROUND_STR, 1); }

int Misc::getMaxLevel() { return Prefs::getInt(MAX_LEVEL_STR, 1); }
bool Misc::setMaxLevel(int maxLevel) { return raiseLevel(MAX_LEVEL_STR, getMaxLevel(), maxLevel); }

bool Misc::isMobilePlatform() {
    const mg::RunPlatform platform = mg::App::platform();
    return platform == mg::RunPlatform::IPhone || platform == mg::RunPlatform::Android;
}

int Misc2::getMaxLevel() { return Prefs::getInt(MAX_LEVEL_STR, 1); }
bool Misc2::setMaxLevel(int maxLevel) { return raiseLevel(MAX_LEVEL_STR, getMaxLevel(), maxLevel); }

void Misc2::rotateTowardsTarget(mg::Vec3 targetPos, mg::SceneObject& t0, float rotateScalar) {
    const mg::Vec3 dir = targetPos - t0.position();
    // Standing on the target there is no facing to turn to.
    if (mg::normalize(dir) == mg::Vec3::zero()) return;
    const mg::Quat goal = mg::Quat::lookRotation(dir, mg::Vec3::up());
    t0.setRotation(mg::slerp(t0.rotation(), goal, mg::Clock::delta() * rotateScalar));
}
