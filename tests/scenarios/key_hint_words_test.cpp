// The key hint names the controls of the device used last: the keys, the mouse, a pad's
// buttons, or the on-screen stick and FIRE once a finger touches the screen; the stick and
// FIRE are not named to a desktop player who never touched it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

const char* const LABEL = "HUD/PlayPanel/DesktopHint/Label";

struct WordsCase {
    const char* name;
    std::string script;  // played from 1.5 s on, after START pressed by the keys
    std::vector<std::string> named, notNamed;
};

class HintWords : public testing::TestWithParam<WordsCase> {};

TEST_P(HintWords, NameTheDeviceUsedLast) {
    const WordsCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", mgtest::key(0.3, "Return") + c.script));
    g.start(1);
    g.playUntil(1.4);
    const std::string before = g.text(LABEL);
    EXPECT_NE(std::string::npos, before.find("Shoot: hold Space, let go")) << before;
    g.playUntil(2.0);
    const std::string after = g.text(LABEL);
    for (const std::string& words : c.named) EXPECT_NE(std::string::npos, after.find(words)) << after;
    for (const std::string& words : c.notNamed) EXPECT_EQ(std::string::npos, after.find(words)) << after;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, HintWords,
    testing::Values(
        WordsCase{"Keys",
                  mgtest::key(1.5, "Left"),
                  {"Aim: \u2190/A \u2192/D", "Pause: Esc", "Hide: H"},
                  {"FIRE", "stick", "mouse"}},
        WordsCase{"Mouse",
                  "1.5 mouse_move 700 300\n",
                  {"Aim: move the mouse", "Shoot: hold a button, let go", "Zoom: the wheel", "Finer: hold Shift"},
                  {"FIRE", "stick", "Space"}},
        WordsCase{"Pad",
                  mgtest::pad(1.5, "x"),
                  {"Aim: left stick", "Shoot: hold A, let go", "Hide: Back"},
                  {"FIRE", "Space"}},
        WordsCase{"PadStick", "1.5 pad_axis leftx 0.9\n1.6 pad_axis leftx 0\n", {"Aim: left stick"}, {"Space"}},
        WordsCase{"Touch",
                  "1.5 touch_down 3 640 200\n1.55 touch_up 3 640 200\n",
                  {"Aim: drag the stick", "Shoot: hold FIRE, let go"},
                  {"Space"}},
        WordsCase{"MouseThenKeys",
                  "1.5 mouse_move 700 300\n" + mgtest::key(1.7, "Tab"),
                  {"Shoot: hold Space, let go"},
                  {"mouse"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
