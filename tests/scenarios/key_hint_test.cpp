// The key hint of a hole stands over the course only on the first holes and when the player
// asks for it with H; the pause panel lists the keys whatever the hint does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

const char* const HINT = "HUD/PlayPanel/DesktopHint";

std::vector<std::string> fourHoles() {
    std::vector<std::string> scenes{"scenes/menu.json"};
    for (int h = 1; h <= 4; ++h)
        scenes.push_back("{\"name\": \"hole" + std::to_string(h) + "\", \"file\": \"test/cup_ahead.json\"}");
    return scenes;
}

// At each moment of the script below, whether the hint shows.
struct HintCase {
    const char* name;
    int hole;
    std::vector<bool> shown;  // at 1.0 (started), 2.0 (after H), 4.0 (paused and resumed), 5.0 (H again)
};

class KeyHintShown : public testing::TestWithParam<HintCase> {};

TEST_P(KeyHintShown, OnTheFirstHolesOnThePausePanelAndWhenAsked) {
    const HintCase& c = GetParam();
    ScenarioContent content(fourHoles());
    Game g(content.path(), content.file("in.txt",
                                        "0.3 click HUD/IntroPanel/StartButton\n"
                                        "1.5 key_down H\n1.55 key_up H\n"
                                        "2.5 key_down Escape\n2.55 key_up Escape\n"
                                        "3.5 key_down Escape\n3.55 key_up Escape\n"
                                        "4.5 key_down H\n4.55 key_up H\n"));
    g.start(c.hole);
    const double at[] = {1.0, 2.0, 4.0, 5.0};
    for (size_t i = 0; i < c.shown.size(); ++i) {
        g.playUntil(at[i]);
        EXPECT_EQ(c.shown[i], g.shown(HINT)) << "at " << at[i] << " s";
        if (i == 1) {
            g.playUntil(3.0);
            EXPECT_TRUE(g.shown("HUD/PausePanel/Keys")) << "paused";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Holes, KeyHintShown,
                         testing::Values(HintCase{"FirstHole", 1, {true, false, false, true}},
                                         HintCase{"ThirdHole", 3, {true, false, false, true}},
                                         HintCase{"FourthHole", 4, {false, true, true, false}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
