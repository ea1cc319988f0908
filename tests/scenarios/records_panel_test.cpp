// The main menu's records panel: opened and left by the pointer, the keys and a pad, and the
// figures it shows for a store with records and for an empty one.
#include <gtest/gtest.h>

#include <string>

#include "core/animation.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

const char* RECORDS = "Menu/RecordsPanel";

// True once the panel is at rest in view. The animation's own shown() can hold while the slide is
// still running, so moving() is checked too, and a panel without a PanelAnimation counts as not
// slid in.
bool slidIn(Game& g, const std::string& panel) {
    const auto* anim = g.object(panel).get<mg::PanelAnimation>();
    return g.shown(panel) && anim && anim->shown() && !anim->moving();
}

// The menu and a course of three small holes.
std::vector<std::string> course() {
    // The menu comes first so that start(0) opens it. Holes 2 and 3 share one file and differ only
    // in their scene names, which is enough for the panel to count three holes.
    return {"scenes/menu.json", R"({"name": "hole1", "file": "test/cup_ahead.json"})",
            R"({"name": "hole2", "file": "test/water_ahead.json"})",
            R"({"name": "hole3", "file": "test/water_ahead.json"})"};
}

std::string press(double t, const std::string& down, const std::string& up) {
    return std::to_string(t) + " " + down + "\n" + std::to_string(t + 0.05) + " " + up + "\n";
}

// One way of working the panel. The name becomes the test's suffix, so it has to be unique and
// made of letters and digits.
struct WayIn {
    const char* name;
    std::string open;  // from the main panel, starting at 0.5 s
    std::string back;  // from the records panel, starting at 1.5 s
};

class RecordsPanelWay : public ::testing::TestWithParam<WayIn> {};

TEST_P(RecordsPanelWay, OpensThePanelAndGoesBack) {
    const WayIn& c = GetParam();
    ScenarioContent content(course());
    Game g(content.path(), content.file("in.txt", c.open + c.back));
    // Set before the start, so that the menu comes up as for a player who has already given
    // consent.
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.start(0);
    g.playUntil(1.4);
    EXPECT_TRUE(slidIn(g, RECORDS));
    EXPECT_FALSE(g.part<mg::PanelAnimation>("Menu/MainPanel").shown()) << "the main panel slid away";
    g.playUntil(2.3);
    EXPECT_TRUE(slidIn(g, "Menu/MainPanel"));
    EXPECT_FALSE(g.part<mg::PanelAnimation>(RECORDS).shown());
    EXPECT_FALSE(g.shown("Menu/ExitPanel")) << "back from the records is not back from the menu";
}

// The pointer names its button by path, while the keys and the pad depend on the highlight: two
// steps down from where the main panel starts it must land on the records button. A button put
// between them would break these two ways and not the pointer's.
INSTANTIATE_TEST_SUITE_P(
    Ways, RecordsPanelWay,
    ::testing::Values(WayIn{"Pointer", "0.5 click Menu/MainPanel/RecordsButton\n",
                            "1.5 click Menu/RecordsPanel/BackButton\n"},
                      WayIn{"Keys",
                            press(0.5, "key_down Down", "key_up Down") + press(0.6, "key_down Down", "key_up Down") +
                                press(0.7, "key_down Return", "key_up Return"),
                            press(1.5, "key_down Escape", "key_up Escape")},
                      WayIn{"Pad",
                            press(0.5, "pad_down dpdown", "pad_up dpdown") +
                                press(0.6, "pad_down dpdown", "pad_up dpdown") + press(0.7, "pad_down a", "pad_up a"),
                            press(1.5, "pad_down b", "pad_up b")}),
    [](const auto& p) { return std::string(p.param.name); });

// The figures are read as the panel opens: the store is filled after the menu has started.
TEST(RecordsPanel, ShowsTheStoredGamesBestRoundAndEachHolesBestsBesideItsPar) {
    ScenarioContent content(course());
    Game g(content.path(), content.file("in.txt", "0.5 click Menu/MainPanel/RecordsButton\n"));
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.start(0);
    g.playUntil(0.2);
    mg::PrefsStore& prefs = g.rt().prefs();
    prefs.setInt("TOTAL_GAMES", 12);
    prefs.setInt("TOTAL_WINS", 3);
    prefs.setInt("TOTAL_TIES", 2);
    prefs.setInt("TOTAL_LOSES", 7);
    // The round is a record of its own, not the sum of the holes' bests, which here are 1 and 12
    // with one missing. Only its par is added up from the holes: 2 + 3 + 4 = 9, so 7 reads as -2.
    prefs.setInt("BEST_ROUND", 7);
    prefs.setInt("GolfTotalPar1", 2);
    prefs.setInt("GolfTotalPar2", 3);
    prefs.setInt("GolfTotalPar3", 4);
    prefs.setInt("GolfBestHole1", 1);
    prefs.setInt("GolfBestHole3", 12);  // hole 2 never finished
    // Times are kept in hundredths of a second: 4231 is shown as 42.31.
    prefs.setInt("GolfBestTime2", 4231);
    // 10507 is 105.07 s, and the expected 105.0 shows that the last digit is cut off, not rounded
    // up to 105.1.
    prefs.setInt("GolfBestTime3", 10507);  // from 100 s on in tenths, to keep the row's width
    g.playUntil(1.2);
    EXPECT_EQ("GAMES 12   WINS 3   TIES 2   LOSSES 7", g.text("Menu/RecordsPanel/Games"));
    EXPECT_EQ("COURSE 1  HOLES 1-3", g.text("Menu/RecordsPanel/Course"));
    EXPECT_FALSE(g.shown("Menu/RecordsPanel/NextCourseButton")) << "one course: no other page";
    EXPECT_EQ("BEST ROUND 7 (par 9, -2)", g.text("Menu/RecordsPanel/BestRound"));
    // Each row is a label filled to four columns, then six columns a hole, right-aligned. The dash
    // is three bytes in UTF-8 but one column, so padding counted in bytes would shift the row.
    EXPECT_EQ(
        "HOLE     1     2     3\n"
        "PAR      2     3     4\n"
        "BEST     1     \xE2\x80\x93    12\n"
        "TIME     \xE2\x80\x93 42.31 105.0",
        g.text("Menu/RecordsPanel/Holes"));
}

TEST(RecordsPanel, AnEmptyStoreShowsNoRoundAndADashForEveryHole) {
    ScenarioContent content(course());
    Game g(content.path(), content.file("in.txt", "0.5 click Menu/MainPanel/RecordsButton\n"));
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.start(0);
    g.playUntil(1.2);
    EXPECT_EQ("GAMES 0   WINS 0   TIES 0   LOSSES 0", g.text("Menu/RecordsPanel/Games"));
    EXPECT_EQ("no round yet", g.text("Menu/RecordsPanel/BestRound"));
    // One hole's cell without a figure: five spaces and the dash make the six columns of a
    // number's cell.
    const std::string dash = "     \xE2\x80\x93";
    EXPECT_EQ("HOLE     1     2     3\nPAR " + dash + dash + dash + "\nBEST" + dash + dash + dash + "\nTIME" + dash +
                  dash + dash,
              g.text("Menu/RecordsPanel/Holes"));
}

// Two courses: the first 18 holes and the shore's first two.
std::vector<std::string> twoCourses() {
    std::vector<std::string> scenes{"scenes/menu.json"};
    // Numbered from 1, as the holes' keys in the store are. With 18 holes to the first course,
    // holes 19 and 20 fall to the second.
    for (int h = 1; h <= 20; ++h)
        scenes.push_back(R"({"name": "hole)" + std::to_string(h) + R"(", "file": "test/cup_ahead.json"})");
    return scenes;
}

// The second press starts from the state the first one leaves, so the two scripts are only good in
// this order.
struct PageWay {
    const char* name;
    std::string first, second;  // NEXT COURSE pressed at 1.5 s and again at 2.5 s
};

class RecordsPages : public ::testing::TestWithParam<PageWay> {};

TEST_P(RecordsPages, EachCourseHasAPageOfItsBestRoundAndHoles) {
    const PageWay& w = GetParam();
    ScenarioContent content(twoCourses());
    Game g(content.path(), content.file("in.txt", "0.5 click Menu/MainPanel/RecordsButton\n" + w.first + w.second));
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.start(0);
    g.playUntil(0.2);
    mg::PrefsStore& prefs = g.rt().prefs();
    // The first course's best round has a key without a number; the later courses add theirs to
    // it.
    prefs.setInt("BEST_ROUND", 40);
    prefs.setInt("BEST_ROUND_COURSE2", 5);
    // Hole keys run on through the courses: the second course begins at 19, not at 1 again.
    prefs.setInt("GolfTotalPar19", 3);
    prefs.setInt("GolfTotalPar20", 4);
    prefs.setInt("GolfBestHole19", 2);
    // Hole 20 has a time but no best strokes, and hole 19 the reverse, so each row must find its
    // own dash.
    prefs.setInt("GolfBestTime20", 512);
    g.playUntil(1.2);
    EXPECT_EQ("COURSE 1  HOLES 1-18", g.text("Menu/RecordsPanel/Course"));
    EXPECT_EQ("BEST ROUND 40", g.text("Menu/RecordsPanel/BestRound")) << "no par stored on the first course";
    EXPECT_TRUE(g.shown("Menu/RecordsPanel/NextCourseButton"));

    g.playUntil(2.2);
    EXPECT_EQ("COURSE 2  HOLES 19-20", g.text("Menu/RecordsPanel/Course"));
    // Par counts this page's holes alone: 3 + 4 = 7, and 5 against it is -2.
    EXPECT_EQ("BEST ROUND 5 (par 7, -2)", g.text("Menu/RecordsPanel/BestRound"));
    EXPECT_EQ(
        "HOLE    19    20\n"
        "PAR      3     4\n"
        "BEST     2     \xE2\x80\x93\n"
        "TIME     \xE2\x80\x93  5.12",
        g.text("Menu/RecordsPanel/Holes"));

    g.playUntil(3.2);
    EXPECT_EQ("COURSE 1  HOLES 1-18", g.text("Menu/RecordsPanel/Course")) << "after the last, the first again";
    EXPECT_EQ("BEST ROUND 40", g.text("Menu/RecordsPanel/BestRound"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RecordsPages,
    ::testing::Values(
        PageWay{"Pointer", "1.5 click Menu/RecordsPanel/NextCourseButton\n",
                "2.5 click Menu/RecordsPanel/NextCourseButton\n"},
        // From BACK the highlight steps to NEXT COURSE, and stays there.
        PageWay{"Keys", press(1.5, "key_down Right", "key_up Right") + press(1.6, "key_down Return", "key_up Return"),
                press(2.5, "key_down Return", "key_up Return")},
        PageWay{"Pad", press(1.5, "pad_down dpright", "pad_up dpright") + press(1.6, "pad_down a", "pad_up a"),
                press(2.5, "pad_down a", "pad_up a")}),
    [](const auto& p) { return std::string(p.param.name); });

// The peaks (course 3) have a page of their own after the shore's, with their own best round.
TEST(RecordsPanel, TheThirdCourseHasAPageOfItsOwn) {
    std::vector<std::string> scenes{"scenes/menu.json"};
    // Two full courses of 18 take holes 1 to 36, which leaves 37 and 38 for the third.
    for (int h = 1; h <= 38; ++h)
        scenes.push_back(R"({"name": "hole)" + std::to_string(h) + R"(", "file": "test/cup_ahead.json"})");
    ScenarioContent content(scenes);
    Game g(content.path(), content.file("in.txt",
                                        "0.5 click Menu/MainPanel/RecordsButton\n"
                                        "1.5 click Menu/RecordsPanel/NextCourseButton\n"
                                        "2.0 click Menu/RecordsPanel/NextCourseButton\n"));
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.start(0);
    g.playUntil(0.2);
    mg::PrefsStore& prefs = g.rt().prefs();
    // A different figure for the course before, so that a page reading the wrong course's key
    // would show 50 instead of 6.
    prefs.setInt("BEST_ROUND_COURSE2", 50);
    prefs.setInt("BEST_ROUND_COURSE3", 6);
    prefs.setInt("GolfTotalPar37", 3);
    prefs.setInt("GolfTotalPar38", 4);
    // Both clicks on NEXT COURSE are done by now, the one at 1.5 s to the second page and the one
    // at 2.0 s to the third.
    g.playUntil(2.5);
    EXPECT_EQ("THE PEAKS  HOLES 37-38", g.text("Menu/RecordsPanel/Course")) << "named as the level select names it";
    EXPECT_EQ("BEST ROUND 6 (par 7, -1)", g.text("Menu/RecordsPanel/BestRound"));
}

}  // namespace
