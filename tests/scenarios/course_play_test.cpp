// Holes 3 to 18, each played to the cup by scripted shots as a player would play them (a turn
// of the stick, a charge of the power bar, a release), and each swept with hard shots in every
// direction to show that no ball leaves the course; the shore's holes swept likewise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "scenario_fixture.h"

namespace {

using mgtest::Game;

// One stroke: the turn (degrees, + to the right) and the charge: seconds held for a later stroke,
// and for the first the seconds beyond the bar's climb to half full (the lines were found when the
// first bar started there). On the first stroke the turn is from the line to the cup; after it
// the ball faces the way it last rolled.
struct Shot {
    double turn;
    double charge;
};

// How a script paces its shots. The holes of each half of the course were tuned to their own
// pace, and a hole's line (the turning bars above all) holds only at the pace it was found at.
struct Pace {
    double slot;          // seconds from one shot's start to the next, enough for any roll
    double stickPixels;   // how far the stick is dragged: half its reach turns a degree a frame
    int releaseAfter;     // frames the stick is held beyond one a degree
    double fireAfter;     // seconds from the stick's release (or the slot's start) to the charge
    double sweepSeconds;  // how long one sweep shot is watched
};

constexpr double FIRST_SHOT_AT = 1.5;
constexpr double FRAME = 1 / 60.0;
// The bar climbs from empty to half full in 43 frames. The first charge is held that much longer
// and pressed a frame sooner, so it is let go 42 frames (35 whole physics steps) later than when
// the line was found: the ball is pushed at the same point of a step, which a line depends on.
constexpr double FIRST_CHARGE_EXTRA = 43 * FRAME;
constexpr double FIRST_CHARGE_SOONER = FRAME;
// A turn of half a circle takes 3 s; the longest roll of the first half, 9 s more.
constexpr Pace FRONT = {12, 55, 1, 0.1, FIRST_SHOT_AT + 12};
// A turn of half a circle takes 3 s; the longest roll of the back, and a fall after it, 12 s more.
constexpr Pace BACK = {10, 54, 0, 0.2, FIRST_SHOT_AT + 3 + 12 + 1};

// The input script of a round of shots: the start click, then for each shot the stick dragged
// for as many frames as the turn needs, and the charge held with the right mouse button.
std::string shotScript(const Pace& pace, const std::vector<Shot>& shots) {
    std::string script = "0.3 click HUD/IntroPanel/StartButton\n";
    char line[96];
    for (size_t k = 0; k < shots.size(); ++k) {
        double t = FIRST_SHOT_AT + pace.slot * static_cast<double>(k);
        if (shots[k].turn != 0) {
            const int frames = static_cast<int>(std::ceil(std::fabs(shots[k].turn)));
            std::snprintf(line, sizeof line, "%.5f drag HUD/PlayPanel/Stick %.2f 0\n", t,
                          pace.stickPixels * shots[k].turn / frames);
            script += line;
            t += (frames + pace.releaseAfter) / 60.0;
            std::snprintf(line, sizeof line, "%.5f release HUD/PlayPanel/Stick\n", t);
            script += line;
        }
        t += pace.fireAfter;
        double held = shots[k].charge;
        if (k == 0) {
            t -= FIRST_CHARGE_SOONER;
            held += FIRST_CHARGE_EXTRA;
        }
        std::snprintf(line, sizeof line, "%.5f mouse_down 1\n%.5f mouse_up 1\n", t, t + held);
        script += line;
    }
    return script;
}

std::string nn(int hole) { return (hole < 10 ? "0" : "") + std::to_string(hole); }

struct HolePlay {
    int hole;
    int par;
    const Pace* pace;
    std::vector<Shot> shots;  // the last one drops into the cup
};

void PrintTo(const HolePlay& play, std::ostream* os) { *os << "hole " << play.hole; }

// Plays `shots` on `hole` in the game's own build, for as long as they take (or until `seconds`).
struct Played {
    mgtest::ContentDir scratch;
    Game game;
    Played(int hole, const Pace& pace, const std::vector<Shot>& shots, double seconds = 0)
        : game(mgtest::GAME_CONTENT, scratch.write("shots.txt", shotScript(pace, shots))) {
        game.start(hole);
        game.playUntil(seconds > 0 ? seconds : FIRST_SHOT_AT + pace.slot * static_cast<double>(shots.size()));
    }
};

// How each hole is meant to be played (docs/tuning.md tells the ideas and the lines).
const std::vector<HolePlay> PLAYS = {
    {3, 3, &FRONT, {{-55, 0.7}, {0, 0.5}}},                         // off the corner's bumper through the gate, a putt
    {4, 3, &FRONT, {{54, 0.8}, {1, 1.15}}},                         // up to the corner, then over the hump
    {5, 3, &FRONT, {{-4, 0.75}, {2, 0.55}}},                        // up the ramp past the post, a putt
    {6, 3, &FRONT, {{10, 0.6}, {0, 0.5}}},                          // off the edge, past the right post, a putt back
    {7, 3, &FRONT, {{-10, 0.7}, {0, 0.35}}},                        // along the path beside the pond
    {8, 3, &FRONT, {{-17, 1.75}, {-3, 1.4}, {0, 0.5}}},             // in line with the bridge, across it, a putt
    {9, 3, &FRONT, {{-7, 1.0}, {0, 0.6}}},                          // past the turning bar, a putt
    {10, 4, &FRONT, {{0, 0.7}, {25, 1.4}, {-6, 1.4}, {-3, 0.45}}},  // corner, crossing, home, putt
    // Up the steps at full power and through the gap at the left end of the wall to beside
    // the diamond guarding the cup, then a putt.
    {11, 2, &BACK, {{-8, 0.7}, {0, 0.5}}},
    // The hairpin: up into the first corner, across and round the second corner's bumper,
    // then back down the lane past the post.
    {12, 3, &BACK, {{-54, 0.7}, {-60, 1.4}, {-39, 0.7}}},
    // Islands: over the left bridge to the middle island, soft enough to stay on it, onto the
    // right bridge, then to the cup.
    {13, 3, &BACK, {{-10, 0.2}, {36, 0.4}, {9, 1.1}}},
    // Round the left of the pond off the rail, then past the post to the cup.
    {14, 3, &BACK, {{-42, 0.4}, {-21, 0.5}}},
    // The short way: straight along the narrow bridge, then a putt (an eagle).
    {15, 4, &BACK, {{9, 0.7}, {-9, 0.5}}},
    // Over the low hill to the foot of the high one; then over it at full power and through
    // the bumpers' gate.
    {16, 3, &BACK, {{-22, 1.25}, {22, 1.3}}},
    // Up the ramp and over the deck at full power, down the far ramp into the corner below;
    // then along the short leg to the cup.
    {17, 3, &BACK, {{-15, 0.7}, {-6, 1.1}}},
    // The last hole: over the hump into the first corner, past the turning bar into the second,
    // then up the ramp to the raised green and the cup.
    {18, 4, &BACK, {{-39, 0.6}, {20, 1.1}, {0, 1.2}}},
};

std::string holeName(const testing::TestParamInfo<HolePlay>& param) { return "Hole" + nn(param.param.hole); }

class HolePlays : public testing::TestWithParam<HolePlay> {};

TEST_P(HolePlays, IsHoledWithinParPlusOne) {
    const HolePlay& play = GetParam();
    Played played(play.hole, *play.pace, play.shots);
    Game& g = played.game;

    const std::string n = std::to_string(play.hole);
    const int strokes = static_cast<int>(play.shots.size());
    EXPECT_TRUE(g.traced("SCENE " + n + " hole" + nn(play.hole)));
    EXPECT_TRUE(g.traced("PREF GolfTotalPar" + n + " " + std::to_string(play.par)));
    EXPECT_EQ(std::to_string(play.par), g.text("TopBar/Par"));
    EXPECT_LE(strokes, play.par + 1);
    EXPECT_TRUE(g.ball().hasWon()) << "the last shot ends in the cup; the ball rests at "
                                   << g.ball().object().position().x << ", " << g.ball().object().position().z;
    EXPECT_EQ(strokes, g.game().getNomStrokes()) << "every shot was taken";
    EXPECT_TRUE(g.traced("BaseGameManager::gameover true"));
    EXPECT_TRUE(g.traced("PREF GolfTotalHole" + n + " " + std::to_string(strokes)));
    EXPECT_FALSE(g.traced("PREF GolfTotalHole" + n + " " + std::to_string(strokes + 1)));
    EXPECT_TRUE(g.traced("GameManager::enterState SHOWSCORE"));
    EXPECT_FALSE(g.traced("GameManager::enterState WATER_HAZARD"));
    EXPECT_FALSE(g.logged("Out Of Bound: Game Over"));
}

INSTANTIATE_TEST_SUITE_P(Course, HolePlays, testing::ValuesIn(PLAYS), holeName);

// Hard and soft shots from the tee in each of eight directions: whatever they meet, the ball
// comes to rest on the felt (or goes into water and comes back), where it can be played again.
class HoleSweeps : public testing::TestWithParam<HolePlay> {};

TEST_P(HoleSweeps, NoShotFromTheTeeLeavesTheCourse) {
    const HolePlay& play = GetParam();
    for (int turn = -180; turn < 180; turn += 45) {
        for (double charge : {0.7, 1.2}) {
            SCOPED_TRACE("turn " + std::to_string(turn) + ", charge " + std::to_string(charge));
            Played played(play.hole, *play.pace, {{static_cast<double>(turn), charge}}, play.pace->sweepSeconds);
            EXPECT_FALSE(played.game.logged("Out Of Bound: Game Over"));
            EXPECT_GE(played.game.count("GameManager::enterState PLAY"), 1)
                << "the ball came to rest (or back from the water) and can be played again";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Course, HoleSweeps, testing::ValuesIn(PLAYS), holeName);

// The shore (holes 19 to 36), at the back's pace; the bot's course check plays them to the cup.
const std::vector<HolePlay> SHORE = {
    {19, 2, &BACK, {}}, {20, 2, &BACK, {}}, {21, 3, &BACK, {}}, {22, 3, &BACK, {}}, {23, 3, &BACK, {}},
    {24, 3, &BACK, {}}, {25, 3, &BACK, {}}, {26, 3, &BACK, {}}, {27, 3, &BACK, {}}, {28, 3, &BACK, {}},
    {29, 3, &BACK, {}}, {30, 3, &BACK, {}}, {31, 3, &BACK, {}}, {32, 4, &BACK, {}}, {33, 3, &BACK, {}},
    {34, 4, &BACK, {}}, {35, 4, &BACK, {}}, {36, 4, &BACK, {}},
};

INSTANTIATE_TEST_SUITE_P(Shore, HoleSweeps, testing::ValuesIn(SHORE), holeName);

// The peaks (holes 37 to 54; from 46 the lifts, seesaws and one-way gates), at the back's pace;
// the bot's course check plays them to the cup.
const std::vector<HolePlay> PEAKS = {
    {37, 2, &BACK, {}}, {38, 3, &BACK, {}}, {39, 3, &BACK, {}}, {40, 3, &BACK, {}}, {41, 3, &BACK, {}},
    {42, 3, &BACK, {}}, {43, 3, &BACK, {}}, {44, 3, &BACK, {}}, {45, 4, &BACK, {}}, {46, 3, &BACK, {}},
    {47, 3, &BACK, {}}, {48, 4, &BACK, {}}, {49, 4, &BACK, {}}, {50, 4, &BACK, {}}, {51, 4, &BACK, {}},
    {52, 4, &BACK, {}}, {53, 5, &BACK, {}}, {54, 5, &BACK, {}},
};

INSTANTIATE_TEST_SUITE_P(Peaks, HoleSweeps, testing::ValuesIn(PEAKS), holeName);

// Each hole of the shore and the peaks opens with its par on the top bar and in the store.
class CourseHoles : public testing::TestWithParam<std::vector<HolePlay>> {};

TEST_P(CourseHoles, OpenWithTheirPar) {
    for (const HolePlay& play : GetParam()) {
        SCOPED_TRACE("hole " + std::to_string(play.hole));
        Played played(play.hole, *play.pace, {}, 0.5);
        const std::string n = std::to_string(play.hole);
        EXPECT_TRUE(played.game.traced("SCENE " + n + " hole" + nn(play.hole)));
        EXPECT_TRUE(played.game.traced("PREF GolfTotalPar" + n + " " + std::to_string(play.par)));
        EXPECT_EQ(std::to_string(play.par), played.game.text("TopBar/Par"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shore, CourseHoles, testing::Values(SHORE));
INSTANTIATE_TEST_SUITE_P(Peaks, CourseHoles, testing::Values(PEAKS));

// A shot into a hole's pond costs the stroke and puts the ball back where it was hit, ready
// for the next: no pond is a place the ball is lost in.
TEST(HoleWater, PutsTheBallBackWhereItWasHit) {
    const std::vector<HolePlay> intoThePond = {{13, 3, &BACK, {{0, 0.3}}},
                                               {14, 3, &BACK, {{0, 0.6}}},
                                               {15, 4, &BACK, {{0, 0.7}}}};
    for (const HolePlay& play : intoThePond) {
        SCOPED_TRACE("hole " + std::to_string(play.hole));
        Played played(play.hole, *play.pace, play.shots);
        Game& g = played.game;
        const mg::Vec3 tee = g.object("Tee").position();
        EXPECT_TRUE(g.traced("GameManager::enterState WATER_HAZARD"));
        EXPECT_EQ(1, g.game().getNomStrokes());
        EXPECT_FALSE(g.ball().hasWon());
        EXPECT_NEAR(tee.x, g.ball().object().position().x, 0.01);
        EXPECT_NEAR(tee.z, g.ball().object().position().z, 0.01);
        EXPECT_FALSE(g.logged("Out Of Bound: Game Over"));
    }
}

// Hole 9's bar turns on its own, at its piece's speed, whether or not the ball is played.
TEST(Hole09, TheBarTurnsSixtyDegreesASecond) {
    Game g(mgtest::GAME_CONTENT, "");
    g.start(9);
    g.rt().step();
    mg::SceneObject& bar = g.object("Sweeper");
    const mg::Vec3 start = bar.forward();
    g.playUntil(g.rt().clock().unscaledTime() + 1.0);
    const mg::Vec3 now = bar.forward();
    const double degrees =
        std::acos(std::clamp(start.x * now.x + start.y * now.y + start.z * now.z, -1.0f, 1.0f)) * 180 / M_PI;
    EXPECT_NEAR(60, degrees, 2);
    EXPECT_NEAR(0, now.y, 1e-4) << "it turns about the upright";
}

}  // namespace
