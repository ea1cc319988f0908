// A new kind of volume is written once: a BallTrigger of the test's own, which no code of the
// game or the bot knows, acts on the live ball and on the shot simulation alike; switched
// off, it acts on neither.
#include <gtest/gtest.h>

#include <string>

#include "ball/ball_script.h"
#include "ball/ball_trigger.h"
#include "ball/shot_simulator.h"
#include "bot_world.h"
#include "core/physics.h"
#include "course_test_scene.h"

namespace {

using ball_feel::ShotResult;
using mg::Vec3;
using Mode = BallScript::BallMode;

// The ball entering is holed, or lost as in water.
class Trap final : public BallTrigger {
public:
    bool holes = false;

    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override {
        if (crossing != ball_feel::Crossing::Enter) return;
        if (holes) ball.victory();
        else ball.fallout();
    }
    void OnTriggerEnter(mg::Collider& other) override {
        if (auto* ball = other.object().get<BallScript>()) affect(*ball, ball_feel::Crossing::Enter);
    }
};

struct TrapCase {
    const char* name;
    bool holes;
    bool enabled;
    ShotResult::End end;
};

class ANewKindOfVolume : public ::testing::TestWithParam<TrapCase> {};

TEST_P(ANewKindOfVolume, ActsOnTheLiveBallAsTheSimulationForesees) {
    const TrapCase& c = GetParam();
    bottest::InlineContent content(bottest::cornerHole());
    bottest::BotWorld w(content.path(), 0);
    w.rt().stepFrames(5);
    // A strip across the lane between the ball (at z = -3) and the wall (its face at z = -0.5).
    mg::SceneObject& strip = w.scene().create("Trap");
    strip.setPosition({-3, 0.2f, -1.5f});
    auto* volume = strip.add<mg::BoxCollider>();
    volume->setTrigger(true);
    volume->setSize({4, 0.4f, 0.5f});
    Trap* trap = strip.add<Trap>();
    trap->holes = c.holes;
    trap->setEnabled(c.enabled);
    w.rt().step();

    BallScript& ball = w.ball();
    const Vec3 start = ball.getPos();
    auto sim = ball_feel::ShotSimulator::forBall(ball, {1.0f / 60, 0.02f});
    ASSERT_NE(nullptr, sim);
    const ShotResult foreseen = sim->simulate(start, 0, 0.3f);
    EXPECT_EQ(static_cast<int>(c.end), static_cast<int>(foreseen.end));

    ball.object().setRotation(mg::Quat::identity());
    ball.m_currentPower = 0.3f;
    ball.fireBall(0.3f * ball.ballForce);
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() != Mode::ACTION; }, 15));
    switch (c.end) {
        case ShotResult::End::Cup: EXPECT_TRUE(ball.hasWon()); break;
        case ShotResult::End::Water: EXPECT_EQ(Mode::FALL, ball.getMode()); break;
        default:
            EXPECT_EQ(Mode::AIM, ball.getMode());
            EXPECT_GT(ball.getPos().z, -1.25f) << "the ball ran on past the switched-off strip";
            EXPECT_NEAR(ball.getPos().z, foreseen.rest.z, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Traps, ANewKindOfVolume,
                         ::testing::Values(TrapCase{"LosesTheBall", false, true, ShotResult::End::Water},
                                           TrapCase{"HolesTheBall", true, true, ShotResult::End::Cup},
                                           TrapCase{"SwitchedOff", false, false, ShotResult::End::Rest}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
