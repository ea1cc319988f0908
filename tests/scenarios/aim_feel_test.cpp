// How aiming feels in a real hole: the keys turn the ball at a rate per second, a held
// fine-aim control slows that for small corrections, and a control still held when the game
// ends shoots nothing behind the game-over panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;
using mgtest::yawOf;

const std::string START = "0.3 click HUD/IntroPanel/StartButton\n";

struct TurnCase {
    const char* name;
    std::string modifierDown;  // a script line's verb and argument, or empty
    float degrees;             // after half a second of the Right key
};

class KeyTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(KeyTurn, TurnsAtItsRatePerSecond) {
    const TurnCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    std::string script = START;
    if (!c.modifierDown.empty()) script += "1.45 " + c.modifierDown + "\n";
    script += "1.5 key_down Right\n2.0 key_up Right\n";
    Game g(content.path(), content.file("in.txt", script));
    g.start(1);
    g.playUntil(1.45);
    const float before = yawOf(g.object("Ball"));
    g.playUntil(2.3);
    EXPECT_NEAR(c.degrees, yawOf(g.object("Ball")) - before, 2.5f);
}

// The ball's rate is 120 degrees a second; the fine-aim control gives a quarter of it.
INSTANTIATE_TEST_SUITE_P(Aim, KeyTurn,
                         testing::Values(TurnCase{"Plain", "", 60.0f}, TurnCase{"Shift", "key_down LeftShift", 15.0f},
                                         TurnCase{"RightShift", "key_down RightShift", 15.0f},
                                         TurnCase{"PadShoulder", "pad_down leftshoulder", 15.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Three shots into the water empty the lives; behind the save-me panel the player starts a
// charge with Space and lets go only after its countdown has ended the game.
const std::string THREE_INTO_WATER_THEN_HOLD =
    START + "1.5 mouse_down 1\n2.32 mouse_up 1\n" +
    "6.32 mouse_down 1\n7.12 mouse_up 1\n11.02 mouse_down 1\n11.82 mouse_up 1\n" +
    "16.72 key_down Space\n20.22 key_up Space\n";

TEST(GameOverPanel, AControlHeldBehindItCountsNoStroke) {
    ScenarioContent content({"scenes/menu.json", "test/water_ahead.json"});
    Game g(content.path(), content.file("in.txt", THREE_INTO_WATER_THEN_HOLD));
    g.start(1);
    g.playUntil(19.52);
    ASSERT_TRUE(g.shown("HUD/GameOverPanel"));
    EXPECT_EQ(3, g.game().getNomStrokes());
    g.playUntil(21.22);
    EXPECT_TRUE(g.traced("PREF GolfTotalHole1 3"));
    EXPECT_FALSE(g.traced("PREF GolfTotalHole1 4")) << "nothing counts once the hole has ended";
    EXPECT_EQ(3, g.game().getNomStrokes());
}

}  // namespace
