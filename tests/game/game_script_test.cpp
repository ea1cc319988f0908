// The game controller in small hole scenes: what a new hole stores, how its state follows the
// start, the pause flag and the announcements, how a hole ends (cup, stroke limit, water on
// the last stroke, give-up, time out), and where leaving a hole goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/ball_script.h"
#include "ball/victory_trigger.h"
#include "cameras/init_camera.h"
#include "core/physics.h"
#include "core/render.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"
#include "events/game_manager.h"
#include "events/golf_manager.h"
#include "game/hole_world.h"
#include "game/score_state.h"

namespace {

using gametest::HoleOptions;
using gametest::HoleWorld;
using Mode = BallScript::BallMode;
using State = GameScript::State;

// The box is 1 high and centred at -0.5, so its top surface lies at height 0.
const std::string FLOOR =
    R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
// With a radius of 0.1 and its centre at height 0.1, the ball starts out resting exactly on the
// floor.
const std::string BALL = R"({"name": "Ball", "tag": "Player", "position": [0, 0.1, 0], "components": [
    {"type": "SphereCollider", "radius": 0.1}, {"type": "PhysicsBody", "mass": 0.05}, {"type": "BallScript"}]})";
// The trigger spans 4.85 to 5.15 along x, well away from the ball at the origin, so no test enters
// the cup by accident.
const std::string CUP = R"({"name": "Cup", "tag": "Hole", "position": [5, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3]}, {"type": "VictoryTrigger"}]})";
// A card that shows itself at game over, so a test can see that the hole really ended.
const std::string CARD =
    R"({"name": "Card", "components": [{"type": "ScoreState", "scorePanel": {"object": "CardPanel"}}]},
    {"name": "CardPanel", "active": false})";

// The extra fields go after the default clips. A field given again, such as a null falloutAC,
// comes second in the JSON, and the FallOut cases rely on that later value winning.
std::string gameObject(const std::string& fields = "") {
    return R"({"name": "Game", "tag": "Game", "components": [{"type": "AudioSource"}, {"type": "GameScript",
        "winAC": {"clip": "cup"}, "big10AC": {"clip": "fail"}, "falloutAC": {"clip": "splash"})" +
           (fields.empty() ? "" : ", " + fields) + "}]}";
}

// Joins the pieces with commas. A piece may itself hold several objects separated by commas, as
// CARD does, because it is pasted in unchanged.
std::string holeScene(const std::vector<std::string>& objects) {
    std::string s = R"({"objects": [)";
    for (size_t i = 0; i < objects.size(); ++i) s += (i ? ", " : "") + objects[i];
    return s + "]}";
}

// A hole with the controller, a ball on a floor, a cup and a card.
std::string fullHole(const std::string& gameFields = "") {
    return holeScene({gameObject(gameFields), FLOOR, BALL, CUP, CARD});
}

HoleOptions at(int scene, std::string hole) {
    HoleOptions o;
    o.startAt = scene;
    o.hole = std::move(hole);
    return o;
}

// ---- a new hole ----

struct CreationCase {
    const char* name;
    // The scene index doubles as the hole number in the stored keys: scene 3 writes GolfTotalPar3.
    int scene;
    std::string extra;  // objects besides the controller
    std::string gameFields;
    int par;
    int hole1Strokes;  // GolfTotalHole1 afterwards
    int bareTotal;     // GolfTotalHole afterwards
};

class Creation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(Creation, StoresTheParAndResetsOnlyHoleOne) {
    const CreationCase& c = GetParam();
    HoleOptions o = at(c.scene, holeScene(c.extra.empty() ? std::vector{gameObject(c.gameFields)}
                                                          : std::vector{gameObject(c.gameFields), c.extra}));
    // Old results are stored before the world exists, because the controller reads and writes them
    // as soon as it is created. Each value differs from the others, so a mix-up of keys would
    // show.
    o.prefs = {{"GolfTotalHole1", 5}, {"GolfTotalHole2", 4}, {"GolfTotalHole", 9}};
    HoleWorld w(o);
    // No step has run yet, so the par and the totals must already be settled by the time the world
    // is constructed.
    EXPECT_EQ(c.par, w.game().getPar());
    EXPECT_EQ(c.par, w.pref("GolfTotalPar" + std::to_string(c.scene)));
    EXPECT_EQ(c.hole1Strokes, w.pref("GolfTotalHole1"));
    EXPECT_EQ(c.bareTotal, w.pref("GolfTotalHole"));
    EXPECT_EQ(4, w.pref("GolfTotalHole2")) << "hole 2 keeps what an earlier game stored until it is played";
}

// Par is 3 without a ParScript, while a ParScript that sets no par gives 2. Hole 1 overwrites its
// old 5 strokes with the controller's starting count, 0 or 2, and clears the bare total; holes 3
// and 7 leave the 5 and the 9 alone.
INSTANTIATE_TEST_SUITE_P(
    Holes, Creation,
    ::testing::Values(CreationCase{"HoleOneWithoutParScript", 1, "", "", 3, 0, 0},
                      CreationCase{"HoleOneStartingWithTwoStrokes", 1, "", R"("currentNumberOfStrokes": 2)", 3, 2, 0},
                      CreationCase{"ParScriptLeftAtItsDefault", 3,
                                   R"({"name": "Par", "components": [{"type": "ParScript"}]})", "", 2, 5, 9},
                      CreationCase{"ParScriptOfFive", 7,
                                   R"({"name": "Par", "components": [{"type": "ParScript", "par": 5}]})", "", 5, 5, 9}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameScriptCreation, ClearsThePauseSetsTheAmbientAndAnnouncesInitToTheWholeHole) {
    HoleOptions o = at(2, holeScene({gameObject(R"("ambientColor": [0.1, 0.2, 0.3, 1])"), FLOOR, BALL,
                                     R"({"name": "Orbit", "components": [{"type": "InitCamera"}]})"}));
    // The start is held back so that the pause can be set first. Otherwise there would be nothing
    // for the new hole to clear.
    o.start = false;
    HoleWorld w(o);
    GameConfig::setPaused(true);
    w.runtime->start(2);
    EXPECT_FALSE(GameConfig::getPaused());
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    EXPECT_EQ((mg::Rgba{0.1f, 0.2f, 0.3f, 1}), mg::RenderSettings::ambientLight());
    EXPECT_EQ(State::INIT, w.game().getState());

    w.step(3);
    // Exactly one INIT announcement over several frames: it must come late enough for the camera
    // to hear it and must not be repeated.
    EXPECT_EQ(1, w.traced("GameManager::enterState INIT"));
    // The orbit camera subscribes when it is enabled, after the controller was created.
    EXPECT_TRUE(w.component<InitCamera>("Orbit").isOn());
}

// ---- the controller's state ----

TEST(GameScriptState, FollowsTheStartThePauseFlagAndPlayAnnouncements) {
    HoleWorld w(at(4, fullHole()));
    GameScript& game = w.game();
    BallScript& ball = w.component<BallScript>("Ball");
    w.step();

    // The pause comes before the game has started, so the controller is still in INIT and has to
    // ignore it.
    GameConfig::setPaused(true);
    w.step();
    EXPECT_EQ(State::INIT, game.getState()) << "the flag only moves PLAY and PAUSE";
    GameConfig::setPaused(false);

    BaseGameManager::startGame();
    // startGame moves the controller to PLAY and the ball to AIM within the call. The pause flag,
    // in contrast, is only checked after a step in this test.
    EXPECT_EQ(State::PLAY, game.getState());
    EXPECT_EQ(Mode::AIM, ball.getMode());

    // Locked beforehand, so that finding the cursor free afterwards shows that entering PAUSE
    // released it.
    mg::App::setCursorLocked(true);
    GameConfig::setPaused(true);
    w.step();
    EXPECT_EQ(State::PAUSE, game.getState());
    EXPECT_FALSE(mg::App::cursorLocked());
    GameConfig::setPaused(false);
    w.step();
    EXPECT_EQ(State::PLAY, game.getState());

    // The pause flag is still false here. The state follows that flag and not the announcement, so
    // a caller who wants a pause has to use GameConfig::setPaused.
    GameManager::enterState("PAUSE");
    w.step();
    EXPECT_EQ(State::PLAY, game.getState()) << "a PAUSE announcement alone changes nothing";
}

TEST(GameScriptState, PlayAnnouncedPutsTheBallToAimFromAnyState) {
    HoleWorld w(at(4, fullHole()));
    w.step();
    // startGame was never called, so the controller goes straight from INIT to PLAY on the
    // announcement alone.
    GameManager::enterState("PLAY");
    EXPECT_EQ(State::PLAY, w.game().getState());
    EXPECT_EQ(Mode::AIM, w.component<BallScript>("Ball").getMode());
}

TEST(GameScriptState, RollModeCountsAndStoresAStroke) {
    HoleWorld w(at(6, fullHole(R"("currentNumberOfStrokes": 2)")));
    // The count goes from 2 to 3 and is stored at once under the hole's own number, so the total
    // is kept even before the stroke has ended.
    w.game().onRollMode();
    EXPECT_EQ(3, w.game().getNomStrokes());
    EXPECT_EQ(3, w.pref("GolfTotalHole6"));
}

// ---- the end of a stroke and of the hole ----

struct Ending {
    // How often each event was traced after a given mark. gameOver counts only those raised with
    // true, the form in which every hole ends here, even one at the stroke limit.
    long finishHole, gameOver, winSound, failSound, playAfter;
};

Ending ending(const HoleWorld& w, size_t from) {
    return {w.traced("GolfManager::finishHole", from), w.traced("BaseGameManager::gameover true", from),
            w.traced("AUDIO cup 1.00", from), w.traced("AUDIO fail 1.00", from),
            w.traced("GameManager::enterState PLAY", from)};
}

// Plays the hole up to a stroke count: started, with the card's first frame behind it.
void playTo(HoleWorld& w, int strokes) {
    // The count is assigned directly, which bypasses onRollMode and its store. Callers take their
    // trace mark after this returns, so announcements made by the start itself are not counted.
    w.step();
    BaseGameManager::startGame();
    w.game().currentNumberOfStrokes = strokes;
    w.step();
}

TEST(GameScriptStrokeEnd, BelowTheLimitAnnouncesPlayAndTheHoleGoesOn) {
    HoleWorld w(at(3, fullHole()));
    // Seven strokes is the highest count that still leaves one to play, as the limit is 8.
    playTo(w, 7);
    const size_t from = w.traceSize();
    w.game().onStrokeEnd();
    const Ending e = ending(w, from);
    EXPECT_EQ(1, e.playAfter);
    EXPECT_EQ(0, e.finishHole);
    EXPECT_EQ(0, e.gameOver);
    EXPECT_FALSE(w.game().hasFailedToGetInHole());
    EXPECT_EQ(State::PLAY, w.game().getState());
    EXPECT_EQ(Mode::AIM, w.component<BallScript>("Ball").getMode());
}

TEST(GameScriptStrokeEnd, TheLimitWithoutHolingOutEndsTheHoleOnceWithTheCard) {
    HoleWorld w(at(3, fullHole()));
    playTo(w, 8);
    const size_t from = w.traceSize();
    // No step follows before the checks: the sound, the score, the announcements and the card must
    // all have happened when this call returns.
    w.game().onStrokeEnd();

    const Ending e = ending(w, from);
    EXPECT_EQ(1, e.finishHole);
    EXPECT_EQ(1, e.gameOver);
    EXPECT_EQ(1, e.failSound);
    EXPECT_EQ(0, e.winSound);
    EXPECT_EQ(0, e.playAfter);
    EXPECT_EQ(1, w.traced("GameManager::enterState SHOWSCORE", from));
    // The second number is the stroke count, announced as the 8 that is also stored for the hole.
    EXPECT_EQ(1, w.traced("GolfManager::setPlayersScore 0 8", from));
    EXPECT_TRUE(w.game().hasFailedToGetInHole());
    EXPECT_TRUE(w.game().hasFinishedHole());
    EXPECT_EQ(State::SHOWSCORE, w.game().getState());
    EXPECT_EQ(8, w.pref("GolfTotalHole3"));
    // WIN means only that the ball is out of play. It is set on a failed hole too, so
    // hasFailedToGetInHole is the one to ask about success.
    EXPECT_EQ(Mode::WIN, w.component<BallScript>("Ball").getMode());
    EXPECT_TRUE(w.object("CardPanel").activeSelf()) << "the score card comes in";

    // Later frames and a stray second stroke end add nothing.
    w.step(10);
    // The hole is already finished, so a repeated stroke end has to be ignored even though the
    // count still stands at the limit.
    w.game().onStrokeEnd();
    const Ending later = ending(w, from);
    EXPECT_EQ(1, later.finishHole);
    EXPECT_EQ(1, later.gameOver);
    EXPECT_EQ(1, later.failSound);
}

TEST(GameScriptStrokeEnd, TheLimitWithoutABallStillEndsTheHole) {
    HoleWorld w(at(3, holeScene({gameObject(), CARD})));
    // Nine is past the limit, so the check has to be "at least 8" and not "exactly 8". The count
    // is stored as it is and not cut to 8.
    playTo(w, 9);
    const size_t from = w.traceSize();
    w.game().onStrokeEnd();
    const Ending e = ending(w, from);
    EXPECT_EQ(1, e.finishHole);
    EXPECT_EQ(1, e.gameOver);
    // The fail sound plays without a ball here, unlike in a give-up without one, so this ending
    // does not depend on the ball to reach it.
    EXPECT_EQ(1, e.failSound);
    EXPECT_EQ(9, w.pref("GolfTotalHole3"));
    EXPECT_TRUE(w.object("CardPanel").activeSelf());
}

TEST(GameScriptStrokeEnd, WaterOnTheLastStrokeEndsTheHoleAndTheBallStaysPut) {
    HoleWorld w(at(5, fullHole()));
    playTo(w, 8);
    BallScript& ball = w.component<BallScript>("Ball");
    const size_t from = w.traceSize();
    ball.fallout();
    EXPECT_EQ(1, w.traced("GameManager::enterState WATER_HAZARD", from));
    // The half second beyond fallTime lets the delayed return from the water come due, so its
    // effect, if it had one, would be in the trace.
    w.runtime->stepSeconds(ball.fallTime + 0.5);

    const Ending e = ending(w, from);
    EXPECT_EQ(1, e.finishHole);
    EXPECT_EQ(1, e.gameOver);
    EXPECT_EQ(1, e.failSound);
    EXPECT_EQ(0, e.playAfter) << "the return from the water must not bring the aiming back";
    // Checks the ball's own announcements as well as its mode, since a brief change to AIM that
    // was undone later would leave the mode looking right.
    EXPECT_EQ(0, w.traced("BallManager::enterState AIM", from));
    EXPECT_EQ(Mode::WIN, ball.getMode());
    EXPECT_EQ(State::SHOWSCORE, w.game().getState());
}

TEST(GameScriptStrokeEnd, WaterBelowTheLimitReturnsTheBallToAim) {
    HoleWorld w(at(5, fullHole()));
    // With 3 strokes the hole goes on, so the same fall and the same wait must end in AIM and PLAY
    // and without a game over.
    playTo(w, 3);
    BallScript& ball = w.component<BallScript>("Ball");
    const size_t from = w.traceSize();
    ball.fallout();
    w.runtime->stepSeconds(ball.fallTime + 0.5);
    EXPECT_EQ(Mode::AIM, ball.getMode());
    EXPECT_EQ(State::PLAY, w.game().getState());
    EXPECT_EQ(0, ending(w, from).gameOver);
}

struct CupCase {
    const char* name;
    int strokes;
    // Whether the hole counts as failed although the ball is in the cup.
    bool failed;
    const char* firstAnnouncement;  // what the stroke end announces
};

class CupEnding : public ::testing::TestWithParam<CupCase> {};

TEST_P(CupEnding, TheCupEndsTheHoleOnceWithTheMatchingSound) {
    const CupCase& c = GetParam();
    HoleWorld w(at(9, fullHole()));
    playTo(w, c.strokes);
    const size_t from = w.traceSize();
    // The trigger is called by hand with the ball's collider, so the outcome does not depend on
    // rolling the ball there. It ends the stroke as well as the hole.
    w.component<VictoryTrigger>("Cup").OnTriggerEnter(*w.object("Ball").get<mg::Collider>());

    const Ending e = ending(w, from);
    EXPECT_EQ(1, e.finishHole);
    EXPECT_EQ(1, e.gameOver) << "raised by the cup alone";
    EXPECT_EQ(c.failed ? 0 : 1, e.winSound);
    EXPECT_EQ(c.failed ? 1 : 0, e.failSound);
    EXPECT_EQ(c.failed, w.game().hasFailedToGetInHole());
    // The stored total equals the strokes given, so holing out adds no stroke.
    EXPECT_EQ(c.strokes, w.pref("GolfTotalHole9"));
    EXPECT_EQ(State::SHOWSCORE, w.game().getState());
    EXPECT_TRUE(w.component<BallScript>("Ball").hasWon());
    EXPECT_TRUE(w.object("CardPanel").activeSelf());
    std::vector<std::string> events;
    // Keeps only the GameManager lines, in order, because other hubs announce in between and would
    // hide which state came first and which last.
    for (const auto& line : w.events(from))
        if (line.starts_with("GameManager::")) events.push_back(line);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(std::string("GameManager::enterState ") + c.firstAnnouncement, events.front());
    EXPECT_EQ("GameManager::enterState SHOWSCORE", events.back());
}

// With 3 strokes the stroke end first announces PLAY, and the win then brings SHOWSCORE. With 8
// the stroke end already finds the limit reached, so SHOWSCORE comes first and the hole is failed,
// cup or not.
INSTANTIATE_TEST_SUITE_P(Strokes, CupEnding,
                         ::testing::Values(CupCase{"UnderTheLimit", 3, false, "PLAY"},
                                           CupCase{"WithTheLastAllowedStroke", 8, true, "SHOWSCORE"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct GiveUpCase {
    const char* name;
    bool ball;
    int failSounds;
};

class GiveUp : public ::testing::TestWithParam<GiveUpCase> {};

TEST_P(GiveUp, ScoresTheLimitUnpausesAndEndsTheHoleOnce) {
    const GiveUpCase& c = GetParam();
    HoleWorld w(at(2, c.ball ? fullHole() : holeScene({gameObject(), CARD})));
    playTo(w, 3);
    // Giving up happens from the pause here, so the test can see that giveUp also lifts the pause
    // and restores the time scale.
    GameConfig::setPaused(true);
    w.step();
    ASSERT_EQ(State::PAUSE, w.game().getState());
    const size_t from = w.traceSize();
    w.game().giveUp();

    const Ending e = ending(w, from);
    EXPECT_EQ(1, e.finishHole);
    EXPECT_EQ(1, e.gameOver);
    EXPECT_EQ(c.failSounds, e.failSound);
    EXPECT_EQ(0, e.winSound);
    // The 3 strokes played are replaced by the limit of 8, both in the controller and in the
    // store.
    EXPECT_EQ(8, w.game().getNomStrokes());
    EXPECT_EQ(8, w.pref("GolfTotalHole2"));
    EXPECT_FALSE(GameConfig::getPaused());
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    EXPECT_TRUE(w.game().hasFinishedHole());
    w.step(2);
    EXPECT_TRUE(w.object("CardPanel").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Holes, GiveUp,
    ::testing::Values(GiveUpCase{"WithABall", true, 1},
                      // Without a ball nothing calls the controller's victory, which plays the sound.
                      GiveUpCase{"WithoutABall", false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameScriptGiveUp, AfterTheLimitEndedTheHoleItReportsNoSecondFinish) {
    HoleWorld w(at(2, fullHole()));
    playTo(w, 8);
    const size_t from = w.traceSize();
    w.game().onStrokeEnd();
    // The limit has already finished the hole, so giving up afterwards must report no second
    // finish and play no second fail sound.
    w.game().giveUp();
    EXPECT_EQ(1, w.traced("GolfManager::finishHole", from));
    EXPECT_EQ(1, w.traced("AUDIO fail 1.00", from));
}

TEST(GameScriptTimesUp, GivesUpOnceAndNotAfterTheHoleIsFinished) {
    HoleWorld w(at(2, fullHole()));
    playTo(w, 2);
    const size_t from = w.traceSize();
    // Running out of time takes the give-up route: the 2 strokes become 8 and the hole ends.
    GolfManager::timesUp();
    EXPECT_EQ(8, w.pref("GolfTotalHole2"));
    EXPECT_EQ(1, w.traced("BaseGameManager::gameover true", from));
    // The hole is finished by now, so this second announcement leaves all the counts at one.
    GolfManager::timesUp();
    EXPECT_EQ(1, w.traced("BaseGameManager::gameover true", from));
    EXPECT_EQ(1, w.traced("GolfManager::finishHole", from));
}

// ---- falling out ----

struct FallOutCase {
    const char* name;
    bool won;
    bool clip;
    // Expected numbers of trace lines. The second log line goes with the sound, so both are
    // missing when there is no clip, while the hazard is still announced.
    long hazard, enterWater2, sounds;
};

class FallOut : public ::testing::TestWithParam<FallOutCase> {};

TEST_P(FallOut, AnnouncesTheHazardAndPlaysTheSoundUnlessTheBallHasWon) {
    const FallOutCase& c = GetParam();
    // The null is added after the default splash clip and replaces it, which leaves the controller
    // with an AudioSource but nothing to play.
    HoleWorld w(at(2, holeScene({c.clip ? gameObject() : gameObject(R"("falloutAC": null)"), FLOOR, BALL})));
    playTo(w, 2);
    // Done before the trace mark is taken, so whatever the win itself announces or plays stays out
    // of the counts.
    if (c.won) w.component<BallScript>("Ball").victory();
    const size_t from = w.traceSize();
    w.game().onFallOutStart();
    EXPECT_EQ(c.hazard, w.traced("GameManager::enterState WATER_HAZARD", from));
    // This relies on traced matching whole lines: with a clip, EnterWater2 is logged too, and a
    // match on the beginning would count 2.
    EXPECT_EQ(c.hazard, w.traced("LOG info EnterWater", from));
    EXPECT_EQ(c.enterWater2, w.traced("LOG info EnterWater2", from));
    EXPECT_EQ(c.sounds, w.traced("AUDIO splash 1.00", from));
}

INSTANTIATE_TEST_SUITE_P(Cases, FallOut,
                         ::testing::Values(FallOutCase{"WithItsClip", false, true, 1, 1, 1},
                                           FallOutCase{"WithoutAClip", false, false, 1, 0, 0},
                                           FallOutCase{"AfterTheBallHasWon", true, true, 0, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- leaving the hole ----

struct LeaveCase {
    const char* name;
    int scene;
    bool transition;
    bool practice;
    int loaded;      // the scene playing afterwards
    bool submitted;  // the submission screen was raised
};

class Leave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(Leave, LoadsTheNextHoleOrEndsTheCourse) {
    const LeaveCase& c = GetParam();
    std::vector<std::string> objects{gameObject(R"("currentNumberOfStrokes": 4)")};
    if (c.transition) objects.push_back(R"({"name": "Via", "components": [{"type": "TransitionScript"}]})");
    HoleOptions o = at(c.scene, holeScene(objects));
    // Practice mode is what a missing PRCSFEX key means, so only the cases outside it store a 0.
    if (!c.practice) o.prefs["PRCSFEX"] = 0;
    HoleWorld w(o);
    w.step();
    const size_t from = w.traceSize();
    w.game().nextScene();

    // The next scene's index is stored even on the last hole of a course, where no next hole is
    // loaded: leaving hole 18 stores 19.
    EXPECT_EQ(c.scene + 1, w.pref("LAST_SCENE"));
    EXPECT_EQ(4, w.pref("GolfTotalHole" + std::to_string(c.scene)));
    EXPECT_EQ(1, w.logged("courseLevel" + std::to_string(c.scene)));
    // A course has 18 holes, so 18 and 36 leave no remainder and end one. Hole 19 leaves 1 and
    // goes on to hole 20.
    const bool nextHole = c.scene % 18 != 0;
    EXPECT_EQ(nextHole ? 1 : 0, w.traced("GameManager::nextScene", from));
    EXPECT_EQ(c.submitted ? 1 : 0, w.traced("BaseGameManager::submitSate", from));
    EXPECT_EQ(c.submitted ? 1 : 0, w.traced("GameManager::enterState SUBMTSCORE", from));
    // Read before any step, while the hole being left is still the running scene. After the steps
    // below, w.sceneIndex tells where the player ended up.
    EXPECT_EQ(nextHole ? State::INIT : State::SUBMTSCORE, w.game().getState());

    // Enough frames for the longest route, which passes through the transition scene before it
    // reaches the next hole.
    w.step(3);
    EXPECT_EQ(c.loaded, w.sceneIndex());
    // The transition scene is used only when the hole has a TransitionScript and another hole
    // follows; without the script the next hole loads directly.
    EXPECT_EQ(c.transition && nextHole ? 1 : 0, w.traced("SCENE 73 transition", from));
}

// After the last hole, practice mode returns to scene 0. Outside practice mode the player stays in
// the same scene with the submission screen raised, so the loaded scene is 18 or 36 itself.
INSTANTIATE_TEST_SUITE_P(Holes, Leave,
                         ::testing::Values(LeaveCase{"FromHoleOne", 1, false, true, 2, false},
                                           LeaveCase{"FromHole17", 17, false, true, 18, false},
                                           LeaveCase{"FromHole17ThroughTheTransitionScene", 17, true, true, 18, false},
                                           LeaveCase{"FromHole18InPracticeMode", 18, false, true, 0, false},
                                           LeaveCase{"FromHole18OutsidePracticeMode", 18, false, false, 18, true},
                                           LeaveCase{"FromHole19", 19, false, true, 20, false},
                                           LeaveCase{"FromHole19WithATransitionScript", 19, true, true, 20, false},
                                           LeaveCase{"FromHole36InPracticeMode", 36, false, true, 0, false},
                                           LeaveCase{"FromHole36OutsidePracticeMode", 36, false, false, 36, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GameScriptLeave, ReturnToMainAndLoadLevelLoadThoseScenes) {
    HoleWorld w(at(4, holeScene({gameObject()})));
    w.game().loadLevel(9);
    // The load takes effect during a step and not inside loadLevel, so the scene index may only be
    // checked after this.
    w.step();
    EXPECT_EQ(9, w.sceneIndex());
    // The controller is fetched again and not kept in a reference, since scene 9 has come in since
    // the first call.
    w.game().returnToMain();
    w.step();
    EXPECT_EQ(0, w.sceneIndex());
}

// ---- totals and the course ----

struct TotalsCase {
    int scene;
    int total;
    int totalPar;
    int course;
};

class Totals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(Totals, SumTheHolesOfTheirCourseUpToTheSceneIndex) {
    const TotalsCase& c = GetParam();
    HoleOptions o = at(c.scene, holeScene({gameObject()}));
    // Hole h holds h strokes and par 10; the hole being played stores its own par 3.
    for (int h = 1; h <= 40; ++h) {
        // Distinct strokes for each hole make a sum reveal which holes went into it. Forty holes
        // reach beyond the second course, so a sum that ran too far would show.
        o.prefs["GolfTotalHole" + std::to_string(h)] = h;
        o.prefs["GolfTotalPar" + std::to_string(h)] = 10;
    }
    HoleWorld w(o);
    // Scene 25 adds holes 19 to 25, which is 154 strokes. Its par is six stored tens plus the
    // hole's own 3, making 63.
    EXPECT_EQ(c.total, w.game().getTotalScore());
    EXPECT_EQ(c.totalPar, w.game().getTotalPar());
    // The course index counts from 0 and changes after each 18 holes: scene 18 is still in course
    // 0, scene 19 is in course 1 and scene 37 in course 2.
    EXPECT_EQ(c.course, w.game().getCourseIndex());
    // The hole number runs on across courses and does not restart at 1, so scene 19 is hole 19.
    EXPECT_EQ(c.scene, w.game().getHoleNomUsingCourse());
}

INSTANTIATE_TEST_SUITE_P(Scenes, Totals,
                         ::testing::Values(TotalsCase{1, 0, 3, 0},       // hole 1 starts the strokes over
                                           TotalsCase{5, 15, 43, 0},     // holes 1-5
                                           TotalsCase{18, 171, 173, 0},  // the whole first course
                                           TotalsCase{19, 0, 3, 1},      // the shore's first hole starts over
                                           TotalsCase{25, 154, 63, 1},   // holes 19-25
                                           TotalsCase{36, 495, 173, 1},  // the whole shore
                                           TotalsCase{37, 0, 3, 2}),
                         [](const auto& p) { return "Scene" + std::to_string(p.param.scene); });

TEST(GameScriptScores, UpdateScoresWritesTheStrokesUnderTheGivenHole) {
    HoleWorld w(at(4, holeScene({gameObject(R"("currentNumberOfStrokes": 6)")})));
    // The strokes go under the hole passed in and not under the scene being played, which is 4
    // here.
    w.game().updateScores(12);
    EXPECT_EQ(6, w.pref("GolfTotalHole12"));
    EXPECT_EQ(6, GameScript::getTotalScoreAtHole(12));
    EXPECT_EQ(0, GameScript::getParForHole(30)) << "nothing stored reads 0";
}

// ---- the transition scene ----

struct LoaderCase {
    const char* name;
    std::map<std::string, int> prefs;
    // The scene that must be playing after one step in the transition scene.
    int loaded;
};

class Loader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(Loader, GoesOnToTheStoredLastScene) {
    const LoaderCase& c = GetParam();
    // The world starts right in the transition scene, with no hole before it, so the stored
    // LAST_SCENE is the only thing that can tell it where to go.
    HoleOptions o = at(gametest::TRANSITION_SCENE, holeScene({gameObject()}));
    o.prefs = c.prefs;
    HoleWorld w(o);
    w.step();
    EXPECT_EQ(c.loaded, w.sceneIndex());
}

// With no LAST_SCENE stored, the transition goes to hole 1 and not to scene 0.
INSTANTIATE_TEST_SUITE_P(Prefs, Loader,
                         ::testing::Values(LoaderCase{"Stored", {{"LAST_SCENE", 5}}, 5},
                                           LoaderCase{"FreshInstall", {}, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
