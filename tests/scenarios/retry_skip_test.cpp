// RETRY HOLE and SKIP, by pointer, keys and pad: a retried hole starts again at once from its
// tee with no strokes and no intro; a skipped hole is scored at the stroke limit and the next
// hole loads without the card; a round with either is counted but never the best round.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/animation.h"
#include "core/clock.h"
#include "scenario_fixture.h"

namespace {

using mgtest::at;
using mgtest::click;
using mgtest::Game;
using mgtest::holeInOne;
using mgtest::key;
using mgtest::pad;
using mgtest::ScenarioContent;

struct Way {
    const char* name;
    std::string retry, skip, cardRetry;  // at the times the tests use below
};

class ByEachWay : public ::testing::TestWithParam<Way> {};

const std::string START = key(0.3, "Return");
const std::string SHOT = key(1.5, "Space", mgtest::INTO_THE_CUP);

TEST_P(ByEachWay, RetryOnThePausePanelStartsTheHoleAgainAtOnce) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    // Hole 2 played on its own: shot, paused while it rolls, retried.
    Game g(content.path(), content.file("in.txt", START + SHOT + key(3.0, "Escape") + GetParam().retry));
    g.start(2);
    g.playUntil(3.4);
    ASSERT_EQ(1, g.game().getNomStrokes());
    ASSERT_EQ(1, g.rt().prefs().getInt("GolfTotalHole2", 0));
    g.playUntil(5.0);
    EXPECT_EQ(2, g.rt().currentIndex());
    EXPECT_EQ(2, g.count("GameManager::enterState INIT")) << "the hole was loaded again";
    EXPECT_EQ(0, g.game().getNomStrokes());
    EXPECT_EQ(0, g.rt().prefs().getInt("GolfTotalHole2", -1)) << "its stored strokes start over";
    EXPECT_EQ(2, g.count("BaseGameManager::startGame")) << "started with no START press";
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    EXPECT_FALSE(g.slidIn("HUD/IntroPanel"));
    EXPECT_FALSE(g.slidIn("HUD/PausePanel"));
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_EQ(0, g.rt().prefs().getInt("ROUND_RETRIED", 0)) << "a hole played out of order marks no round";
}

TEST_P(ByEachWay, RetryOnTheScoreCardPlaysTheHoleAgain) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(), content.file("in.txt", START + SHOT + GetParam().cardRetry));
    g.start(1);
    g.playUntil(9.62);
    ASSERT_TRUE(g.traced("BaseGameManager::gameover true")) << "a hole in one brings the card";
    g.playUntil(11.22);
    EXPECT_EQ(1, g.rt().currentIndex()) << "the same hole, not the next";
    EXPECT_EQ(0, g.game().getNomStrokes());
    EXPECT_EQ(2, g.count("BaseGameManager::startGame"));
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    EXPECT_FALSE(g.shown("HUD/ScorePanel"));
    // Hole 1 starts a round afresh, so retrying it marks nothing.
    EXPECT_EQ(0, g.rt().prefs().getInt("ROUND_RETRIED", 0));
    EXPECT_EQ(0, g.rt().prefs().getInt("ROUND_HOLES", -1));
}

TEST_P(ByEachWay, SkipScoresTheStrokeLimitAndGoesOnWithoutTheCard) {
    ScenarioContent content({"scenes/menu.json", "test/long_green.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", START + key(1.5, "Escape") + GetParam().skip));
    g.start(1);
    g.playUntil(1.9);
    const int limit = g.game().maxNomStrokes;
    g.playUntil(3.0);
    EXPECT_EQ(2, g.rt().currentIndex()) << "the next hole";
    EXPECT_EQ(limit, g.rt().prefs().getInt("GolfTotalHole1", 0));
    EXPECT_FALSE(g.traced("BaseGameManager::gameover true")) << "no card on the way";
    EXPECT_FALSE(g.traced("PREF MAX_LEVEL 2")) << "a skipped hole opens nothing";
    EXPECT_EQ(1, g.rt().prefs().getInt("ROUND_HOLES", 0)) << "the round goes on";
    EXPECT_EQ(1, g.rt().prefs().getInt("ROUND_RETRIED", 0)) << "and is marked";
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_TRUE(g.slidIn("HUD/IntroPanel")) << "the next hole has its intro";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ByEachWay,
                         ::testing::Values(Way{"Pointer", click(3.5, "HUD/PausePanel/RetryButton"),
                                               click(2.0, "HUD/PausePanel/SkipButton"),
                                               click(9.72, "HUD/ScorePanel/RetryButton")},
                                           Way{"Keys", key(3.5, "R"), key(2.0, "N"), key(9.72, "R")},
                                           Way{"Pad", pad(3.5, "x"), pad(2.0, "y"), pad(9.72, "x")}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RetryAndSkip, TheirKeysDoNothingWhileTheirButtonsAreHidden) {
    ScenarioContent content({"scenes/menu.json", "test/long_green.json", "test/cup_ahead.json"});
    // R and N on the intro and in play, with no pause panel out.
    Game g(content.path(),
           content.file("in.txt", key(0.1, "R") + key(0.2, "N") + START + key(1.5, "R") + key(1.7, "N")));
    g.start(1);
    g.playUntil(2.5);
    EXPECT_EQ(1, g.rt().currentIndex());
    EXPECT_EQ(1, g.count("GameManager::enterState INIT"));
    EXPECT_EQ(1, g.count("BaseGameManager::startGame"));
}

TEST(RetryAndSkip, SkipOnTheLastHoleGivesItUpAndShowsTheCard) {
    ScenarioContent content({"scenes/menu.json", "test/long_green.json"});
    Game g(content.path(), content.file("in.txt", START + key(1.5, "Escape") + key(2.0, "N")));
    g.start(1);
    g.playUntil(3.0);
    EXPECT_EQ(1, g.rt().currentIndex()) << "there is no next hole to go to";
    EXPECT_TRUE(g.traced("BaseGameManager::gameover true"));
    EXPECT_TRUE(g.shown("HUD/ScorePanel/Card/Round"));
    EXPECT_EQ("Given up", g.text("HUD/ScorePanel/Card/Result"));
    EXPECT_EQ(1, mg::Clock::timeScale());
}

// The build names each scene once, so a second copy of the test hole is a file of its own.
std::string copyOfCupAhead() {
    std::ifstream hole(mgtest::TEST_SCENES + "/cup_ahead.json");
    std::stringstream text;
    text << hole.rdbuf();
    return text.str();
}

struct RoundCase {
    const char* name;
    std::string secondHole;  // hole 2, the last, from 10.22 s, ends in the cup by 21.44 s
    bool marked;
};

class RoundOfTwo : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundOfTwo, ARetriedRoundCountsButIsNoBestRound) {
    const RoundCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "scratch/cup_again.json"});
    content.file("cup_again.json", copyOfCupAhead());
    Game g(content.path(), content.file("in.txt", holeInOne(0) + c.secondHole));
    g.start(1);
    g.playUntil(21.44);
    ASSERT_EQ(2, g.rt().currentIndex());
    ASSERT_TRUE(g.shown("HUD/ScorePanel/Card/Round"));
    EXPECT_EQ("ROUND  2 strokes, par 4  (-2)", g.text("HUD/ScorePanel/Card/Round/Totals"));
    EXPECT_EQ(c.marked ? 1 : 0, g.rt().prefs().getInt("ROUND_RETRIED", 0));
    EXPECT_EQ(c.marked ? "RETRY OR SKIP: NO BEST ROUND" : "NEW BEST ROUND!", g.text("HUD/ScorePanel/Card/Round/Best"));
    EXPECT_EQ(c.marked ? 0 : 2, g.rt().prefs().getInt("BEST_ROUND", 0));
    EXPECT_TRUE(g.traced("PREF TOTAL_GAMES 1")) << "the round is still a game played";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RoundOfTwo,
                         ::testing::Values(
                             // Hole 2 in one.
                             RoundCase{"Played", key(10.52, "Return") + key(11.72, "Space", mgtest::INTO_THE_CUP),
                                       false},
                             // Hole 2 paused and retried before the shot, then in one from its tee.
                             RoundCase{"Retried",
                                       key(10.52, "Return") + key(11.52, "Escape") + key(11.92, "R") +
                                           key(13.52, "Space", mgtest::INTO_THE_CUP),
                                       true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RetryAndSkip, RetryAfterTheRoundEndedDoesNotCountItAgain) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "scratch/cup_again.json"});
    content.file("cup_again.json", copyOfCupAhead());
    // Hole 1 done in order; hole 2, the last, in one: the round is counted. R on its card,
    // then in one again.
    Game g(content.path(),
           content.file("in.txt", START + SHOT + key(9.72, "R") + key(11.22, "Space", mgtest::INTO_THE_CUP)));
    g.rt().prefs().setInt("ROUND_HOLES", 1);
    g.start(2);
    g.playUntil(9.62);
    ASSERT_TRUE(g.traced("PREF TOTAL_GAMES 1"));
    g.playUntil(19.44);
    EXPECT_EQ(2, g.count("BaseGameManager::gameover true")) << "the hole was played out twice";
    EXPECT_FALSE(g.traced("PREF TOTAL_GAMES 2"));
}

}  // namespace
