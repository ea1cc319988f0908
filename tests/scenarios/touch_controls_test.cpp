// The on-screen stick and fire control on a desktop: not drawn until a finger touches the
// screen, while a phone shows them from the start; hidden, they still answer the pointer.
#include <gtest/gtest.h>

#include <string>

#include "ball/touch_controls.h"
#include "core/ui.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

const std::string START = "0.3 click HUD/IntroPanel/StartButton\n";
// Images and their text are both listed, because each carries its own colour and has to be hidden
// and shown along with the others.
const char* const CONTROLS[] = {"HUD/PlayPanel/Stick", "HUD/PlayPanel/Stick/Knob", "HUD/PlayPanel/FireButton",
                                "HUD/PlayPanel/FireButton/Label"};

// An object without an image must have a text, as the second lookup is used unchecked.
float alphaOf(Game& g, const std::string& path) {
    mg::SceneObject& o = g.object(path);
    if (auto* image = o.get<mg::UiImage>()) return image->color.a;
    return o.get<mg::UiText>()->color.a;
}

// The touch state is static and outlives a Game, so it is cleared on both sides of each test; a
// touch seen in one would otherwise carry over into the next.
class TouchControlsOnScreen : public ::testing::Test {
protected:
    void SetUp() override { TouchControls::reset(); }
    void TearDown() override { TouchControls::reset(); }
};

TEST_F(TouchControlsOnScreen, ADesktopDrawsThemOnlyOnceATouchArrives) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    // The finger is up again at 2.1 s and the check comes at 2.3 s, so the controls must stay
    // drawn after the touch ends.
    Game g(content.path(), content.file("in.txt", START + "2.0 touch_down 3 900 300\n2.1 touch_up 3 900 300\n"));
    g.start(1);
    g.playUntil(1.5);
    for (const char* path : CONTROLS) EXPECT_EQ(0.0f, alphaOf(g, path)) << path;
    EXPECT_TRUE(g.shown("HUD/PlayPanel/Stick")) << "still there for the pointer";
    g.playUntil(2.3);
    for (const char* path : CONTROLS) EXPECT_EQ(1.0f, alphaOf(g, path)) << path;
}

// The script clicks START but sends no touch, which leaves the platform as the reason they are
// drawn.
TEST_F(TouchControlsOnScreen, APhoneDrawsThemFromTheStart) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game::Setup phone;
    phone.platform = mg::RunPlatform::IPhone;
    Game g(content.path(), content.file("in.txt", START), phone);
    g.start(1);
    g.playUntil(1.5);
    for (const char* path : CONTROLS) EXPECT_EQ(1.0f, alphaOf(g, path)) << path;
}

}  // namespace
