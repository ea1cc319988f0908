// The screenshot key, the debug push and the achievement records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics.h"
#include "persistence/achivement_ex.h"
#include "shell/home_at.h"
#include "shell/take_screenshot.h"
#include "shell_world.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// A home that is a plain file: no pictures folder can be made, so shots go to the data folder.
struct NoPicturesFolder {
    // Members are built in this order, and each needs the one before it: the folder, the file in
    // it, then the home pointing at that file. They are destroyed in reverse, so the home setting
    // ends before its folder is deleted.
    mgtest::ContentDir dir;
    std::string file = dir.write("home", "");
    shelltest::HomeAt home{file, nullptr};
};

// The fields text is pasted straight after the type's value, so it must be empty or begin with a
// comma.
WorldOptions screenshotWorld(const std::string& fields, const std::string& script, const std::string& dataDir) {
    WorldOptions o;
    o.menu = R"({"objects": [{"name": "Shots", "components": [{"type": "TakeScreenshot")" + fields + "}]}]}";
    o.inputScript = script;
    o.dataDir = dataDir;
    return o;
}

TEST(TakeScreenshot, EachPressOfTheKeyAsksForTheNextNumberedFile) {
    NoPicturesFolder noPictures;
    mgtest::ContentDir data;
    ShellWorld w(screenshotWorld(R"(, "screenNom": 4)",
                                 "0.1 key_down Space\n0.15 key_up Space\n0.3 key_down Space\n0.35 key_up Space\n",
                                 data.path()));
    w.step(30);
    EXPECT_EQ((std::vector<std::string>{"captureScreenshot:" + data.path() + "/menu4.png",
                                        "captureScreenshot:" + data.path() + "/menu5.png"}),
              w.loggedStarting("captureScreenshot:"));
    // The field holds the next number to use: starting at 4, two presses take 4 and 5 and leave 6.
    EXPECT_EQ(6, w.component<TakeScreenshot>("Shots").screenNom);
}

TEST(TakeScreenshot, TheKeyIsAFieldSoSpaceCanStayTheGames) {
    NoPicturesFolder noPictures;
    mgtest::ContentDir data;
    ShellWorld w(screenshotWorld(R"(, "key": "F12")", "0.1 key_down Space\n0.2 key_up Space\n0.3 key_down F12\n",
                                 data.path()));
    w.step(30);
    // Space at 0.1 must leave no request, so the single file comes from F12 at 0.3.
    EXPECT_EQ((std::vector<std::string>{"captureScreenshot:" + data.path() + "/menu0.png"}),
              w.loggedStarting("captureScreenshot:"));
}

TEST(TakeScreenshot, ASceneNameCannotLeadOutOfTheDataFolder) {
    NoPicturesFolder noPictures;
    mgtest::ContentDir data;
    WorldOptions o = screenshotWorld("", "", data.path());
    o.menuName = "../../Hole 1";
    ShellWorld w(o);
    // Each slash in the scene name becomes an underscore, which keeps the result a single file
    // name. The number follows with no separator, so "Hole 1" and shot 3 end in "Hole 13.png".
    EXPECT_EQ(data.path() + "/.._.._Hole 13.png", TakeScreenshot::screenshotPath(3));
}

// A box in front of the main camera, on a body without gravity.
const std::string PUSH_SCENE = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Box", "position": [0, 0, 0], "components": [
    {"type": "BoxCollider"}, {"type": "PhysicsBody", "useGravity": false}, {"type": "Dummy"}]}
]})";

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PushCase {
    const char* name;
    const char* script;
    bool pushed;
};

class DebugPush : public ::testing::TestWithParam<PushCase> {};

// The default screen is 1280 by 720, so 640 360 is its centre, in line with the camera at z -10
// and the box at the origin. A press at 40 40 falls beside the box, and a move without a press
// must do nothing.
TEST_P(DebugPush, PressingTheObjectKicksItForward) {
    WorldOptions o;
    o.menu = PUSH_SCENE;
    o.inputScript = GetParam().script;
    ShellWorld w(o);
    w.step(20);
    // With gravity off and nothing else in the scene to hit, speed along z can come only from the
    // push.
    const float vz = w.component<mg::PhysicsBody>("Box").velocity().z;
    if (GetParam().pushed) EXPECT_NEAR(100, vz, 1);
    else EXPECT_NEAR(0, vz, 1e-3);
}

// The mouse cases move the pointer before pressing, while a touch carries its own position.
INSTANTIATE_TEST_SUITE_P(Presses, DebugPush,
                         ::testing::Values(PushCase{"MouseOnIt", "0.1 mouse_move 640 360\n0.1 mouse_down 0\n", true},
                                           PushCase{"FingerOnIt", "0.1 touch_down 1 640 360\n", true},
                                           PushCase{"MouseBeside", "0.1 mouse_move 40 40\n0.1 mouse_down 0\n", false},
                                           PushCase{"NoPress", "0.1 mouse_move 640 360\n", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- achievements ----

struct AchievementCase {
    const char* name;
    int score;
    int course;
    std::vector<std::string> ids;  // empty: nothing returned
};

// Each case asks the same records for one score on one course.
class Achievements : public ::testing::TestWithParam<AchievementCase> {};

TEST_P(Achievements, MatchTheCourseAndTheWholeRange) {
    ShellWorld w;
    // Each record is a component on its own scene object, so the pointers are good only while the
    // world w lives.
    auto make = [&](int course, int min, int max, const char* id) {
        auto* a = w.scene().create(id).add<AchivementEx>();
        a->courseIndex = course;
        a->minScore = min;
        a->maxScore = max;
        a->achivementID = id;
        return a;
    };
    // The ranges overlap on course 1, so one score can earn two records. The null at the end
    // checks that an empty entry is skipped.
    const std::vector<const AchivementEx*> records = {make(1, 10, 12, "tight"), make(1, 0, 36, "any"),
                                                      make(2, 10, 12, "other course"), nullptr};
    const auto found = AchivementEx::getAchivements(records, GetParam().score, GetParam().course);
    if (GetParam().ids.empty()) {
        EXPECT_FALSE(found.has_value()) << "nothing, not an empty list";
        return;
    }
    // An assertion rather than an expectation, because the next lines dereference the optional.
    ASSERT_TRUE(found.has_value());
    std::vector<std::string> ids;
    for (const AchivementEx* a : *found) ids.push_back(a->achivementID);
    // The ids are compared in order, so matches must come back in the order of the records.
    EXPECT_EQ(GetParam().ids, ids);
}

// Both ends of a range count: 10 and 12 earn "tight", 13 earns only "any" with its 0 to 36, and 40
// earns nothing.
INSTANTIATE_TEST_SUITE_P(Scores, Achievements,
                         ::testing::Values(AchievementCase{"LowEnd", 10, 1, {"tight", "any"}},
                                           AchievementCase{"Middle", 11, 1, {"tight", "any"}},
                                           AchievementCase{"HighEnd", 12, 1, {"tight", "any"}},
                                           AchievementCase{"Above", 13, 1, {"any"}},
                                           AchievementCase{"OtherCourse", 11, 2, {"other course"}},
                                           AchievementCase{"NoCourse", 11, 3, {}},
                                           AchievementCase{"OutOfEveryRange", 40, 1, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
