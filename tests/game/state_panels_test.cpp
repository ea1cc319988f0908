// The panels of a hole: the intro panel's start, the Escape rules of the play panel, the pause
// panel's resume, give-up and main menu, the submission panel, and the scene's time scale.
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_manager.h"
#include "ball/ball_script.h"
#include "core/services.h"
#include "core/ui.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"
#include "events/golf_manager.h"
#include "game/hole_world.h"
#include "game/state_panels.h"

namespace {

using gametest::HoleOptions;
using gametest::HoleWorld;
using gametest::panel;
using gametest::slideOut;
using gametest::slideOutSet;
using State = GameScript::State;

std::string text(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "UiText"}]})";
}

struct PanelsOptions {
    // When false, only the waitGO link is left out of InitState; the Wait object stays in the
    // scene, so a test can see that it is not touched.
    bool waitIndicator = true;
    std::string playerName;    // "" keeps the default
    std::string extraObjects;  // more objects of the hole, each followed by a comma
};

// The scene has a floor and a ball with physics because starting play puts the ball into aim mode.
// The panels are children of Canvas, and each state component sits on an object of its own, linked
// to its panels by path. The pause panel begins inactive, so finding it active shows that
// something brought it in.
std::string panelsHole(const PanelsOptions& o = {}) {
    return R"({"objects": [)" + o.extraObjects + R"(
      {"name": "Game", "tag": "Game", "components": [{"type": "GameScript"}]},
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
      {"name": "Ball", "tag": "Player", "position": [0, 0.1, 0], "components": [
        {"type": "SphereCollider", "radius": 0.1}, {"type": "PhysicsBody", "mass": 0.05}, {"type": "BallScript"}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        )" +
           panel("IntroPanel") + ", " + panel("PlayPanel") + ", " + panel("PausePanel", false) + ", " +
           panel("ResultsPanel", false) + ", " + panel("SubmitPanel", false) + ", " + panel("CardPanel") + ", " +
           text("IntroHole") + ", " + text("PlayHole") + ", " + text("Strokes") + ", " + text("Name") + ", " +
           text("TotalScore") + ", " + text("TotalPar") + R"(,
        {"name": "Wait"}, {"name": "StartButton", "active": false}]},
      {"name": "Intro", "components": [{"type": "InitState",
        "holeGT": {"component": "Canvas/IntroHole", "type": "UiText"},
        "startButtonGO": {"object": "Canvas/StartButton"},)" +
           (o.waitIndicator ? R"( "waitGO": {"object": "Canvas/Wait"},)" : "") + R"(
        "introState": {"object": "Canvas/IntroPanel"}, "playState": {"object": "Canvas/PlayPanel"}}]},
      {"name": "Play", "components": [{"type": "PlayState",
        "holeGT": {"component": "Canvas/PlayHole", "type": "UiText"},
        "scoreGT": {"component": "Canvas/Strokes", "type": "UiText"},
        "pauseState": {"object": "Canvas/PausePanel"}, "playState": {"object": "Canvas/PlayPanel"}}]},
      {"name": "Pause", "components": [{"type": "PauseState",
        "playPanel": {"object": "Canvas/PlayPanel"}, "resultsPanel": {"object": "Canvas/ResultsPanel"},
        "pausePanel": {"object": "Canvas/PausePanel"}}]},
      {"name": "Submit", "components": [{"type": "SubmitState",)" +
           (o.playerName.empty() ? "" : R"( "playerName": ")" + o.playerName + R"(",)") + R"(
        "submitState": {"object": "Canvas/SubmitPanel"}, "scoreState": {"object": "Canvas/CardPanel"},
        "usernameGT": {"component": "Canvas/Name", "type": "UiText"},
        "totalScoreGT": {"component": "Canvas/TotalScore", "type": "UiText"},
        "totalParGT": {"component": "Canvas/TotalPar", "type": "UiText"}}]}
    ]})";
}

HoleOptions at(int scene, const PanelsOptions& p = {}) {
    HoleOptions o;
    o.startAt = scene;
    o.hole = panelsHole(p);
    return o;
}

const std::string& textOf(HoleWorld& w, const std::string& path) { return w.component<mg::UiText>(path).text; }

// Brought in: active with "SlideOut" true; sent away: "SlideOut" false.
void expectBroughtIn(HoleWorld& w, const std::string& path) {
    // The path goes into the messages because gtest reports a failure at this helper's line, not
    // at the test that called it.
    mg::SceneObject& o = w.object(path);
    EXPECT_TRUE(o.activeSelf()) << path;
    EXPECT_TRUE(slideOut(o)) << path << " was not brought in";
}
void expectSentAway(HoleWorld& w, const std::string& path) {
    mg::SceneObject& o = w.object(path);
    EXPECT_TRUE(o.activeSelf()) << path;
    // A panel sent away stays active; only its flag turns false. slideOutSet tells a flag written
    // as false from one that was never written.
    EXPECT_TRUE(slideOutSet(o) && !slideOut(o)) << path << " was not sent away";
}

// The press is acted on in the step that follows, so the two belong together.
void pressEscape(HoleWorld& w) {
    w.keys.press(mg::Key::Escape);
    w.step();
}

// ---- intro panel ----

TEST(InitStatePanel, ShowsTheHoleAndStartsPlay) {
    HoleWorld w(at(6));
    w.step();
    EXPECT_EQ("6", textOf(w, "Canvas/IntroHole"));
    EXPECT_FALSE(w.object("Canvas/Wait").activeSelf());

    const size_t from = w.traceSize();
    // No step follows onStart: the button, both panels, the game's state and the ball's mode must
    // all have changed when the call returns.
    w.component<InitState>("Intro").onStart();
    EXPECT_TRUE(w.object("Canvas/StartButton").activeSelf());
    expectBroughtIn(w, "Canvas/PlayPanel");
    expectSentAway(w, "Canvas/IntroPanel");
    EXPECT_EQ(1, w.traced("BaseGameManager::startGame", from));
    EXPECT_EQ(State::PLAY, w.game().getState());
    EXPECT_EQ(BallScript::BallMode::AIM, w.component<BallScript>("Ball").getMode());
}

struct ShowStartCase {
    const char* name;
    bool waitIndicator;
    bool startShown;
};

class ShowStart : public ::testing::TestWithParam<ShowStartCase> {};

// With an indicator, startHole hides it and shows the button. Without one neither changes: the
// button stays hidden and Wait stays active.
TEST_P(ShowStart, TheHoleStartShowsTheStartButtonOnlyWithAWaitIndicator) {
    const ShowStartCase& c = GetParam();
    PanelsOptions p;
    p.waitIndicator = c.waitIndicator;
    HoleWorld w(at(2, p));
    w.step();
    // The first step hides a linked Wait, so it is put back here; otherwise its hiding by
    // startHole could not be seen.
    w.object("Canvas/Wait").setActive(true);
    GolfManager::startHole();
    EXPECT_EQ(c.startShown, w.object("Canvas/StartButton").activeSelf());
    EXPECT_EQ(!c.waitIndicator, w.object("Canvas/Wait").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Indicator, ShowStart,
                         ::testing::Values(ShowStartCase{"WithWait", true, true},
                                           ShowStartCase{"WithoutWait", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- play panel ----

struct EscapeCase {
    const char* name;
    bool started;
    bool over;
    bool pauses;
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

// The case sets up a moment from two switches that need not go together: a game over can come with
// no start before it. Escape then either pauses, which stops the clock, enters PAUSE and swaps the
// panels, or leaves all of that alone.
TEST_P(Escape, PausesOnlyBetweenTheStartAndTheEndOfTheHole) {
    const EscapeCase& c = GetParam();
    HoleWorld w(at(3));
    w.step();
    if (c.started) w.component<InitState>("Intro").onStart();
    if (c.over) BaseGameManager::gameover(true);
    w.step();
    const size_t from = w.traceSize();
    pressEscape(w);

    EXPECT_EQ(c.pauses, GameConfig::getPaused());
    EXPECT_EQ(c.pauses ? 0.0f : 1.0f, mg::Clock::timeScale());
    // The trace is read from just before the key press, so no earlier state change is mixed into
    // the count.
    EXPECT_EQ(c.pauses ? 1 : 0, w.traced("GameManager::enterState PAUSE", from));
    EXPECT_EQ(c.pauses, w.object("Canvas/PausePanel").activeSelf());
    if (c.pauses) {
        expectBroughtIn(w, "Canvas/PausePanel");
        expectSentAway(w, "Canvas/PlayPanel");
        // The swap of panels shows in the step of the key press; the game's state is read only
        // after one more.
        w.step();
        EXPECT_EQ(State::PAUSE, w.game().getState());
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, Escape,
                         ::testing::Values(EscapeCase{"BeforeTheStart", false, false, false},
                                           EscapeCase{"DuringPlay", true, false, true},
                                           EscapeCase{"AfterTheHoleEnded", true, true, false},
                                           EscapeCase{"GameOverBeforeTheStart", false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Play has not begun here, a moment at which Escape is refused in the cases above, yet onPause
// goes through.
TEST(PlayStatePanel, ABoundPauseControlPausesWithoutTheChecks) {
    HoleWorld w(at(3));
    w.step();
    w.component<PlayState>("Play").onPause();
    EXPECT_TRUE(GameConfig::getPaused());
    expectBroughtIn(w, "Canvas/PausePanel");
}

// The stroke text follows the game's count on the next step; the hole text is the index of the
// scene.
TEST(PlayStatePanel, ShowsTheHoleAndTheStrokesOfTheMoment) {
    HoleWorld w(at(11));
    w.step();
    EXPECT_EQ("11", textOf(w, "Canvas/PlayHole"));
    EXPECT_EQ("0", textOf(w, "Canvas/Strokes"));
    w.game().onRollMode();
    w.step();
    EXPECT_EQ("1", textOf(w, "Canvas/Strokes"));
}

// ---- pause panel ----

TEST(PauseStatePanel, ResumeRunsTimeAgainAndBringsBackThePlayPanel) {
    HoleWorld w(at(3));
    w.step();
    w.component<InitState>("Intro").onStart();
    pressEscape(w);
    ASSERT_TRUE(GameConfig::getPaused());

    w.component<PauseState>("Pause").resume();  // no ads object in this hole: nothing to ask
    EXPECT_FALSE(GameConfig::getPaused());
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    expectBroughtIn(w, "Canvas/PlayPanel");
    expectSentAway(w, "Canvas/PausePanel");
    w.step();
    EXPECT_EQ(State::PLAY, w.game().getState());

    pressEscape(w);
    EXPECT_TRUE(GameConfig::getPaused()) << "the play panel pauses again after a resume";
}

// The hole is really paused first, so that the clock running again is giveUp's work. The stored
// strokes for hole 3 become 8, the stroke limit, though no stroke was played, and the results
// panel comes in as the pause panel goes.
TEST(PauseStatePanel, GiveUpEndsTheHoleRunsTimeAndBringsTheResults) {
    // The instance is static, so one left over from another test would be found here and could be
    // asked for an ad.
    ASSERT_FALSE(AdsManager::instance);
    HoleWorld w(at(3));
    w.step();
    w.component<InitState>("Intro").onStart();
    pressEscape(w);
    PauseState& pause = w.component<PauseState>("Pause");
    const size_t from = w.traceSize();
    pause.giveUp();

    EXPECT_EQ(1, pause.count);
    EXPECT_FALSE(GameConfig::getPaused());
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    EXPECT_EQ(1, w.traced("BaseGameManager::gameover true", from));
    EXPECT_EQ(8, w.pref("GolfTotalHole3"));
    expectBroughtIn(w, "Canvas/ResultsPanel");
    expectSentAway(w, "Canvas/PausePanel");

    // Escape no longer pauses a finished hole; a second give-up is counted all the same.
    pressEscape(w);
    EXPECT_FALSE(GameConfig::getPaused());
    // count goes up with each call, whether or not the hole is still open.
    pause.giveUp();
    EXPECT_EQ(2, pause.count);
}

// The two resumes ask twice. Of the four give-ups only the second and the fourth ask, so the total
// goes 2, 3, 3, 4.
TEST(PauseStateAds, EveryResumeAndEverySecondGiveUpAskForAnInterstitial) {
    PanelsOptions p;
    p.extraObjects = R"({"name": "Ads", "components": [{"type": "AdsManager"}]},)";
    HoleOptions o = at(3, p);
    o.platform = mg::RunPlatform::Android;
    o.remote = {{"AdsAmount", 1}};  // one network: every request that gets through asks it
    HoleWorld w(o);
    w.step();
    AdsManager* ads = AdsManager::instance.get();
    ASSERT_NE(nullptr, ads);
    int asked = 0;
    // Replaces the network's request with a counter, so no real ad is needed.
    ads->networks[0].interstitial = [&asked] {
        ++asked;
        return true;
    };
    PauseState& pause = w.component<PauseState>("Pause");

    pause.resume();
    pause.resume();
    EXPECT_EQ(2, asked);
    const int afterGiveUp[] = {2, 3, 3, 4};
    for (int expected : afterGiveUp) {
        pause.giveUp();
        EXPECT_EQ(expected, asked) << "after give-up " << pause.count;
    }
}

TEST(PauseStatePanel, MainMenuLoadsTheMenu) {
    HoleWorld w(at(3));
    w.step();
    w.component<PauseState>("Pause").returnToMain();
    // The menu, scene 0, is looked for only after a step, which gives the requested load time to
    // happen.
    w.step();
    EXPECT_EQ(0, w.sceneIndex());
}

// ---- submission panel ----

TEST(SubmitStatePanel, TheEndOfACourseBringsItInWithTheWholeCourse) {
    // nextScene on hole 18 stays in the scene and brings in the submission panel. The strokes of
    // holes 1 to 17 come from the stored scores and those of hole 18 from the game: 17 * 2 + 5 =
    // 39. The scene has no ParScript and no par is stored for hole 18, which counts as 3: 17 * 3 +
    // 3 = 54.
    PanelsOptions p;
    p.playerName = "Ada";
    HoleOptions o = at(18, p);
    o.prefs["PRCSFEX"] = 0;
    for (int h = 1; h <= 17; ++h) {
        o.prefs["GolfTotalHole" + std::to_string(h)] = 2;
        o.prefs["GolfTotalPar" + std::to_string(h)] = 3;
    }
    HoleWorld w(o);
    w.step();
    w.game().currentNumberOfStrokes = 5;
    w.game().nextScene();
    w.step();

    EXPECT_EQ(18, w.sceneIndex());
    expectBroughtIn(w, "Canvas/SubmitPanel");
    expectSentAway(w, "Canvas/CardPanel");
    EXPECT_EQ("Ada", textOf(w, "Canvas/Name"));
    EXPECT_EQ(std::to_string(17 * 2 + 5), textOf(w, "Canvas/TotalScore"));
    EXPECT_EQ(std::to_string(17 * 3 + 3), textOf(w, "Canvas/TotalPar"));
}

TEST(SubmitStatePanel, SubmitChangesNothingAndMainMenuLoadsTheMenu) {
    HoleWorld w(at(18));
    w.step();
    EXPECT_EQ("FairwayGuest", textOf(w, "Canvas/Name"));
    const size_t from = w.traceSize();
    SubmitState& submit = w.component<SubmitState>("Submit");
    // Called without and with a score; neither call may add a line to the trace.
    submit.submitScore();
    submit.submitScore(99);
    EXPECT_EQ(from, w.traceSize()) << "no preference written, nothing raised or played";

    submit.return2Main();
    w.step();
    EXPECT_EQ(0, w.sceneIndex());
}

// ---- time scale ----

struct TimeScaleCase {
    const char* name;
    const char* component;
    float scale;
};

class SceneTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(SceneTimeScale, IsSetWhenTheSceneStarts) {
    const TimeScaleCase& c = GetParam();
    HoleOptions o;
    o.startAt = 2;
    o.hole = std::string(R"({"objects": [{"name": "Time", "components": [)") + c.component + "]}]}";
    // Keeps the world from starting the scene by itself, so the clock can be changed first.
    o.start = false;
    HoleWorld w(o);
    // 0.25 is neither of the expected scales, so a pass means that the start of the scene wrote
    // the value. Without this line the "Default" case could pass on a clock that already stood at
    // 1.
    mg::Clock::setTimeScale(0.25f);
    w.runtime->start(2);
    EXPECT_EQ(c.scale, mg::Clock::timeScale());
}

INSTANTIATE_TEST_SUITE_P(Scales, SceneTimeScale,
                         ::testing::Values(TimeScaleCase{"Default", R"({"type": "TimeScale"})", 1.0f},
                                           TimeScaleCase{"Half", R"({"type": "TimeScale", "timeScale": 0.5})", 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
