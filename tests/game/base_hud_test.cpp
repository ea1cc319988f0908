// The general game components: the base game's frozen start, points, gold and game over; the
// countdown timer and a hole's time limit; the match counters and their display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/gui.h"
#include "core/render.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"
#include "events/golf_manager.h"
#include "game/base_game_script.h"
#include "game/hole_world.h"
#include "game/leveling.h"
#include "game/time_limit.h"
#include "game/timer.h"

namespace {

using gametest::HoleOptions;
using gametest::HoleWorld;

// Options for a world that starts at the given scene index with the given scene JSON as its hole.
HoleOptions at(int scene, std::string hole) {
    HoleOptions o;
    o.startAt = scene;
    o.hole = std::move(hole);
    return o;
}

// Sounds of `clip` played since trace line `from`, whatever volume the line carries.
long sounds(HoleWorld& w, const std::string& clip, size_t from = 0) {
    // A line counts if it ends right after the clip name or goes on with a space, as in "AUDIO cup
    // 1.00". A longer clip name that merely begins with the same letters is not counted.
    auto t = w.trace(from);
    return std::count_if(t.begin(), t.end(), [&](const std::string& l) {
        return l == "AUDIO " + clip || l.starts_with("AUDIO " + clip + " ");
    });
}

// ---- the base game ----

const std::string BASE_GAME = R"({"objects": [
    {"name": "Base", "components": [{"type": "AudioSource"}, {"type": "BaseGameScript", "framerate": 30,
      "initalGold": 7, "victoryLightIntensity": 0.25, "deafeatLightIntensity": 0.5,
      "onVictoryAC": {"clip": "cup"}, "onDefeatAC": {"clip": "fail"}, "nextRoundAC": {"clip": "splash"}}]},
    {"name": "Sun", "components": [{"type": "Light", "intensity": 0.9}]},
    {"name": "Score", "components": [{"type": "ScreenText", "text": "0"}]},
    {"name": "Lives", "components": [{"type": "ScreenText", "text": "3"}]},
    {"name": "Ground"}
  ]})";

TEST(BaseGameScript, KeepsTheWorldFrozenUntilTheGameStarts) {
    HoleWorld w(at(1, BASE_GAME));
    // Thirty steps go by without a start, so the zero time scale below is a lasting state and not
    // just that of the first frame.
    w.step(30);
    BaseGameScript& base = w.component<BaseGameScript>("Base");
    EXPECT_EQ(0.0f, mg::Clock::timeScale());
    EXPECT_FALSE(base.m_started);
    EXPECT_EQ(30, mg::App::targetFrameRate());
    EXPECT_EQ(7, base.getGold());

    BaseGameManager::startGame();
    // The change is visible as soon as startGame returns; no step is needed in between.
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    EXPECT_TRUE(base.m_started);
}

TEST(BaseGameScript, CountsPointsRoundsAndGold) {
    HoleWorld w(at(1, BASE_GAME));
    w.step();
    BaseGameScript& base = w.component<BaseGameScript>("Base");
    // The mark is taken after the first step, so only sounds caused by the calls below are
    // counted.
    const size_t from = w.traceSize();
    BaseGameManager::addPoints(5);
    BaseGameManager::addPoints(2);
    BaseGameManager::nextRound(1);
    base.addGold(3);
    // The scene starts with 7 gold, addGold makes it 10 and this makes it 10.75, which getGold
    // reports as 10.
    base.m_gold += 0.75f;
    EXPECT_EQ(7, base.m_points);
    // The game begins in round 1, and nextRound(1) moves it on to round 2.
    EXPECT_EQ(2, base.m_round);
    EXPECT_EQ(1, sounds(w, "splash", from));
    EXPECT_EQ(10, base.getGold()) << "gold is truncated toward zero";
    // The unused hubs reach it without effect.
    BaseGameManager::playerHit(0.5f);
    BaseGameManager::pushString("hello");
    EXPECT_EQ(7, base.m_points);
}

struct GameOverCase {
    const char* name;
    bool victory;
    const char* clip;
    // The intensity the Sun must end with. It starts at 0.9, which differs from both outcomes, so
    // a light left untouched fails the test.
    float light;
    const char* heading;
};

class BaseGameOver : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(BaseGameOver, HidesTheScreenTextsAndPlaysTheOutcome) {
    const GameOverCase& c = GetParam();
    HoleWorld w(at(1, BASE_GAME));
    w.step();
    BaseGameScript& base = w.component<BaseGameScript>("Base");
    // Set directly so that the result text has a known score: 42 is padded to 0042.
    base.m_points = 42;
    const size_t from = w.traceSize();
    BaseGameManager::gameover(c.victory);

    EXPECT_FALSE(w.object("Score").activeSelf());
    EXPECT_FALSE(w.object("Lives").activeSelf());
    EXPECT_TRUE(w.object("Ground").activeSelf()) << "only the objects of screen texts go";
    EXPECT_TRUE(base.m_gameover);
    // Game over is recorded for a defeat as well; m_victory alone tells the two outcomes apart.
    EXPECT_EQ(c.victory, base.m_victory);
    EXPECT_EQ(1, sounds(w, c.clip, from));
    EXPECT_EQ(c.light, w.component<mg::Light>("Sun").intensity);
    EXPECT_EQ(std::string(c.heading) + "\n\nScore: 0042", base.getResultGameString());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BaseGameOver,
                         ::testing::Values(GameOverCase{"Victory", true, "cup", 0.25f, "Victory!"},
                                           GameOverCase{"Defeat", false, "fail", 0.5f, "Defeat!"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BaseGameScript, GameOverWithoutAnAudioSourceOrALightStillEnds) {
    // The clip is set but there is no AudioSource to play it and no Light to dim, so the ending
    // must cope with both being absent.
    HoleWorld w(at(1, R"({"objects": [{"name": "Base", "components": [{"type": "BaseGameScript",
        "onVictoryAC": {"clip": "cup"}}]}]})"));
    w.step();
    const size_t from = w.traceSize();
    BaseGameManager::gameover(true);
    EXPECT_TRUE(w.component<BaseGameScript>("Base").m_gameover);
    EXPECT_EQ(0, sounds(w, "cup", from));
}

struct PointsCase {
    int points;
    const char* text;
};

class ResultValues : public ::testing::TestWithParam<PointsCase> {};

TEST_P(ResultValues, WritesThePointsWithAtLeastFourDigits) {
    // The component is built without a world or an owner, so getResultValues can depend on nothing
    // but the component's own fields.
    BaseGameScript base;
    base.m_points = GetParam().points;
    EXPECT_EQ(GetParam().text, base.getResultValues());
}

// Padding is a minimum and not a cut: 7 becomes 0007, while 12345 keeps its five digits.
INSTANTIATE_TEST_SUITE_P(Points, ResultValues,
                         ::testing::Values(PointsCase{0, "Score: 0000"}, PointsCase{7, "Score: 0007"},
                                           PointsCase{42, "Score: 0042"}, PointsCase{9999, "Score: 9999"},
                                           PointsCase{12345, "Score: 12345"}));

// ---- the timer ----

TEST(Timer, StartsOnUnexpiredAndEmpty) {
    // A new timer is on yet holds no time, so a caller has to call init before the countdown means
    // anything.
    Timer t;
    EXPECT_TRUE(t.isOn());
    EXPECT_FALSE(t.hasExpired());
    EXPECT_EQ(0.0f, t.getTimeRemaining());
    EXPECT_EQ("00:00", t.getAsString());
}

TEST(Timer, CountsDownOnlyWhileOn) {
    Timer t;
    t.init(10);
    t.update(2.5f);
    EXPECT_FLOAT_EQ(7.5f, t.getTimeRemaining());
    // The scalar is the share of the initial time that is left: 7.5 of 10 seconds gives 0.75.
    EXPECT_FLOAT_EQ(0.75f, t.getTimeAsScalar());
    t.setOn(false);
    // While the timer is off, both calls are ignored. If only one were, the reading would be 2.5
    // or 12.5 and not 7.5.
    t.update(5);
    t.addTime(5);
    EXPECT_FLOAT_EQ(7.5f, t.getTimeRemaining()) << "an idle timer neither counts nor takes time";
    t.setOn(true);
    t.addTime(1);
    EXPECT_FLOAT_EQ(8.5f, t.getTimeRemaining());
}

TEST(Timer, AStepPastZeroStopsAtZeroExpiredAndOff) {
    Timer t;
    t.init(1);
    t.update(0.4f);
    // Only 0.6 seconds are left when this step of 5 arrives; the remainder is clamped to 0 and
    // does not become -4.4.
    t.update(5);
    EXPECT_EQ(0.0f, t.getTimeRemaining());
    EXPECT_TRUE(t.hasExpired());
    EXPECT_FALSE(t.isOn());
    // Switching the timer on again does not clear the expiry, which is what makes addTime refuse
    // the 3 seconds.
    t.setOn(true);
    t.addTime(3);
    EXPECT_EQ(0.0f, t.getTimeRemaining()) << "no time is added after expiry";
}

TEST(Timer, InitKeepsTheSwitchAndTheExpiry) {
    Timer t;
    t.init(1);
    t.update(2);
    // init replaces the time only. After an expiry the timer shows 30 seconds but stays off and
    // expired, so init alone does not restart it.
    t.init(30);
    EXPECT_EQ(30.0f, t.getTimeRemaining());
    EXPECT_TRUE(t.hasExpired());
    EXPECT_FALSE(t.isOn());
}

struct ClockCase {
    float seconds;
    const char* text;
};

class TimerText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TimerText, ShowsWholeMinutesAndSeconds) {
    Timer t;
    t.init(GetParam().seconds);
    EXPECT_EQ(GetParam().text, t.getAsString());
}

// Fractions are dropped and not rounded, so 75.9 seconds show as 01:15 and 9.99 as 00:09. Whole
// hours are dropped too: 3725 seconds are 62 minutes and 5 seconds, shown as 02:05.
INSTANTIATE_TEST_SUITE_P(Times, TimerText,
                         ::testing::Values(ClockCase{75.9f, "01:15"}, ClockCase{3725, "02:05"},
                                           ClockCase{9.99f, "00:09"}, ClockCase{600, "10:00"}, ClockCase{3599, "59:59"},
                                           ClockCase{0.5f, "00:00"}));

// ---- a hole's time limit ----

std::string timedHole(float seconds) {
    // The JSON is cut in two so the limit can be inserted as a number. TimeLimit shares its object
    // with the Timer and writes the remaining time to the text at Canvas/Time.
    return R"({"objects": [
      {"name": "Game", "tag": "Game", "components": [{"type": "GameScript"}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Time", "components": [{"type": "UiText"}]}]},
      {"name": "Clock", "components": [{"type": "Timer"}, {"type": "TimeLimit", "seconds": )" +
           std::to_string(seconds) + R"(, "timeGT": {"component": "Canvas/Time", "type": "UiText"}}]}
    ]})";
}

TEST(TimeLimit, RunsFromTheStartAndGivesTheHoleUpOnceAtExpiry) {
    HoleWorld w(at(3, timedHole(2)));
    // These 120 steps come before startGame and must leave the full two seconds on the clock.
    // After the start, 130 steps are enough to use them up.
    w.step(120);
    EXPECT_EQ("00:02", w.component<mg::UiText>("Canvas/Time").text) << "the intro does not count";
    EXPECT_EQ(0, w.traced("GolfManager::timesUp"));

    BaseGameManager::startGame();
    w.step(60);
    EXPECT_EQ("00:01", w.component<mg::UiText>("Canvas/Time").text);
    EXPECT_FALSE(w.game().hasFinishedHole());
    w.step(70);
    EXPECT_EQ("00:00", w.component<mg::UiText>("Canvas/Time").text);
    EXPECT_EQ(1, w.traced("GolfManager::timesUp"));
    EXPECT_TRUE(w.game().hasFinishedHole());
    EXPECT_EQ(1, w.traced("BaseGameManager::gameover true"));
    EXPECT_EQ(8, w.pref("GolfTotalHole3")) << "a hole run out of time is scored at the stroke limit";
    // The clock stays at zero through further frames, so this catches a limit that would raise
    // timesUp again on each of them.
    w.step(60);
    EXPECT_EQ(1, w.traced("GolfManager::timesUp"));
}

TEST(TimeLimit, APauseHoldsTheClock) {
    HoleWorld w(at(3, timedHole(1)));
    w.step();
    BaseGameManager::startGame();
    GameConfig::setPaused(true);
    // Far more steps than the limit needs: after the pause, 70 are enough to run out the one
    // second. The clock must therefore have stood still here.
    w.step(180);
    EXPECT_EQ(0, w.traced("GolfManager::timesUp"));
    GameConfig::setPaused(false);
    w.step(70);
    EXPECT_EQ(1, w.traced("GolfManager::timesUp"));
}

TEST(TimeLimit, StopsWhenTheHoleEndsFirst) {
    HoleWorld w(at(3, timedHole(1)));
    w.step();
    BaseGameManager::startGame();
    // Twenty steps leave time on the clock, so giving up is what ends the hole. The 120 steps that
    // follow would otherwise have run the limit out.
    w.step(20);
    w.game().giveUp();
    w.step(120);
    EXPECT_EQ(0, w.traced("GolfManager::timesUp"));
    EXPECT_EQ(1, w.traced("GolfManager::finishHole"));
}

TEST(TimeLimit, WithoutATimerDoesNothing) {
    // The limit is only 0.1 seconds, so thirty steps would exceed it if TimeLimit kept time
    // without a Timer beside it.
    HoleWorld w(at(3, R"({"objects": [{"name": "Game", "tag": "Game", "components": [{"type": "GameScript"}]},
        {"name": "Clock", "components": [{"type": "TimeLimit", "seconds": 0.1}]}]})"));
    w.step();
    BaseGameManager::startGame();
    w.step(30);
    EXPECT_EQ(0, w.traced("GolfManager::timesUp"));
}

// ---- match results ----

// A second player whose total is known.
struct OtherPlayer {
    int score;
    // Gives the same score whatever argument the hub passes.
    int answer(int) { return score; }
};

struct ResultCase {
    const char* name;
    int total;
    // When false, nothing subscribes to onGetOtherScore and the value in other is not used.
    bool otherAnswers;
    int other;
    const char* result;
    // The one outcome counter that must be raised; the test checks that the remaining two stay
    // untouched.
    const char* counter;
};

class MatchResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(MatchResult, TheLowerScoreWinsAndTheGameIsCounted) {
    const ResultCase& c = GetParam();
    HoleWorld w(at(1, R"({"objects": []})"));
    OtherPlayer other{c.other};
    if (c.otherAnswers) GolfManager::onGetOtherScore.add<&OtherPlayer::answer>(&other);
    const std::string result = LevelingManager::setResults(c.total);
    // The handler points at the local variable other, while the hub is static and outlives it. It
    // has to be removed before the test returns, or the hub would keep a dangling pointer.
    if (c.otherAnswers) GolfManager::onGetOtherScore.remove<&OtherPlayer::answer>(&other);

    EXPECT_EQ(c.result, result);
    EXPECT_EQ(1, w.pref("TOTAL_GAMES"));
    EXPECT_EQ(1, w.pref(c.counter));
    for (const char* key : {"TOTAL_WINS", "TOTAL_TIES", "TOTAL_LOSES"}) {
        if (std::string(key) == c.counter) continue;
        // -999 is what w.pref gives here for a key that was never stored, so this also rules out a
        // counter written as 0.
        EXPECT_EQ(-999, w.pref(key)) << key << " is left alone";
    }
}

// Without an answer the other score acts as -1. A total of 0 is higher than that and loses, and
// only a total of -1 can tie.
INSTANTIATE_TEST_SUITE_P(
    Scores, MatchResult,
    ::testing::Values(ResultCase{"NobodyAnswersAndAnyScoreLoses", 0, false, 0, "You Lost!", "TOTAL_LOSES"},
                      ResultCase{"NobodyAnswersAndMinusOneTies", -1, false, 0, "You Tied!", "TOTAL_TIES"},
                      ResultCase{"LowerThanTheOther", 30, true, 34, "You Won!", "TOTAL_WINS"},
                      ResultCase{"EqualToTheOther", 34, true, 34, "You Tied!", "TOTAL_TIES"},
                      ResultCase{"HigherThanTheOther", 40, true, 34, "You Lost!", "TOTAL_LOSES"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LevelingManager, IncreaseGamesPlayedAddsToTheGamesAndToTheNamedCounter) {
    HoleWorld w(at(1, R"({"objects": []})"));
    // Starting from 4 shows that the counter is added to and not overwritten: one call makes it 5,
    // while the two calls together make TOTAL_GAMES 2.
    w.runtime->prefs().setInt("TOTAL_WINS", 4);
    LevelingManager::increaseGamesPlayed("TOTAL_WINS");
    LevelingManager::increaseGamesPlayed("SOMETHING_NEW");
    EXPECT_EQ(2, w.pref("TOTAL_GAMES"));
    EXPECT_EQ(5, w.pref("TOTAL_WINS"));
    EXPECT_EQ(1, w.pref("SOMETHING_NEW")) << "a missing key counts from 0";
}

TEST(LevelingStats, ShowsTheCounterInItsScreenTextAndSkipsAnObjectWithout) {
    HoleOptions o = at(1, R"({"objects": [
        {"name": "Wins", "components": [{"type": "ScreenText", "text": "?"}, {"type": "LevelingStats"}]},
        {"name": "Games", "components": [{"type": "ScreenText"}, {"type": "LevelingStats", "stats": "TOTAL_GAMES",
          "prefix": "Rounds: "}]},
        {"name": "Bare", "components": [{"type": "LevelingStats", "stats": "TOTAL_LOSES"}]}]})");
    // Stored before the world is built, so the value is already there when the component looks it
    // up.
    o.prefs["TOTAL_GAMES"] = 12;
    HoleWorld w(o);
    w.step();
    // This component names no stats and no prefix, so it falls back to the wins counter and its
    // label; the missing key shows as 0. The initial "?" proves that the text was replaced.
    EXPECT_EQ("Total Wins: 0", w.component<mg::ScreenText>("Wins").text);
    EXPECT_EQ("Rounds: 12", w.component<mg::ScreenText>("Games").text);
    // The component does not add a ScreenText of its own when its object has none.
    EXPECT_EQ(nullptr, w.object("Bare").get<mg::ScreenText>());
}

}  // namespace
