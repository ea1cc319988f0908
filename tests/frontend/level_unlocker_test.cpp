// Progress from inside a level: the unlocker opens the level after its scene and never lowers
// what is open; the next-level control goes from the last scene of the build.
#include <gtest/gtest.h>

#include <string>

#include "core/ui.h"
#include "frontend/level_unlocker.h"
#include "frontend/tarn_constants.h"
#include "frontend_world.h"

namespace {

using fetest::World;
using fetest::WorldOptions;

// Stands at build index 0, so the four LEVEL scenes behind it get indices 1 to 4 and a scene index
// reads as its level number.
const std::string EMPTY = R"({"objects": []})";
const std::string LEVEL = R"({"objects": [
    {"name": "Label", "components": [{"type": "UiText", "text": ""}]},
    {"name": "Unlocker", "components": [{"type": "Tarn::LevelUnlocker",
        "levelText": {"component": "Label", "type": "UiText"}}]},
    {"name": "Next", "components": [{"type": "DisableIfNoNextLevel"}]}]})";

// A maxLevel of 0 stores no MAX_LEVEL at all, so the level reads as the default of 1. Any other
// value is put in the store before the world is built.
WorldOptions levels(int startAt, int maxLevel = 0) {
    WorldOptions o = fetest::withScenes({EMPTY, LEVEL, LEVEL, LEVEL, LEVEL});
    o.at(startAt);
    if (maxLevel) o.prefs["MAX_LEVEL"] = maxLevel;
    return o;
}

TEST(LevelUnlocker, UnlockOpensTheNextLevelLogsItAndGoes) {
    World w(levels(3));
    w.step();
    EXPECT_EQ("Unlock level: 3", w.component<mg::UiText>("Label").text);
    // Fatal on failure, because the lines below call unlock() on this object's component.
    ASSERT_NE(nullptr, w.find("Unlocker")) << "level 4 is still locked";

    w.component<Tarn::LevelUnlocker>("Unlocker").unlock();
    // The lookup at the end comes after one more frame, so a removal that takes effect during that
    // frame counts too.
    w.step();
    EXPECT_EQ(4, Tarn::Constants::getMaxLevel());
    EXPECT_EQ(1, w.traced("PREF MAX_LEVEL 4"));
    EXPECT_EQ(1, w.logged("unlock4"));
    EXPECT_EQ(nullptr, w.find("Unlocker"));
}

struct OpenCase {
    const char* name;
    int scene;
    int maxLevel;
    bool stays;
};

class UnlockerAtStart : public ::testing::TestWithParam<OpenCase> {};

// The unlocker stays while the highest open level is not above its scene. In scene 2 with level 2
// open, level 3 is still locked and it stays; with level 3 open it goes and paints the label blue.
// The label is a separate object, so it can still be read afterwards.
TEST_P(UnlockerAtStart, RemovesItselfWhereTheNextLevelIsOpenAlready) {
    const OpenCase& c = GetParam();
    World w(levels(c.scene, c.maxLevel));
    w.step();
    EXPECT_EQ(c.stays, w.find("Unlocker") != nullptr);
    const mg::UiText& label = w.component<mg::UiText>("Label");
    EXPECT_EQ("Unlock level: " + std::to_string(c.scene), label.text);
    EXPECT_EQ(c.stays ? mg::Rgba::white() : mg::Rgba(0, 0, 1, 1), label.color) << "blue: open already";
    EXPECT_EQ(c.maxLevel, Tarn::Constants::getMaxLevel()) << "replaying never locks later levels";
    // Seeding leaves one such line in the trace, so a second would mean the unlocker wrote the
    // preference on its own.
    EXPECT_EQ(1, w.tracedStarting("PREF MAX_LEVEL")) << "only the test's own seeding";
}

INSTANTIATE_TEST_SUITE_P(Progress, UnlockerAtStart,
                         ::testing::Values(OpenCase{"NextLocked", 2, 2, true}, OpenCase{"NextOpen", 2, 3, false},
                                           OpenCase{"ReplayOfAnEarlyLevel", 1, 4, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct NextCase {
    const char* name;
    int scene;
    bool kept;
};

class NextLevelControl : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevelControl, GoesOnlyFromTheLastSceneOfTheBuild) {
    World w(levels(GetParam().scene));
    w.step(2);
    EXPECT_EQ(GetParam().kept, w.find("Next") != nullptr);
}

// Five scenes make 4 the last index. Scene 3 is the boundary: it still has one scene after it, so
// the control is kept there.
INSTANTIATE_TEST_SUITE_P(Scenes, NextLevelControl,
                         ::testing::Values(NextCase{"First", 1, true}, NextCase{"BeforeLast", 3, true},
                                           NextCase{"Last", 4, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
