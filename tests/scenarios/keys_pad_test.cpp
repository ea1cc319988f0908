// A hole played by keyboard alone and by a game pad alone: Return or the pad's A for START
// and CONTINUE, the "Horizontal" axis (arrows, A / D, the pad's stick) to aim, Space or the
// pad's A held to charge and let go to shoot, Escape or the pad's Start to pause and resume,
// Tab or the pad's Y for the view from above.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/animation.h"
#include "core/clock.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;
using mgtest::yawOf;

// Each way of playing, as script lines: start, turn left from 1.5 s to 1.6 s, turn back right
// from 1.7 s to 1.8 s, charge from 2.0 s to 2.82 s, and continue at 9.72 s.
struct Controls {
    // Names the case in the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string start, turnLeft, turnRight, shot, continueOn;
};

// Holds a key from t0 to t1. The times are strings because they go into the script as they are
// written.
std::string keys(const std::string& t0, const std::string& t1, const std::string& key) {
    return t0 + " key_down " + key + "\n" + t1 + " key_up " + key + "\n";
}
std::string pad(const std::string& t0, const std::string& t1, const std::string& button) {
    return t0 + " pad_down " + button + "\n" + t1 + " pad_up " + button + "\n";
}
// Pushes the stick to value at t0 and lets it back to 0 at t1. Without the second line the axis
// would keep its value and the turn would not end.
std::string stick(const std::string& t0, const std::string& t1, const std::string& value) {
    return t0 + " pad_axis leftx " + value + "\n" + t1 + " pad_axis leftx 0\n";
}

class PlayedBy : public ::testing::TestWithParam<Controls> {};

// Aims left and back, shoots straight and goes on to the next hole. The stops fall between the
// script's steps: 1.45 s before the turn, 1.65 s and 1.95 s after each half of it, 9.22 s after
// the roll but before CONTINUE at 9.72 s.
TEST_P(PlayedBy, AHoleFromStartToTheNextHole) {
    const Controls& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/water_ahead.json"});
    Game g(content.path(), content.file("in.txt", c.start + c.turnLeft + c.turnRight + c.shot + c.continueOn));
    g.start(1);
    g.playUntil(1.45);
    EXPECT_TRUE(g.traced("BaseGameManager::startGame"));
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    const float before = yawOf(g.object("Ball"));
    g.playUntil(1.65);
    EXPECT_LT(yawOf(g.object("Ball")), before - 5) << "turned left";
    g.playUntil(1.95);
    // Both turns are held for 0.1 s, so they cancel out to within a degree. The shot needs this,
    // as it must go straight into the cup.
    EXPECT_NEAR(before, yawOf(g.object("Ball")), 1.0f) << "and back right by as much";

    g.playUntil(9.22);
    // Exactly one roll and one stroke: neither the turns nor the press on START may set off a
    // shot.
    EXPECT_EQ(1, g.count("GameManager::enterState ROLL"));
    EXPECT_EQ(1, g.game().getNomStrokes());
    EXPECT_TRUE(g.traced("BaseGameManager::gameover true")) << "straight into the cup";
    // Matters most for the pad, whose A is START, the shot and CONTINUE in turn.
    EXPECT_EQ(1, g.count("BaseGameManager::startGame")) << "START is pressed once, not again in play";
    g.playUntil(10.22);
    // Scenes are numbered in the order given to ScenarioContent: 0 is the menu, 1 the hole just
    // played and 2 water_ahead.
    EXPECT_EQ(2, g.rt().currentIndex()) << "CONTINUE took the player on";
}

// The three cases keep the same times and differ only in the device or keys, so one set of stops
// and expectations serves them all. On the stick -1 is left and 1 is right.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, PlayedBy,
    ::testing::Values(Controls{"ArrowKeys", keys("0.3", "0.35", "Return"), keys("1.5", "1.6", "Left"),
                               keys("1.7", "1.8", "Right"), keys("2.0", "2.82", "Space"),
                               keys("9.72", "9.77", "Return")},
                      Controls{"LetterKeys", keys("0.3", "0.35", "Return"), keys("1.5", "1.6", "A"),
                               keys("1.7", "1.8", "D"), keys("2.0", "2.82", "Space"), keys("9.72", "9.77", "Return")},
                      Controls{"Pad", pad("0.3", "0.35", "a"), stick("1.5", "1.6", "-1"), stick("1.7", "1.8", "1"),
                               pad("2.0", "2.82", "a"), pad("9.72", "9.77", "a")}),
    [](const auto& p) { return std::string(p.param.name); });

// A is down from 0.3 s to 2.0 s. Playing on to 3.0 s takes in the release, which is what would
// shoot if the held press had begun a charge.
TEST(KeysAndPad, AStartPressHeldIntoAimingChargesNothing) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    // The pad's A starts the hole and stays held past the aim camera's glide.
    Game g(content.path(), content.file("in.txt", pad("0.3", "2.0", "a")));
    g.start(1);
    g.playUntil(3.0);
    EXPECT_TRUE(g.traced("BaseGameManager::startGame"));
    EXPECT_FALSE(g.traced("GameManager::enterState ROLL"));
    EXPECT_EQ(0, g.game().getNomStrokes());
}

struct PauseCase {
    const char* name;
    // Script lines for the press that pauses, at 1.5 s, and the one that resumes, at 2.5 s.
    std::string first, second;
};

class PauseToggle : public ::testing::TestWithParam<PauseCase> {};

// Looks 0.3 s after each press, which gives the panels time to slide. The second press must still
// get through while the time scale is 0.
TEST_P(PauseToggle, TheSecondPressResumes) {
    const PauseCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/long_green.json"});
    Game g(content.path(), content.file("in.txt", keys("0.3", "0.35", "Return") + c.first + c.second));
    g.start(1);
    g.playUntil(1.8);
    EXPECT_EQ(1, g.count("GameManager::enterState PAUSE"));
    EXPECT_EQ(0, mg::Clock::timeScale());
    EXPECT_TRUE(g.slidIn("HUD/PausePanel"));
    g.playUntil(2.8);
    // The count covers the whole run, so it stays at 1 when the second press resumes and would be
    // 2 if it paused again.
    EXPECT_EQ(1, g.count("GameManager::enterState PAUSE")) << "the second press does not pause again";
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_EQ(GameScript::State::PLAY, g.game().getState());
    EXPECT_FALSE(g.slidIn("HUD/PausePanel"));
    EXPECT_TRUE(g.slidIn("HUD/PlayPanel"));
}

// The last case mixes devices: a pause made with the keyboard can be ended with the pad.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, PauseToggle,
    ::testing::Values(PauseCase{"Escape", keys("1.5", "1.55", "Escape"), keys("2.5", "2.55", "Escape")},
                      PauseCase{"PadStart", pad("1.5", "1.55", "start"), pad("2.5", "2.55", "start")},
                      PauseCase{"EscapeThenPadStart", keys("1.5", "1.55", "Escape"), pad("2.5", "2.55", "start")}),
    [](const auto& p) { return std::string(p.param.name); });

// Y works as a toggle: the press at 1.5 s goes to the view from above and the one at 3 s returns
// to aiming. Each mode is read some time after its press.
TEST(KeysAndPad, ThePadsYShowsTheCourseFromAboveAndBack) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(),
           content.file("in.txt", pad("0.3", "0.35", "a") + pad("1.5", "1.55", "y") + pad("3", "3.05", "y")));
    g.start(1);
    g.playUntil(2.5);
    EXPECT_EQ(BallScript::BallMode::BIRDS_EYE, g.ball().getMode());
    g.playUntil(3.5);
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
}

// The shot is charged for 0.82 s, as in the cup test, but here the ball goes out of bounds. Return
// at 7.72 s then has to act on the panel that this brings up.
TEST(KeysAndPad, ReturnOnTheGameOverPanelGoesBackToTheMenu) {
    ScenarioContent content({"scenes/menu.json", "test/gap_ahead.json"});
    Game g(content.path(), content.file("in.txt", keys("0.3", "0.35", "Return") + keys("1.5", "2.32", "Space") +
                                                      keys("7.72", "7.77", "Return")));
    g.start(1);
    g.playUntil(7.22);
    // Asserted, not just expected: without the lost ball and its panel, the Return that follows
    // would be testing something else.
    ASSERT_TRUE(g.logged("Out Of Bound: Game Over"));
    ASSERT_TRUE(g.shown("HUD/GameOverPanel"));
    g.playUntil(8.22);
    // Index 0 is the menu, the first scene in the list above.
    EXPECT_EQ(0, g.rt().currentIndex());
    EXPECT_EQ(1, mg::Clock::timeScale()) << "the menu is not frozen";
}

}  // namespace
