// The five camera behaviours of a hole sit together on the main camera of a scene file, with
// the level designer's values; the followers likewise on an object of their own.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "cameras/aim_camera.h"
#include "cameras/birds_eye_camera.h"
#include "cameras/follow_player.h"
#include "cameras/init_camera.h"
#include "cameras/roll_camera.h"
#include "cameras/simple_camera.h"
#include "cameras/water_camera.h"

using camtest::expectNear;
using mg::Vec3;

namespace {

class CameraScene : public camtest::CameraFixture {};

// Flags and tags are given values opposite to what the components do when left alone: FollowPlayer
// otherwise copies all three axes and looks for "Player", and SimpleCamera otherwise zeroes none.
// A field that the loader skipped would therefore show up as a failed check.
TEST_F(CameraScene, EveryFieldOfTheCamerasCanBeSetFromTheSceneFile) {
    // The files are written before start(), because the camera is looked up right after it with no
    // frame in between.
    content.write("build.json", R"({"scenes": ["scenes/hole.json"]})");
    content.scene("hole", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 20, -20], "components": [
        {"type": "Camera"},
        {"type": "AimCamera", "cameraOffset": [0, 3, -5], "targetOffset": [0, 1, 4],
         "rotateTowardsTime": 0.75, "alphaColor": 0.4},
        {"type": "InitCamera", "spinSpeed": 8, "cameraOffset": [10, 12, 10]},
        {"type": "RollCamera", "lookSlerp": 4, "zOffset": 6, "yOffset": 2.5},
        {"type": "WaterCamera", "spinSpeed": 12, "cameraOffset": [8, 10, 8]},
        {"type": "BirdsEyeCamera", "rotateTowardsTime": 1.5, "cameraOffset": [0, 30, -2]}]},
      {"name": "Follower", "components": [
        {"type": "FollowPlayer", "useXOffset": false, "useYOffset": false, "useZOffset": false,
         "playerTag": "Ball", "useYaw": true},
        {"type": "SimpleCamera", "playerTag": "Hole", "zeroXOffset": true, "zeroYOffset": true,
         "zeroZOffset": true, "lerpSpeed": 2}]}
    ]})");
    // These two tags are the ones addBall gives the ball and the cup at the end of this test.
    project("{}", R"(, "tags": ["Player", "Hole"])");
    start();
    mg::SceneObject& cam = mgtest::need(scene().find("Main Camera"));

    const AimCamera& aim = mgtest::need(cam.get<AimCamera>());
    // Whole numbers are exact in a float, so the vectors are compared with ==. A value such as 0.4
    // is not, so the scalars allow for rounding.
    EXPECT_EQ(aim.cameraOffset, (Vec3{0, 3, -5}));
    EXPECT_EQ(aim.targetOffset, (Vec3{0, 1, 4}));
    EXPECT_FLOAT_EQ(aim.rotateTowardsTime, 0.75f);
    EXPECT_FLOAT_EQ(aim.alphaColor, 0.4f);
    const InitCamera& init = mgtest::need(cam.get<InitCamera>());
    EXPECT_FLOAT_EQ(init.spinSpeed, 8);
    EXPECT_EQ(init.cameraOffset, (Vec3{10, 12, 10}));
    const RollCamera& roll = mgtest::need(cam.get<RollCamera>());
    EXPECT_FLOAT_EQ(roll.lookSlerp, 4);
    EXPECT_FLOAT_EQ(roll.zOffset, 6);
    EXPECT_FLOAT_EQ(roll.yOffset, 2.5f);
    const WaterCamera& water = mgtest::need(cam.get<WaterCamera>());
    EXPECT_FLOAT_EQ(water.spinSpeed, 12);
    EXPECT_EQ(water.cameraOffset, (Vec3{8, 10, 8}));
    const BirdsEyeCamera& birdsEye = mgtest::need(cam.get<BirdsEyeCamera>());
    EXPECT_FLOAT_EQ(birdsEye.rotateTowardsTime, 1.5f);
    EXPECT_EQ(birdsEye.cameraOffset, (Vec3{0, 30, -2}));

    mg::SceneObject& follower = mgtest::need(scene().find("Follower"));
    const FollowPlayer& follow = mgtest::need(follower.get<FollowPlayer>());
    EXPECT_FALSE(follow.useXOffset || follow.useYOffset || follow.useZOffset);
    EXPECT_EQ(follow.playerTag, "Ball");
    EXPECT_TRUE(follow.useYaw);
    const SimpleCamera& simple = mgtest::need(follower.get<SimpleCamera>());
    EXPECT_EQ(simple.playerTag, "Hole");
    EXPECT_TRUE(simple.zeroXOffset && simple.zeroYOffset && simple.zeroZOffset);
    EXPECT_FLOAT_EQ(simple.lerpSpeed, 2);

    // They are live and listening: the fly-around takes the scene's offset.
    addBall({1, 0, 1});
    // The new ball starts during this frame, so it is in place before INIT is announced.
    frame();
    GameManager::enterState("INIT");
    frame();
    // The orbit angle is still 0 in the first frame after INIT, so the scene's offset is added
    // unturned: (1, 0, 1) + (10, 12, 10) = (11, 12, 11). The spin speed of 8 does not show yet.
    expectNear(cam.position(), Vec3{1, 0, 1} + Vec3{10, 12, 10});
}

}  // namespace
