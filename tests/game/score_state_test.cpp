// The score card: golf terms from strokes and par, the sound of the result, one card per
// game over within a second, the grid filled up to the hole being played, and the totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui.h"
#include "events/base_game_manager.h"
#include "events/golf_manager.h"
#include "game/hole_world.h"
#include "game/score_state.h"

namespace {

using gametest::HoleOptions;
using gametest::HoleWorld;

// ---- terms ----

struct TermCase {
    int strokes;
    int par;
    const char* term;
};

class Terms : public ::testing::TestWithParam<TermCase> {};

// The card is built with no scene behind it, so the terms come from its built-in lists. getTerm
// takes the strokes and the difference from par, not the par itself: 2 strokes on par 3 go in as
// (2, -1) and give "Birdie".
TEST_P(Terms, NameTheResultWithTheDefaultLists) {
    const TermCase& c = GetParam();
    const ScoreState card;
    EXPECT_EQ(c.term, card.getTerm(c.strokes, c.strokes - c.par));
}

// The generated names join strokes and par, as in "Strokes1Par3", so a pair may appear only once:
// gtest needs distinct names within a suite.
INSTANTIATE_TEST_SUITE_P(
    Results, Terms,
    ::testing::Values(TermCase{1, 3, "Hole in one"}, TermCase{2, 3, "Birdie"}, TermCase{3, 3, "Par"},
                      TermCase{4, 3, "Bogey"}, TermCase{5, 3, "Double Bogey"}, TermCase{6, 3, "Triple Bogey"},
                      TermCase{7, 3, "Quadruple Bogey"}, TermCase{8, 3, "Quintuple Bogey"},
                      TermCase{1, 4, "Hole in one"},  // not "Albatross": one stroke wins over par
                      TermCase{1, 1, "Hole in one"}, TermCase{2, 4, "Eagle"}, TermCase{2, 5, "Albatross"},
                      TermCase{8, 2, ""},   // +6, past the over-par list
                      TermCase{2, 6, ""}),  // -4, past the under-par list
    [](const auto& p) { return "Strokes" + std::to_string(p.param.strokes) + "Par" + std::to_string(p.param.par); });

// ---- a hole with a card ----

std::string text(const std::string& name, const std::string& value = "") {
    // Name and value are pasted into the JSON unescaped, so neither may hold a quote or a
    // backslash.
    return R"({"name": ")" + name + R"(", "components": [{"type": "UiText", "text": ")" + value + R"("}]})";
}

struct CardOptions {
    std::string cardFields;             // extra fields of the ScoreState
    std::vector<int> missingGridHoles;  // grid holes the scene leaves out
    bool multiplayer = false;
    int par = 3;
};

// Builds the scene as JSON text. The card panel starts inactive, so a test that finds it active
// knows that something opened it. The result and total texts are linked to the ScoreState by path,
// while the grid entries have no link: they only carry the names that ScoreState's own name
// functions give.
std::string cardHole(const CardOptions& o = {}) {
    std::string grid;
    for (int h = 1; h <= ScoreState::GRID_HOLES; ++h) {
        if (std::find(o.missingGridHoles.begin(), o.missingGridHoles.end(), h) != o.missingGridHoles.end()) continue;
        // The three texts of a hole each start with a comma because they follow Total2Background
        // in the children list. Their "-" is a marker: a cell that later reads "" was cleared by
        // the card and not merely left alone.
        grid += ", " + text(ScoreState::strokesTextName(h), "-") + ", " + text(ScoreState::parTextName(h), "-") + ", " +
                text(ScoreState::numberTextName(h), "-");
    }
    std::string s = R"({"objects": [
      {"name": "Game", "tag": "Game", "components": [{"type": "GameScript"}]},
      {"name": "Par", "components": [{"type": "ParScript", "par": )" +
                    std::to_string(o.par) + R"(}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Badges"},
        {"name": "PlayPanel", "components": [{"type": "Animator"}]},
        {"name": "Wait"}, {"name": "Start", "active": false},
        {"name": "CardPanel", "active": false, "children": [)" +
                    text("Result") + ", " + text("Total") + ", " + text("Total2") +
                    R"(, {"name": "Total2Background"})" + grid + R"(]}]},
      {"name": "Card", "components": [{"type": "AudioSource"}, {"type": "ScoreState",
        "scorePanel": {"object": "Canvas/CardPanel"}, "playState": {"object": "Canvas/PlayPanel"},
        "waitGO": {"object": "Canvas/Wait"}, "startButtonGO": {"object": "Canvas/Start"},
        "resultGT": {"component": "Canvas/CardPanel/Result", "type": "UiText"},
        "totalGT": {"component": "Canvas/CardPanel/Total", "type": "UiText"},
        "total2GT": {"component": "Canvas/CardPanel/Total2", "type": "UiText"},
        "totalBackground2": {"object": "Canvas/CardPanel/Total2Background"},
        "holeInOneAC": {"clip": "holeinone"}, "negStrokesAC": [{"clip": "underpar"}],
        "strokeACs": [{"clip": "cup"}, {"clip": "overpar"}])" +
                    (o.cardFields.empty() ? "" : ", " + o.cardFields) + "}]}";
    if (o.multiplayer) s += R"(, {"name": "D_Multiplayer", "active": false})";
    return s + "]}";
}

HoleOptions at(int scene, const CardOptions& card = {}) {
    HoleOptions o;
    o.startAt = scene;
    o.hole = cardHole(card);
    return o;
}

// Returns the component's own string, not a copy, so the reference must not outlive the world.
const std::string& textOf(HoleWorld& w, const std::string& name) { return w.component<mg::UiText>(name).text; }

// strokeStrings is indexed by strokes over par: 0 gives "Even", 1 gives "Bogey", and 2 is past the
// two entries and gives "". An empty negStrokes leaves -1 without a term, and holeInOneSTR still
// wins for one stroke at -2.
TEST(ScoreStateLists, SceneListsReplaceTheDefaultTerms) {
    CardOptions lists;
    lists.cardFields = R"("strokeStrings": ["Even", "Bogey"], "negStrokes": [], "holeInOneSTR": "Ace")";
    HoleWorld w(at(2, lists));
    const ScoreState& card = w.component<ScoreState>("Card");
    EXPECT_EQ("Even", card.getTerm(3, 0));
    EXPECT_EQ("Bogey", card.getTerm(4, 1));
    EXPECT_EQ("", card.getTerm(5, 2));
    EXPECT_EQ("", card.getTerm(2, -1));
    EXPECT_EQ("Ace", card.getTerm(1, -2));
}

struct SoundCase {
    int strokes;       // on a par 3
    const char* clip;  // "" for none
    const char* term;
};

class CardSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(CardSound, TheGameOverShowsTheCardWithTheSoundOfTheResult) {
    const SoundCase& c = GetParam();
    HoleWorld w(at(4));
    // The card ignores a game over that comes before its first frame, so this step has to precede
    // it.
    w.step();
    w.game().currentNumberOfStrokes = c.strokes;
    const size_t from = w.traceSize();
    BaseGameManager::gameover(true);
    w.step();

    EXPECT_TRUE(w.object("Canvas/CardPanel").activeSelf());
    mg::SceneObject& play = w.object("Canvas/PlayPanel");
    // Makes sure the flag was written at all, so that the false checked next means sent away and
    // not untouched.
    EXPECT_TRUE(gametest::slideOutSet(play));
    EXPECT_FALSE(gametest::slideOut(play)) << "the play panel is sent away";
    std::vector<std::string> sounds;
    // Collects all audio lines, not just the expected one, so an extra sound fails the test too.
    for (const auto& l : w.trace(from))
        if (l.starts_with("AUDIO ")) sounds.push_back(l);
    EXPECT_EQ(std::string(c.clip).empty() ? std::vector<std::string>{}
                                          : std::vector{std::string("AUDIO ") + c.clip + " 1.00"},
              sounds);
    EXPECT_EQ(c.term, textOf(w, "Result"));
}

// Two strokes are -1 and take the single under-par clip; 3 and 4 are 0 and +1 and take the two
// strokeACs. Six strokes, +3, still have a term because the default list is longer than the clip
// list; nine, +6, are past both.
INSTANTIATE_TEST_SUITE_P(Par3, CardSound,
                         ::testing::Values(SoundCase{1, "holeinone", "Hole in one"}, SoundCase{2, "underpar", "Birdie"},
                                           SoundCase{3, "cup", "Par"}, SoundCase{4, "overpar", "Bogey"},
                                           SoundCase{6, "", "Triple Bogey"},  // past the scene's two clips
                                           SoundCase{9, "", ""}),
                         [](const auto& p) { return "Strokes" + std::to_string(p.param.strokes); });

TEST(ScoreStateGameOver, TakesOneGameOverASecondAndNoneBeforeItsFirstFrame) {
    HoleWorld w(at(4));
    w.game().currentNumberOfStrokes = 3;
    // Taken once and kept, so the counts below are running totals: a sound from the game over
    // before the first frame would show up in them as well.
    const size_t from = w.traceSize();
    BaseGameManager::gameover(true);
    EXPECT_FALSE(w.object("Canvas/CardPanel").activeSelf()) << "the card has not had its first frame yet";

    w.step();
    BaseGameManager::gameover(true);
    BaseGameManager::gameover(true);
    w.runtime->stepSeconds(0.5);
    BaseGameManager::gameover(true);
    EXPECT_TRUE(w.object("Canvas/CardPanel").activeSelf());
    // One sound for the three calls since the first frame, the last of them half a second after
    // the one that was accepted.
    EXPECT_EQ(1, w.traced("AUDIO cup 1.00", from));

    // 0.5 + 0.6 puts the next call 1.1 seconds after the accepted one, just past the second.
    w.runtime->stepSeconds(0.6);
    BaseGameManager::gameover(true);
    EXPECT_EQ(2, w.traced("AUDIO cup 1.00", from)) << "a second later the card takes a game over again";
}

// ---- grid and totals ----

struct GridCase {
    int scene;
    int firstHole;   // of the scene's course: the card's first column
    int shownHoles;  // columns filled, from the first
};

class Grid : public ::testing::TestWithParam<GridCase> {};

// Each hole's strokes differ, so a column that shows the wrong hole is noticed. For scene 5 the
// total is 2 + 3 + 4 + 5 + 6 = 20; for scene 20 it is 20 + 21 = 41, with the first course's holes
// left out although their scores are stored.
TEST_P(Grid, ShowsTheHolesOfItsCourseUpToTheOneBeingPlayedAndTheirTotal) {
    const GridCase& c = GetParam();
    HoleOptions o = at(c.scene);
    // Hole h holds h + 1 strokes and par 4; the hole being played stores its own par, 3.
    for (int h = 1; h <= 25; ++h) {
        o.prefs["GolfTotalHole" + std::to_string(h)] = h + 1;
        o.prefs["GolfTotalPar" + std::to_string(h)] = 4;
    }
    HoleWorld w(o);
    w.step();
    int total = 0;
    for (int column = 1; column <= ScoreState::GRID_HOLES; ++column) {
        // Turns a column into a hole number: with firstHole 19, column 2 is hole 20.
        const int h = c.firstHole + column - 1;
        const bool shown = column <= c.shownHoles;
        if (shown) total += h + 1;
        const int par = h == c.scene ? 3 : 4;
        // Columns past the hole being played must be blank even though strokes and par are stored
        // for them.
        EXPECT_EQ(shown ? std::to_string(h + 1) : "", textOf(w, ScoreState::strokesTextName(column))) << "hole " << h;
        EXPECT_EQ(shown ? std::to_string(par) : "", textOf(w, ScoreState::parTextName(column))) << "hole " << h;
        EXPECT_EQ(std::to_string(h), textOf(w, ScoreState::numberTextName(column))) << "every heading is the course's";
    }
    EXPECT_EQ(std::to_string(total), textOf(w, "Total"));
}

// Hole 20 is the second hole of the shore: its card is holes 19 and 20, not the first course's.
INSTANTIATE_TEST_SUITE_P(Holes, Grid, ::testing::Values(GridCase{5, 1, 5}, GridCase{18, 1, 18}, GridCase{20, 19, 2}),
                         [](const auto& p) { return "Hole" + std::to_string(p.param.scene); });

TEST(ScoreStateGrid, FollowsTheStrokesOfTheMomentAndSkipsMissingEntries) {
    CardOptions missing;
    missing.missingGridHoles = {2};
    HoleOptions o = at(3, missing);
    o.prefs = {{"GolfTotalHole1", 4}, {"GolfTotalPar1", 3}};
    HoleWorld w(o);
    w.step();
    EXPECT_EQ("0", textOf(w, ScoreState::strokesTextName(3)));
    EXPECT_EQ("4", textOf(w, ScoreState::strokesTextName(1))) << "the grid without hole 2 fills the rest";
    // Each call counts one stroke; the step after them lets the card catch up.
    w.game().onRollMode();
    w.game().onRollMode();
    w.step();
    EXPECT_EQ("2", textOf(w, ScoreState::strokesTextName(3)));
    // 4 strokes on hole 1 plus 2 on hole 3; hole 2 has neither a stored score nor a grid entry and
    // adds nothing.
    EXPECT_EQ("6", textOf(w, "Total"));
    EXPECT_EQ("Birdie", textOf(w, "Result"));
}

TEST(ScoreStateGrid, HolesNeverPlayedSayNotPlayed) {
    // A round begun at hole 4 from the level select: holes 1 and 3 were never played, hole 2
    // was, on another day.
    HoleOptions o = at(4);
    o.prefs = {{"GolfTotalHole2", 5}, {"GolfTotalPar2", 3}};
    HoleWorld w(o);
    w.step();
    // Each pair is par, then strokes, and the dash is an en dash. Hole 4 reads "0" and no dash, as
    // it is the one being played, with no stroke yet.
    const std::vector<std::pair<std::string, std::string>> grid = {{"\u2013", "\u2013"},
                                                                   {"3", "5"},
                                                                   {"\u2013", "\u2013"},
                                                                   {"3", "0"}};
    for (int h = 1; h <= 4; ++h) {
        EXPECT_EQ(grid[static_cast<size_t>(h - 1)].first, textOf(w, ScoreState::parTextName(h))) << "hole " << h;
        EXPECT_EQ(grid[static_cast<size_t>(h - 1)].second, textOf(w, ScoreState::strokesTextName(h))) << "hole " << h;
    }
    // Blank, not a dash: hole 5 is still ahead, and the dash is kept for holes passed over.
    EXPECT_EQ("", textOf(w, ScoreState::parTextName(5)));
}

// Given up at the stroke limit of 8, every par reads the same: once the par was 2 (+6, no
// term), 3 ("Big Eight!") or 4 ("Quadruple Boogey").
class GivenUp : public ::testing::TestWithParam<int> {};

// giveUp has to end the hole by itself here: the test raises no game over, yet the card opens. The
// differences from par are +6, +5 and +4, and the last two have default terms, so "Given up" must
// take the place of the usual lookup.
TEST_P(GivenUp, ReadsAsGivenUpOnEveryParWithNoCardSound) {
    CardOptions card;
    card.par = GetParam();
    card.cardFields = R"("hideWithCard": [{"object": "Canvas/Badges"}])";
    HoleWorld w(at(4, card));
    w.step();
    const size_t from = w.traceSize();
    w.game().giveUp();
    w.step();
    EXPECT_TRUE(w.object("Canvas/CardPanel").activeSelf());
    EXPECT_EQ("Given up", textOf(w, "Result"));
    EXPECT_EQ("8", textOf(w, ScoreState::strokesTextName(4))) << "the stored strokes keep the limit";
    for (const auto& l : w.trace(from)) EXPECT_FALSE(l.starts_with("AUDIO ")) << l;
    EXPECT_FALSE(w.object("Canvas/Badges").activeSelf()) << "the card hides what it would cover";
}

INSTANTIATE_TEST_SUITE_P(Pars, GivenUp, ::testing::Values(2, 3, 4),
                         [](const auto& p) { return "Par" + std::to_string(p.param); });

// One step does both the hiding and the removal. The multiplayer object must be gone from the
// scene, not just inactive, which is how it began.
TEST(ScoreStateStart, HidesTheSecondTotalAndRemovesTheMultiplayerObject) {
    CardOptions multiplayer;
    multiplayer.multiplayer = true;
    HoleWorld w(at(2, multiplayer));
    w.step();
    EXPECT_FALSE(w.object("Canvas/CardPanel/Total2").activeSelf());
    EXPECT_FALSE(w.object("Canvas/CardPanel/Total2Background").activeSelf());
    EXPECT_EQ(nullptr, w.scene().find("D_Multiplayer", true));

    // A scene that shows the second total sees that nobody answers for another player.
    w.object("Canvas/CardPanel/Total2").setActive(true);
    w.step();
    EXPECT_EQ("-1", textOf(w, "Canvas/CardPanel/Total2"));
}

TEST(ScoreStateStart, EveryoneFinishedHidesTheWaitAndShowsTheStartButton) {
    HoleWorld w(at(2));
    w.step();
    // The event reaches the card at once, so no step is needed before the checks.
    GolfManager::everyoneFinishedHole();
    EXPECT_FALSE(w.object("Canvas/Wait").activeSelf());
    EXPECT_TRUE(w.object("Canvas/Start").activeSelf());
}

}  // namespace
