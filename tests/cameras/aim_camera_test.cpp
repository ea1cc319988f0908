// The aim camera: the glide from wherever the camera was to the pose behind the ball, the
// hold that follows the ball's turning, and the walls made see-through on the line between
// ball and camera until aiming ends.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "cameras/aim_camera.h"

using camtest::expectNear;
using mg::Quat;
using mg::Vec3;

namespace {

class AimCameraTest : public camtest::CameraFixture {
protected:
    // The ball faces +x, so the default offsets turn a quarter round: the camera goes to
    // (0, 4, -4) from the ball and looks at (0, 2, 2) from it.
    static constexpr Vec3 BALL{1, 0, 2};
    static constexpr Vec3 AIM_POSE = BALL + Vec3{0, 4, -4};
    static constexpr Vec3 AIM_LOOK = BALL + Vec3{0, 2, 2};
    static constexpr Vec3 START{10, 10, 10};

    AimCamera& setUp(float rotateTowardsTime = 1.0f) {
        startWithCamera(START);
        auto& aim = mgtest::need(camera->add<AimCamera>());
        aim.rotateTowardsTime = rotateTowardsTime;
        return aim;
    }
    // A wall across the line from the ball to the aim pose.
    mg::SceneObject& blockingWall(const std::string& name = "Wall") {
        return wall(name, BALL + Vec3{0, 2, -2}, {3, 0.2f, 0.2f});
    }
    static Vec3 forwardOf(const mg::SceneObject& o) { return o.forward(); }
};

TEST_F(AimCameraTest, GlidesFromTheStartPoseAndReachesTheAimPoseOnlyAfterItsTime) {
    AimCamera& aim = setUp();
    addBall(BALL, {1, 0, 0});
    const Quat startRotation = Quat::euler(20, 45, 0);
    camera->setRotation(startRotation);
    frame();  // everything starts
    camera->setPose(START, startRotation);
    BallManager::enterState("AIM");
    EXPECT_TRUE(aim.isOn());
    EXPECT_FALSE(aim.isNotAiming());

    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        frame();
        // The share is taken before the frame's time is added: the first frame shows the start.
        expectNear(camera->position(), mg::lerp(START, AIM_POSE, k / 4.0f));
        EXPECT_EQ(aim.isNotAiming(), k == 3);
    }
    frame();  // the first frame after the glide snaps to the exact pose
    expectNear(camera->position(), AIM_POSE, 1e-4f);
    expectNear(forwardOf(*camera), mg::normalize(AIM_LOOK - AIM_POSE), 1e-4f);
}

TEST_F(AimCameraTest, TheFirstGlideFrameKeepsTheStartingRotation) {
    setUp();
    addBall(BALL, {1, 0, 0});
    frame();
    const Quat startRotation = Quat::euler(20, 45, 0);
    camera->setPose(START, startRotation);
    BallManager::enterState("AIM");
    frame();
    EXPECT_TRUE(mg::sameRotation(camera->rotation(), startRotation));
    frame();  // a quarter of the way round towards the look point
    EXPECT_FALSE(mg::sameRotation(camera->rotation(), startRotation));
}

TEST_F(AimCameraTest, TheHeldPoseTurnsWithTheBall) {
    AimCamera& aim = setUp(0.0f);
    BallScript& ball = addBall(BALL, {1, 0, 0});
    frame();
    BallManager::enterState("AIM");
    frame();
    expectNear(camera->position(), AIM_POSE, 1e-4f);
    // Aiming turns the ball; the camera swings round with it.
    ball.object().setRotation(Quat::euler(0, 180, 0));
    frame();
    expectNear(camera->position(), BALL + Vec3{-4, 4, 0}, 1e-4f);
    expectNear(forwardOf(*camera), mg::normalize(Vec3{2, 2, 0} - Vec3{-4, 4, 0}), 1e-4f);
    EXPECT_TRUE(aim.isNotAiming());
}

TEST_F(AimCameraTest, WithNoGlideTimeTheFirstFrameIsInTheAimPoseAndCastsTheRay) {
    AimCamera& aim = setUp(0.0f);
    addBall(BALL, {1, 0, 0});
    mg::SceneObject& w = blockingWall();
    frame();
    BallManager::enterState("AIM");
    EXPECT_TRUE(aim.isNotAiming());
    frame();
    expectNear(camera->position(), AIM_POSE, 1e-4f);
    EXPECT_TRUE(seeThrough(w));
}

TEST_F(AimCameraTest, TheBallSeesTheGlideEndThroughTheCamera) {
    AimCamera& aim = setUp();
    floor(-0.5f);  // ground under the ball, so aiming does not end the game
    BallScript& ball = addBall(BALL, {1, 0, 0});
    frame();
    EXPECT_FALSE(ball.isNotAiming());
    ball.setMode(BallScript::BallMode::AIM);  // announced, so the camera turns on
    EXPECT_TRUE(aim.isOn());
    frames(3);
    EXPECT_FALSE(ball.isNotAiming());
    frame();
    EXPECT_TRUE(ball.isNotAiming());
}

TEST_F(AimCameraTest, GameStartAlsoStartsTheGlide) {
    AimCamera& aim = setUp();
    addBall(BALL, {1, 0, 0});
    frame();
    BaseGameManager::startGame();
    EXPECT_TRUE(aim.isOn());
    frames(5);
    expectNear(camera->position(), AIM_POSE, 1e-4f);
}

TEST_F(AimCameraTest, TurningOnWhileGlidingRestartsFromTheCurrentPose) {
    AimCamera& aim = setUp();
    addBall(BALL, {1, 0, 0});
    frame();
    camera->setPosition(START);
    BallManager::enterState("AIM");
    frames(3);  // shares 0, 1/4 and 1/2
    const Vec3 midway = camera->position();
    expectNear(midway, mg::lerp(START, AIM_POSE, 0.5f));
    BallManager::enterState("AIM");
    EXPECT_FALSE(aim.isNotAiming());
    frame();
    expectNear(camera->position(), midway);  // the new glide starts where the camera is
    frames(3);
    EXPECT_TRUE(aim.isNotAiming());
    expectNear(camera->position(), mg::lerp(midway, AIM_POSE, 0.75f));
}

TEST_F(AimCameraTest, WithNoBallThePoseIsCapturedAndTheClockWaitsForTheBall) {
    AimCamera& aim = setUp();
    frame();
    BallManager::enterState("AIM");
    frames(6);
    EXPECT_FALSE(aim.isNotAiming());
    expectNear(camera->position(), START);
    // The glide starts from the pose taken at turn-on, not from where the camera went since.
    camera->setPosition({-5, 1, -5});
    addBall(BALL, {1, 0, 0});
    frame();
    expectNear(camera->position(), START);
    frames(3);
    EXPECT_TRUE(aim.isNotAiming());
    frame();
    expectNear(camera->position(), AIM_POSE, 1e-4f);
}

TEST_F(AimCameraTest, AnyOtherModeStopsTheCameraWhereItIs) {
    AimCamera& aim = setUp(0.0f);
    BallScript& ball = addBall(BALL, {1, 0, 0});
    frame();
    BallManager::enterState("AIM");
    frame();
    BallManager::enterState("ACTION");
    EXPECT_FALSE(aim.isOn());
    ball.object().setPosition(BALL + Vec3{5, 0, 0});
    frames(2);
    expectNear(camera->position(), AIM_POSE, 1e-4f);
}

TEST_F(AimCameraTest, ABlockingWallIsSeeThroughWhileHeldAndGetsItsShaderBackAfter) {
    setUp();
    addBall(BALL, {1, 0, 0});
    mg::SceneObject& w = blockingWall();
    frame();
    BallManager::enterState("AIM");
    frames(4);
    EXPECT_FALSE(seeThrough(w)) << "no ray is cast while gliding";
    frame();
    EXPECT_TRUE(seeThrough(w));
    EXPECT_EQ(look(w).color, (mg::Rgba{0.8f, 0.5f, 0.2f, 0.3f}));
    frames(3);
    EXPECT_TRUE(seeThrough(w));

    BallManager::enterState("ACTION");
    frame();  // the ray cast of the frame before registered nothing new, so it is restored
    EXPECT_EQ(look(w).shader.name(), mg::Shader::DIFFUSE);
    EXPECT_EQ(look(w).color, (mg::Rgba{0.8f, 0.5f, 0.2f, 0.3f})) << "only the shader goes back";
}

TEST_F(AimCameraTest, TheRayRunsOnPastTheCamera) {
    setUp(0.0f);
    addBall(BALL, {1, 0, 0});
    // Behind the camera on the line from the ball, and a wall well off the line.
    mg::SceneObject& behind = wall("Behind", BALL + Vec3{0, 8, -8}, {3, 0.2f, 0.2f});
    mg::SceneObject& aside = wall("Aside", BALL + Vec3{6, 2, -2}, {1, 1, 1});
    frame();
    BallManager::enterState("AIM");
    frame();
    EXPECT_TRUE(seeThrough(behind));
    EXPECT_FALSE(seeThrough(aside));
}

TEST_F(AimCameraTest, AWallThatNoLongerBlocksStaysSeeThroughUntilAimingEnds) {
    setUp(0.0f);
    addBall(BALL, {1, 0, 0});
    mg::SceneObject& w = blockingWall();
    frame();
    BallManager::enterState("AIM");
    frames(2);
    ASSERT_TRUE(seeThrough(w));
    w.setPosition(BALL + Vec3{20, 0, 0});
    frames(3);
    EXPECT_TRUE(seeThrough(w));
    BallManager::enterState("BIRDS_EYE");
    frame();
    EXPECT_FALSE(seeThrough(w));
}

TEST_F(AimCameraTest, OfTwoWallsWithOneNameOnlyTheFirstHitTurnsSeeThrough) {
    setUp(0.0f);
    addBall(BALL, {1, 0, 0});
    mg::SceneObject& nearer = wall("Wall", BALL + Vec3{0, 1, -1}, {3, 0.2f, 0.2f});
    mg::SceneObject& farther = wall("Wall", BALL + Vec3{0, 3, -3}, {3, 0.2f, 0.2f});
    mg::SceneObject& other = wall("Rail", BALL + Vec3{0, 2, -2}, {3, 0.2f, 0.2f});
    // A collider without a renderer on the line is passed over.
    box("Bare", BALL + Vec3{0, 1.5f, -1.5f}, {3, 0.2f, 0.2f});
    frame();
    BallManager::enterState("AIM");
    frames(2);
    EXPECT_TRUE(seeThrough(nearer));
    EXPECT_FALSE(seeThrough(farther));
    EXPECT_TRUE(seeThrough(other));
}

TEST_F(AimCameraTest, AWallFirstHitInTheLastAimingFrameWaitsForTheNextAimingPhase) {
    setUp(0.0f);
    addBall(BALL, {1, 0, 0});
    frame();
    BallManager::enterState("AIM");
    frames(2);
    mg::SceneObject& w = blockingWall();
    frame();  // the last aiming frame registers the wall
    ASSERT_TRUE(seeThrough(w));
    BallManager::enterState("ACTION");
    w.setPosition(BALL + Vec3{20, 0, 0});
    frames(4);  // through the shot
    EXPECT_TRUE(seeThrough(w));
    BallManager::enterState("AIM");
    frames(2);  // the next ray cast no longer counts it as new
    EXPECT_TRUE(seeThrough(w));
    BallManager::enterState("ACTION");
    frame();
    EXPECT_FALSE(seeThrough(w));
}

TEST_F(AimCameraTest, AWallDestroyedWhileSeeThroughIsForgottenOnRestore) {
    AimCamera& aim = setUp(0.0f);
    addBall(BALL, {1, 0, 0});
    mg::SceneObject& w = blockingWall();
    frame();
    BallManager::enterState("AIM");
    frames(2);
    ASSERT_EQ(aim.seeThrough().size(), 1u);
    w.destroy();
    frame();
    BallManager::enterState("ACTION");
    frame();
    EXPECT_TRUE(aim.seeThrough().empty());
}

}  // namespace
