// Holes 3 to 10 of the first course, each played to the cup by scripted shots as a player
// would play them (a turn of the stick, a charge of the power bar), and each swept with hard
// shots in every direction to show that no ball leaves the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "scenario_fixture.h"

namespace {

using mgtest::Game;

// One stroke: the turn from the line to the cup (degrees, + is to the right) and how long the
// charge is held (seconds; the first stroke's bar starts half full and climbs).
struct Shot {
    double turn;
    double charge;
};

// Every stroke has a slot long enough for the longest roll and the aim camera's glide.
constexpr double SLOT_SECONDS = 12;
constexpr double FIRST_SHOT_AT = 1.5;

// The input script of a round of shots: the stick is dragged half way (a degree a frame) for as
// many frames as the turn needs, then the charge is held with the right mouse button.
std::string shotScript(const std::vector<Shot>& shots) {
    std::string script = "0.3 click HUD/IntroPanel/StartButton\n";
    char line[96];
    for (size_t k = 0; k < shots.size(); ++k) {
        double t = FIRST_SHOT_AT + SLOT_SECONDS * static_cast<double>(k);
        if (shots[k].turn != 0) {
            const int frames = static_cast<int>(std::ceil(std::fabs(shots[k].turn)));
            std::snprintf(line, sizeof line, "%.5f drag HUD/PlayPanel/Stick %.2f 0\n", t, 55.0 * shots[k].turn / frames);
            script += line;
            t += (frames + 1) / 60.0;
            std::snprintf(line, sizeof line, "%.5f release HUD/PlayPanel/Stick\n", t);
            script += line;
        }
        t += 0.1;
        std::snprintf(line, sizeof line, "%.5f mouse_down 1\n%.5f mouse_up 1\n", t, t + shots[k].charge);
        script += line;
    }
    return script;
}

struct HolePlay {
    int hole;
    const char* stem;
    int par;
    std::vector<Shot> shots;  // the last one drops into the cup
};

// How each hole is meant to be played (docs/tuning.md tells the ideas and the lines).
const std::vector<HolePlay> PLAYS = {
    {3, "hole03", 2, {{8, 0.5}, {0, 0.5}}},                          // through the right gap of the gate
    {4, "hole04", 3, {{54, 0.8}, {1, 1.15}}},                        // up to the corner, then over the hump
    {5, "hole05", 3, {{-4, 0.75}, {2, 0.55}}},                       // up the ramp past the post, a putt
    {6, "hole06", 3, {{10, 0.6}, {0, 0.5}}},                         // off the edge, past the right post, a putt back
    {7, "hole07", 3, {{-10, 0.7}, {0, 0.35}}},                       // along the path beside the pond
    {8, "hole08", 3, {{-17, 1.75}, {-3, 1.4}, {0, 0.5}}},            // in line with the bridge, across it, a putt
    {9, "hole09", 3, {{-7, 1.0}, {0, 0.6}}},                         // past the turning bar, a putt
    {10, "hole10", 4, {{0, 0.7}, {25, 1.4}, {-6, 1.4}, {-3, 0.45}}},  // corner, crossing, home, putt
};

class HolePlays : public testing::TestWithParam<HolePlay> {};

TEST_P(HolePlays, ScriptedShotsReachTheCupWithinOneOverPar) {
    const HolePlay& play = GetParam();
    mgtest::ContentDir data;
    Game g(mgtest::GAME_CONTENT, data.write("in.txt", shotScript(play.shots)));
    g.start(play.hole);
    g.playUntil(FIRST_SHOT_AT + SLOT_SECONDS * static_cast<double>(play.shots.size()));

    const std::string n = std::to_string(play.hole);
    const std::string strokes = std::to_string(play.shots.size());
    EXPECT_TRUE(g.traced("SCENE " + n + " " + play.stem));
    EXPECT_TRUE(g.traced("PREF GolfTotalPar" + n + " " + std::to_string(play.par)));
    EXPECT_LE(static_cast<int>(play.shots.size()), play.par + 1);
    EXPECT_TRUE(g.ball().hasWon()) << "the last shot ends in the cup";
    EXPECT_TRUE(g.traced("BaseGameManager::gameover true"));
    EXPECT_TRUE(g.traced("PREF GolfTotalHole" + n + " " + strokes));
    EXPECT_FALSE(g.traced("PREF GolfTotalHole" + n + " " + std::to_string(play.shots.size() + 1)));
    EXPECT_FALSE(g.traced("GameManager::enterState WATER_HAZARD"));
    EXPECT_FALSE(g.logged("Out Of Bound: Game Over"));
}

std::string holeName(const testing::TestParamInfo<HolePlay>& param) { return param.param.stem; }

INSTANTIATE_TEST_SUITE_P(FirstCourse, HolePlays, testing::ValuesIn(PLAYS), holeName);

// A hard shot from the tee in each of eight directions: whatever it hits, the ball comes to
// rest on the course (or goes into water and comes back), never where it could not be played.
class HoleSweeps : public testing::TestWithParam<HolePlay> {};

TEST_P(HoleSweeps, NoShotFromTheTeeLeavesTheCourse) {
    const HolePlay& play = GetParam();
    for (int turn = -180; turn < 180; turn += 45) {
        for (double charge : {0.7, 1.2}) {
            SCOPED_TRACE("turn " + std::to_string(turn) + ", charge " + std::to_string(charge));
            mgtest::ContentDir data;
            Game g(mgtest::GAME_CONTENT, data.write("in.txt", shotScript({{static_cast<double>(turn), charge}})));
            g.start(play.hole);
            g.playUntil(FIRST_SHOT_AT + SLOT_SECONDS);
            EXPECT_FALSE(g.logged("Out Of Bound: Game Over"));
            EXPECT_GE(g.count("GameManager::enterState PLAY"), 1)
                << "the ball came to rest (or back from the water) and can be played again";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FirstCourse, HoleSweeps, testing::ValuesIn(PLAYS), holeName);

}  // namespace

namespace {

// Hole 9's bar turns on its own, at its piece's speed, whether or not the ball is played.
TEST(Hole09, TheBarTurnsSixtyDegreesASecond) {
    Game g(mgtest::GAME_CONTENT, "");
    g.start(9);
    g.rt().step();
    mg::SceneObject& bar = g.object("Sweeper");
    const mg::Vec3 start = bar.forward();
    g.playUntil(g.rt().clock().unscaledTime() + 1.0);
    const mg::Vec3 now = bar.forward();
    const double degrees = std::acos(std::clamp(start.x * now.x + start.y * now.y + start.z * now.z, -1.0f, 1.0f)) * 180 / M_PI;
    EXPECT_NEAR(60, degrees, 2);
    EXPECT_NEAR(0, now.y, 1e-4) << "it turns about the upright";
}

}  // namespace
