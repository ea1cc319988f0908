// A hole played with the mouse on the desktop: moving it sideways turns the ball (Shift finer,
// invert aim the other way), a button held swings the power and let go shoots, the wheel
// zooms the aim camera within its limits. A press on the on-screen controls stays theirs, and
// a phone has no mouse aim.
#include <gtest/gtest.h>

#include <string>

#include "cameras/aim_camera.h"
#include "core/services.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;
using mgtest::yawOf;

// The pointer rests at (600, 400) before START is clicked; aiming has begun by 1.4 s.
const std::string START = "0.1 mouse_move 600 400\n0.3 click HUD/IntroPanel/StartButton\n1.4 mouse_move 600 400\n";

struct TurnCase {
    const char* name;
    std::string extra;  // lines between the start and the move at 1.6 s
    mg::RunPlatform platform;
    int invertAim;
    float degrees;  // the turn of a move of 100 pixels to the right
};

class MouseTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(MouseTurn, BySidewaysMotion) {
    const TurnCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game::Setup setup;
    setup.platform = c.platform;
    Game g(content.path(), content.file("in.txt", START + c.extra + "1.6 mouse_move 700 460\n1.8 mouse_move 700 300\n"),
           setup);
    mg::Prefs::setInt("GolfXAxis", c.invertAim);
    g.start(1);
    g.playUntil(1.55);
    ASSERT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    const float before = yawOf(g.object("Ball"));
    g.playUntil(1.7);
    EXPECT_NEAR(before + c.degrees, yawOf(g.object("Ball")), 0.05f) << "down-motion turns nothing";
    g.playUntil(1.9);
    EXPECT_NEAR(before + c.degrees, yawOf(g.object("Ball")), 0.05f) << "nor does up-motion";
    EXPECT_EQ(0, g.game().getNomStrokes()) << "moving shoots nothing";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MouseTurn,
                         testing::Values(TurnCase{"Desktop", "", mg::RunPlatform::Desktop, 0, 15.0f},
                                         TurnCase{"FineWithShift", "1.5 key_down LeftShift\n", mg::RunPlatform::Desktop,
                                                  0, 3.75f},
                                         TurnCase{"Inverted", "", mg::RunPlatform::Desktop, 1, -15.0f},
                                         TurnCase{"Phone", "", mg::RunPlatform::Android, 0, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ShotCase {
    const char* name;
    std::string hold;  // from 2.0 s to about 2.4 s
    int strokes;
};

class MouseShot : public testing::TestWithParam<ShotCase> {};

TEST_P(MouseShot, AButtonHeldAndLetGo) {
    const ShotCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", START + c.hold));
    g.start(1);
    g.playUntil(2.2);
    const float charging = g.ball().m_currentPower;
    g.playUntil(3.0);
    EXPECT_EQ(c.strokes, g.game().getNomStrokes());
    if (c.strokes == 1) {
        EXPECT_GT(charging, 0.1f) << "the bar rose from empty while the button was held";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MouseShot,
                         testing::Values(ShotCase{"RightButton", "2.0 mouse_down 1\n2.4 mouse_up 1\n", 1},
                                         ShotCase{"LeftButtonOnTheCourse", "2.0 mouse_down 0\n2.4 mouse_up 0\n", 1},
                                         // A drag on the (hidden) stick turns the ball and is no shot.
                                         ShotCase{"LeftButtonOnTheStick",
                                                  "2.0 press HUD/PlayPanel/Stick\n2.4 release HUD/PlayPanel/Stick\n",
                                                  0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The pointer jumps from (600, 400) to the fire control as the primary button presses it: that
// motion is the control's, not an aim.
TEST(MouseTurn, NotByThePointerThatWorksTheOnScreenControls) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", START + "1.6 press HUD/PlayPanel/FireButton\n"
                                                          "1.8 release HUD/PlayPanel/FireButton\n"));
    g.start(1);
    g.playUntil(1.55);
    const float before = yawOf(g.object("Ball"));
    g.playUntil(1.75);
    EXPECT_TRUE(g.ball().isPress) << "the fire control is held";
    EXPECT_NEAR(before, yawOf(g.object("Ball")), 0.01f);
    g.playUntil(2.5);
    EXPECT_EQ(1, g.game().getNomStrokes()) << "and shot when let go";
}

TEST(MouseWheel, ZoomsTheAimCameraWithinItsLimits) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", START + "1.6 mouse_wheel 2\n"
                                                          "1.8 mouse_wheel 50\n"
                                                          "2.0 mouse_wheel -50\n"
                                                          "2.2 key_down Escape\n2.25 key_up Escape\n"
                                                          "2.5 mouse_wheel 3\n"));
    g.start(1);
    const AimCamera& cam = g.part<AimCamera>("MainCamera");
    auto distance = [&g] { return mg::distance(g.object("MainCamera").position(), g.object("Ball").position()); };
    g.playUntil(1.55);
    const float unzoomed = distance();
    EXPECT_FLOAT_EQ(1.0f, cam.zoom());
    g.playUntil(1.7);
    EXPECT_NEAR(0.8f, cam.zoom(), 1e-5f) << "two notches away from the player";
    EXPECT_LT(distance(), unzoomed - 0.5f) << "the camera came closer";
    g.playUntil(1.9);
    EXPECT_FLOAT_EQ(cam.minZoom, cam.zoom());
    g.playUntil(2.1);
    EXPECT_FLOAT_EQ(cam.maxZoom, cam.zoom());
    EXPECT_GT(distance(), unzoomed + 1.0f);
    g.playUntil(2.7);
    EXPECT_TRUE(g.slidIn("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(cam.maxZoom, cam.zoom()) << "the paused game keeps its view";
}

TEST(MouseCursor, IsHeldWhileAimingOnTheDesktopOnly) {
    for (const mg::RunPlatform platform : {mg::RunPlatform::Desktop, mg::RunPlatform::Android}) {
        ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
        Game::Setup setup;
        setup.platform = platform;
        Game g(content.path(), content.file("in.txt", START + "2.0 key_down Escape\n2.05 key_up Escape\n"), setup);
        g.start(1);
        g.playUntil(1.0);
        EXPECT_FALSE(mg::App::cursorLocked()) << "free before the hole starts";
        g.playUntil(1.9);
        EXPECT_EQ(platform == mg::RunPlatform::Desktop, mg::App::cursorLocked()) << "aiming";
        g.playUntil(2.5);
        EXPECT_FALSE(mg::App::cursorLocked()) << "free on the pause panel";
    }
}

}  // namespace
