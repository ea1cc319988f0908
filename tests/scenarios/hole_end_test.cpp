// The holes meet the front end: a finished hole opens the next level, the last hole of the
// build shows the round and ends the course (back to the menu in practice mode, the
// submission panel otherwise), and the menu arrives with time running.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/clock.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::holeInOne;
using mgtest::ScenarioContent;

TEST(HoleEnd, EachHoleOpensTheNextAndTheLastEndsTheCourseAtTheMenu) {
    // The same test hole twice: the build names each scene once, so the second is a copy.
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "scratch/cup_again.json"});
    std::ifstream hole(mgtest::TEST_SCENES + "/cup_ahead.json");
    std::stringstream text;
    text << hole.rdbuf();
    content.file("cup_again.json", text.str());
    Game g(content.path(), content.file("in.txt", holeInOne(0) + holeInOne(10.22)));
    g.start(1);
    g.playUntil(9.22);
    EXPECT_TRUE(g.traced("PREF MAX_LEVEL 2")) << "hole 1 holed opens level 2";
    EXPECT_FALSE(g.shown("HUD/ScorePanel/Card/Round")) << "no round before the last hole";
    g.playUntil(10.12);
    ASSERT_EQ(2, g.rt().currentIndex());

    g.playUntil(19.44);
    EXPECT_TRUE(g.traced("PREF MAX_LEVEL 3"));
    EXPECT_TRUE(g.shown("HUD/ScorePanel/Card/Round"));
    EXPECT_EQ("ROUND  2 strokes, par 4  (-2)", g.text("HUD/ScorePanel/Card/Round/Totals"));
    EXPECT_EQ("NEW BEST ROUND!", g.text("HUD/ScorePanel/Card/Round/Best"));
    EXPECT_EQ("FINISH", g.text("HUD/ScorePanel/ContinueButton/Label"));
    EXPECT_TRUE(g.traced("PREF BEST_ROUND 2"));
    EXPECT_TRUE(g.traced("PREF TOTAL_GAMES 1"));
    EXPECT_TRUE(g.traced("PREF TOTAL_WINS 1")) << "under par";

    g.playUntil(20.94);
    EXPECT_EQ(0, g.rt().currentIndex()) << "the course is over: back to the menu";
    EXPECT_FALSE(g.logged("cannot load scene 3"));
    EXPECT_EQ(1, mg::Clock::timeScale());
}

TEST(HoleEnd, OutsidePracticeModeTheLastHoleShowsTheSubmissionPanel) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", holeInOne(0) + "11.72 key_down Return\n11.77 key_up Return\n"));
    g.rt().prefs().setInt("PRCSFEX", 0);
    g.start(1);
    g.playUntil(11.22);
    EXPECT_TRUE(g.traced("BaseGameManager::submitSate"));
    EXPECT_TRUE(g.shown("HUD/SubmitPanel"));
    EXPECT_EQ("1", g.text("HUD/SubmitPanel/Card/Strokes/Value"));
    EXPECT_EQ("2", g.text("HUD/SubmitPanel/Card/Par/Value"));
    EXPECT_EQ("FairwayGuest", g.text("HUD/SubmitPanel/Card/Name"));
    g.playUntil(12.22);
    EXPECT_EQ(0, g.rt().currentIndex()) << "its MAIN MENU takes Return too";
}

}  // namespace
