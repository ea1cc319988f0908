// The time trial: chosen in the level select by the pointer, the keys or a pad and kept; a hole
// played in it runs against a clock of its par shown in the top bar, gives the hole up when
// the clock runs out, and keeps a best time of its own that a slower run or the bot never
// lowers. Strokes mode has no clock at all.
#include <gtest/gtest.h>

#include <string>

#include "game/time_trial.h"
#include "persistence/hole_record.h"
#include "scenario_fixture.h"
#include "support/run_program.h"

namespace {

using mgtest::click;
using mgtest::Game;
using mgtest::key;
using mgtest::pad;
using mgtest::ScenarioContent;

// This path is both the click target and the label whose text is read back, so the button's
// caption doubles as the check of the current mode.
const char* MODE = "Menu/LevelSelectPanel/ModeButton";
const char* TILE1 = "Menu/LevelSelectPanel/Page1/Level1/Record";
const char* TIME_LEFT = "TimeLimit/TimeBadge/Time";

// On the first test hole (par 2: 50 s allowed) one shot straight ahead holes out.
const std::string HOLE_IN_ONE = key(0.3, "Return") + key(1.5, "Space", mgtest::INTO_THE_CUP);

// The order fixes the scene indices the tests pass to start: 0 is the menu, 1 the hole with the
// cup ahead, 2 the long green that follows it.
ScenarioContent twoHoles() {
    return ScenarioContent({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
}

// Call it before start, as every user here does, so that the hole or menu loads with the mode
// already chosen. A test that leaves it out plays in strokes mode.
void timeTrial(Game& g) { g.rt().prefs().setInt("TimeTrial", 1); }

// PLAY, then START on the players panel: the level select slides in.
const std::string OPEN_LEVELS = "0.5 click Menu/MainPanel/PlayButton\n0.8 click Menu/PlayersPanel/StartButton\n";

// Each input has to press the switch at 2.0 s and again at 3.0 s, because the test body looks at
// fixed moments around those two presses.
struct Choice {
    const char* name;
    std::string input;  // from the first tile, highlighted as the panel opens: the switch above it, pressed
};

class TheModeIsChosen : public ::testing::TestWithParam<Choice> {};

// The body is shared by pointer, keys and pad. It looks at 1.7 s, 2.5 s and 3.5 s: before the
// first press, between the two, and after the second.
TEST_P(TheModeIsChosen, InTheLevelSelectAndItsTilesFollow) {
    ScenarioContent content = twoHoles();
    Game g(content.path(), content.file("in.txt", OPEN_LEVELS + GetParam().input));
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    // Par, best strokes and best time are all stored up front, so the tile has something to show
    // in either mode. The time is in hundredths: 4231 must read 42.31.
    g.rt().prefs().setInt("GolfTotalPar1", 2);
    g.rt().prefs().setInt("GolfBestHole1", 3);
    g.rt().prefs().setInt("GolfBestTime1", 4231);
    g.start(0);
    g.playUntil(1.7);
    EXPECT_EQ("MODE: STROKES", g.text(MODE));
    EXPECT_EQ("PAR 2  BEST 3", g.text(TILE1));
    g.playUntil(2.5);
    // The fallback is the opposite of the expected value, here and in the check after the second
    // press, so a key that was never written fails instead of passing by default.
    EXPECT_EQ(1, g.rt().prefs().getInt("TimeTrial", 0));
    EXPECT_EQ("MODE: TIME TRIAL", g.text(MODE));
    EXPECT_EQ("BEST 42.31", g.text(TILE1));
    EXPECT_TRUE(g.logged("play mode time trial"));
    g.playUntil(3.5);
    EXPECT_EQ(0, g.rt().prefs().getInt("TimeTrial", 1)) << "pressed again: back to strokes";
    EXPECT_EQ("MODE: STROKES", g.text(MODE));
    EXPECT_EQ("PAR 2  BEST 3", g.text(TILE1));
}

// Keys and pad move up from the highlighted tile once. The second press needs no further move,
// since the highlight is still on the switch.
INSTANTIATE_TEST_SUITE_P(TimeTrial, TheModeIsChosen,
                         ::testing::Values(Choice{"Pointer", click(2.0, MODE) + click(3.0, MODE)},
                                           Choice{"Keys", key(1.8, "Up") + key(2.0, "Return") + key(3.0, "Return")},
                                           Choice{"Pad", pad(1.8, "dpup") + pad(2.0, "a") + pad(3.0, "a")}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TimeTrial, TheChoiceIsKeptForTheNextVisit) {
    ScenarioContent content = twoHoles();
    Game g(content.path(), content.file("in.txt", OPEN_LEVELS));
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    // Par 3 gives 3 x 20 + 10 = 70 seconds. No best time is stored, so the tile falls back to that
    // limit.
    g.rt().prefs().setInt("GolfTotalPar1", 3);
    timeTrial(g);
    g.start(0);
    g.playUntil(1.7);
    EXPECT_EQ("MODE: TIME TRIAL", g.text(MODE));
    EXPECT_EQ("LIMIT 70s", g.text(TILE1)) << "no best time yet: the time allowed";
}

// One starting state of the store and whether the same scripted run, which takes four to six
// seconds, should beat it.
struct StoredTime {
    const char* name;
    int before;  // hundredths; 0: none stored yet
    bool newBest;
};

class AHoleInOneAgainstTheClock : public ::testing::TestWithParam<StoredTime> {};

TEST_P(AHoleInOneAgainstTheClock, OffersItsTimeAgainstTheStoredBest) {
    const StoredTime& c = GetParam();
    ScenarioContent content = twoHoles();
    Game g(content.path(), content.file("in.txt", HOLE_IN_ONE));
    timeTrial(g);
    // Zero leaves the key absent rather than storing 0, which is what makes the first case a true
    // first finish.
    if (c.before > 0) g.rt().prefs().setInt("GolfBestTime1", c.before);
    g.start(1);
    g.playUntil(0.2);
    EXPECT_EQ("00:50", g.text(TIME_LEFT)) << "20 s for each of par 2 and 10 to look; waiting for START";
    // START is pressed at 0.3 s, so exactly five seconds have run by 5.3 s: 50 - 5 = 45.
    g.playUntil(5.3);
    EXPECT_EQ("00:45", g.text(TIME_LEFT)) << "running since START";
    g.playUntil(9.62);
    // Fatal on failure, because the time, the record and the card's text below mean nothing until
    // the hole has ended.
    ASSERT_TRUE(g.traced("BaseGameManager::gameover true"));
    const TimeTrial& trial = g.part<TimeTrial>("Game");
    // Hundredths again: between four and six seconds. The bounds keep the run slower than the
    // stored 300 and faster than the stored 4000, so each case lands on its intended side.
    EXPECT_GT(trial.timeTaken(), 400);
    EXPECT_LT(trial.timeTaken(), 600);
    EXPECT_EQ(c.newBest, trial.isNewBest());
    // A new best must be stored exactly as taken; otherwise the earlier value has to be untouched,
    // so 300 stays 300.
    EXPECT_EQ(c.newBest ? trial.timeTaken() : c.before, g.rt().prefs().getInt("GolfBestTime1", 0));
    const std::string result = g.text("HUD/ScorePanel/Card/Result");
    EXPECT_EQ(HoleRecord::timeText(trial.timeTaken()) + (c.newBest ? "s  NEW BEST" : "s"), result);
    EXPECT_EQ(-1, g.rt().prefs().getInt("GolfBestHole1", -1)) << "the strokes' records are strokes mode's";
    const std::string shown = g.text(TIME_LEFT);
    g.playUntil(9.9);
    EXPECT_EQ(shown, g.text(TIME_LEFT)) << "the clock stops with the hole";
}

INSTANTIATE_TEST_SUITE_P(TimeTrial, AHoleInOneAgainstTheClock,
                         ::testing::Values(StoredTime{"FirstFinishSetsIt", 0, true},
                                           StoredTime{"AFasterOneIsKept", 300, false},
                                           StoredTime{"ASlowerOneIsReplaced", 4000, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Nothing is played after START, so only the clock can end the hole. Started at 0.3 s with 50 s
// allowed, it runs out at 50.3 s, between the two moments checked.
TEST(TimeTrial, RunningOutOfTimeGivesTheHoleUpWithNoTime) {
    ScenarioContent content = twoHoles();
    Game g(content.path(), content.file("in.txt", key(0.3, "Return")));
    timeTrial(g);
    g.start(1);
    g.playUntil(50.2);
    EXPECT_FALSE(g.traced("GolfManager::timesUp"));
    g.playUntil(50.6);
    // Counted rather than merely found: running out must be handled once, not again on each frame
    // after zero.
    EXPECT_EQ(1, g.count("GolfManager::timesUp"));
    EXPECT_TRUE(g.traced("BaseGameManager::gameover true"));
    EXPECT_EQ("00:00", g.text(TIME_LEFT));
    EXPECT_EQ("Time's up", g.text("HUD/ScorePanel/Card/Result"));
    EXPECT_EQ(8, g.rt().prefs().getInt("GolfTotalHole1", 0)) << "scored at the stroke limit";
    // Zero stands for no finishing time, and the missing key below shows that it was not stored as
    // a best of 0.
    EXPECT_EQ(0, g.part<TimeTrial>("Game").timeTaken());
    EXPECT_EQ(-1, g.rt().prefs().getInt("GolfBestTime1", -1));
    EXPECT_FALSE(g.traced("PREF MAX_LEVEL 2")) << "out of time opens nothing";
}

struct NoTime {
    const char* name;
    std::string input;
};

class AHoleNotHoledOutInTime : public ::testing::TestWithParam<NoTime> {};

TEST_P(AHoleNotHoledOutInTime, SetsNoBestTime) {
    // The long green comes first here and so is scene 1. The other hole gives the skip button a
    // scene 2 to move on to.
    ScenarioContent content({"scenes/menu.json", "test/long_green.json", "test/cup_ahead.json"});
    // Escape at 1.5 s has to come before the case's own click at 2.0 s, which lands on a button of
    // the pause panel.
    Game g(content.path(), content.file("in.txt", key(0.3, "Return") + key(1.5, "Escape") + GetParam().input));
    timeTrial(g);
    g.start(1);
    g.playUntil(4.0);
    // Giving up or skipping may show as a game over or as the next scene. Without this check the
    // absences below would also hold for a hole still being played.
    ASSERT_TRUE(g.traced("BaseGameManager::gameover true") || g.rt().currentIndex() == 2) << "the hole ended";
    EXPECT_EQ(-1, g.rt().prefs().getInt("GolfBestTime1", -1));
    EXPECT_FALSE(g.traced("GolfManager::timesUp"));
}

INSTANTIATE_TEST_SUITE_P(TimeTrial, AHoleNotHoledOutInTime,
                         ::testing::Values(NoTime{"GivenUp", click(2.0, "HUD/PausePanel/GiveUpButton")},
                                           NoTime{"Skipped", click(2.0, "HUD/PausePanel/SkipButton")}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TimeTrial, ARetriedHoleRunsTheClockAfresh) {
    ScenarioContent content = twoHoles();
    // R is pressed at 9.72 s, once the first run has ended. The script holds no second Return, so
    // the new clock has to start without one.
    Game g(content.path(), content.file("in.txt", HOLE_IN_ONE + key(9.72, "R")));
    timeTrial(g);
    g.start(1);
    g.playUntil(10.0);
    ASSERT_EQ(2, g.count("GameManager::enterState INIT")) << "the hole loaded again";
    g.playUntil(12.5);
    // The first run used over four seconds and left less than 46, so 47 cannot be the old clock
    // carried on.
    EXPECT_EQ("00:47", g.text(TIME_LEFT)) << "started by itself, with no intro";
}

TEST(TimeTrial, StrokesModeHasNoClock) {
    ScenarioContent content = twoHoles();
    Game g(content.path(), content.file("in.txt", HOLE_IN_ONE));
    // The same shot as in the time trial, but with the preference never set: the result goes to
    // the strokes record and the time record stays absent.
    g.start(1);
    g.playUntil(9.62);
    EXPECT_FALSE(g.find("TimeLimit"));
    EXPECT_FALSE(g.part<TimeTrial>("Game").isOn());
    EXPECT_EQ(1, g.rt().prefs().getInt("GolfBestHole1", 0));
    EXPECT_EQ(-1, g.rt().prefs().getInt("GolfBestTime1", -1));
}

// Three runs of the built program share one data directory: the first stores the mode, the second
// lets the bot play under it, the third lists what was kept.
TEST(TimeTrial, TheBotsRunsSetNoBestTime) {
    ScenarioContent content = twoHoles();
    const std::string dir = content.path() + "/data";
    ASSERT_EQ(0, mgtest::runProgram({"--data-dir", dir, "prefs", "set", "TimeTrial", "int", "1"}).status);
    const auto play = mgtest::runProgram({"--headless", "--trace", "--content", content.path(), "--data-dir", dir,
                                          "--scene", "1", "--autoplay", "--frames", "1500"});
    ASSERT_EQ(0, play.status) << play.err;
    EXPECT_NE(std::string::npos, play.out.find("BaseGameManager::gameover true")) << "the bot holed out";
    EXPECT_EQ(std::string::npos, play.out.find("GolfManager::timesUp")) << "in time";
    const auto list = mgtest::runProgram({"--data-dir", dir, "prefs", "list"});
    ASSERT_EQ(0, list.status) << list.err;
    EXPECT_EQ(std::string::npos, list.out.find("GolfBestTime1")) << list.out;
    // Finding the mode in the list proves that it shows the store the bot played with, which gives
    // the absence of a best time its meaning.
    EXPECT_NE(std::string::npos, list.out.find("TimeTrial\tint\t1")) << list.out;
}

}  // namespace
