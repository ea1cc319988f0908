// The roll after a shot: the roll time set by the power, the slow-down, stop detection with
// its accumulated stopped time and hard limit, and what a stop tells the game controller.
#include <gtest/gtest.h>

#include "ball_fixture.h"
#include "core/services.h"

using balltest::Announcements;
using balltest::BallFixture;
using mg::Vec3;
using Mode = BallScript::BallMode;

namespace {

constexpr float FAST = 5.0f;  // well above minVelocity
constexpr float SLOW = 0.5f;  // well below it
constexpr float INITIAL_DRAG = 0.1f;
constexpr float INITIAL_ANGULAR_DRAG = 0.2f;

class Rolling : public BallFixture {
protected:
    void SetUp() override {
        start();
        floor();
        makeBall();
        body().setDrag(INITIAL_DRAG);
        body().setAngularDrag(INITIAL_ANGULAR_DRAG);
        frame();  // start-up takes the drags as the ball's own
    }
    // A shot at `power` with no push of its own; the test drives the speed.
    void shoot(float power) {
        ball->m_currentPower = power;
        ball->fireBall(0.0f);
        ASSERT_EQ(Mode::ACTION, ball->getMode());
    }
    // One rolling frame at `speed` along +z (set before the frame's physics step).
    void rollAt(float speed) {
        body().setVelocity({0, 0, speed});
        frame();
    }
    bool slowedDown() { return body().drag() == ball->slowDownDrag; }
    // Frames rolled at `speed` until `done`, or -1 after `limit` frames.
    template <class Done>
    int framesUntil(float speed, int limit, Done done) {
        for (int i = 1; i <= limit; ++i) {
            rollAt(speed);
            if (done()) return i;
        }
        return -1;
    }
};

struct RollTimeCase {
    const char* name;
    float power;
    float rollTime;  // seconds before slow-down
};

class RollTime : public Rolling, public ::testing::WithParamInterface<RollTimeCase> {};

TEST_P(RollTime, ThePowerSetsTheRollTimeWithinItsLimits) {
    const RollTimeCase& c = GetParam();
    shoot(c.power);
    EXPECT_EQ(INITIAL_DRAG, body().drag());
    const int n = framesUntil(FAST, 1000, [&] { return slowedDown(); });
    ASSERT_GT(n, 0);
    const float t = static_cast<float>(n) * STEP;
    EXPECT_GE(t, c.rollTime);
    EXPECT_LE(t, c.rollTime + 2 * STEP + 1e-4f);
    EXPECT_EQ(ball->slowDownAngularDrag, body().angularDrag());
    EXPECT_EQ(Mode::ACTION, ball->getMode()) << "a fast ball is not stopped by the slow-down";
}

INSTANTIATE_TEST_SUITE_P(Cases, RollTime,
                         ::testing::Values(RollTimeCase{"FullPower", 1.0f, 5.0f}, RollTimeCase{"Half", 0.5f, 2.5f},
                                           RollTimeCase{"LowClampedUp", 0.1f, 1.2f},
                                           RollTimeCase{"AfterAStopPowerIsZero", 0.0f, 1.2f},
                                           RollTimeCase{"ConfiguredAboveFullClampedDown", 2.0f, 5.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Rolling, AShotRestoresTheBallsOwnDrags) {
    shoot(0.1f);
    framesUntil(FAST, 1000, [&] { return slowedDown(); });
    ball->stopBall();
    shoot(0.1f);
    EXPECT_EQ(INITIAL_DRAG, body().drag());
    EXPECT_EQ(INITIAL_ANGULAR_DRAG, body().angularDrag());
}

TEST_F(Rolling, ASlowBallIsNotStoppedBeforeTheSlowDown) {
    shoot(0.1f);  // 1.2 s
    const int n = framesUntil(SLOW, 1000, [&] { return ball->getMode() != Mode::ACTION; });
    // Slow-down after 1.2 s, then 0.15 s of stopped time counted from the next frame.
    const float t = static_cast<float>(n) * STEP;
    EXPECT_GT(t, 1.2f + 0.15f);
    EXPECT_LE(t, 1.2f + 0.15f + 3 * STEP + 1e-4f);
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_EQ(Vec3(), body().velocity());
    EXPECT_EQ(0.0f, ball->m_currentPower);
}

TEST_F(Rolling, StoppedTimeAddsUpOverSeparateStretches) {
    shoot(0.1f);
    ASSERT_GT(framesUntil(FAST, 1000, [&] { return slowedDown(); }), 0);
    // Eight slow frames make 0.16 s > 0.15 s; fast frames in between do not reset the count.
    const float pattern[] = {SLOW, SLOW, SLOW, FAST, FAST, FAST, SLOW, SLOW, FAST, SLOW, SLOW, FAST, FAST};
    for (float speed : pattern) {
        rollAt(speed);
        ASSERT_EQ(Mode::ACTION, ball->getMode());
    }
    rollAt(FAST);
    EXPECT_EQ(Mode::ACTION, ball->getMode());
    rollAt(SLOW);  // the eighth
    EXPECT_EQ(Mode::AIM, ball->getMode());
}

TEST_F(Rolling, ABallThatNeverSlowsEnoughStopsAtTwiceTheMaximumRollTimeOnAHillOrNot) {
    for (bool hill : {false, true}) {
        SCOPED_TRACE(hill ? "on a hill" : "on the green");
        ball->setOnHill(hill);
        shoot(1.0f);
        const int n = framesUntil(FAST, 2000, [&] { return ball->getMode() != Mode::ACTION; });
        const float t = static_cast<float>(n) * STEP;
        EXPECT_GT(t, 10.0f - 1e-4f);
        EXPECT_LE(t, 10.0f + 2 * STEP);
        EXPECT_EQ(Mode::AIM, ball->getMode());
        EXPECT_EQ(Vec3(), body().velocity());
        EXPECT_EQ(hill ? INITIAL_DRAG : ball->slowDownDrag, body().drag());
    }
}

TEST_F(Rolling, OnAHillTheDragsStayButTheSlowPhaseStillBegins) {
    ball->setOnHill(true);
    shoot(0.1f);
    const int n = framesUntil(SLOW, 2000, [&] { return ball->getMode() != Mode::ACTION; });
    EXPECT_EQ(INITIAL_DRAG, body().drag());
    // A slow ball on a hill is still stopped 0.15 s after its roll time.
    const float t = static_cast<float>(n) * STEP;
    EXPECT_GT(t, 1.2f + 0.15f);
    EXPECT_LE(t, 1.2f + 0.15f + 3 * STEP + 1e-4f);
}

TEST_F(Rolling, LeavingAHillLateBringsTheSlowDownDragsInTheNextFrame) {
    ball->setOnHill(true);
    shoot(0.1f);
    for (int i = 0; i < 100; ++i) rollAt(FAST);  // 2 s, past the roll time
    EXPECT_EQ(INITIAL_DRAG, body().drag());
    ball->setOnHill(false);
    rollAt(FAST);
    EXPECT_EQ(ball->slowDownDrag, body().drag());
    EXPECT_EQ(ball->slowDownAngularDrag, body().angularDrag());
}

TEST_F(Rolling, StopDetectionIsFrozenWhilePaused) {
    shoot(0.1f);
    GameConfig::setPaused(true);
    mg::Clock::setTimeScale(1.0f);  // time runs on, so only the flag holds the handler
    for (int i = 0; i < 700; ++i) rollAt(SLOW);
    EXPECT_EQ(Mode::ACTION, ball->getMode());
    EXPECT_EQ(INITIAL_DRAG, body().drag());
}

class StrokeEnd : public BallFixture {
protected:
    void SetUp() override {
        start();
        floor();
        aimCamera();
        makeBall();
        g = &game();
        frame();
        g->startGame();
    }
    GameScript* g = nullptr;
};

TEST_F(StrokeEnd, EachShotIsCountedAndStoredAndItsStopReturnsTheBallToAim) {
    Announcements heard;
    ball->fireBall(100.0f);
    EXPECT_EQ(1, g->currentNumberOfStrokes);
    EXPECT_EQ(1, mg::Prefs::getInt("GolfTotalHole0", -1));
    ball->stopBall();
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_EQ((std::vector<std::string>{"Game:ROLL", "Ball:ACTION", "Ball:AIM", "Game:PLAY", "Ball:AIM"}), heard.lines);
    ball->fireBall(100.0f);
    EXPECT_EQ(2, g->currentNumberOfStrokes);
    EXPECT_EQ(2, mg::Prefs::getInt("GolfTotalHole0", -1));
}

TEST_F(StrokeEnd, TheStopThatReachesTheLimitFreezesTheBall) {
    g->maxNomStrokes = 2;
    ball->fireBall(100.0f);
    ball->stopBall();
    ASSERT_EQ(Mode::AIM, ball->getMode());
    ball->fireBall(100.0f);
    Announcements heard;
    ball->stopBall();
    EXPECT_EQ(Mode::WIN, ball->getMode());
    EXPECT_EQ(0, heard.count("Ball:AIM"));
    EXPECT_EQ(1, heard.count("Game:SHOWSCORE"));
    frames(3);
    EXPECT_EQ(Mode::WIN, ball->getMode());
}

TEST_F(BallFixture, WithoutAGameControllerAShotCountsNothingAndAStopStillAims) {
    start();
    floor();
    makeBall();
    frame();
    ball->fireBall(100.0f);
    EXPECT_FALSE(mg::Prefs::hasKey("GolfTotalHole0"));
    ball->stopBall();
    EXPECT_EQ(Mode::AIM, ball->getMode());
}

}  // namespace
