// The shot simulation and the live game agree on every shipped hole: the same fan of shots
// from the tee, played by the live ball and by the simulation on a copy of its world, ends the
// same way (at rest, in the cup, in the water), and at rest within a few centimetres. The
// hills, the ponds and the cups are what the holes differ in, so a rule of a trigger that the
// simulation played differently from the live ball shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ball/shot_simulator.h"
#include "bot_world.h"
#include "frontend/rotator.h"
#include "game/game_script.h"
#include "shipped_holes.h"

namespace {

using ball_feel::ShotResult;
using ball_feel::ShotSimulator;
using mg::Vec3;
using Mode = BallScript::BallMode;

// The live ball carries over the part of a physics step its last frame left, the simulation
// starts each shot afresh: a few centimetres on a long roll (about 2 on average).
constexpr float REST_TOLERANCE = 0.1f;

struct Shot {
    float yawFromCup;  // degrees off the line to the cup (positive turns right)
    float power;
};

// Short and long, either side of the line to the cup: into the walls, up the hills and ramps,
// over the bridges and into the ponds of the holes.
constexpr Shot FAN[] = {{0, 0.25f}, {-40, 0.5f}, {12, 0.5f}, {-5, 0.75f}, {25, 0.75f}, {-40, 1.0f}};

const char* endName(ShotResult::End end) {
    switch (end) {
        case ShotResult::End::Rest: return "rest";
        case ShotResult::End::Cup: return "cup";
        case ShotResult::End::Water: return "water";
        case ShotResult::End::OutOfBounds: return "out of bounds";
    }
    return "?";
}

struct Played {
    ShotResult::End end;
    Vec3 rest;
};

// The hole readied for the shot, the shot foreseen and then played live.
void playBothWays(int hole, const Shot& shot, ShotResult& foreseen, Played& live) {
    bottest::BotWorld w(bottest::GAME_CONTENT, hole);
    w.rt().step();
    w.scene().findObjectOfType<GameScript>()->startGame();
    BallScript& ball = w.ball();
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() == Mode::AIM && ball.isNotAiming(); }, 10));
    // The copy holds a turning bar where it stands; so does the live hole here.
    for (Tarn::Rotator* r : w.scene().findObjectsOfType<Tarn::Rotator>()) r->setEnabled(false);
    w.rt().stepFrames(3);

    const Vec3 start = ball.getPos();
    const float yaw = ball_feel::yawOf(w.scene().findWithTag("Hole")->position() - start) + shot.yawFromCup;
    auto sim = ShotSimulator::forBall(ball, {1.0f / 60, w.rt().project().fixedStep});
    ASSERT_NE(nullptr, sim);
    foreseen = sim->simulate(start, yaw, shot.power);

    // Struck as aim() strikes it.
    ball.object().setRotation(mg::Quat::euler(0, yaw, 0));
    ball.m_currentPower = shot.power;
    ball.fireBall(shot.power * ball.ballForce);
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() != Mode::ACTION; }, 15));
    live.end = ball.hasWon()                  ? ShotResult::End::Cup
               : ball.getMode() == Mode::FALL ? ShotResult::End::Water
               : ball.isGameOver              ? ShotResult::End::OutOfBounds
                                              : ShotResult::End::Rest;
    live.rest = ball.getPos();
}

class EveryHole : public ::testing::TestWithParam<bottest::HoleEntry> {};

TEST_P(EveryHole, TheSimulationEndsEachShotWhereTheLiveBallEnds) {
    for (const Shot& shot : FAN) {
        SCOPED_TRACE(::testing::Message() << "heading " << shot.yawFromCup << " off the cup, power " << shot.power);
        ShotResult foreseen;
        Played live{};
        playBothWays(GetParam().index, shot, foreseen, live);
        if (HasFatalFailure()) return;
        ASSERT_STREQ(endName(live.end), endName(foreseen.end));
        if (live.end != ShotResult::End::Rest) continue;
        EXPECT_LT(std::hypot(live.rest.x - foreseen.rest.x, live.rest.z - foreseen.rest.z), REST_TOLERANCE)
            << "live at " << live.rest.x << ", " << live.rest.z << "; foreseen at " << foreseen.rest.x << ", "
            << foreseen.rest.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Build, EveryHole, ::testing::ValuesIn(bottest::holesOfTheBuild()),
                         [](const auto& param) { return param.param.scene; });

}  // namespace
