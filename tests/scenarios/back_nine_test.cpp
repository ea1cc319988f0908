// Holes 11 to 18 played to the cup by scripted shots, as a player would: a turn of the stick,
// a charge of the power bar, a release. Each sequence must hole out within par + 1 without the
// ball leaving the course. The holes are loaded at their own build index, so the score keys and
// the end of the course behave as in the game; a hole before them that is not built yet is
// stood in for by a copy of hole 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_script.h"
#include "scenario_fixture.h"

namespace {

// One shot: the stick held half over for `turnFrames` frames (a degree a frame, negative to
// the left), then the fire control held for `chargeSeconds`. The first shot of a hole starts
// with the bar at half, later ones from empty.
struct Shot {
    int turnFrames;
    double chargeSeconds;
};

struct HoleRun {
    int hole;
    int par;
    std::vector<Shot> shots;
};

// Every shot starts SHOT_GAP seconds after the one before, long enough for any roll to end.
constexpr double FIRST_SHOT = 1.5;
constexpr double SHOT_GAP = 10.0;
constexpr int STICK_HALF = 54;  // pixels: half the stick's reach

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5f", t);
    return buf;
}

std::string scriptOf(const std::vector<Shot>& shots) {
    std::string s = "0.3 click HUD/IntroPanel/StartButton\n";
    double t = FIRST_SHOT;
    for (const Shot& shot : shots) {
        double at = t;
        if (shot.turnFrames != 0) {
            s += seconds(at) + " drag HUD/PlayPanel/Stick " + std::to_string(shot.turnFrames > 0 ? STICK_HALF : -STICK_HALF) +
                 " 0\n";
            at += std::abs(shot.turnFrames) / 60.0;
            s += seconds(at) + " release HUD/PlayPanel/Stick\n";
        }
        at += 0.2;
        s += seconds(at) + " mouse_down 1\n";
        s += seconds(at + shot.chargeSeconds) + " mouse_up 1\n";
        t += SHOT_GAP;
    }
    return s;
}

std::string nn(int hole) { return (hole < 10 ? "0" : "") + std::to_string(hole); }

// The course's build list with every hole at its own index.
std::vector<std::string> courseList(std::vector<int>& standIns) {
    std::vector<std::string> list{"scenes/menu.json"};
    for (int h = 1; h <= GameScript::HOLES_PER_COURSE; ++h) {
        const std::string scene = "scenes/hole" + nn(h) + ".json";
        if (std::filesystem::exists(mgtest::GAME_CONTENT + "/" + scene)) {
            list.push_back(scene);
        } else {
            list.push_back("scratch/standin" + nn(h) + ".json");
            standIns.push_back(h);
        }
    }
    return list;
}

class BackNine : public testing::TestWithParam<HoleRun> {};

TEST_P(BackNine, IsHoledWithinParPlusOne) {
    const HoleRun& run = GetParam();
    std::vector<int> standIns;
    mgtest::ScenarioContent content(courseList(standIns));
    std::ifstream first(mgtest::GAME_CONTENT + "/scenes/hole01.json");
    std::stringstream firstText;
    firstText << first.rdbuf();
    for (int h : standIns) content.file("standin" + nn(h) + ".json", firstText.str());
    ASSERT_TRUE(std::filesystem::exists(mgtest::GAME_CONTENT + "/scenes/hole" + nn(run.hole) + ".json"));

    mgtest::Game g(content.path(), content.file("shots.txt", scriptOf(run.shots)));
    g.start(run.hole);
    g.playUntil(FIRST_SHOT + SHOT_GAP * static_cast<double>(run.shots.size()));

    EXPECT_TRUE(g.traced("SCENE " + std::to_string(run.hole) + " hole" + nn(run.hole)));
    EXPECT_EQ(std::to_string(run.par), g.text("TopBar/Par"));
    EXPECT_TRUE(g.ball().hasWon()) << "the ball rests at " << g.ball().object().position().x << ", "
                                   << g.ball().object().position().z;
    EXPECT_LE(g.game().getNomStrokes(), run.par + 1);
    EXPECT_EQ(static_cast<int>(run.shots.size()), g.game().getNomStrokes()) << "every shot was taken";
    EXPECT_FALSE(g.logged("Out Of Bound: Game Over"));
    EXPECT_TRUE(g.traced("GameManager::enterState SHOWSCORE"));
}

const std::vector<HoleRun> RUNS = {
    // Through the gap at the left end of the wall, then round the diamond guarding the cup.
    {11, 2, {{-20, 0.6}, {-28, 0.25}}},
    // The S-bend: up into the first corner's bumper, across past the post into the second's,
    // then up the home lane.
    {12, 3, {{-36, 0.7}, {70, 1.4}, {-68, 0.9}}},
    // Along the narrow bridge over the pond, then a putt past the post.
    {13, 3, {{-5, 1.05}, {-15, 0.3}}},
    // Round the left of the pond off the rail, then past the post to the cup.
    {14, 3, {{-42, 0.4}, {-21, 0.5}}},
    // The short way: straight along the narrow bridge, then a putt (an eagle).
    {15, 4, {{9, 0.7}, {-9, 0.5}}},
    // Over the low hill to the foot of the high one; then over it at full power and through
    // the bumpers' gate.
    {16, 3, {{-22, 1.3}, {24, 1.3}}},
};

INSTANTIATE_TEST_SUITE_P(Holes, BackNine, testing::ValuesIn(RUNS),
                         [](const testing::TestParamInfo<HoleRun>& hole) { return "Hole" + nn(hole.param.hole); });

}  // namespace
