// A hole played the way a player plays it: the start button, the stick, the right mouse
// button (or a phone's fire control) to charge and let go, the pause panel and the score
// card, on small test holes whose outcome is certain (the cup, water or empty space ahead).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/animation.h"
#include "core/clock.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/system.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::onAPhone;
using mgtest::ScenarioContent;
using mgtest::yawOf;

// The tests append their own lines to this one, so the times they add begin after 0.3 s.
const std::string START = "0.3 click HUD/IntroPanel/StartButton\n";
// The aim camera's glide is over by 1.2 s; 0.82 s of charge from the empty bar (0.57 of power)
// sends the ball about nine units.
const std::string FIRST_SHOT = "1.5 mouse_down 1\n2.32 mouse_up 1\n";

// The two stops lie on either side of the click at 0.3 s: at 0.2 the intro is in and the ball is
// still in INIT; by 1.5 the panels have changed places and the camera's glide is over.
TEST(HolePlay, StartBringsInThePlayPanelAndTheBallAims) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", START));
    g.start(1);
    g.playUntil(0.2);
    EXPECT_TRUE(g.slidIn("HUD/IntroPanel"));
    EXPECT_FALSE(g.slidIn("HUD/PlayPanel"));
    EXPECT_EQ("1", g.text("HUD/IntroPanel/HoleNumber"));
    EXPECT_EQ(BallScript::BallMode::INIT, g.ball().getMode());

    g.playUntil(1.5);
    EXPECT_TRUE(g.traced("BaseGameManager::startGame"));
    EXPECT_FALSE(g.slidIn("HUD/IntroPanel"));
    EXPECT_TRUE(g.slidIn("HUD/PlayPanel"));
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    EXPECT_EQ(GameScript::State::PLAY, g.game().getState());
    EXPECT_EQ("1", g.text("TopBar/HoleBadge/Hole"));
    EXPECT_EQ("0", g.text("TopBar/StrokesBadge/Strokes"));
    EXPECT_EQ("3", g.text("HUD/PlayPanel/LivesBadge/Lives"));
}

// The shot is let go at 2.32 s and the card is read at 9.22, before Continue is clicked at 9.72.
// The last stop at 10.22 leaves half a second for the next scene to load.
TEST(HolePlay, AShotIntoTheCupScoresTheHoleAndContinueLoadsTheNext) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/water_ahead.json"});
    Game g(content.path(), content.file("in.txt", START + FIRST_SHOT + "9.72 click HUD/ScorePanel/ContinueButton\n"));
    g.start(1);
    g.playUntil(9.22);

    const auto roll = g.frameOf("GameManager::enterState ROLL");
    const auto over = g.frameOf("BaseGameManager::gameover true");
    // Both frames must exist before they are dereferenced in the next check. It also gives the
    // equalities below their meaning, since two missing trace lines would otherwise compare as
    // equal.
    ASSERT_TRUE(roll && over);
    EXPECT_LT(*roll, *over);
    // Equal frames show that the sound and the saved stroke belong to the same moment as the
    // change to ROLL, which a plain search of the trace would not.
    EXPECT_EQ(roll, g.frameOf("AUDIO stroke 1.00"));
    EXPECT_EQ(roll, g.frameOf("PREF GolfTotalHole1 1"));
    EXPECT_EQ(over, g.frameOf("GameManager::enterState SHOWSCORE"));
    EXPECT_TRUE(g.traced("AUDIO cup 1.00")) << "the win sound";
    EXPECT_TRUE(g.traced("AUDIO holeinone 1.00")) << "the score card's sound for a hole in one";
    EXPECT_FALSE(g.traced("PREF GolfTotalHole1 2"));

    EXPECT_EQ(BallScript::BallMode::WIN, g.ball().getMode());
    EXPECT_LT(g.object("Ball").position().y, 0) << "the ball rests in the cup";
    EXPECT_TRUE(g.shown("HUD/ScorePanel"));
    EXPECT_FALSE(g.slidIn("HUD/PlayPanel"));
    EXPECT_EQ("Hole in one  NEW BEST", g.text("HUD/ScorePanel/Card/Result")) << "a first finish is a best";
    EXPECT_EQ("1", g.text("HUD/ScorePanel/Card/TotalBackground/Total"));
    EXPECT_EQ("1", g.text("HUD/ScorePanel/Card/Front/Strokes/Hole01gt"));
    EXPECT_EQ("2", g.text("HUD/ScorePanel/Card/Front/Pars/Par01"));
    // The Hole02gt cell exists although hole 2 has not been played; it is its text that must be
    // empty.
    EXPECT_EQ("", g.text("HUD/ScorePanel/Card/Front/Strokes/Hole02gt")) << "holes not played yet stay empty";
    EXPECT_FALSE(g.shown("HUD/ScorePanel/Card/Total2Background")) << "no second player";

    // The build lists water_ahead third, after the menu and this hole, so Continue must lead to
    // index 2.
    g.playUntil(10.22);
    EXPECT_TRUE(g.logged("courseLevel1"));
    EXPECT_TRUE(g.traced("PREF LAST_SCENE 2"));
    EXPECT_TRUE(g.traced("SCENE 2 water_ahead"));
    EXPECT_EQ(2, g.rt().currentIndex());
}

TEST(HolePlay, TheStickTurnsTheBallWhileHeldAndRestsWhenLetGo) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    // Half way to the stick's right edge: half deflection, 60 degrees a second at rotateSpeed 120.
    Game g(content.path(),
           content.file("in.txt", START + "1.5 drag HUD/PlayPanel/Stick 55 0\n2.0 release HUD/PlayPanel/Stick\n"));
    g.start(1);
    // Read just before the drag at 1.5 s, as the yaw from which the turn is measured.
    g.playUntil(1.45);
    const float before = yawOf(g.object("Ball"));
    EXPECT_NEAR(0, before, 0.5) << "the ball faces the cup straight ahead";
    g.playUntil(1.8);
    mg::UiRect* knob = g.object("HUD/PlayPanel/Stick/Knob").get<mg::UiRect>();
    // The pointer is 55 pixels out, half of the 110 to the stick's edge, while the knob stands at
    // 220 / 6, about 36.7: it moves the same way as the pointer but not as far.
    EXPECT_NEAR(220.0f / 6, knob->anchoredPosition.x, 0.5f) << "the knob follows the pointer";
    g.playUntil(2.3);
    const float turned = yawOf(g.object("Ball")) - before;
    // Half a second at 60 degrees a second makes 30. The band from 25 to 32 leaves room for the
    // frames at either end of the drag, yet would fail a full-speed turn of 60.
    EXPECT_GT(turned, 25) << "turning right at 60 degrees a second for half a second";
    EXPECT_LT(turned, 32);
    EXPECT_EQ(mg::Vec2(0, 0), knob->anchoredPosition);
    g.playUntil(2.6);
    // The last two readings are 0.3 s apart with the stick released, so a rotation left running
    // would show up as some 18 degrees.
    EXPECT_NEAR(turned, yawOf(g.object("Ball")) - before, 0.01) << "a stick at rest turns nothing";
}

// Phones shoot with the on-screen fire control; everything else with the right mouse button
// or the on-screen control under the mouse. The right button does nothing on a phone.
struct FireCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* name;
    mg::RunPlatform platform;
    // Script lines appended to START; they must press and let go after the ball has begun to aim.
    const char* input;
    bool shoots;
};

// Holds no state of its own: each case builds its content and its Game inside the test.
class FireControl : public ::testing::TestWithParam<FireCase> {};

// The input is held for 0.1 s and let go at 1.6 s, and the result is read at 3.0. A case that must
// not shoot is checked twice, by the missing ROLL and by a stroke count of 0.
TEST_P(FireControl, ChargesWhileHeldAndShootsWhenLetGo) {
    const FireCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game::Setup setup;
    setup.platform = c.platform;
    Game g(content.path(), content.file("in.txt", START + c.input), setup);
    g.start(1);
    g.playUntil(3.0);
    EXPECT_EQ(c.shoots, g.traced("GameManager::enterState ROLL"));
    EXPECT_EQ(c.shoots ? 1 : 0, g.game().getNomStrokes());
}

// Both inputs use the same times, so the cases differ in the control and the platform and not in
// the charge.
const char* FIRE_BUTTON = "1.5 press HUD/PlayPanel/FireButton\n1.6 release HUD/PlayPanel/FireButton\n";
const char* RIGHT_MOUSE = "1.5 mouse_down 1\n1.6 mouse_up 1\n";

// AndroidRightMouse is the case that expects no shot: it uses the same script as
// DesktopRightMouse, so the platform alone makes the difference.
INSTANTIATE_TEST_SUITE_P(Scenarios, FireControl,
                         ::testing::Values(FireCase{"AndroidFireButton", mg::RunPlatform::Android, FIRE_BUTTON, true},
                                           FireCase{"IPhoneFireButton", mg::RunPlatform::IPhone, FIRE_BUTTON, true},
                                           FireCase{"AndroidRightMouse", mg::RunPlatform::Android, RIGHT_MOUSE, false},
                                           FireCase{"DesktopRightMouse", mg::RunPlatform::Desktop, RIGHT_MOUSE, true},
                                           FireCase{"DesktopFireButton", mg::RunPlatform::Desktop, FIRE_BUTTON, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// While aiming, the power bar stands at the left edge and rises with the charge; Tab lifts
// the camera high over the ball and Tab again brings the aim view back.
TEST(HolePlay, ThePowerBarRisesWithTheChargeAndTabShowsTheCourseFromAbove) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    // The mouse button is pressed at 1.5 s and has no matching release, so no shot is taken and
    // the ball is still there to aim when the view comes back. The first Tab therefore arrives in
    // the middle of a charge.
    Game g(content.path(), content.file("in.txt", START + "1.5 mouse_down 1\n"
                                                          "1.9 key_down Tab\n1.95 key_up Tab\n"
                                                          "4 key_down Tab\n4.05 key_up Tab\n"));
    g.start(1);
    // Gives the height at which a texture is drawn on the Gui layer in the current frame, or -1 if
    // it is not drawn at all, which keeps a missing bar apart from one of height 0. If several
    // commands match, the last one counts.
    auto barHeight = [&](const std::string& texture) {
        float h = -1;
        for (const mg::DrawCommand& c : g.rt().ui().drawList())
            if (c.layer == mg::DrawLayer::Gui && c.texture == texture) h = c.rect.height;
        return h;
    };
    g.playUntil(1.45);
    // Before the charge the green part fills the bar, so its height serves as the full height for
    // the checks that follow.
    const float whole = barHeight("power_green");
    EXPECT_GT(whole, 0) << "the bar shows the stroke's empty start";
    EXPECT_EQ(-1, barHeight("power_red"));
    g.playUntil(1.85);
    // By 1.85 s the charge has run for 0.35 s; at 0.7 a second that is about 0.245 of the bar, a
    // little over the 0.2 asked for.
    EXPECT_GT(barHeight("power_red"), whole * 0.2f) << "charging fills it from the bottom";
    // Red grows by as much as green shrinks, so together they keep the full height, to within a
    // pixel of rounding.
    EXPECT_NEAR(whole, barHeight("power_red") + barHeight("power_green"), 1.0f);

    // The stops come about a second and a half after each Tab, so the camera has time to travel.
    // The two height limits, over 15 and under 4, lie far apart, so a camera stuck on its way
    // fails one of them.
    g.playUntil(3.5);
    EXPECT_TRUE(g.traced("BallManager::enterState BIRDS_EYE"));
    EXPECT_EQ(BallScript::BallMode::BIRDS_EYE, g.ball().getMode());
    EXPECT_GT(g.object("MainCamera").position().y, 15) << "high over the ball";
    g.playUntil(5.5);
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    EXPECT_LT(g.object("MainCamera").position().y, 4) << "back behind the ball";
}

TEST(HolePlay, WaterCostsALifeAndPutsTheBallBackWithoutAStroke) {
    ScenarioContent content({"scenes/menu.json", "test/water_ahead.json"});
    Game g(content.path(), content.file("in.txt", START + FIRST_SHOT));
    g.start(1);
    g.playUntil(1.4);
    // The resting place is taken at 1.4 s, before the shot, to be compared with where the ball is
    // put back.
    const mg::Vec3 rest = g.object("Ball").position();
    g.playUntil(3.72);
    const auto hazard = g.frameOf("GameManager::enterState WATER_HAZARD");
    // The frame is dereferenced at the end of the test, so a missing hazard has to stop it here.
    ASSERT_TRUE(hazard);
    EXPECT_TRUE(g.logged("FALLOUT1"));
    EXPECT_TRUE(g.logged("EnterWater"));
    EXPECT_EQ(hazard, g.frameOf("AUDIO splash 1.00"));
    // Lives go from 3 to 2. With lives left the ball goes into FALL and no save-me panel opens.
    EXPECT_EQ("2", g.text("HUD/PlayPanel/LivesBadge/Lives"));
    EXPECT_EQ(BallScript::BallMode::FALL, g.ball().getMode());
    EXPECT_FALSE(g.shown("HUD/SaveMePanel"));

    // Back after the ball's two seconds of fall.
    g.playUntil(5.72);
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    EXPECT_LT((g.object("Ball").position() - rest).length(), 0.01f);
    // The shot itself still counts as one stroke; the fall must not add a second, neither here nor
    // in the saved total.
    EXPECT_EQ(1, g.game().getNomStrokes());
    EXPECT_FALSE(g.traced("PREF GolfTotalHole1 2")) << "a fall adds no stroke";
    // The search is given the hazard's frame, so a return to PLAY has to come after the fall to
    // count.
    EXPECT_TRUE(g.frameOf("GameManager::enterState PLAY", *hazard));
}

// Three shots into the water: the third empties the lives and opens the save-me panel; then
// either its no button or its countdown ends the game.
struct SaveMeCase {
    // Used as the end of the test's name, like the name of a FireCase.
    const char* name;
    // Empty when the player does nothing and the countdown is left to run out.
    const char* extra;   // what the player does once the panel is open
    // The test plays to stillOpenAt first and then to this time, so it must be the later of the
    // two.
    double gameOverBy;   // seconds of play by which the game-over panel is up
    // Must lie after 13.02 s, when the countdown is first read, by long enough for its number to
    // change; in the button case it must also come before the click.
    double stillOpenAt;  // seconds at which the panel is still open
};

// Both ways of losing the offer share one test, since what leads up to the panel and what follows
// it are the same.
class SaveMeDeclined : public ::testing::TestWithParam<SaveMeCase> {};

// After a fall the power starts from nothing and rises 0.7 a second: 0.8 s of charge sends the
// ball into the water again.
const std::string THREE_INTO_WATER =
    START + FIRST_SHOT + "6.32 mouse_down 1\n7.12 mouse_up 1\n" + "11.02 mouse_down 1\n11.82 mouse_up 1\n";

// The same shots by a phone's fire control.
const std::string THREE_INTO_WATER_BY_TOUCH =
    START +
    "1.5 press HUD/PlayPanel/FireButton\n2.32 release HUD/PlayPanel/FireButton\n"
    "6.32 press HUD/PlayPanel/FireButton\n7.12 release HUD/PlayPanel/FireButton\n"
    "11.02 press HUD/PlayPanel/FireButton\n11.82 release HUD/PlayPanel/FireButton\n";

// The video offer is a phone's: a desktop cannot play one (onAPhone).
TEST_P(SaveMeDeclined, TheGameIsOver) {
    const SaveMeCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/water_ahead.json"});
    // The shots go through the fire button because the right mouse button does nothing on a phone.
    Game g(content.path(), content.file("in.txt", THREE_INTO_WATER_BY_TOUCH + c.extra), onAPhone());
    g.start(1);
    // Two shots have been spent by now and the third is pressed at 11.02 s, so one life is left
    // and the panel must still be closed.
    g.playUntil(10.22);
    EXPECT_EQ("1", g.text("HUD/PlayPanel/LivesBadge/Lives"));
    EXPECT_FALSE(g.shown("HUD/SaveMePanel"));
    g.playUntil(13.02);
    EXPECT_EQ("0", g.text("HUD/PlayPanel/LivesBadge/Lives"));
    ASSERT_TRUE(g.shown("HUD/SaveMePanel"));
    EXPECT_TRUE(g.logged("SHowing Save Me Panel"));
    const std::string first = g.text("HUD/SaveMePanel/Card/Countdown");
    // The reading comes 1.2 s after the third shot is let go, and the panel opens somewhere in
    // between, so the countdown may already have gone down by one. Either number is accepted and
    // kept for the comparison below.
    EXPECT_TRUE(first == "4" || first == "3") << first;
    g.playUntil(c.stillOpenAt);
    EXPECT_TRUE(g.shown("HUD/SaveMePanel"));
    EXPECT_NE(first, g.text("HUD/SaveMePanel/Card/Countdown")) << "the countdown runs";
    // Shots that end in the water count as strokes too, so three lost balls make three.
    EXPECT_EQ(3, g.game().getNomStrokes());

    g.playUntil(c.gameOverBy);
    EXPECT_TRUE(g.shown("HUD/GameOverPanel"));
    EXPECT_FALSE(g.shown("HUD/SaveMePanel"));
    EXPECT_FALSE(g.shown("HUD/PlayPanel"));
    // The game-over panel stops the clock, as the pause does.
    EXPECT_EQ(0, mg::Clock::timeScale());
}

// The button case is read at 14.02 s, clicked at 14.22 and over by 14.42, too soon for the
// countdown to be the cause. The other case sends no click: the panel is still open at 16.22 and
// gone by 19.22.
INSTANTIATE_TEST_SUITE_P(Scenarios, SaveMeDeclined,
                         ::testing::Values(SaveMeCase{"NoButton", "14.22 click HUD/SaveMePanel/NoButton\n", 14.42,
                                                      14.02},
                                           SaveMeCase{"Countdown", "", 19.22, 16.22}),
                         [](const auto& p) { return std::string(p.param.name); });

// On a desktop the last life lost is the game's end at once, and the game-over panel offers
// the hole again (a fresh start: no strokes, every life) as well as the menu.
struct DesktopGameOverCase {
    // Used as the end of the test's name.
    const char* name;
    // The object's name under HUD/GameOverPanel; the test joins it to that path to make the click.
    const char* button;
    // A scene index of the build: 1 is the hole itself and 0 the menu.
    int scene;  // where the press leads
};

// One test serves both buttons, as the game over before the press is the same and only the scene
// that follows differs.
class DesktopGameOver : public ::testing::TestWithParam<DesktopGameOverCase> {};

// Uses the mouse shots and the default setup, without onAPhone. The panel is read at 13.02 s, the
// button is clicked at 13.72 and the outcome is read half a second later.
TEST_P(DesktopGameOver, OffersTheHoleAgainAndTheMenu) {
    const DesktopGameOverCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/water_ahead.json"});
    Game g(content.path(),
           content.file("in.txt", THREE_INTO_WATER + "13.72 click HUD/GameOverPanel/" + c.button + "\n"));
    g.start(1);
    g.playUntil(13.02);
    // The panel must be missing from the scene and not just hidden, so find is compared with null
    // where the phone test asks shown.
    EXPECT_EQ(nullptr, g.find("HUD/SaveMePanel")) << "no video offer on a desktop";
    EXPECT_FALSE(g.logged("SHowing Save Me Panel"));
    EXPECT_TRUE(g.shown("HUD/GameOverPanel"));
    EXPECT_TRUE(g.shown("HUD/GameOverPanel/RetryButton"));
    EXPECT_TRUE(g.shown("HUD/GameOverPanel/MainMenuButton"));
    EXPECT_FALSE(g.shown("HUD/PlayPanel"));
    EXPECT_EQ(0, mg::Clock::timeScale());

    g.playUntil(14.22);
    EXPECT_EQ(c.scene, g.rt().currentIndex());
    // The game over had set the scale to 0. Both ways out must set it back, or the scene that
    // follows would stand still.
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    // The strokes and the lives badge are read only after a retry, because the other case has gone
    // on to the menu scene.
    if (c.scene == 1) {
        EXPECT_EQ(0, g.game().getNomStrokes());
        EXPECT_EQ("3", g.text("HUD/PlayPanel/LivesBadge/Lives"));
        EXPECT_FALSE(g.slidIn("HUD/IntroPanel")) << "a retried hole leaves its intro out";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DesktopGameOver,
                         ::testing::Values(DesktopGameOverCase{"RetryHole", "RetryButton", 1},
                                           DesktopGameOverCase{"MainMenu", "MainMenuButton", 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// Reaches the game over through empty space rather than lost lives, with the same 0.82 s charge as
// FIRST_SHOT but on the fire button.
TEST(HolePlay, APhoneGameOverOffersNoRetry) {
    ScenarioContent content({"scenes/menu.json", "test/gap_ahead.json"});
    Game g(content.path(),
           content.file("in.txt",
                        START + "1.5 press HUD/PlayPanel/FireButton\n2.32 release HUD/PlayPanel/FireButton\n"),
           onAPhone());
    g.start(1);
    g.playUntil(7.22);
    ASSERT_TRUE(g.shown("HUD/GameOverPanel"));
    // Absent altogether and not only hidden; the menu button below shows that the panel itself is
    // complete.
    EXPECT_EQ(nullptr, g.find("HUD/GameOverPanel/RetryButton"));
    EXPECT_TRUE(g.shown("HUD/GameOverPanel/MainMenuButton"));
}

TEST(HolePlay, AimingOverEmptySpaceEndsTheGame) {
    ScenarioContent content({"scenes/menu.json", "test/gap_ahead.json"});
    Game g(content.path(),
           content.file("in.txt", START + FIRST_SHOT + "7.72 click HUD/GameOverPanel/MainMenuButton\n"));
    g.start(1);
    // The shot is let go at 2.32 s and the hard stop comes 2 x 1.5 = 3 s later, at about 5.32.
    // This reading falls before it and the next, at 6.72, after it.
    g.playUntil(4.72);
    EXPECT_FALSE(g.logged("Out Of Bound: Game Over")) << "a ball in flight is not checked";
    EXPECT_FALSE(g.shown("HUD/GameOverPanel"));
    // The hard stop after twice the ball's maxRollTime of 1.5 s brings it back to aiming.
    g.playUntil(6.72);
    EXPECT_TRUE(g.logged("Out Of Bound: Game Over"));
    EXPECT_TRUE(g.shown("HUD/GameOverPanel"));
    EXPECT_FALSE(g.shown("HUD/PlayPanel"));
    EXPECT_EQ(0, mg::Clock::timeScale());
    // The click at 7.72 s comes while the time scale is 0, so the script and the panel's buttons
    // must not depend on scaled time.
    g.playUntil(8.22);
    EXPECT_TRUE(g.traced("SCENE 0 menu")) << "the game-over panel's way out";
}

// Two taps of 0.02 s barely move the ball, so it stays far from the cup and the hole ends on the
// limit of 2 strokes alone.
TEST(HolePlay, TheStrokeLimitEndsTheHoleWithTheFailSound) {
    ScenarioContent content({"scenes/menu.json", "test/long_green.json"});
    Game g(content.path(),
           content.file("in.txt", START + "1.5 mouse_down 1\n1.52 mouse_up 1\n7 mouse_down 1\n7.02 mouse_up 1\n" +
                                      "12 click HUD/ScorePanel/MainMenuButton\n"));
    g.start(1);
    // Just before the second tap at 7 s: one stroke has been saved and the hole is still open.
    g.playUntil(6.9);
    EXPECT_TRUE(g.traced("PREF GolfTotalHole1 1"));
    EXPECT_FALSE(g.shown("HUD/ScorePanel"));
    g.playUntil(11);
    const auto over = g.frameOf("BaseGameManager::gameover true");
    ASSERT_TRUE(over);
    EXPECT_TRUE(g.traced("PREF GolfTotalHole1 2"));
    // The fail sound must start in the very frame in which the hole ends, and the cup's sound must
    // be missing because the ball was not holed.
    EXPECT_EQ(over, g.frameOf("AUDIO fail 1.00"));
    EXPECT_FALSE(g.traced("AUDIO cup 1.00"));
    EXPECT_TRUE(g.traced("GameManager::enterState SHOWSCORE"));
    // WIN here marks a ball whose hole is over; it is reached although the cup was missed.
    EXPECT_EQ(BallScript::BallMode::WIN, g.ball().getMode());
    EXPECT_TRUE(g.shown("HUD/ScorePanel"));
    // Running out of strokes is still scored by the count, unlike giving up, which the card names
    // as such.
    EXPECT_EQ("Par", g.text("HUD/ScorePanel/Card/Result"));
    EXPECT_EQ("2", g.text("HUD/ScorePanel/Card/Front/Strokes/Hole01gt"));
    g.playUntil(12.5);
    EXPECT_TRUE(g.traced("SCENE 0 menu")) << "the score card's other way out";
}

TEST(HolePlay, PauseFreezesResumeThawsAndGiveUpScoresTheLimit) {
    ScenarioContent content({"scenes/menu.json", "test/long_green.json"});
    // The first Escape is sent at 0.1 s, before the start click. Then follow a pause by button at
    // 1.5, a resume at 2.5, a pause by key at 3.0 and the give-up at 3.6, with each stop below
    // placed between two of these.
    Game g(content.path(), content.file("in.txt", "0.1 key_down Escape\n0.15 key_up Escape\n" + START +
                                                      "1.5 click HUD/PlayPanel/PauseButton\n"
                                                      "2.5 click HUD/PausePanel/ResumeButton\n"
                                                      "3.0 key_down Escape\n3.05 key_up Escape\n"
                                                      "3.6 click HUD/PausePanel/GiveUpButton\n"));
    g.start(1);
    g.playUntil(0.25);
    EXPECT_FALSE(g.traced("GameManager::enterState PAUSE")) << "Escape before the start does nothing";
    g.playUntil(2.0);
    EXPECT_TRUE(g.traced("GameManager::enterState PAUSE"));
    // From here to the resume the time scale is 0, yet the script's click at 2.5 s still has to
    // arrive: playUntil and the script go by unscaled time.
    EXPECT_EQ(0, mg::Clock::timeScale());
    EXPECT_EQ(GameScript::State::PAUSE, g.game().getState());
    EXPECT_TRUE(g.slidIn("HUD/PausePanel"));
    EXPECT_FALSE(g.slidIn("HUD/PlayPanel"));

    g.playUntil(2.9);
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_EQ(GameScript::State::PLAY, g.game().getState());
    EXPECT_FALSE(g.slidIn("HUD/PausePanel"));
    EXPECT_TRUE(g.slidIn("HUD/PlayPanel"));

    g.playUntil(3.4);
    // One pause comes from the button and one from the key; the Escape at 0.1 s must not have
    // added a third.
    EXPECT_EQ(2, g.count("GameManager::enterState PAUSE")) << "the Escape key pauses too";
    EXPECT_EQ(0, mg::Clock::timeScale());
    g.playUntil(4.2);
    const auto over = g.frameOf("BaseGameManager::gameover true");
    ASSERT_TRUE(over);
    // No shot was played, so the 2 that is saved comes from the limit and not from a count of
    // strokes.
    EXPECT_EQ(over, g.frameOf("PREF GolfTotalHole1 2")) << "given up at the stroke limit of 2";
    EXPECT_EQ(over, g.frameOf("AUDIO fail 1.00"));
    // The give-up was pressed during a pause, so the end of the hole must start the clock again as
    // well as close the pause panel.
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_TRUE(g.shown("HUD/ScorePanel"));
    EXPECT_TRUE(g.slidIn("HUD/ScorePanel"));
    EXPECT_FALSE(g.slidIn("HUD/PausePanel"));
}

}  // namespace
