// The end of a course: the round on the last hole's card, the round counted in the match
// statistics and kept as the best round, the course ending with the build's last hole, and
// every way back to the menu leaving time running.
#include <gtest/gtest.h>

#include <string>

#include "ads/game_play_gui.h"
#include "core/services.h"
#include "core/ui.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"
#include "events/golf_manager.h"
#include "game/hole_world.h"
#include "game/round_card.h"

namespace {

using gametest::HoleOptions;
using gametest::HoleWorld;

// A hole without a ball that ends with `strokes` when its test calls victory.
std::string roundHole(int strokes, int par = 3) {
    // The card finds its panel and texts by object path, so the names in its references have to
    // match the nesting of Canvas, Round and Continue. The panel starts inactive, which lets a
    // test see the card turn it on. The stroke count comes from the file, so each load of the hole
    // starts with `strokes` already taken.
    return R"({"objects": [
      {"name": "Game", "tag": "Game", "components": [{"type": "GameScript", "currentNumberOfStrokes": )" +
           std::to_string(strokes) + R"(}, {"type": "ParScript", "par": )" + std::to_string(par) + R"(}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Round", "active": false, "children": [
          {"name": "Totals", "components": [{"type": "UiText"}]}, {"name": "Best", "components": [{"type": "UiText"}]}]},
        {"name": "Continue", "components": [{"type": "UiText", "text": "CONTINUE"}]}]},
      {"name": "Card", "components": [{"type": "RoundCard", "roundPanel": {"object": "Canvas/Round"},
        "roundGT": {"component": "Canvas/Round/Totals", "type": "UiText"},
        "bestGT": {"component": "Canvas/Round/Best", "type": "UiText"},
        "continueLabelGT": {"component": "Canvas/Continue", "type": "UiText"}}]}
    ]})";
}

// Plays the current hole to its end. The step lets the newly loaded scene run a frame before the
// game is started, and victory() then ends the hole with the strokes its file gave it.
void finishHole(HoleWorld& w) {
    w.step();
    BaseGameManager::startGame();
    w.game().victory();
}

// The reference points into the component, so use it at once and do not keep it across a scene
// change.
const std::string& text(HoleWorld& w, const std::string& path) { return w.component<mg::UiText>(path).text; }

// Plays all eighteen holes at 4 strokes against par 3: 18 x 4 = 72 against 18 x 3 = 54, hence +18
// and a loss. With no best stored beforehand, even a round over par becomes the best.
TEST(RoundCard, AWholeRoundFromHoleOneIsShownCountedAndKeptAsTheBest) {
    HoleOptions o;
    o.hole = roundHole(4);
    o.prefs["ROUND_HOLES"] = 9;  // a round left half-way: hole 1 starts a new one
    HoleWorld w(o);
    for (int hole = 1; hole <= 18; ++hole) {
        ASSERT_EQ(hole, w.sceneIndex());
        finishHole(w);
        // After hole 1 the leftover 9 must have become 1, and from then on the value follows the
        // hole just finished.
        EXPECT_EQ(hole, w.pref("ROUND_HOLES"));
        if (hole < 18) {
            EXPECT_FALSE(w.object("Canvas/Round").activeSelf()) << "hole " << hole;
            EXPECT_EQ("CONTINUE", text(w, "Canvas/Continue"));
            // -999 is what pref() gives for a key that was never written, so this shows that no
            // game is counted before the last hole.
            EXPECT_EQ(-999, w.pref("TOTAL_GAMES"));
            w.game().nextScene();
            // The next pass checks sceneIndex() first, so the change of scene has to be carried
            // out by then.
            w.step(2);
        }
    }
    EXPECT_TRUE(w.object("Canvas/Round").activeSelf());
    EXPECT_EQ("FINISH", text(w, "Canvas/Continue"));
    EXPECT_EQ("ROUND  72 strokes, par 54  (+18)", text(w, "Canvas/Round/Totals"));
    EXPECT_EQ("NEW BEST ROUND!", text(w, "Canvas/Round/Best"));
    EXPECT_EQ(72, w.pref("BEST_ROUND"));
    EXPECT_EQ(1, w.pref("TOTAL_GAMES"));
    EXPECT_EQ(1, w.pref("TOTAL_LOSES"));

    w.game().finishHole();
    EXPECT_EQ(1, w.pref("TOTAL_GAMES")) << "the hole is reported finished once";
    // The default build goes on to scene 74, so it is the course's eighteenth hole, not the end of
    // the build, that leads back to the menu.
    w.game().nextScene();
    w.step(2);
    EXPECT_EQ(0, w.sceneIndex()) << "leaving the last hole in practice mode ends the course";
}

// The second course is a round of its own: holes 19 to 36, its own totals and card, its best
// round kept apart from the first course's.
TEST(RoundCard, TheSecondCourseIsARoundOfItsOwnWithItsOwnBest) {
    HoleOptions o;
    o.hole = roundHole(2);
    o.startAt = 19;
    // Scenes 0 to 36, so the build stops exactly at the second course's eighteenth hole.
    o.sceneCount = 37;
    o.prefs["BEST_ROUND"] = 60;  // the first course's, kept
    o.prefs["ROUND_HOLES"] = 18;
    HoleWorld w(o);
    for (int hole = 19; hole <= 36; ++hole) {
        ASSERT_EQ(hole, w.sceneIndex());
        finishHole(w);
        EXPECT_EQ(hole, w.pref("ROUND_HOLES"));
        EXPECT_EQ(hole == 36, w.game().isLastHole()) << "hole " << hole;
        if (hole < 36) {
            EXPECT_FALSE(w.object("Canvas/Round").activeSelf()) << "hole " << hole;
            w.game().nextScene();
            w.step(2);
        }
    }
    EXPECT_TRUE(w.object("Canvas/Round").activeSelf());
    // 18 x 2 = 36 strokes against 54. That also beats the 60 stored for the first course, so a
    // mix-up of the two keys would show in the checks below.
    EXPECT_EQ("ROUND  36 strokes, par 54  (-18)", text(w, "Canvas/Round/Totals"));
    EXPECT_EQ("NEW BEST ROUND!", text(w, "Canvas/Round/Best"));
    EXPECT_EQ(36, w.pref("BEST_ROUND_COURSE2"));
    EXPECT_EQ(60, w.pref("BEST_ROUND")) << "the first course's best round is its own";
    EXPECT_EQ(1, w.pref("TOTAL_WINS"));
}

// The peaks (course 3) are a round of their own too, from hole 37; in a build that ends before
// their eighteenth hole the build's last hole ends the round, its best kept under its own key.
TEST(RoundCard, TheThirdCourseEndsWithTheBuildsLastHoleWithItsOwnBest) {
    HoleOptions o;
    o.hole = roundHole(2);
    o.startAt = 37;
    // Scenes 0 to 45 leave only nine holes of this course, 37 to 45, which makes 9 x 2 = 18
    // strokes against 9 x 3 = 27.
    o.sceneCount = 46;
    o.prefs["BEST_ROUND_COURSE2"] = 50;
    o.prefs["ROUND_HOLES"] = 36;
    HoleWorld w(o);
    for (int hole = 37; hole <= 45; ++hole) {
        ASSERT_EQ(hole, w.sceneIndex());
        finishHole(w);
        EXPECT_EQ(hole == 45, w.game().isLastHole()) << "hole " << hole;
        if (hole < 45) {
            w.game().nextScene();
            w.step(2);
        }
    }
    // The course index counts from 0, while the preference key counts from 1: index 2 goes with
    // BEST_ROUND_COURSE3.
    EXPECT_EQ(2, w.game().getCourseIndex());
    EXPECT_TRUE(w.object("Canvas/Round").activeSelf());
    EXPECT_EQ("ROUND  18 strokes, par 27  (-9)", text(w, "Canvas/Round/Totals"));
    EXPECT_EQ(18, w.pref("BEST_ROUND_COURSE3"));
    EXPECT_EQ(50, w.pref("BEST_ROUND_COURSE2")) << "the shore's best round is its own";
}

// A round of the second course begun on its first hole starts afresh, whatever was left of a
// round of the first; begun half-way, it is no round.
TEST(RoundCard, TheSecondCoursesRoundStartsAtItsFirstHole) {
    for (int start : {19, 25}) {
        SCOPED_TRACE("from hole " + std::to_string(start));
        HoleOptions o;
        o.hole = roundHole(3);
        o.startAt = start;
        o.sceneCount = 37;
        o.prefs["ROUND_HOLES"] = 7;
        HoleWorld w(o);
        w.step();
        // ROUND_HOLES holds the last hole played in order, so a round that starts at hole 19
        // begins at 18, ready for 19 to follow. From hole 25 the leftover 7 stays untouched. No
        // hole is finished here: the reset happens when the first hole is entered.
        EXPECT_EQ(start == 19 ? 18 : 7, w.pref("ROUND_HOLES"));
    }
}

struct RoundCase {
    // Each row describes hole 18 of the first course and what its card and the preferences should
    // say afterwards; the name becomes the test's suffix.
    const char* name;
    int lastHoleStrokes;  // holes 1..17 are stored at par 3 each, 51 strokes
    int storedBest;       // 0: none yet
    int roundHoles;       // holes of the round already played in order
    const char* totals;
    const char* best;
    // 0 here means that no best round was stored.
    int bestAfter;
    const char* counter;  // the statistic counted, "" for none
};

class RoundEnd : public ::testing::TestWithParam<RoundCase> {};

// Starts on hole 18 with preferences filled in as if holes 1 to 17 had been played, so one
// finished hole completes the round. With 2 strokes the total is 51 + 2 = 53 against par 54, shown
// as (-1).
TEST_P(RoundEnd, ComparesTheRoundWithParAndTheBest) {
    const RoundCase& c = GetParam();
    HoleOptions o;
    o.startAt = 18;
    o.hole = roundHole(c.lastHoleStrokes);
    // The round's totals are added up from these per-hole keys; hole 18 adds its own strokes and
    // par when it is finished.
    for (int h = 1; h <= 17; ++h) {
        o.prefs["GolfTotalHole" + std::to_string(h)] = 3;
        o.prefs["GolfTotalPar" + std::to_string(h)] = 3;
    }
    o.prefs["ROUND_HOLES"] = c.roundHoles;
    // A best of 0 is left unwritten, so the card meets a key that is really absent and not a
    // stored zero.
    if (c.storedBest) o.prefs["BEST_ROUND"] = c.storedBest;
    HoleWorld w(o);
    finishHole(w);

    EXPECT_EQ(c.totals, text(w, "Canvas/Round/Totals"));
    EXPECT_EQ(c.best, text(w, "Canvas/Round/Best"));
    EXPECT_EQ(c.bestAfter, w.pref("BEST_ROUND", 0));
    // An empty counter marks a round that must not be counted, in which case TOTAL_GAMES stays
    // absent too.
    const bool counted = *c.counter != 0;
    EXPECT_EQ(counted ? 1 : -999, w.pref("TOTAL_GAMES"));
    // All three keys are looked at in every row, so a result counted under two headings would
    // fail.
    for (const char* key : {"TOTAL_WINS", "TOTAL_TIES", "TOTAL_LOSES"})
        EXPECT_EQ(std::string(key) == c.counter ? 1 : -999, w.pref(key)) << key;
}

// The rows cover both sides of each comparison. Equalling the best is not a new best: 54 against a
// stored 54 keeps the old line. When roundHoles is not 17 the totals are still shown, but no
// statistic is counted and no best is stored; the best line then shows an earlier best, or stays
// empty if there is none.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundEnd,
    ::testing::Values(
        RoundCase{"UnderParIsAWin", 2, 0, 17, "ROUND  53 strokes, par 54  (-1)", "NEW BEST ROUND!", 53, "TOTAL_WINS"},
        RoundCase{"AtParIsATie", 3, 0, 17, "ROUND  54 strokes, par 54  (E)", "NEW BEST ROUND!", 54, "TOTAL_TIES"},
        RoundCase{"OverParIsALoss", 6, 0, 17, "ROUND  57 strokes, par 54  (+3)", "NEW BEST ROUND!", 57, "TOTAL_LOSES"},
        RoundCase{"BetterThanTheBest", 2, 60, 17, "ROUND  53 strokes, par 54  (-1)", "NEW BEST ROUND!", 53,
                  "TOTAL_WINS"},
        RoundCase{"NoBetterThanTheBest", 3, 54, 17, "ROUND  54 strokes, par 54  (E)", "BEST ROUND  54", 54,
                  "TOTAL_TIES"},
        RoundCase{"NotPlayedFromHoleOneIsNotCounted", 2, 0, 4, "ROUND  53 strokes, par 54  (-1)", "", 0, ""},
        RoundCase{"NotPlayedFromHoleOneShowsTheBest", 2, 50, 0, "ROUND  53 strokes, par 54  (-1)", "BEST ROUND  50", 50,
                  ""}),
    [](const auto& p) { return std::string(p.param.name); });

// After five holes in order the next would be 6, so finishing hole 7 leaves the count at 5. Such a
// round can then no longer reach its end as a counted one by skipping ahead.
TEST(RoundCard, AHolePlayedOutOfOrderDoesNotAdvanceTheRound) {
    HoleOptions o;
    o.startAt = 7;
    o.hole = roundHole(3);
    o.prefs["ROUND_HOLES"] = 5;
    HoleWorld w(o);
    finishHole(w);
    EXPECT_EQ(5, w.pref("ROUND_HOLES"));
}

// Strokes come first and par second: 61 - 54 gives +7, 52 - 54 gives -2, and a difference of zero
// is written E without a number.
TEST(RoundCard, WritesStrokesAgainstParTheWayGolfersDo) {
    EXPECT_EQ("E", RoundCard::toPar(54, 54));
    EXPECT_EQ("+7", RoundCard::toPar(61, 54));
    EXPECT_EQ("-2", RoundCard::toPar(52, 54));
}

// ---- a build shorter than a course ----

struct ShortCase {
    const char* name;
    int hole;
    // Practice mode holds unless a preference turns it off, see the test body.
    bool practice;
    // Adds a TransitionScript to the hole, which asks for a transition scene that a three-scene
    // build does not have.
    bool transition;
    // The scene index expected after nextScene(); the hole's own index means it stays where it is.
    int loaded;
    bool submitted;
    bool lastHole;
};

class ShortBuild : public ::testing::TestWithParam<ShortCase> {};

// Calls nextScene() on a hole of a three-scene build and checks where it leads, whether the
// submission is raised, and that no load of an absent scene was tried on the way.
TEST_P(ShortBuild, TheLastSceneEndsTheCourseInsteadOfADeadEnd) {
    const ShortCase& c = GetParam();
    HoleOptions o;
    o.sceneCount = 3;  // the menu and holes 1 and 2
    o.startAt = c.hole;
    o.hole = std::string(R"({"objects": [{"name": "Game", "tag": "Game", "components": [{"type": "GameScript"}]})") +
             (c.transition ? R"(, {"name": "Via", "components": [{"type": "TransitionScript"}]})" : "") + "]}";
    // With the key absent the game is in practice mode; a stored 0 takes it out of it.
    if (!c.practice) o.prefs["PRCSFEX"] = 0;
    HoleWorld w(o);
    w.step();
    EXPECT_EQ(c.lastHole, w.game().isLastHole());
    // Marks the trace here so that only raises caused by nextScene() are counted.
    const size_t from = w.traceSize();
    w.game().nextScene();
    w.step(3);
    EXPECT_EQ(c.loaded, w.sceneIndex());
    EXPECT_EQ(c.submitted ? 1 : 0, w.traced("BaseGameManager::submitSate", from));
    // Ending on the right scene is not enough, since a failed load could come before it; the log
    // would show that.
    for (const auto& l : w.runtime->logLines()) EXPECT_EQ(std::string::npos, l.text.find("cannot load")) << l.text;
}

// Hole 1 goes on to hole 2 with or without the transition script. Hole 2 is the last: in practice
// mode it leads to the menu, otherwise the scene stays at 2 and the submission is raised once.
INSTANTIATE_TEST_SUITE_P(
    Holes, ShortBuild,
    ::testing::Values(ShortCase{"FirstHoleGoesOn", 1, true, false, 2, false, false},
                      ShortCase{"AMissingTransitionSceneIsSkipped", 1, true, true, 2, false, false},
                      ShortCase{"LastHoleInPracticeModeReturnsToTheMenu", 2, true, false, 0, false, true},
                      ShortCase{"LastHoleWithATransitionScriptReturnsToTheMenu", 2, true, true, 0, false, true},
                      ShortCase{"LastHoleOutsidePracticeModeShowsTheSubmission", 2, false, false, 2, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- back to the menu ----

struct BackCase {
    const char* name;
    // Plain function pointers, so the lambdas given below cannot capture anything and get the
    // world as their argument.
    void (*stop)(HoleWorld&);  // what stopped time on the hole
    void (*leave)(HoleWorld&);
};

class BackToMenu : public ::testing::TestWithParam<BackCase> {};

// Stops time on a hole, leaves for the menu and checks both pieces of state that outlive a scene:
// the clock's scale and the pause flag.
TEST_P(BackToMenu, ArrivesUnpausedWithTimeRunning) {
    HoleOptions o;
    o.startAt = 4;
    o.hole = R"({"objects": [{"name": "Game", "tag": "Game", "components": [{"type": "GameScript"}]},
        {"name": "HUD", "components": [{"type": "_GamePlayGUI"}]}]})";
    HoleWorld w(o);
    w.step();
    GetParam().stop(w);
    // Proves that time really stood still; without this a `stop` that did nothing would let the
    // later checks pass.
    ASSERT_EQ(0.0f, mg::Clock::timeScale());
    GetParam().leave(w);
    w.step(2);
    EXPECT_EQ(0, w.sceneIndex());
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    EXPECT_FALSE(GameConfig::getPaused());
}

// Pausing and game over each stop the clock, and returnToMain() and loadLevel(0) each lead to
// scene 0; every pair listed has to restore time.
INSTANTIATE_TEST_SUITE_P(
    Ways, BackToMenu,
    ::testing::Values(BackCase{"PausedThenMainMenu", [](HoleWorld&) { GameConfig::setPaused(true); },
                               [](HoleWorld& w) { w.game().returnToMain(); }},
                      BackCase{"GameOverThenMainMenu", [](HoleWorld& w) { w.component<GamePlayGUI>("HUD").GameOver(); },
                               [](HoleWorld& w) { w.game().returnToMain(); }},
                      BackCase{"PausedThenLoadLevel", [](HoleWorld&) { GameConfig::setPaused(true); },
                               [](HoleWorld& w) { w.game().loadLevel(0); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// ---- calls bound to the end of a hole ----

TEST(HoleEvents, RunTheirCallsOnceWhenTheHoleIsFinished) {
    HoleOptions o;
    o.startAt = 5;
    // The bound call writes under hole 40 while hole 5 is being played, so a value in
    // GolfTotalHole40 can only come from the binding and not from normal scoring.
    o.hole = R"({"objects": [
      {"name": "Game", "tag": "Game", "components": [{"type": "GameScript", "currentNumberOfStrokes": 3}]},
      {"name": "Events", "components": [{"type": "HoleEvents", "onFinishHole": [
        {"object": "Game", "type": "GameScript", "call": "updateScores", "arg": 40}]}]}]})";
    HoleWorld w(o);
    w.step();
    BaseGameManager::startGame();
    w.step();
    EXPECT_EQ(-999, w.pref("GolfTotalHole40"));
    // Giving up with 3 strokes taken raises the score to the limit of 8 before the bound call
    // runs, so the call sees 8 and not 3.
    w.game().giveUp();
    EXPECT_EQ(8, w.pref("GolfTotalHole40")) << "given up: the hole is scored at the limit first";
    // Puts a value there that scoring would overwrite: if either of the next two calls ran the
    // binding again, the 0 would turn back into 8.
    w.runtime->prefs().setInt("GolfTotalHole40", 0);
    w.game().giveUp();
    w.game().finishHole();
    EXPECT_EQ(0, w.pref("GolfTotalHole40")) << "a hole is finished once";
}

}  // namespace

namespace {

// ---- the next level unlocked where the hole ends ----

struct UnlockCase {
    const char* name;
    int hole;
    int storedMax;  // 0: never stored
    // How the hole ends; each row takes a different route to the same finish.
    void (*end)(HoleWorld&);
    int maxAfter;
    bool logged;
};

class UnlockNext : public ::testing::TestWithParam<UnlockCase> {};

// Ends the hole by the row's route and checks the stored level, the log line and that the unlocker
// has been removed. Finishing hole 4 with 4 stored, for example, stores 5 and logs "unlock5".
TEST_P(UnlockNext, FinishingAHoleOpensTheNextLevel) {
    const UnlockCase& c = GetParam();
    HoleOptions o;
    o.startAt = c.hole;
    o.hole = R"({"objects": [
      {"name": "Game", "tag": "Game", "components": [{"type": "GameScript"},
        {"type": "HoleEvents", "onFinishHole": [{"object": "Game/Unlocker", "type": "Tarn::LevelUnlocker", "call": "unlock"}]}],
       "children": [{"name": "Unlocker", "components": [{"type": "Tarn::LevelUnlocker"}]}]}]})";
    // Left unwritten for 0, so those rows start from a key that does not exist; the check below
    // reads an absent key as level 1.
    if (c.storedMax) o.prefs["MAX_LEVEL"] = c.storedMax;
    HoleWorld w(o);
    w.step();
    BaseGameManager::startGame();
    w.step();
    c.end(w);
    w.step();
    EXPECT_EQ(c.maxAfter, w.pref("MAX_LEVEL", 1));
    EXPECT_EQ(c.logged ? 1 : 0, w.logged("unlock" + std::to_string(c.hole + 1)));
    EXPECT_EQ(nullptr, w.scene().find("Game/Unlocker", true)) << "the unlocker is gone either way";
}

// Cup, stroke limit, giving up and running out of time all open hole + 1. Replaying hole 2 with 9
// stored would only open 3, so 9 stays and nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Endings, UnlockNext,
    ::testing::Values(UnlockCase{"IntoTheCup", 1, 0, [](HoleWorld& w) { w.game().victory(); }, 2, true},
                      UnlockCase{"AtTheStrokeLimit", 4, 4,
                                 [](HoleWorld& w) {
                                     // Sets the count straight to the limit instead of playing
                                     // eight strokes; onStrokeEnd() then finds the limit reached
                                     // and ends the hole.
                                     w.game().currentNumberOfStrokes = 8;
                                     w.game().onStrokeEnd();
                                 },
                                 5, true},
                      UnlockCase{"GivenUp", 2, 0, [](HoleWorld& w) { w.game().giveUp(); }, 3, true},
                      UnlockCase{"OutOfTime", 2, 0, [](HoleWorld&) { GolfManager::timesUp(); }, 3, true},
                      UnlockCase{"ReplayingAnEarlierHoleLocksNothing", 2, 9, [](HoleWorld& w) { w.game().giveUp(); }, 9,
                                 false}),
    [](const auto& p) { return std::string(p.param.name); });

// The same binding is in place, but the player leaves through the menu. Finishing hole 3 would
// have stored 4, so an unchanged 3 shows that leaving a hole does not run its finish calls.
TEST(UnlockNext, AHoleNotFinishedUnlocksNothing) {
    HoleOptions o;
    o.startAt = 3;
    o.hole = R"({"objects": [
      {"name": "Game", "tag": "Game", "components": [{"type": "GameScript"},
        {"type": "HoleEvents", "onFinishHole": [{"object": "Game/Unlocker", "type": "Tarn::LevelUnlocker", "call": "unlock"}]}],
       "children": [{"name": "Unlocker", "components": [{"type": "Tarn::LevelUnlocker"}]}]}]})";
    o.prefs["MAX_LEVEL"] = 3;
    HoleWorld w(o);
    w.step();
    BaseGameManager::startGame();
    w.step();
    w.game().returnToMain();
    w.step(2);
    EXPECT_EQ(3, w.pref("MAX_LEVEL"));
}

}  // namespace
