// The score card in a real hole: a hole given up reads so, opens no further level and plays
// the fail sound alone; the card hides the badges it would cover; a par has a sound of its own.
#include <gtest/gtest.h>

#include <string>

#include "game/score_state.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

// A script line is a time in seconds, an action and its target, closed by a newline, so later
// lines can simply be appended.
const std::string START = "0.3 click HUD/IntroPanel/StartButton\n";

// No shot is played: the pause comes at 1.5 s and the give-up at 2.0. The content is the same as
// in the played-out test below, so the missing MAX_LEVEL line is due to giving up and not to the
// build.
TEST(CardScenario, AHoleGivenUpReadsSoAndOpensNoLevel) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(),
           content.file("in.txt",
                        START + "1.5 click HUD/PlayPanel/PauseButton\n2.0 click HUD/PausePanel/GiveUpButton\n"));
    g.start(1);
    g.playUntil(1.4);
    // Read at 1.4 s, before the pause, so that the hidden TopBar at the end is a change and not a
    // bar missing from the start.
    EXPECT_TRUE(g.shown("TopBar/StrokesBadge"));
    g.playUntil(3.5);
    ASSERT_TRUE(g.shown("HUD/ScorePanel"));
    EXPECT_EQ("Given up", g.text("HUD/ScorePanel/Card/Result"));
    EXPECT_TRUE(g.traced("GolfManager::finishHole"));
    EXPECT_FALSE(g.traced("PREF MAX_LEVEL 2")) << "only a hole played out opens the next";
    EXPECT_TRUE(g.traced("AUDIO fail 1.00"));
    EXPECT_FALSE(g.traced("AUDIO overpar 1.00")) << "the card adds no sound of its own";
    EXPECT_FALSE(g.shown("TopBar")) << "the card stands clear of the HOLE, STROKES and PAR badges";
}

TEST(CardScenario, AHolePlayedOutStillOpensTheNext) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(), content.file("in.txt", START + "1.5 key_down Space\n2.32 key_up Space\n"));
    g.start(1);
    g.playUntil(8.72);
    ASSERT_TRUE(g.shown("HUD/ScorePanel"));
    EXPECT_EQ("Hole in one  NEW BEST", g.text("HUD/ScorePanel/Card/Result")) << "a first finish is a best";
    EXPECT_TRUE(g.traced("PREF MAX_LEVEL 2"));
    EXPECT_FALSE(g.shown("TopBar"));
}

// The hole is started with an empty script just to reach the HUD's ScoreState; both sound lists
// must hold an entry before their first ones are compared by name.
TEST(CardScenario, AParHasASoundOfItsOwn) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", ""));
    g.start(1);
    g.playUntil(0.1);
    const ScoreState& card = g.part<ScoreState>("HUD");
    ASSERT_FALSE(card.strokeACs.empty());
    ASSERT_FALSE(card.negStrokesAC.empty());
    EXPECT_EQ("par", card.strokeACs[0].name);
    EXPECT_NE(card.negStrokesAC[0].name, card.strokeACs[0].name) << "not the birdie's";
}

}  // namespace
