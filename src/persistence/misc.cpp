#include "persistence/misc.h"

#include "core/gui.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/ui.h"

using mg::Prefs;

namespace {

// Against the stored level, not one read earlier: another game may have raised it since.
bool raiseLevel(const std::string& key, int maxLevel) { return Prefs::raiseInt(key, maxLevel, 1); }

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
bool Misc::setMaxLevel(int maxLevel) { return raiseLevel(MAX_LEVEL_STR, maxLevel); }

bool Misc::isMobilePlatform() {
    const mg::RunPlatform platform = mg::App::platform();
    return platform == mg::RunPlatform::IPhone || platform == mg::RunPlatform::Android;
}

std::string Misc::getPostFix(mg::Vec2 vec) {
    if (vec.x >= 2.0f) return "_bigger";
    // 0.5 is exact in a float, so the equality is reliable for that value; 0.6 gets no postfix.
    if (vec.x == 0.5f) return "_smaller";
    return "";
}

std::optional<std::string> Misc::getFont(const std::string& fontName, mg::Vec2 vec) {
    // Font variants are fonts the project names, beside the one they stand in for; the
    // default font ("") is named "Default" there.
    const std::string postFix = getPostFix(vec);
    // "Default" is used only together with a postfix: an empty name at x 2 becomes
    // "Default_bigger", at x 1 it stays empty.
    const std::string name = postFix.empty() ? fontName : (fontName.empty() ? "Default" : fontName) + postFix;
    if (!mg::Ui::hasFont(name)) return std::nullopt;
    return name;
}

void Misc::changeFont(mg::ScreenText* text, mg::Vec2 vec) {
    if (!text) return;
    // Fonts have no material of their own here: the text keeps its material and colour.
    if (std::optional<std::string> font = getFont(text->font, vec)) text->font = *font;
}

void Misc::resizeScreenText(mg::ScreenText* text, mg::Vec2 vec) {
    if (!text) return;
    // The offset is scaled in place, so repeated calls compound: 10 at scale 2 gives 20, then 40.
    text->pixelOffset = {text->pixelOffset.x * vec.x, text->pixelOffset.y * vec.y};
}

int Misc2::getMaxLevel() { return Prefs::getInt(MAX_LEVEL_STR, 1); }
bool Misc2::setMaxLevel(int maxLevel) { return raiseLevel(MAX_LEVEL_STR, maxLevel); }

void Misc2::rotateTowardsTarget(mg::Vec3 targetPos, mg::SceneObject& t0, float rotateScalar) {
    const mg::Vec3 dir = targetPos - t0.position();
    // Standing on the target there is no facing to turn to.
    if (mg::normalize(dir) == mg::Vec3::zero()) return;
    const mg::Quat goal = mg::Quat::lookRotation(dir, mg::Vec3::up());
    // A 0.02 s frame with rotateScalar 5 covers a tenth of the remaining turn, so the motion slows
    // near the goal.
    t0.setRotation(mg::slerp(t0.rotation(), goal, mg::Clock::delta() * rotateScalar));
}
