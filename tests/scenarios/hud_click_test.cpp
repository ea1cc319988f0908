// The hole's own buttons answer a press with the same click as the menu's buttons.
#include <gtest/gtest.h>

#include <string>

#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

const std::string CLICK = "AUDIO click 1.00";

struct ClickCase {
    const char* name;
    std::string before;  // the clicks that bring the button on screen, all done by 2.4 s
    const char* button;
};

class HudButton : public testing::TestWithParam<ClickCase> {};

// The script brings the button up, and the press under test is added at 2.5 s. The check at 2.45 s
// must come before that press and the one at 2.7 s after it.
TEST_P(HudButton, ClicksWhenPressed) {
    const ClickCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(), content.file("in.txt", c.before + "2.5 click " + c.button + "\n"));
    g.start(1);
    g.playUntil(2.45);
    ASSERT_TRUE(g.shown(c.button));
    // The presses in `before` may have clicked too, so only the difference counts: GiveUp, for
    // example, has already pressed START at 0.3 s and PauseButton at 1.0 s.
    const int clicks = g.count(CLICK);
    g.playUntil(2.7);
    EXPECT_EQ(clicks + 1, g.count(CLICK));
}

// Each script extends the one above it, so the times rise (0.3, 1.0, 1.5) and the strings must be
// defined in this order.
const std::string START = "0.3 click HUD/IntroPanel/StartButton\n";
const std::string PAUSE = START + "1.0 click HUD/PlayPanel/PauseButton\n";
const std::string GIVEN_UP = PAUSE + "1.5 click HUD/PausePanel/GiveUpButton\n";

// The names become part of the test names and must be unique, hence PauseMenu and CardMenu for the
// two buttons called MainMenuButton.
INSTANTIATE_TEST_SUITE_P(Hole, HudButton,
                         testing::Values(ClickCase{"Start", "", "HUD/IntroPanel/StartButton"},
                                         ClickCase{"Pause", START, "HUD/PlayPanel/PauseButton"},
                                         ClickCase{"Resume", PAUSE, "HUD/PausePanel/ResumeButton"},
                                         ClickCase{"GiveUp", PAUSE, "HUD/PausePanel/GiveUpButton"},
                                         ClickCase{"PauseMenu", PAUSE, "HUD/PausePanel/MainMenuButton"},
                                         ClickCase{"Continue", GIVEN_UP, "HUD/ScorePanel/ContinueButton"},
                                         ClickCase{"CardMenu", GIVEN_UP, "HUD/ScorePanel/MainMenuButton"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
