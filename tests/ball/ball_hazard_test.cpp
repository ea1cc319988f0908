// How the ball leaves the course and ends the hole: the fall out and the return to where the
// last shot started, the cup, and the out-of-bounds game over while aiming.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/game_play_gui.h"
#include "ball_fixture.h"
#include "core/services.h"

using balltest::Announcements;
using balltest::BallFixture;
using mg::Vec3;
using Mode = BallScript::BallMode;

namespace {

// Starts each test with one stroke played and the ball in flight, away from the place the shot
// began, so that a return to that place can be told from staying put.
class Falling : public BallFixture {
protected:
    void SetUp() override {
        start();
        floor();
        aimCamera();
        cup({0, 0, 10});
        makeBall({1, BALL_HEIGHT, 2});
        ball->onWaterHitGO = {"Spark"};
        g = &game();
        // Gives the new components a frame before the game is started.
        frame();
        g->startGame();
        // A shot from (1, 0.5, 2); the ball flies off and drops into the water.
        ball->fireBall(1000.0f);
        frames(10);
        // The shot began at z = 2. Without this distance covered, the position checks after a fall
        // would prove nothing.
        ASSERT_GT(ballObject->position().z, 3.0f);
        // Tips and turns the ball, so a level heading towards the cup afterwards must come from
        // the return itself.
        ballObject->setEulerAngles({30, 70, 10});
    }
    GameScript* g = nullptr;
};

TEST_F(Falling, AFallCostsNoStrokeAndReturnsTheBallWhereItsShotStartedAfterTheFallTime) {
    // Created after the set-up, so it hears nothing of the game start or the first shot.
    Announcements heard;
    ball->fallout();
    EXPECT_EQ(Mode::FALL, ball->getMode());
    // The number in the log line is the controller's stroke count, here the one shot of the
    // set-up.
    EXPECT_EQ(1, countLines("FALLOUT1"));
    EXPECT_EQ(1, countLines("EnterWater"));
    EXPECT_EQ(std::vector<std::string>{"Game:WATER_HAZARD"}, heard.lines) << "the fall itself is not announced";
    EXPECT_EQ(1, objectsNamed("Spark"));
    // 2 s of falling under physics, nothing holding the ball.
    const Vec3 flying = ballObject->position();
    // 95 frames are 1.9 s, just short of the fall time; the 10 after them bring it to 2.1 s. The
    // margin on both sides keeps the test free of rounding at exactly 2 s.
    frames(95);
    EXPECT_EQ(Mode::FALL, ball->getMode());
    EXPECT_NE(flying, ballObject->position());
    frames(10);
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_EQ(0, objectsNamed("Spark"));
    EXPECT_TRUE(mg::approximately(Vec3(1, BALL_HEIGHT, 2), ballObject->position(), 1e-4f));
    // From (1, 2) to the cup at (0, 10) in x and z is -1 and 8, a yaw of about -7.1 degrees.
    // deltaAngle makes the comparison hold even if the yaw is reported as about 352.9.
    EXPECT_NEAR(std::atan2(-1.0f, 8.0f) * mg::RAD2DEG, mg::deltaAngle(0.0f, ballObject->eulerAngles().y), 1e-3f)
        << "facing the cup";
    EXPECT_NEAR(0.0f, ballObject->forward().y, 1e-5f);
    EXPECT_EQ(0.0f, ball->m_currentPower);
    EXPECT_EQ(1, g->currentNumberOfStrokes);
    // The stroke end and the return both bring the aiming back.
    EXPECT_EQ(2, heard.count("Game:PLAY"));
}

TEST_F(Falling, TheReturnedBallIsAtRestAndAimsAgain) {
    ball->fallout();
    // Stops at the first frame in which the fall is over. The limit of 110 frames, 2.2 s, keeps a
    // ball that never returns from hanging the test.
    for (int i = 0; i < 110 && ball->getMode() == Mode::FALL; ++i) frame();
    ASSERT_EQ(Mode::AIM, ball->getMode());
    // One more frame lets the aim mode take effect on the body and the trail.
    frame();
    EXPECT_TRUE(mg::approximately(Vec3(1, BALL_HEIGHT, 2), ballObject->position(), 1e-4f));
    EXPECT_TRUE(body().isKinematic()) << "aiming holds the ball";
    EXPECT_TRUE(trailShown());
}

// Ends the first stroke in mid-course and shoots again from there. The expected place is then
// `rest`, beyond z = 3, and not the first start at z = 2.
TEST_F(Falling, TheReturnIsToWhereTheLastShotStarted) {
    ball->stopBall();
    const Vec3 rest = ballObject->position();
    ASSERT_GT(rest.z, 3.0f);
    frame();
    ball->fireBall(1000.0f);
    frames(10);
    ball->fallout();
    frames(105);
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_TRUE(mg::approximately(rest, ballObject->position(), 1e-4f));
    EXPECT_EQ(2, g->currentNumberOfStrokes);
}

TEST_F(Falling, ASecondFallWhileFallingIsIgnored) {
    ball->fallout();
    frames(50);
    // Listens only from here, so an empty list shows that the second call announced nothing.
    Announcements heard;
    ball->fallout();
    EXPECT_EQ(1, countLines("FALLOUT1"));
    EXPECT_TRUE(heard.lines.empty());
    frames(55);
    EXPECT_EQ(Mode::AIM, ball->getMode()) << "the countdown was not restarted";
}

TEST_F(Falling, AFallAfterTheHoleIsWonIsIgnored) {
    ball->victory();
    Announcements heard;
    ball->fallout();
    EXPECT_EQ(0, countLines("FALLOUT1"));
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(Mode::WIN, ball->getMode());
}

struct ReturnCase {
    const char* name;
    int strokes;
    int plays;  // "PLAY" announcements from the end of the fall
};

class ReturnAfterStrokes : public Falling, public ::testing::WithParamInterface<ReturnCase> {};

// The stroke end announces "PLAY" in both cases, and the controller's return to aiming adds a
// second one at nine strokes but not at ten. The ball ends up aiming at its old place either way,
// so only the count tells the cases apart.
TEST_P(ReturnAfterStrokes, TheControllerBringsTheAimingBackOnlyUpToNineStrokes) {
    // Raised well above both cases, so that this maximum plays no part in the result.
    g->maxNomStrokes = 20;
    g->currentNumberOfStrokes = GetParam().strokes;
    ball->fallout();
    Announcements heard;
    frames(105);
    EXPECT_EQ(GetParam().plays, heard.count("Game:PLAY"));
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_TRUE(mg::approximately(Vec3(1, BALL_HEIGHT, 2), ballObject->position(), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnAfterStrokes,
                         ::testing::Values(ReturnCase{"Nine", 9, 2}, ReturnCase{"Ten", 10, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BallFixture, WithoutAGameControllerTheBallStillFallsAndReturns) {
    start();
    floor();
    makeBall({1, BALL_HEIGHT, 2});
    frame();
    ball->fireBall(300.0f);
    frames(5);
    ball->fallout();
    // With no controller to ask, the stroke count in the log is 0.
    EXPECT_EQ(1, countLines("FALLOUT0"));
    frames(105);
    EXPECT_TRUE(mg::approximately(Vec3(1, BALL_HEIGHT, 2), ballObject->position(), 1e-4f));
    EXPECT_EQ(Vec3(), body().velocity());
    // Only the controller sets the returned ball to aim; without one it waits at its place.
    EXPECT_EQ(Mode::FALL, ball->getMode());
    // Another 0.4 s shows that the ball stays where it was put, although its mode is still FALL.
    frames(20);
    EXPECT_TRUE(mg::approximately(Vec3(1, BALL_HEIGHT, 2), ballObject->position(), 1e-4f));
}

TEST_F(BallFixture, TheCupEndsTheHoleForTheBall) {
    start();
    floor();
    aimCamera();
    makeBall();
    GameScript& g = game();
    frame();
    g.startGame();
    // Leaves the ball moving when it reaches the cup, so that the freeze has something to stop.
    ball->fireBall(200.0f);
    frame();
    Announcements heard;
    ball->victory();
    EXPECT_TRUE(ball->hasWon());
    EXPECT_EQ(Mode::WIN, ball->getMode());
    EXPECT_TRUE(body().isKinematic());
    EXPECT_EQ(0, heard.count("Ball:WIN")) << "the cup's own freeze is not announced";
    EXPECT_EQ(1, heard.count("Game:PLAY")) << "the stroke end";
    EXPECT_EQ(GameScript::State::SHOWSCORE, g.getState());
    // The hole's one stroke is stored as its score. The default of -1 would show that nothing had
    // been written.
    EXPECT_EQ(1, mg::Prefs::getInt("GolfTotalHole0", -1));
    const Vec3 at = ballObject->position();
    frames(20);
    EXPECT_EQ(at, ballObject->position());
}

struct BoundsCase {
    const char* name;
    Mode mode;
    float groundBelow;  // distance from the ball's centre down to the ground; 0 for none
    bool gameOver;
    float tilt = 0;  // degrees the ball is turned about its x axis, as a roll leaves it
};

class OutOfBounds : public BallFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(OutOfBounds, OnlyABallBeingAimedWithNoGroundWithinOneUnitEndsTheGame) {
    const BoundsCase& c = GetParam();
    start();
    // The box is 1 high, so its centre lies half a unit below its top. For 0.9 the centre is at
    // 0.5 - 0.9 - 0.5 = -0.9 and the top at -0.4, which is 0.9 below the ball's centre.
    if (c.groundBelow > 0) box("Ground", {0, BALL_HEIGHT - c.groundBelow - 0.5f, 0}, {20, 1, 20});
    mg::SceneObject& panel = object("GameOverPanel", {});
    // Hidden at first, so that finding it active later can only come from the game over.
    panel.setActive(false);
    object("PlayScreen", {}).add<GamePlayGUI>()->GameOverPanel = &panel;
    BallScript& b = makeBall();
    ballObject->get<mg::SphereCollider>()->setRadius(0.4f);  // the ray starts inside it
    // The ground is looked for straight down in the world, not along the ball's own axis.
    // Otherwise a ball on its side would miss ground 0.9 below it.
    ballObject->setRotation(mg::Quat::angleAxis(c.tilt, Vec3(1, 0, 0)));
    frame();
    // A fall is entered through fallout(), as in play. The 3 frames that follow are 0.06 s, far
    // less than the fall time, so the mode is still FALL at the end.
    if (c.mode == Mode::FALL) b.fallout();
    else b.setMode(c.mode);
    frames(3);
    EXPECT_EQ(c.gameOver, b.isGameOver);
    EXPECT_EQ(c.gameOver ? 1 : 0, countLines("Out Of Bound: Game Over"));
    EXPECT_EQ(c.gameOver, panel.activeSelf());
    // The game over stops the clock, while the other cases leave it at normal speed.
    EXPECT_EQ(c.gameOver ? 0.0f : 1.0f, mg::Clock::timeScale());
    EXPECT_EQ(Vec3(0, BALL_HEIGHT, 0), ballObject->position()) << "the ball is not moved";
    EXPECT_EQ(c.mode, b.getMode());
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfBounds,
                         ::testing::Values(BoundsCase{"AimingOverNothing", Mode::AIM, 0, true},
                                           BoundsCase{"AimingOverGround", Mode::AIM, 0.9f, false},
                                           BoundsCase{"AimingHighOverGround", Mode::AIM, 1.2f, true},
                                           BoundsCase{"AimingOverGroundTurnedOnItsSide", Mode::AIM, 0.9f, false, 90},
                                           BoundsCase{"AimingUpsideDownOverGround", Mode::AIM, 0.9f, false, 180},
                                           BoundsCase{"AimingOverNothingTurnedOnItsSide", Mode::AIM, 0, true, 90},
                                           BoundsCase{"RollingOverNothing", Mode::ACTION, 0, false},
                                           BoundsCase{"FallingOverNothing", Mode::FALL, 0, false},
                                           BoundsCase{"BirdsEyeOverNothing", Mode::BIRDS_EYE, 0, false},
                                           BoundsCase{"BeforePlayOverNothing", Mode::INIT, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// There is no ground at all, so every aiming frame finds the ball out of bounds, yet the line is
// logged once. Leaving AIM and entering it again does not raise it a second time.
TEST_F(BallFixture, TheOutOfBoundsGameOverIsRaisedOnceAndWithoutAPlayScreenOnlyLogged) {
    start();
    makeBall();
    frame();
    ball->setMode(Mode::AIM);
    frames(5);
    ball->setMode(Mode::ACTION);
    ball->setMode(Mode::AIM);
    frames(5);
    EXPECT_TRUE(ball->isGameOver);
    EXPECT_EQ(1, countLines("Out Of Bound: Game Over"));
}

TEST_F(BallFixture, TheOutOfBoundsCheckRunsWhilePaused) {
    start();
    makeBall();
    frame();
    ball->setMode(Mode::AIM);
    // Set after the mode change and before the next frame, so the check has to happen in a paused
    // frame. The fixture's destructor clears the flag.
    GameConfig::setPaused(true);
    frame();
    EXPECT_TRUE(ball->isGameOver);
}

}  // namespace
