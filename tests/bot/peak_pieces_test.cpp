// The peaks' pieces: the banked turn lets a fast ball ride up its outside and brings it round,
// the jump carries a firm ball over its stream and drops a weak one in, and the tunnel carries
// the ball down under its glass roof. Each is played live and foreseen by the shot simulation,
// and the bot's path runs through the tunnel and over the jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ball/ball_script.h"
#include "ball/shot_simulator.h"
#include "bot/course_map.h"
#include "bot_world.h"

namespace {

using ball_feel::ShotResult;
using mg::Vec3;
using Mode = BallScript::BallMode;

// A 4-wide lane on a deck 0.6 up, from z = -10 to -4, into the jump (z = -4 to 4, its landing
// at y = 0), then a lane on to a rail at z = 14.
std::string jumpLane() {
    return R"({"objects": [{"template": "hole_game"}, {"template": "ball", "position": [0, 0.8, -8]},
        {"template": "peak_fairway", "position": [0, 0.6, -7], "scale": [4, 1, 6]},
        {"template": "peak_rail", "position": [0, 0.6, -10.2], "scale": [4.8, 1, 0.4]},
        {"template": "peak_jump", "position": [0, 0.6, 0]},
        {"template": "peak_fairway", "position": [0, 0, 9], "scale": [4, 1, 10]},
        {"template": "peak_rail", "position": [0, 0, 14.2], "scale": [4.8, 1, 0.4]}]})";
}

// A lane from z = -10 up to the banked turn's way in at z = -3, the turn (its corner at
// (4, -3)), and the way out along +x to a rail at x = 15.
std::string bankLane() {
    return R"({"objects": [{"template": "hole_game"}, {"template": "ball", "position": [0, 0.2, -8]},
        {"template": "peak_fairway", "position": [0, 0, -6.5], "scale": [4, 1, 7]},
        {"template": "peak_rail", "position": [0, 0, -10.2], "scale": [4.8, 1, 0.4]},
        {"template": "peak_bank", "position": [1, 0, 0]},
        {"template": "peak_fairway", "position": [9, 0, 1], "rotation": [0, 90, 0], "scale": [4, 1, 12]},
        {"template": "peak_rail", "position": [15.2, 0, 1], "scale": [0.4, 1, 4.8]}]})";
}

// A deck 0.6 up from z = -10 to -4, a tunnel pitched down to the lane at y = 0 (4 long), and
// the lane on to a rail at z = 14.
constexpr float TUNNEL_PITCH = 8.63f;  // asin(0.6 / 4)
std::string tunnelLane() {
    return R"({"objects": [{"template": "hole_game"}, {"template": "ball", "position": [0, 0.8, -8]},
        {"template": "peak_fairway", "position": [0, 0.6, -7], "scale": [4, 1, 6]},
        {"template": "peak_rail", "position": [0, 0.6, -10.2], "scale": [4.8, 1, 0.4]},
        {"template": "peak_tunnel", "position": [0, 0.3, -2.023], "rotation": [8.63, 0, 0], "scale": [4, 1, 4]},
        {"template": "peak_fairway", "position": [0, 0, 6.977], "scale": [4, 1, 14.046]},
        {"template": "peak_rail", "position": [0, 0, 14.2], "scale": [4.8, 1, 0.4]}]})";
}

struct Played {
    ShotResult foreseen;
    Mode liveMode = Mode::ACTION;
    Vec3 live;
    float highest = 0;  // the live ball's highest centre
};

// A shot straight up the lane (+z) at `power`, foreseen and then played.
Played shoot(const std::string& scene, float power) {
    bottest::InlineContent content(scene);
    bottest::BotWorld w(content.path(), 0);
    w.rt().stepFrames(5);
    BallScript& ball = w.ball();
    Played r;
    r.foreseen = w.foreseeThenStrike(0, power, [&] { r.highest = std::max(r.highest, ball.getPos().y); });
    r.liveMode = ball.getMode();
    r.live = ball.getPos();
    return r;
}

struct JumpCase {
    const char* name;
    float power;
    ShotResult::End end;
    float minZ, maxZ;  // where the ball rests or is lost
};

class TheJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(TheJump, CarriesAFirmBallOverTheStreamAndDropsAWeakOneIn) {
    const JumpCase& c = GetParam();
    const Played p = shoot(jumpLane(), c.power);
    EXPECT_EQ(static_cast<int>(c.end), static_cast<int>(p.foreseen.end));
    const bool inWater = c.end == ShotResult::End::Water;
    EXPECT_EQ(inWater, p.liveMode == Mode::FALL) << "the live ball's mode " << static_cast<int>(p.liveMode);
    EXPECT_GE(p.live.z, c.minZ);
    EXPECT_LE(p.live.z, c.maxZ);
    EXPECT_NEAR(p.live.z, p.foreseen.rest.z, 0.1f);
}

// The kicker runs from z = -4 to -2.8, the stream from -2.8 to -1.6.
INSTANTIATE_TEST_SUITE_P(Peaks, TheJump,
                         ::testing::Values(JumpCase{"ASoftBallRollsBackOffTheKicker", 0.4f, ShotResult::End::Rest, -7,
                                                    -4},
                                           JumpCase{"AWeakBallFallsIn", 0.7f, ShotResult::End::Water, -2.8f, -1.6f},
                                           JumpCase{"AFirmBallLandsBeyond", 1.0f, ShotResult::End::Rest, 4, 14}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TheBank, LetsAFastBallRideUpItsOutsideAndBringsItRound) {
    // Full power comes round onto the way out; the ball's centre climbs a quarter of a unit
    // and more up the bank, where a gentle ball stays near the felt.
    const Played fast = shoot(bankLane(), 1.0f);
    EXPECT_GT(fast.highest, 0.45f);
    EXPECT_GT(fast.live.x, 4.0f) << "rested at " << fast.live.x << ", " << fast.live.z;
    EXPECT_GT(fast.foreseen.rest.x, 4.0f) << "foreseen at " << fast.foreseen.rest.x << ", " << fast.foreseen.rest.z;
    const Played gentle = shoot(bankLane(), 0.4f);
    EXPECT_LT(gentle.highest, 0.3f);
    EXPECT_NEAR(gentle.live.x, gentle.foreseen.rest.x, 0.1f);
    EXPECT_NEAR(gentle.live.z, gentle.foreseen.rest.z, 0.1f);
}

TEST(TheTunnel, CarriesTheBallDownUnderItsRoof) {
    const Played p = shoot(tunnelLane(), 0.6f);
    EXPECT_EQ(static_cast<int>(ShotResult::End::Rest), static_cast<int>(p.foreseen.end));
    EXPECT_GT(p.live.z, 0.0f) << "out of the tunnel onto the lane below";
    EXPECT_NEAR(p.live.y, 0.2f, 0.02f);
    EXPECT_NEAR(p.live.z, p.foreseen.rest.z, 0.1f);
}

struct PathCase {
    const char* name;
    std::string (*scene)();
    Vec3 cup, from;
    float minLength, maxLength;
};

class ThePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ThePath, RunsThroughThePiece) {
    const PathCase& c = GetParam();
    bottest::InlineContent content(c.scene());
    bottest::BotWorld w(content.path(), 0);
    w.rt().stepFrames(2);
    const bot::CourseMap map = bot::CourseMap::build(c.cup, nullptr);
    const float d = map.distance(c.from);
    EXPECT_GE(d, c.minLength);
    EXPECT_LE(d, c.maxLength);
}

INSTANTIATE_TEST_SUITE_P(
    Peaks, ThePath,
    ::testing::Values(PathCase{"OverTheJumpsStream", jumpLane, {0, 0, 10}, {0, 0.6f, -8}, 17.5f, 19},
                      PathCase{"UnderTheTunnelsRoof", tunnelLane, {0, 0, 10}, {0, 0.6f, -8}, 17.5f, 19},
                      PathCase{"InsideTheTunnel", tunnelLane, {0, 0, 10}, {0, 0.3f, -2}, 11.5f, 12.5f}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
