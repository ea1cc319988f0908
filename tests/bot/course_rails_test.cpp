// Where a hard shot runs along a rail over a hump, the rail keeps the ball on the course: on
// hole 15 a full-power shot from the fork up the long way once rattled along its left rail,
// flew off the hump and over the rail, and the hole was over (out of bounds is game over).
#include <gtest/gtest.h>

#include "ball/ball_script.h"
#include "ball/shot_simulator.h"
#include "bot_world.h"
#include "game/game_script.h"

namespace {

using Mode = BallScript::BallMode;

struct RailShot {
    const char* name;
    int hole;
    mg::Vec3 from;
    float heading;  // degrees
    float power;
};

class HardShotAlongARail : public ::testing::TestWithParam<RailShot> {};

TEST_P(HardShotAlongARail, LeavesTheBallOnTheCourse) {
    const RailShot& c = GetParam();
    bottest::BotWorld w(bottest::GAME_CONTENT, c.hole);
    w.rt().step();
    w.scene().findObjectOfType<GameScript>()->startGame();
    BallScript& ball = w.ball();
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() == Mode::AIM && ball.isNotAiming(); }, 10));
    ball.object().setPosition(c.from);
    w.rt().stepFrames(3);

    ball.object().setRotation(mg::Quat::euler(0, c.heading, 0));
    ball.m_currentPower = c.power;
    ball.fireBall(c.power * ball.ballForce);
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() != Mode::ACTION; }, 20));
    w.rt().stepFrames(3);
    EXPECT_FALSE(ball.isGameOver) << "the ball left the course at " << ball.getPos().x << ", " << ball.getPos().z;
}

// The shot that flew over (a push the bot gave, seed 128), and its neighbours either way.
INSTANTIATE_TEST_SUITE_P(Hole15, HardShotAlongARail,
                         ::testing::Values(RailShot{"UpTheLongWay", 15, {-1.15f, 0.2f, 10.53f}, -36.0f, 1.0f},
                                           RailShot{"UpTheLongWayWider", 15, {-1.15f, 0.2f, 10.53f}, -38.0f, 1.0f},
                                           RailShot{"UpTheLongWayNarrower", 15, {-1.15f, 0.2f, 10.53f}, -30.0f, 1.0f},
                                           RailShot{"FromTheFarSideOfTheFork", 15, {1.0f, 0.2f, 9.5f}, -28.0f, 1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
