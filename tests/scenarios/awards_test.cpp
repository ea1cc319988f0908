// A course's awards: earned by a round played out, shown on its last card, kept once per
// course and listed on the records panel; the bot's rounds earn none.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "persistence/hole_record.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::holeInOne;
using mgtest::ScenarioContent;

// A course of two test holes (par 2 each), both holed in one: 2 strokes, par 4. The menu
// follows at 20.94 s; the records panel opens from it.
struct TwoHoles {
    ScenarioContent content{{"scenes/menu.json", "test/cup_ahead.json", "scratch/cup_again.json"}};
    TwoHoles() {
        std::ifstream hole(mgtest::TEST_SCENES + "/cup_ahead.json");
        std::stringstream text;
        text << hole.rdbuf();
        content.file("cup_again.json", text.str());
    }
    std::string input() const {
        return content.file("in.txt", holeInOne(0) + holeInOne(10.22) + "21.5 click Menu/MainPanel/RecordsButton\n");
    }
};

const char* CARD = "HUD/ScorePanel/Card/Round/Awards";
const char* EARNED = "UNDER PAR \xC2\xB7 HOLE IN ONE \xC2\xB7 CLEAN ROUND";
// Course 1's bits of those three: its first, fourth and fifth records.
const int EARNED_BITS = 1 | 8 | 16;

struct StoreCase {
    const char* name;
    int before;  // AWARDS_COURSE1 before the round (0: none)
    int after;
};

class AwardsRound : public ::testing::TestWithParam<StoreCase> {};

TEST_P(AwardsRound, ShowsTheAwardsOnTheCardKeepsThemOnceAndListsThem) {
    const StoreCase& c = GetParam();
    TwoHoles course;
    Game g(course.content.path(), course.input());
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    if (c.before) g.rt().prefs().setInt("AWARDS_COURSE1", c.before);
    g.start(1);
    g.playUntil(9.22);
    EXPECT_EQ("", g.text(CARD)) << "no awards before the course's end";
    g.playUntil(19.44);
    ASSERT_EQ("ROUND  2 strokes, par 4  (-2)", g.text("HUD/ScorePanel/Card/Round/Totals"));
    EXPECT_EQ(std::string("AWARDS  ") + EARNED, g.text(CARD));
    EXPECT_EQ(c.after, g.rt().prefs().getInt("AWARDS_COURSE1", 0));

    g.playUntil(22.5);
    ASSERT_EQ(0, g.rt().currentIndex());
    const std::string listed = c.before & 2
                                   ? "COURSE 1  UNDER PAR \xC2\xB7 FIVE UNDER \xC2\xB7 HOLE IN ONE \xC2\xB7 CLEAN ROUND"
                                   : std::string("COURSE 1  ") + EARNED;
    EXPECT_EQ(listed, g.text("Menu/RecordsPanel/Awards"));
}

INSTANTIATE_TEST_SUITE_P(Store, AwardsRound,
                         ::testing::Values(StoreCase{"FirstTime", 0, EARNED_BITS},
                                           StoreCase{"AlreadyEarned", EARNED_BITS, EARNED_BITS},
                                           StoreCase{"AddedToAnEarlierOne", 2, EARNED_BITS | 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Awards, TheBotsRoundEarnsNone) {
    TwoHoles course;
    Game g(course.content.path(), course.input());
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    HoleRecord::botPlaying = true;
    g.start(1);
    g.playUntil(19.44);
    HoleRecord::botPlaying = false;
    EXPECT_EQ("ROUND  2 strokes, par 4  (-2)", g.text("HUD/ScorePanel/Card/Round/Totals"));
    EXPECT_EQ("", g.text(CARD));
    EXPECT_EQ(0, g.rt().prefs().getInt("AWARDS_COURSE1", 0));
    g.playUntil(22.5);
    EXPECT_EQ("no awards yet", g.text("Menu/RecordsPanel/Awards"));
}

}  // namespace
