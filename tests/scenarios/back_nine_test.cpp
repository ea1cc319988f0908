// Holes 11 to 18 played to the cup by scripted shots, as a player would: a turn of the stick,
// a charge of the power bar, a release. Each sequence must hole out within par + 1 without the
// ball leaving the course.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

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

void PrintTo(const HoleRun& run, std::ostream* os) { *os << "hole " << run.hole; }

class BackNine : public testing::TestWithParam<HoleRun> {};

// Plays `shots` on `hole` in the game's own build, for as long as they take (or `seconds`).
struct Played {
    mgtest::ContentDir scratch;
    mgtest::Game game;
    Played(int hole, const std::vector<Shot>& shots, double seconds = 0)
        : game(mgtest::GAME_CONTENT, scratch.write("shots.txt", scriptOf(shots))) {
        game.start(hole);
        game.playUntil(seconds > 0 ? seconds : FIRST_SHOT + SHOT_GAP * static_cast<double>(shots.size()));
    }
};

TEST_P(BackNine, IsHoledWithinParPlusOne) {
    const HoleRun& run = GetParam();
    Played played(run.hole, run.shots);
    mgtest::Game& g = played.game;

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
    // The hairpin: up into the first corner, across and round the second corner's bumper,
    // then back down the lane past the post.
    {12, 3, {{-54, 0.7}, {-60, 1.4}, {-39, 0.7}}},
    // Islands: over the left bridge to the middle island, soft enough to stay on it, onto the
    // right bridge, then to the cup.
    {13, 3, {{-10, 0.2}, {36, 0.4}, {9, 1.1}}},
    // Round the left of the pond off the rail, then past the post to the cup.
    {14, 3, {{-42, 0.4}, {-21, 0.5}}},
    // The short way: straight along the narrow bridge, then a putt (an eagle).
    {15, 4, {{9, 0.7}, {-9, 0.5}}},
    // Over the low hill to the foot of the high one; then over it at full power and through
    // the bumpers' gate.
    {16, 3, {{-22, 1.3}, {24, 1.3}}},
    // Up the ramp and over the deck at full power, down the far ramp into the corner below;
    // then along the short leg to the cup.
    {17, 3, {{-15, 0.7}, {-6, 1.1}}},
    // The last hole: over the hump into the first corner, past the turning bar into the second,
    // then up the ramp to the raised green and the cup.
    {18, 4, {{-39, 0.6}, {20, 1.1}, {0, 1.2}}},
};

// Hard and soft shots from the tee all round: whatever they meet, the ball comes to rest on
// the felt (or back from the water) where it can be played again.
TEST_P(BackNine, NoShotFromTheTeeLeavesTheCourse) {
    const HoleRun& run = GetParam();
    for (int turn = -180; turn < 180; turn += 45) {
        for (double charge : {0.7, 1.2}) {
            SCOPED_TRACE("turn " + std::to_string(turn) + ", charge " + std::to_string(charge));
            // A turn of half a circle takes 3 s; the longest roll, and a fall after it, 12 s more.
            Played played(run.hole, {{turn, charge}}, FIRST_SHOT + 3 + 12 + 1);
            EXPECT_FALSE(played.game.logged("Out Of Bound: Game Over"));
            EXPECT_GE(played.game.count("GameManager::enterState PLAY"), 1);
        }
    }
}

// A shot into a hole's pond costs the stroke and puts the ball back where it was hit, ready
// for the next: no pond is a place the ball is lost in.
TEST(BackNineWater, PutsTheBallBackWhereItWasHit) {
    const std::vector<HoleRun> intoThePond = {{13, 3, {{0, 0.3}}}, {14, 3, {{0, 0.6}}}, {15, 4, {{0, 0.7}}}};
    for (const HoleRun& run : intoThePond) {
        SCOPED_TRACE("hole " + std::to_string(run.hole));
        Played played(run.hole, run.shots);
        mgtest::Game& g = played.game;
        const mg::Vec3 tee = played.game.rt().scene().find("Tee", true)->position();
        EXPECT_TRUE(g.traced("GameManager::enterState WATER_HAZARD"));
        EXPECT_EQ(1, g.game().getNomStrokes());
        EXPECT_FALSE(g.ball().hasWon());
        EXPECT_NEAR(tee.x, g.ball().object().position().x, 0.01);
        EXPECT_NEAR(tee.z, g.ball().object().position().z, 0.01);
        EXPECT_FALSE(g.logged("Out Of Bound: Game Over"));
    }
}

INSTANTIATE_TEST_SUITE_P(Holes, BackNine, testing::ValuesIn(RUNS),
                         [](const testing::TestParamInfo<HoleRun>& hole) { return "Hole" + nn(hole.param.hole); });

}  // namespace
