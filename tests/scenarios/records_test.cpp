// Records of a hole: its best strokes are set by the first finish, kept against a worse one and
// replaced by a better one (the card says NEW BEST); a hole given up or skipped sets none; the
// level tiles show par and best; and a best survives the program's restart.
#include <gtest/gtest.h>

#include <string>

#include "scenario_fixture.h"
#include "support/run_program.h"

namespace {

using mgtest::at;
using mgtest::click;
using mgtest::Game;
using mgtest::key;
using mgtest::ScenarioContent;

// On the first test hole one shot straight ahead holes out: one stroke.
const std::string HOLE_IN_ONE = key(0.3, "Return") + key(1.5, "Space", mgtest::INTO_THE_CUP);

struct StoredBest {
    const char* name;
    int before;  // 0: none stored yet
    int after;
    bool newBest;
};

class AHoleInOne : public ::testing::TestWithParam<StoredBest> {};

TEST_P(AHoleInOne, IsOfferedAgainstTheStoredBest) {
    const StoredBest& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(), content.file("in.txt", HOLE_IN_ONE));
    if (c.before > 0) g.rt().prefs().setInt("GolfBestHole1", c.before);
    g.start(1);
    g.playUntil(9.62);
    ASSERT_TRUE(g.traced("BaseGameManager::gameover true"));
    EXPECT_EQ(c.after, g.rt().prefs().getInt("GolfBestHole1", 0));
    EXPECT_EQ(c.newBest, g.game().isNewBest());
    // After frame 0, where a best stored beforehand is traced too.
    EXPECT_EQ(c.newBest, g.frameOf("PREF GolfBestHole1 1", 1).has_value()) << "the one new line of the trace";
    const std::string result = g.text("HUD/ScorePanel/Card/Result");
    EXPECT_EQ(c.newBest, result.find("NEW BEST") != std::string::npos) << result;
    EXPECT_NE(std::string::npos, result.find("Hole in one")) << result;
}

INSTANTIATE_TEST_SUITE_P(Records, AHoleInOne,
                         ::testing::Values(StoredBest{"FirstFinishSetsIt", 0, 1, true},
                                           StoredBest{"EqualKeepsItQuietly", 1, 1, false},
                                           StoredBest{"BetterReplacesIt", 3, 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Records, AWorseFinishKeepsTheBest) {
    // The second hole takes more than one stroke; a stored 1 on it can not be beaten.
    ScenarioContent content({"scenes/menu.json", "test/long_green.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", key(0.3, "Return") + key(1.5, "Space") + key(9.0, "Space") +
                                                      key(16.0, "Space") + key(23.0, "Space")));
    g.rt().prefs().setInt("GolfBestHole2", 1);
    g.start(2);
    g.playUntil(30.0);
    EXPECT_EQ(1, g.rt().prefs().getInt("GolfBestHole2", 0));
    EXPECT_FALSE(g.game().isNewBest());
}

struct NoFinish {
    const char* name;
    std::string input;
};

class AHoleNotHoledOut : public ::testing::TestWithParam<NoFinish> {};

TEST_P(AHoleNotHoledOut, SetsNoBest) {
    ScenarioContent content({"scenes/menu.json", "test/long_green.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", key(0.3, "Return") + key(1.5, "Escape") + GetParam().input));
    g.start(1);
    g.playUntil(4.0);
    ASSERT_TRUE(g.traced("BaseGameManager::gameover true") || g.rt().currentIndex() == 2) << "the hole ended";
    EXPECT_EQ(-1, g.rt().prefs().getInt("GolfBestHole1", -1));
}

INSTANTIATE_TEST_SUITE_P(Records, AHoleNotHoledOut,
                         ::testing::Values(NoFinish{"GivenUp", click(2.0, "HUD/PausePanel/GiveUpButton")},
                                           NoFinish{"Skipped", click(2.0, "HUD/PausePanel/SkipButton")}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Records, TheLevelTilesShowParAndBest) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(),
           content.file("in.txt", "0.5 click Menu/MainPanel/PlayButton\n0.9 click Menu/PlayersPanel/StartButton\n"));
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.rt().prefs().setInt("GolfTotalPar1", 3);
    g.rt().prefs().setInt("GolfBestHole1", 2);
    g.rt().prefs().setInt("GolfTotalPar2", 4);
    g.start(0);
    g.playUntil(1.7);
    const auto text = [&g](const std::string& path) { return g.text("Menu/LevelSelectPanel/Page1/" + path); };
    EXPECT_EQ("1", text("Level1/Number"));
    EXPECT_EQ("PAR 3  BEST 2", text("Level1/Record"));
    EXPECT_EQ("PAR 4", text("Level2/Record")) << "played, never holed out";
}

TEST(Records, ABestSurvivesARestart) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    const std::string data = content.path() + "/data";
    const auto play = mgtest::runProgram({"--headless", "--content", content.path(), "--data-dir", data, "--scene", "1",
                                          "--input", content.file("in.txt", HOLE_IN_ONE), "--frames", "583"});
    ASSERT_EQ(0, play.status) << play.err;
    const auto list = mgtest::runProgram({"--data-dir", data, "prefs", "list"});
    ASSERT_EQ(0, list.status) << list.err;
    EXPECT_NE(std::string::npos, list.out.find("GolfBestHole1\tint\t1\n")) << list.out;
}

}  // namespace
