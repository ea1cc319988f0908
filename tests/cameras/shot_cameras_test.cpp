// The cameras switched by the hub announcements: which one is on after each announcement of
// a hole, the orbit of the fly-around and water cameras, the chase view and the rise of the
// bird's-eye view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_fixture.h"
#include "cameras/aim_camera.h"
#include "cameras/birds_eye_camera.h"
#include "cameras/init_camera.h"
#include "cameras/roll_camera.h"
#include "cameras/water_camera.h"

using camtest::expectNear;
using mg::Quat;
using mg::Vec3;

namespace {

// Puts the cameras on the one main camera object, so a test can see which are on together. The
// pointers below stay null until addAll or the test itself fills them; startWithCamera has to come
// before either.
class ShotCameras : public camtest::CameraFixture {
protected:
    void addAll() {
        init = camera->add<InitCamera>();
        roll = camera->add<RollCamera>();
        water = camera->add<WaterCamera>();
        aim = camera->add<AimCamera>();
        birdsEye = camera->add<BirdsEyeCamera>();
    }
    // Joins the names in the order of the calls below, so an expected string reads "Roll,Aim",
    // never "Aim,Roll". It reads all five pointers, so it needs addAll first.
    std::string whichAreOn() const {
        std::string on;
        auto note = [&](bool b, const char* name) {
            if (!b) return;
            if (!on.empty()) on += ",";
            on += name;
        };
        note(init->isOn(), "Init");
        note(roll->isOn(), "Roll");
        note(water->isOn(), "Water");
        note(aim->isOn(), "Aim");
        note(birdsEye->isOn(), "BirdsEye");
        return on;
    }
    // The ball with a body that moves only as the test says; the ball stops its body when it
    // starts, so the velocity is given after the first frame.
    BallScript& addRollingBall(Vec3 position) {
        BallScript& ball = addBall(position);
        ball.object().add<mg::PhysicsBody>()->setUseGravity(false);
        return ball;
    }
    static void push(BallScript& ball, Vec3 velocity) {
        mgtest::need(ball.object().get<mg::PhysicsBody>()).setVelocity(velocity);
    }

    InitCamera* init = nullptr;
    RollCamera* roll = nullptr;
    WaterCamera* water = nullptr;
    AimCamera* aim = nullptr;
    BirdsEyeCamera* birdsEye = nullptr;
};

// 'G' a game state on GameManager, 'B' a ball mode on BallManager, 'S' the game start.
struct Announcement {
    char hub;
    const char* id;
    const char* on;  // the cameras on afterwards
};

// The rows are one running story: each starts from what the row before left on, so moving one
// changes those after it. Init, Roll and Water follow the game state while Aim and BirdsEye follow
// the ball mode, so one of each can be on together. ROLL after AIM gives "Roll,Aim", and it takes
// the ball's ACTION to clear Aim. The game start turns Init off and Aim on.
TEST_F(ShotCameras, EachAnnouncementOfAHoleSwitchesTheRightCameras) {
    const std::vector<Announcement> hole = {
        {'G', "INIT", "Init"},
        {'S', "", "Aim"},  // the start button
        {'B', "AIM", "Aim"},
        {'G', "ROLL", "Roll,Aim"},  // the shot announces the roll before the ball leaves AIM
        {'B', "ACTION", "Roll"},
        {'G', "PLAY", ""},
        {'B', "AIM", "Aim"},
        {'B', "BIRDS_EYE", "BirdsEye"},
        {'B', "AIM", "Aim"},
        {'G', "ROLL", "Roll,Aim"},
        {'B', "ACTION", "Roll"},
        {'G', "WATER_HAZARD", "Water"},
        {'G', "PLAY", ""},
        {'B', "AIM", "Aim"},
        {'G', "PAUSE", "Aim"},  // no game-state camera reacts to it; the ball's mode stands
        {'G', "SHOWSCORE", "Init,Aim"},
        {'B', "WIN", "Init"},
        {'G', "SUBMTSCORE", "Init"},
        {'G', "PAUSE", ""},
        {'G', "SHOWSCORE", "Init"},
        {'S', "", "Aim"},
        {'G', "INIT", "Init,Aim"},
        {'B', "NULL", "Init"},
        {'G', "init", ""},  // names are compared exactly
    };
    startWithCamera();
    addAll();
    frame();
    EXPECT_EQ(whichAreOn(), "");
    for (size_t i = 0; i < hole.size(); ++i) {
        const Announcement& a = hole[i];
        if (a.hub == 'G') GameManager::enterState(a.id);
        else if (a.hub == 'B') BallManager::enterState(a.id);
        else BaseGameManager::startGame();
        // Checked before the frame runs, so the switch has to happen inside the announcement call
        // and not at the next update.
        EXPECT_EQ(whichAreOn(), a.on) << "after announcement " << i << " " << a.hub << " " << a.id;
        frame();
    }
}

TEST_F(ShotCameras, DisabledCamerasHearNothing) {
    startWithCamera();
    addAll();
    frame();
    // Disabled only after a frame in which they ran, so handlers already put on the hubs have to
    // come off again.
    for (mg::Component* c : std::vector<mg::Component*>{init, roll, water, aim, birdsEye}) c->setEnabled(false);
    GameManager::enterState("INIT");
    GameManager::enterState("ROLL");
    GameManager::enterState("WATER_HAZARD");
    BallManager::enterState("AIM");
    BallManager::enterState("BIRDS_EYE");
    EXPECT_EQ(whichAreOn(), "");
}

TEST_F(ShotCameras, TheFlyAroundOrbitsTheBallAndKeepsItsAngleBetweenPeriods) {
    startWithCamera();
    init = camera->add<InitCamera>();
    const Vec3 p{2, 0.5f, 3};
    addBall(p);
    frame();
    GameManager::enterState("INIT");
    frame();
    expectNear(camera->position(), p + Vec3{30, 30, 30});
    expectNear(camera->forward(), mg::normalize(Vec3{-30, -30, -30}), 1e-4f);
    frame();  // 10 degrees a second for a quarter of a second
    expectNear(camera->position(), p + Quat::angleAxis(2.5f, Vec3::up()) * Vec3{30, 30, 30});

    BaseGameManager::startGame();
    // Four frames would add 10 degrees if the clock ran while the camera is off; the angle has to
    // stay at 5.
    frames(4);
    EXPECT_FLOAT_EQ(init->angle(), 5.0f);
    camera->setPosition({0, 1, 0});
    GameManager::enterState("SHOWSCORE");
    frame();
    expectNear(camera->position(), p + Quat::angleAxis(5.0f, Vec3::up()) * Vec3{30, 30, 30});
}

// The angle runs 4 x 2.5 = 10 degrees with nothing to orbit. A ball added later is picked up on
// the next frame at that angle, so one lookup at the start would not do.
TEST_F(ShotCameras, TheFlyAroundWithoutABallRunsItsAngleButStaysPut) {
    startWithCamera({1, 2, 3});
    init = camera->add<InitCamera>();
    frame();
    GameManager::enterState("INIT");
    frames(4);
    expectNear(camera->position(), {1, 2, 3});
    EXPECT_FLOAT_EQ(init->angle(), 10.0f);
    addBall(Vec3::zero());
    frame();
    expectNear(camera->position(), Quat::angleAxis(10.0f, Vec3::up()) * Vec3{30, 30, 30});
}

TEST_F(ShotCameras, TheWaterCameraWithNoBallOrbitsTheOrigin) {
    startWithCamera();
    water = camera->add<WaterCamera>();
    frame();
    GameManager::enterState("WATER_HAZARD");
    frame();
    expectNear(camera->position(), {30, 30, 30});
    frame();
    expectNear(camera->position(), Quat::angleAxis(2.5f, Vec3::up()) * Vec3{30, 30, 30});
    expectNear(camera->forward(), mg::normalize(-camera->position()), 1e-4f);
}

TEST_F(ShotCameras, TheWaterPointIsWhereTheBallWentInAtHeightZeroAndStaysThere) {
    startWithCamera();
    water = camera->add<WaterCamera>();
    BallScript& ball = addBall({3, 5, 7});
    frame();
    GameManager::enterState("WATER_HAZARD");
    // Read before any frame, so the point is taken during the announcement: x and z are the ball's
    // and its height 5 becomes 0.
    EXPECT_EQ(water->waterPos(), (Vec3{3, 0, 7}));
    ball.object().setPosition({-8, 0, -8});  // the ball is returned; the orbit does not follow
    frame();
    expectNear(camera->position(), Vec3{3, 0, 7} + Vec3{30, 30, 30});
    expectNear(camera->forward(), mg::normalize(Vec3{-30, -30, -30}), 1e-4f);

    // One frame has brought the angle to 2.5 degrees, and the two frames out of the water add
    // nothing. The second announcement takes a new point from where the ball is now.
    GameManager::enterState("PLAY");
    frames(2);
    GameManager::enterState("WATER_HAZARD");  // the angle carries over to the next fall
    frame();
    expectNear(camera->position(), Vec3{-8, 0, -8} + Quat::angleAxis(2.5f, Vec3::up()) * Vec3{30, 30, 30});
}

// A frame of 0.25 s at 5 per second gives a share of 1.25, which slerp holds to 1, so each frame
// turns fully to its goal. That goal is a point ahead of the ball seen from the camera's last
// place, so the heading settles over several frames.
TEST_F(ShotCameras, TheChaseViewEndsBehindTheRollingBallLookingAlongItsPath) {
    startWithCamera({0, 3, -6});
    roll = camera->add<RollCamera>();
    BallScript& ball = addRollingBall({0, 0.5f, 0});
    frame();
    push(ball, {4, 0, 0});
    GameManager::enterState("ROLL");
    for (int i = 0; i < 12; ++i) {
        frame();
        SCOPED_TRACE(i);
        EXPECT_NEAR(camera->forward().y, 0.0f, 1e-5f) << "the chase view looks horizontally";
        // The ball moves 4 x 0.25 = 1 unit a frame, so this tolerance holds only if the camera
        // uses the ball's position of the same frame.
        expectNear(camera->position(), ball.getPos() + Vec3{0, 2, 0} - camera->forward() * 5.0f, 1e-4f);
    }
    expectNear(camera->forward(), {1, 0, 0}, 0.01f);
    EXPECT_LT(camera->position().x, ball.getPos().x);
}

TEST_F(ShotCameras, TheChaseViewEasesItsFacingByFrameTimeTimesLookSlerp) {
    startWithCamera({0, 3, -6});
    roll = camera->add<RollCamera>();
    BallScript& ball = addRollingBall({0, 0.5f, 0});
    frame();
    GameManager::enterState("ROLL");
    push(ball, {0, 0, 3});
    const Vec3 before = camera->position();
    const Quat rotationBefore = camera->rotation();
    frame(0.05f);  // 0.05 s x 5 per second: a quarter of the way
    const Vec3 ahead = ball.getPos() + Vec3{0, 0, 5};
    const Quat goal = Quat::lookRotation({ahead.x - before.x, 0, ahead.z - before.z});
    EXPECT_TRUE(mg::sameRotation(camera->rotation(), mg::slerp(rotationBefore, goal, 0.25f)));
}

// On the ground plane the ball is 3 to the side and 4 ahead, 5 in all, which gives the heading
// -0.6, 0, 0.8 without the 40 degree pitch. Five units back from the ball is x 3, z -4 again, so
// only the height changes, from 8 to 0.5 + 2.
TEST_F(ShotCameras, ABallAtRestIsWatchedLevelFromBehindAndAbove) {
    startWithCamera({3, 8, -4});
    camera->setRotation(Quat::euler(40, 0, 0));
    roll = camera->add<RollCamera>();
    addRollingBall({0, 0.5f, 0});
    frame();
    GameManager::enterState("ROLL");
    frame();
    expectNear(camera->forward(), {-0.6f, 0, 0.8f}, 1e-4f);
    expectNear(camera->position(), {3, 2.5f, -4}, 1e-4f);
}

// With no horizontal distance and no velocity there is no heading to take, so the pose has to stay
// exactly as it was, the 90 degree pitch included.
TEST_F(ShotCameras, StraightAboveTheBallTheChaseViewNeitherTurnsNorMoves) {
    startWithCamera({0, 10, 0});
    const Quat r = Quat::euler(90, 30, 0);
    camera->setRotation(r);
    roll = camera->add<RollCamera>();
    addRollingBall({0, 0.5f, 0});
    frame();
    GameManager::enterState("ROLL");
    frames(2);
    EXPECT_EQ(camera->position(), (Vec3{0, 10, 0}));
    EXPECT_TRUE(mg::sameRotation(camera->rotation(), r));
}

TEST_F(ShotCameras, TheChaseViewWithoutABallStaysPut) {
    startWithCamera({0, 3, -6});
    roll = camera->add<RollCamera>();
    frame();
    GameManager::enterState("ROLL");
    frames(2);
    EXPECT_EQ(camera->position(), (Vec3{0, 3, -6}));
}

TEST_F(ShotCameras, TheBirdsEyeViewRisesByAGrowingShareAndStopsShortOfItsPoint) {
    const Vec3 start{0, 10, -10};
    startWithCamera(start);
    birdsEye = camera->add<BirdsEyeCamera>();
    const Vec3 p{1, 0.5f, 2};
    addBall(p);
    frame();
    BallManager::enterState("BIRDS_EYE");
    const Vec3 top = p + Vec3{0, 45, 0};
    Vec3 expected = start;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        frame();
        expected = mg::lerp(expected, top, k / 4.0f);  // from where the camera is, by k/4
        expectNear(camera->position(), expected);
        EXPECT_EQ(birdsEye->isNotAiming(), k == 3);
    }
    expectNear(camera->forward(), mg::normalize(p - expected), 1e-4f);
    EXPECT_GT(distance(camera->position(), top), 1.0f);
    frames(3);  // the rise is over: the camera stays where it got to
    expectNear(camera->position(), expected);

    BallManager::enterState("AIM");
    BallManager::enterState("BIRDS_EYE");  // a new overview restarts the clock
    EXPECT_FALSE(birdsEye->isNotAiming());
}

// A share taken against a rise time of zero has no meaning, so neither the position nor the
// rotation may change.
TEST_F(ShotCameras, WithNoRiseTimeTheBirdsEyeViewDoesNotMove) {
    startWithCamera({0, 10, -10});
    const Quat r = camera->rotation();
    birdsEye = camera->add<BirdsEyeCamera>();
    birdsEye->rotateTowardsTime = 0;
    addBall({1, 0.5f, 2});
    frame();
    BallManager::enterState("BIRDS_EYE");
    frames(3);
    EXPECT_EQ(camera->position(), (Vec3{0, 10, -10}));
    EXPECT_TRUE(mg::sameRotation(camera->rotation(), r));
}

// Six frames are 1.5 s, longer than the four-frame rise above, so a clock that ran without a ball
// would have ended by now.
TEST_F(ShotCameras, TheBirdsEyeClockWaitsForABall) {
    startWithCamera({0, 10, -10});
    birdsEye = camera->add<BirdsEyeCamera>();
    frame();
    BallManager::enterState("BIRDS_EYE");
    frames(6);
    EXPECT_FALSE(birdsEye->isNotAiming());
    EXPECT_EQ(camera->position(), (Vec3{0, 10, -10}));
    birdsEye->clearTime();
    EXPECT_FALSE(birdsEye->isNotAiming());
}

}  // namespace
