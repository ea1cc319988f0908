// The shore's pieces on a long lane: sand brakes the ball, ice lets it run, a belt carries it
// sideways, and the windmill's blades close or leave open the way through its house. Each is
// played live and foreseen by the shot simulation, which must agree, with no line of the
// simulation's own for any of them.
#include <gtest/gtest.h>

#include <string>

#include "ball/ball_script.h"
#include "ball/shot_simulator.h"
#include "bot_world.h"
#include "frontend/rotator.h"

namespace {

using ball_feel::ShotResult;
using mg::Vec3;
using Mode = BallScript::BallMode;

// A 4 x 40 lane from z = -10 to 30 with the ball at z = -8, and the test's piece on it.
std::string laneWith(const std::string& piece) {
    std::string objects = R"({"template": "hole_game"}, {"template": "ball", "position": [0, 0.2, -8]},
        {"template": "shore_fairway", "position": [0, 0, 10], "scale": [4, 1, 40]},
        {"template": "shore_rail", "position": [0, 0, -10.2], "scale": [4.8, 1, 0.4]},
        {"template": "shore_rail", "position": [0, 0, 30.2], "scale": [4.8, 1, 0.4]})";
    if (!piece.empty()) objects += ", " + piece;
    return R"({"objects": [)" + objects + "]}";
}

struct Rested {
    ShotResult foreseen;
    Vec3 live;
};

// A shot straight up the lane at `power`, foreseen and then played.
Rested shootUpTheLane(const std::string& piece, float power, float turnBladesBy = 0) {
    bottest::InlineContent content(laneWith(piece));
    bottest::BotWorld w(content.path(), 0);
    w.rt().stepFrames(5);
    // The copy holds moving pieces where they stand; so does the live lane here.
    for (Tarn::Rotator* r : w.scene().findObjectsOfType<Tarn::Rotator>()) {
        r->object().setLocalRotation(r->object().localRotation() * mg::Quat::euler({0, 0, turnBladesBy}));
        r->setEnabled(false);
    }
    w.rt().step();
    Rested r;
    r.foreseen = w.foreseeThenStrike(0, power);
    r.live = w.ball().getPos();
    return r;
}

struct PieceCase {
    const char* name;
    const char* piece;
    float power;
    // Where the ball must rest against the bare lane's rest at the same power.
    float minDz, maxDz, minX, maxX;
};

class APiece : public ::testing::TestWithParam<PieceCase> {};

TEST_P(APiece, ChangesTheRollAsTheSimulationForesees) {
    const PieceCase& c = GetParam();
    const Rested bare = shootUpTheLane("", c.power);
    const Rested with = shootUpTheLane(c.piece, c.power);
    EXPECT_EQ(static_cast<int>(ShotResult::End::Rest), static_cast<int>(with.foreseen.end));
    const float dz = with.live.z - bare.live.z;
    EXPECT_GE(dz, c.minDz) << "rested at z " << with.live.z << ", the bare lane's ball at " << bare.live.z;
    EXPECT_LE(dz, c.maxDz) << "rested at z " << with.live.z << ", the bare lane's ball at " << bare.live.z;
    EXPECT_GE(with.live.x, c.minX);
    EXPECT_LE(with.live.x, c.maxX);
    EXPECT_NEAR(with.live.x, with.foreseen.rest.x, 0.1f);
    EXPECT_NEAR(with.live.z, with.foreseen.rest.z, 0.1f);
}

// The bare lane's ball runs 8.5 units at 0.5, to about z = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Shore, APiece,
    ::testing::Values(
        PieceCase{"SandBrakes", R"({"template": "piece_sand", "position": [0, 0, -2], "scale": [4, 1, 4]})", 0.5f, -100,
                  -3, -0.5f, 0.5f},
        PieceCase{"IceLetsItRun", R"({"template": "piece_ice", "position": [0, 0, 0], "scale": [4, 1, 10]})", 0.5f,
                  1.5f, 100, -0.5f, 0.5f},
        PieceCase{
            "ABeltCarriesItAcross",
            R"({"template": "piece_conveyor", "position": [0, 0, -4], "rotation": [0, 90, 0], "scale": [4, 1, 4]})",
            0.5f, -100, 100, 0.4f, 2.0f},
        PieceCase{
            "ABeltAgainstItHoldsItBack",
            R"({"template": "piece_conveyor", "position": [0, 0, -2], "rotation": [0, 180, 0], "scale": [4, 1, 4]})",
            0.5f, -100, -2, -0.5f, 0.5f}),
    [](const auto& param) { return std::string(param.param.name); });

struct BladeCase {
    const char* name;
    float turnedBy;  // degrees from where the blades start, one upright, one across
    bool through;    // the ball gets past the house
};

class TheWindmill : public ::testing::TestWithParam<BladeCase> {};

TEST_P(TheWindmill, BarsOrOpensTheWayThroughItsHouse) {
    const BladeCase& c = GetParam();
    // The house's front at z = 0, its way through 1 wide on the centre line.
    const Rested r = shootUpTheLane(R"({"template": "piece_windmill", "position": [0, 0, 0]})", 0.6f, c.turnedBy);
    EXPECT_EQ(c.through, r.live.z > 0.6f) << "rested at z " << r.live.z;
    EXPECT_NEAR(r.live.z, r.foreseen.rest.z, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Shore, TheWindmill,
                         ::testing::Values(BladeCase{"ABladeDownBarsIt", 0, false},
                                           BladeCase{"BladesAslantLetItBy", 45, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
