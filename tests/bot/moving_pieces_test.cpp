// The peaks' moving pieces: a lift, a seesaw and a one-way gate. The lift and the seesaw move
// by the hole's clock, which runs only while a struck ball is in play; the shot simulation
// moves them by the same clock, so what it foresees is what the live hole does. The gate's
// flap is a volume whose rule turns a ball back one way and lets it pass the other, the flap
// swinging up for the one that passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ball/ball_script.h"
#include "ball/one_way_gate.h"
#include "ball/rhythm_mover.h"
#include "ball/shot_simulator.h"
#include "bot_world.h"

namespace {

using ball_feel::ShotResult;
using mg::Vec3;
using Mode = BallScript::BallMode;

struct ShareCase {
    float phase;
    double clock;
    float share;
};

class ARhythm : public ::testing::TestWithParam<ShareCase> {};

// A 6-second rhythm holding 1.5 s at each end: 1.5 s out, 1.5 s held, 1.5 s back.
TEST_P(ARhythm, HoldsAtBothEndsAndEasesBetween) {
    const ShareCase& c = GetParam();
    RhythmMover m;
    m.period = 6;
    m.hold = 1.5f;
    m.phase = c.phase;
    EXPECT_NEAR(c.share, m.shareAt(c.clock), 1e-4f) << "at " << c.clock;
}

INSTANTIATE_TEST_SUITE_P(Movers, ARhythm,
                         ::testing::Values(ShareCase{0, 0, 0}, ShareCase{0, 1.4, 0}, ShareCase{0, 2.25, 0.5f},
                                           ShareCase{0, 3.1, 1}, ShareCase{0, 4.4, 1}, ShareCase{0, 5.25, 0.5f},
                                           ShareCase{0, 6.0, 0}, ShareCase{0, 12.0 + 2.25, 0.5f},
                                           // A phase starts it further on; a negative one wraps.
                                           ShareCase{3, 0, 1}, ShareCase{-0.75f, 3.0, 0.5f}));

// A rhythm with no length stands at the placed pose; holds longer than half of it jump from
// end to end, never to a pose between or past them.
TEST(ARhythm, OfNoLengthOrAllHoldStaysAtItsEnds) {
    RhythmMover still;
    still.period = 0;
    EXPECT_EQ(0, still.shareAt(2.5));
    RhythmMover jumps;
    jumps.period = 4;
    jumps.hold = 3;
    for (double t = 0; t < 8; t += 0.25) {
        const float s = jumps.shareAt(t);
        EXPECT_TRUE(s == 0 || s == 1) << "at " << t << ": " << s;
    }
    EXPECT_EQ(0, jumps.shareAt(1.0));
    EXPECT_EQ(1, jumps.shareAt(3.0));
}

// A 4 x 40 peaks lane from z = -10 to 30 with the ball at z = -8, and the test's pieces.
std::string laneWith(const std::string& pieces) {
    std::string objects = R"({"template": "hole_game"}, {"template": "ball", "position": [0, 0.2, -8]},
        {"template": "peak_rail", "position": [0, 0, -10.2], "scale": [4.8, 1, 0.4]})";
    return R"({"objects": [)" + objects + ", " + pieces + "]}";
}

struct Played {
    ShotResult foreseen;
    Vec3 live;
    double clockBefore = 0, clockAfter = 0, clockLater = 0;
};

// A shot at `yaw` and `power`, foreseen and then played as the game strikes it.
Played shoot(const std::string& scene, float yaw, float power,
             const std::function<void(mg::Scene&)>& eachFrame = nullptr) {
    bottest::InlineContent content(scene);
    bottest::BotWorld w(content.path(), 0);
    BallScript& ball = w.ball();
    w.rt().stepFrames(30);
    Played p;
    RhythmMover* mover = w.scene().findObjectOfType<RhythmMover>();
    if (mover) p.clockBefore = mover->clock();
    p.foreseen = w.foreseeThenStrike(
        yaw, power,
        [&] {
            if (eachFrame) eachFrame(w.scene());
        },
        20);
    p.live = ball.getPos();
    if (mover) p.clockAfter = mover->clock();
    w.rt().stepFrames(30);
    if (mover) p.clockLater = mover->clock();
    return p;
}

}  // namespace

namespace {

const char* const LANE = R"({"template": "peak_fairway", "position": [0, 0, 10], "scale": [4, 1, 40]},
    {"template": "peak_rail", "position": [0, 0, 30.2], "scale": [4.8, 1, 0.4]})";

struct GateCase {
    const char* name;
    float yaw;     // the gate's: 0 lets the ball up the lane pass, 180 turns it back
    bool through;  // the ball rests beyond the gate
};

class AOneWayGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(AOneWayGate, LetsTheBallPassOneWayOnly) {
    const GateCase& c = GetParam();
    const std::string gate =
        R"({"template": "piece_gate", "position": [0, 0, -2], "rotation": [0, )" + std::to_string(c.yaw) + R"(, 0]})";
    float flapUp = 0;  // the most the flap stood up while the ball rolled
    const Played p = shoot(laneWith(std::string(LANE) + ", " + gate), 0, 0.6f, [&](mg::Scene& scene) {
        if (const auto* g = scene.findObjectOfType<OneWayGate>()) flapUp = std::max(flapUp, g->flapAngle());
    });
    EXPECT_EQ(c.through, p.live.z > -1.5f) << "rested at z " << p.live.z;
    EXPECT_EQ(c.through, flapUp > 30) << "the flap stood up " << flapUp << " degrees";
    EXPECT_NEAR(p.live.x, p.foreseen.rest.x, 0.1f);
    EXPECT_NEAR(p.live.z, p.foreseen.rest.z, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Movers, AOneWayGate,
                         ::testing::Values(GateCase{"WithTheFlap", 0, true}, GateCase{"AgainstIt", 180, false},
                                           GateCase{"AslantWithIt", 30, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A lower lane (z -10 to 2), the lift's shaft (2 to 6) and an upper lane 0.9 up (6 to 16).
std::string liftHole(float phase) {
    return laneWith(R"({"template": "peak_fairway", "position": [0, 0, -4], "scale": [4, 1, 12]},
        {"template": "peak_green", "position": [0, -0.22, 4], "scale": [4, 1, 4]},
        {"template": "peak_rail", "position": [-2.2, 0, 4], "scale": [0.4, 3, 4]},
        {"template": "peak_rail", "position": [2.2, 0, 4], "scale": [0.4, 3, 4]},
        {"template": "peak_rail", "position": [0, 0, 6.2], "scale": [4, 1, 0.4]},
        {"template": "piece_lift", "position": [0, -0.105, 4], "rotation": [3, 0, 0], "components": [
            {"type": "RhythmMover", "travel": [0, 1.11, 0], "period": 6, "hold": 1.5, "phase": )" +
                    std::to_string(phase) + R"(}]},
        {"template": "peak_fairway", "position": [0, 0.9, 11], "scale": [4, 1, 10]},
        {"template": "peak_rail", "position": [0, 0.9, 16.2], "scale": [4.8, 1, 0.4]})");
}

// A lane (z -10 to 0), a pond (0 to 4) with the seesaw over it, the far lane (4 to 14).
std::string seesawHole(float phase) {
    return laneWith(R"({"template": "peak_fairway", "position": [0, 0, -5], "scale": [4, 1, 10]},
        {"template": "piece_water", "position": [0, 0, 2], "scale": [4, 1, 4]},
        {"template": "peak_rail", "position": [-2.2, 0, 2], "scale": [0.4, 1, 4]},
        {"template": "peak_rail", "position": [2.2, 0, 2], "scale": [0.4, 1, 4]},
        {"template": "piece_seesaw", "position": [0, 0.209, 2], "rotation": [-6, 0, 0], "components": [
            {"type": "RhythmMover", "turn": [12, 0, 0], "period": 5, "hold": 1.5, "phase": )" +
                    std::to_string(phase) + R"(}]},
        {"template": "peak_fairway", "position": [0, 0, 9], "scale": [4, 1, 10]},
        {"template": "peak_rail", "position": [0, 0, 14.2], "scale": [4.8, 1, 0.4]})");
}

struct RideCase {
    const char* name;
    float phase;  // of the piece's rhythm, seconds
    float power;
    float minY, minZ, maxZ;  // where the ball must rest
};

void expectRide(const RideCase& c, const Played& p) {
    EXPECT_GE(p.live.y, c.minY) << "rested at y " << p.live.y;
    EXPECT_GE(p.live.z, c.minZ) << "rested at z " << p.live.z;
    EXPECT_LE(p.live.z, c.maxZ) << "rested at z " << p.live.z;
    EXPECT_NEAR(p.live.y, p.foreseen.rest.y, 0.05f);
    EXPECT_NEAR(p.live.z, p.foreseen.rest.z, 0.15f);
    // The pieces stood still while the ball was aimed and stand still again once it rests.
    EXPECT_EQ(0.0, p.clockBefore);
    EXPECT_EQ(p.clockAfter, p.clockLater);
    EXPECT_GT(p.clockAfter, 1.0);
}

class ALift : public ::testing::TestWithParam<RideCase> {};

TEST_P(ALift, CarriesTheBallUpWhenItComesInTime) {
    expectRide(GetParam(), shoot(liftHole(GetParam().phase), 0, GetParam().power));
}

// The lift rises 1.5 s into the roll; 1.5 s later than that it is up when the ball comes, and
// a lift on its way down at the strike is at the bottom to meet a slower ball.
INSTANTIATE_TEST_SUITE_P(Movers, ALift,
                         ::testing::Values(RideCase{"RidesUp", 0, 0.9f, 1.0f, 6.0f, 16},
                                           RideCase{"MeetsItsSide", 1.0f, 0.9f, 0, -10, 2.0f},
                                           RideCase{"CaughtOnTheWayDown", 4.5f, 0.66f, 1.0f, 6.0f, 16}),
                         [](const auto& param) { return std::string(param.param.name); });

class ASeesaw : public ::testing::TestWithParam<RideCase> {};

TEST_P(ASeesaw, LetsTheBallOverWhenItsNearEndIsDown) {
    expectRide(GetParam(), shoot(seesawHole(GetParam().phase), 0, GetParam().power));
}

// It starts with its near end down and tips 1.5 s into the roll; a ball coming while the near
// end is up meets the plank's end and comes back.
INSTANTIATE_TEST_SUITE_P(Movers, ASeesaw,
                         ::testing::Values(RideCase{"Crosses", 0, 0.8f, 0, 4.0f, 14},
                                           RideCase{"TippedUpBarsIt", 1.0f, 0.8f, 0, -10, 0},
                                           RideCase{"TipsBackInTime", 4.0f, 0.7f, 0, 4.0f, 14}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
