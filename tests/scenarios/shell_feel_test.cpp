// The menu shell's small ways: the consent panel's answer by key, a click from every level
// button, a phone's key order over the buttons it has, and the screenshot key in a hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/button_toggle.h"
#include "scenario_fixture.h"
#include "shell/home_at.h"
#include "shell/take_screenshot.h"

namespace {

using mgtest::Game;
using mgtest::onAPhone;
using mgtest::ScenarioContent;

struct DeclineCase {
    const char* name;
    const char* script;
};

class ConsentDeclined : public testing::TestWithParam<DeclineCase> {};

// GDPR_PANEL_ACTIVE is left unset here, unlike in the other menu tests below, so the panel comes
// up by itself.
TEST_P(ConsentDeclined, ClosesThePanelAndOpensNoPage) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    // Only a phone asks for consent to its ads.
    Game g(content.path(), content.file("in.txt", GetParam().script), onAPhone());
    g.start(0);
    g.playUntil(0.5);
    // Looked at 0.1 s before the answer at 0.6: without this, a panel that never opened would pass
    // the check for a closed one.
    ASSERT_TRUE(g.shown("Menu/ConsentPanel"));
    g.playUntil(1.2);
    EXPECT_FALSE(g.shown("Menu/ConsentPanel"));
    // Searches the log of the whole run, so a page opened at any moment up to 1.2 s fails the
    // test.
    EXPECT_FALSE(g.logged("open URL https://minigolf.example.org/privacy"));
    EXPECT_TRUE(g.shown("Menu/MainPanel"));
}

INSTANTIATE_TEST_SUITE_P(Menu, ConsentDeclined,
                         testing::Values(DeclineCase{"NoButton", "0.6 click Menu/ConsentPanel/NoButton\n"},
                                         DeclineCase{"Escape", "0.6 key_down Escape\n0.65 key_up Escape\n"},
                                         DeclineCase{"PadB", "0.6 pad_down b\n0.65 pad_up b\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelButtons, OfTheSecondPageClickAsTheFirstPagesDo) {
    std::vector<std::string> scenes{"scenes/menu.json"};
    // Ten entries share one file under different names, enough to put Level10 on the second page.
    // The menu is scene 0, so hole h has index h.
    for (int h = 1; h <= 10; ++h)
        scenes.push_back("{\"name\": \"hole" + std::to_string(h) + "\", \"file\": \"test/cup_ahead.json\"}");
    ScenarioContent content(scenes);
    Game g(content.path(), content.file("in.txt",
                                        "0.5 click Menu/MainPanel/PlayButton\n"
                                        "1.0 click Menu/PlayersPanel/StartButton\n"
                                        "1.5 click Menu/LevelSelectPanel/NextPageButton\n"
                                        "2.5 click Menu/LevelSelectPanel/Page2/Level10\n"));
    // Set between building the game and starting it, so the menu starts with consent already dealt
    // with and ten holes open.
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.rt().prefs().setInt("MAX_LEVEL", 10);
    g.start(0);
    g.playUntil(2.4);
    ASSERT_TRUE(g.shown("Menu/LevelSelectPanel/Page2/Level10"));
    // Counted at 2.4 s, after the clicks on PLAY, START and the page arrow but before the one on
    // Level10 at 2.5, so exactly one more is due by 3.0.
    const int before = g.count("AUDIO click 1.00");
    g.playUntil(3.0);
    EXPECT_EQ(10, g.rt().currentIndex());
    EXPECT_EQ(before + 1, g.count("AUDIO click 1.00"));
}

TEST(PhoneMenu, TheKeysStepOverTheRemovedExit) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    std::string script;
    // Six taps, 0.2 s apart from 0.5 to 1.5 s, each held for 0.05 s.
    for (int k = 0; k < 6; ++k) {
        const double t = 0.5 + 0.2 * k;
        script += std::to_string(t) + " key_down Down\n" + std::to_string(t + 0.05) + " key_up Down\n";
    }
    Game::Setup phone;
    phone.platform = mg::RunPlatform::Android;
    Game g(content.path(), content.file("in.txt", script), phone);
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.start(0);
    g.playUntil(0.4);
    EXPECT_EQ(nullptr, g.find("Menu/MainPanel/ExitButton")) << "a phone has no EXIT";
    const auto& toggle = g.part<Tarn::ButtonToggle>("Menu/MainPanel");
    std::vector<std::string> order;
    for (int k = 0; k < 6; ++k) {
        // Samples 0.1 s after each press, when that key is up and the next is not yet down: the
        // tap at 0.7 is read at 0.8.
        g.playUntil(0.6 + 0.2 * k);
        const mg::UiButton* b = toggle.selectedButton.get();
        // No selection is recorded as "none", so a failure shows where in the order it was lost
        // instead of crashing.
        order.push_back(b ? b->object().name() : "none");
    }
    // Five buttons follow PlayButton and the sixth tap wraps round to it, so a stop on a missing
    // EXIT would shift the list.
    EXPECT_EQ((std::vector<std::string>{"OptionsButton", "RecordsButton", "CreditsButton", "LikeButton",
                                        "MoreAppsButton", "PlayButton"}),
              order);
}

TEST(ScreenshotKey, WorksInAHoleToo) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    // Made before the game and alive through the last check, so the run and the path worked out
    // there share one home.
    const shelltest::HomeAt home(content.path() + "/home", nullptr);
    Game g(content.path(), content.file("in.txt", "1.0 key_down F12\n1.05 key_up F12\n"));
    g.start(1);
    g.playUntil(1.5);
    // The expected path comes from the game's own screenshotPath, and the log line is what is
    // checked, not an image on disk.
    EXPECT_TRUE(g.logged("captureScreenshot:" + TakeScreenshot::screenshotPath(0)));
}

}  // namespace
