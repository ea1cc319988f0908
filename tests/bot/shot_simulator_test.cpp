// The shot simulation foresees what the game does: the same shots played on hole 1 and on
// hole 13 (bridges and an island in a pond) by the live ball and by the simulation on a copy
// of its world end the same way, at the same place.
#include <gtest/gtest.h>

#include <cmath>

#include "ball/shot_simulator.h"
#include "bot_world.h"
#include "game/game_script.h"

namespace {

using ball_feel::ShotResult;
using ball_feel::ShotSimulator;
using mg::Vec3;
using Mode = BallScript::BallMode;

struct ShotCase {
    const char* name;
    Vec3 from;         // where the ball is struck (the tee when y is 0)
    float yawFromCup;  // degrees off the line to the cup (positive turns right)
    float power;
    ShotResult::End end;
    int hole = 1;                   // build index
    float heading = std::nanf("");  // when set, the heading itself (yawFromCup is then unused)
};

class ForeseenShot : public ::testing::TestWithParam<ShotCase> {};

// Starts the hole and waits until the ball can be struck.
void readyToStrike(bottest::BotWorld& w) {
    w.rt().step();
    w.scene().findObjectOfType<GameScript>()->startGame();
    ASSERT_TRUE(w.playUntil([&] { return w.ball().getMode() == Mode::AIM && w.ball().isNotAiming(); }, 10));
    w.rt().stepFrames(3);
}

TEST_P(ForeseenShot, EndsWhereTheLiveBallEnds) {
    const ShotCase& c = GetParam();
    bottest::BotWorld w(bottest::GAME_CONTENT, c.hole);
    readyToStrike(w);
    BallScript& ball = w.ball();
    if (c.from.y != 0) {
        ball.object().setPosition(c.from);
        w.rt().stepFrames(3);
    }
    const Vec3 start = ball.getPos();
    const Vec3 cup = w.scene().findWithTag("Hole")->position();
    const float yaw = std::isnan(c.heading) ? ball_feel::yawOf(cup - start) + c.yawFromCup : c.heading;

    auto sim = ShotSimulator::forBall(ball, {1.0f / 60, 0.02f});
    ASSERT_NE(nullptr, sim);
    const ShotResult foreseen = sim->simulate(start, yaw, c.power);
    EXPECT_EQ(static_cast<int>(c.end), static_cast<int>(foreseen.end));

    // The same shot, live: the ball turned to the heading and struck as aim() strikes it.
    ball.object().setRotation(mg::Quat::euler(0, yaw, 0));
    ball.m_currentPower = c.power;
    ball.fireBall(c.power * ball.ballForce);
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() != Mode::ACTION; }, 15));
    switch (c.end) {
        case ShotResult::End::Cup: EXPECT_TRUE(ball.hasWon()); break;
        case ShotResult::End::Water: EXPECT_EQ(Mode::FALL, ball.getMode()); break;
        default: {
            EXPECT_EQ(Mode::AIM, ball.getMode());
            const Vec3 rest = ball.getPos();
            EXPECT_NEAR(rest.x, foreseen.rest.x, 0.1f);
            EXPECT_NEAR(rest.z, foreseen.rest.z, 0.1f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hole01, ForeseenShot,
    ::testing::Values(ShotCase{"ShortOfTheHillRollsBack", {}, 0, 0.5f, ShotResult::End::Rest},
                      ShotCase{"RoundTheBumperOnTheLeft", {}, -9, 0.86f, ShotResult::End::Rest},
                      ShotCase{"IntoTheBumperFaceOn", {}, 0, 0.9f, ShotResult::End::Rest},
                      ShotCase{"IntoThePond", {}, 12, 0.8f, ShotResult::End::Water},
                      ShotCase{"APuttThatDrops", {-1.6f, 0.2f, 16.4f}, 0, 0.2f, ShotResult::End::Cup}),
    [](const auto& param) { return std::string(param.param.name); });

// The shots the bot plays there: over the first bridge onto the island, and bank shots off the
// island's rails towards the second bridge. Off several rails, 0.005 of power turns the bridge
// into the pond (the last two, the seventh seed's shot): both ways, live and foreseen agree.
INSTANTIATE_TEST_SUITE_P(
    Hole13, ForeseenShot,
    ::testing::Values(
        ShotCase{"OverTheFirstBridgeOntoTheIsland", {}, 0, 0.55f, ShotResult::End::Rest, 13, -9.6f},
        ShotCase{"StoppingOnTheFirstBridge", {}, 0, 0.36f, ShotResult::End::Rest, 13, -12.6f},
        ShotCase{"OffTheLeftRailIntoThePond", {-1.62f, 0.2f, 10.9f}, 0, 0.4f, ShotResult::End::Water, 13, -50.0f},
        ShotCase{"BackOffTheRailsOntoTheSecondBridge",
                 {-0.49f, 0.2f, 12.66f},
                 0,
                 0.875f,
                 ShotResult::End::Rest,
                 13,
                 -115.0f},
        ShotCase{"BackOffTheRailsIntoThePond", {-0.49f, 0.2f, 12.66f}, 0, 0.88f, ShotResult::End::Water, 13, -115.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ShotPath, RunsFromTheBallToTheFirstBounceOnly) {
    bottest::BotWorld w(bottest::GAME_CONTENT, 1);
    readyToStrike(w);
    BallScript& ball = w.ball();
    auto sim = ShotSimulator::forBall(ball, {1.0f / 60, 0.02f});
    ASSERT_NE(nullptr, sim);
    const Vec3 start = ball.getPos();
    // Straight back into the wall behind the tee.
    const ShotResult r = sim->simulate(start, 180, 0.5f, true);
    ASSERT_TRUE(r.bounced);
    ASSERT_GE(r.path.size(), 2u);
    EXPECT_EQ(start, r.path.front());
    for (const Vec3& p : r.path) EXPECT_GT(p.z, -0.05f) << "the path stops at the wall (its face at z = 0)";
    EXPECT_LT(r.path.back().z, start.z - 1.0f);
    // Without a bounce the path runs to the rest point.
    const ShotResult free = sim->simulate(start, 0, 0.3f, true);
    EXPECT_FALSE(free.bounced);
    EXPECT_NEAR(free.path.back().z, free.rest.z, 0.05f);
}

}  // namespace
