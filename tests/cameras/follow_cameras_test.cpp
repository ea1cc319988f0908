// The generic followers: FollowPlayer copying chosen axes of its target after the frame,
// SimpleCamera easing towards its target plus its starting offset, and the smooth turn of
// Misc2::rotateTowardsTarget.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "camera_fixture.h"
#include "cameras/follow_player.h"
#include "cameras/simple_camera.h"
#include "persistence/misc.h"

using camtest::expectNear;
using mg::Quat;
using mg::Vec3;

namespace {

// Name and tag are set apart here because the two followers search differently: FollowPlayer by
// object name, SimpleCamera by tag.
class FollowCameras : public camtest::CameraFixture {
protected:
    mg::SceneObject& target(const std::string& name, Vec3 position, const std::string& tag = "Untagged") {
        mg::SceneObject& o = scene().create(name);
        o.setTag(tag);
        o.setPosition(position);
        return o;
    }
    // Returns a bare object at a known place. The test adds the follower itself, so it can set the
    // fields before the first frame starts the component.
    mg::SceneObject& follower(Vec3 position) {
        mg::SceneObject& o = scene().create("Follower");
        o.setPosition(position);
        return o;
    }
    // Searches the whole log for an exact line, so a false result means the line has not been
    // written in any frame so far.
    bool logged(const std::string& line) const {
        return std::ranges::any_of(rt->logLines(), [&](const auto& l) { return l.text == line; });
    }
};

struct AxesCase {
    const char* name;
    bool x, y, z;
    Vec3 expected;
};

class FollowAxes : public FollowCameras, public ::testing::WithParamInterface<AxesCase> {};

// The follower starts at (-1, -2, -3), with no zero in it, so an axis that was merely left alone
// would be told apart from one pinned to 0. For NoHeight, a target at (3, 4, 5) gives (3, 0, 5),
// and after the move to (6, 7, 8) it gives (6, 0, 8).
TEST_P(FollowAxes, AnAxisNotCopiedIsPinnedToZero) {
    const AxesCase& c = GetParam();
    start();
    mg::SceneObject& player = target("Player", {3, 4, 5});
    mg::SceneObject& o = follower({-1, -2, -3});
    auto* f = o.add<FollowPlayer>();
    f->useXOffset = c.x;
    f->useYOffset = c.y;
    f->useZOffset = c.z;
    frame();
    EXPECT_EQ(o.position(), c.expected);
    player.setPosition({6, 7, 8});  // moved during the frame: followed after all updates
    frame();
    EXPECT_EQ(o.position(), (Vec3{c.x ? 6.0f : 0.0f, c.y ? 7.0f : 0.0f, c.z ? 8.0f : 0.0f}));
}

// The last argument turns the case name into the test's name. GoogleTest accepts letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, FollowAxes,
                         ::testing::Values(AxesCase{"All", true, true, true, {3, 4, 5}},
                                           AxesCase{"NoHeight", true, false, true, {3, 0, 5}},
                                           AxesCase{"OnlyX", true, false, false, {3, 0, 0}},
                                           AxesCase{"None", false, false, false, {0, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The decoy is an object tagged "Player" but named "Ball" at (9, 9, 9). A search by tag would send
// the follower there instead of to (1, 2, 3).
TEST_F(FollowCameras, FollowPlayerFindsItsTargetByNameNotByTag) {
    start();
    target("Ball", {9, 9, 9}, "Player");
    target("Player", {1, 2, 3});
    mg::SceneObject& o = follower({0, 0, 0});
    auto* f = o.add<FollowPlayer>();
    frame();
    EXPECT_TRUE(logged("Startfound"));
    EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
    const mg::SceneObject* t = f->target();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Player");
}

// The ball has the right tag but the wrong name, so the search at the start fails and the follower
// keeps its place. It is not pinned to zero while it has no target. A target handed over later is
// followed from the next frame, with no search.
TEST_F(FollowCameras, FollowPlayerWithNoTargetStaysStillUntilGivenOne) {
    start();
    mg::SceneObject& ball = target("Ball", {1, 2, 3}, "Player");
    mg::SceneObject& o = follower({-1, -2, -3});
    auto* f = o.add<FollowPlayer>();
    frames(3);
    EXPECT_FALSE(logged("Startfound"));
    EXPECT_EQ(o.position(), (Vec3{-1, -2, -3}));
    f->setTarget(&ball);
    frame();
    EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
}

// Both objects stand at the origin, so the rotation alone matters. Yaw 70 comes from the player,
// while the follower's own pitch 20 and roll 5 stay and the player's pitch 10 is dropped.
TEST_F(FollowCameras, FollowPlayerTakesOverTheHeadingOnly) {
    start();
    mg::SceneObject& player = target("Player", {0, 0, 0});
    player.setRotation(Quat::euler(10, 70, 0));
    mg::SceneObject& o = follower({0, 0, 0});
    o.setRotation(Quat::euler(20, 0, 5));
    o.add<FollowPlayer>()->useYaw = true;
    frame();
    EXPECT_TRUE(mg::sameRotation(o.rotation(), Quat::euler(20, 70, 5)));
}

TEST_F(FollowCameras, FollowPlayerStopsWhenItsTargetLandsInWaterOrIsDestroyed) {
    start();
    mg::SceneObject& player = target("Player", {1, 2, 3});
    mg::SceneObject& o = follower({0, 0, 0});
    auto* f = o.add<FollowPlayer>();
    frame();
    // Landing in water makes the follower let go of its target. The point passed in is not a place
    // to go to: the follower stays at (1, 2, 3), not at (5, 5, 5).
    f->onLandInWater({5, 5, 5});
    player.setPosition({4, 4, 4});
    frame();
    EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));

    // Letting go is not final: setting the target again resumes the following in the next frame.
    f->setTarget(&player);
    frame();
    EXPECT_EQ(o.position(), (Vec3{4, 4, 4}));
    // Once the target is destroyed, target() gives null instead of a stale pointer, and the
    // follower keeps the last position it copied.
    player.destroy();
    frames(2);
    EXPECT_EQ(f->target(), nullptr);
    EXPECT_EQ(o.position(), (Vec3{4, 4, 4}));
}

struct EaseCase {
    const char* name;
    float frame;
    bool zeroX, zeroY, zeroZ;
    Vec3 expected;  // from the start (0, 5, -10), the target standing at (2, 1, 3)
};

class SimpleCameraEase : public FollowCameras, public ::testing::WithParamInterface<EaseCase> {};

// The offset is the follower's own starting position, not its distance from the target. The goal
// is thus (2, 1, 3) + (0, 5, -10) = (2, 6, -7). The share covered in a frame is its length times
// 5: 0.1 s goes half way, to (1, 5.5, -8.5), and 0.2 s arrives.
TEST_P(SimpleCameraEase, EasesTowardsTheTargetPlusItsStartingOffset) {
    const EaseCase& c = GetParam();
    start();
    target("Ball", {2, 1, 3}, "Player");
    mg::SceneObject& o = follower({0, 5, -10});
    auto* s = o.add<SimpleCamera>();
    s->zeroXOffset = c.zeroX;
    s->zeroYOffset = c.zeroY;
    s->zeroZOffset = c.zeroZ;
    // One frame does it all: the component starts, takes its offset and makes its first move.
    frame(c.frame);
    expectNear(o.position(), c.expected, 1e-5f);
}

// A frame of 0.3 s gives a share of 1.5, which is held at 1 so the camera does not overshoot. In
// the last case the flags drop the target's x and z, not the offset's: the goal is (0, 1 + 5,
// -10), so those axes keep their starting values.
INSTANTIATE_TEST_SUITE_P(Cases, SimpleCameraEase,
                         ::testing::Values(EaseCase{"AFifthOfASecondArrives", 0.2f, false, false, false, {2, 6, -7}},
                                           EaseCase{"ALongFrameArrivesAndStops", 0.3f, false, false, false, {2, 6, -7}},
                                           EaseCase{"ATenthGoesHalfWay", 0.1f, false, false, false, {1, 5.5f, -8.5f}},
                                           EaseCase{"ZeroedAxesKeepTheStart", 0.2f, true, false, true, {0, 6, -10}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FollowCameras, SimpleCameraWithNoTargetStaysStill) {
    start();
    target("Player", {2, 1, 3});  // the name alone does not count: it looks for the tag
    mg::SceneObject& o = follower({0, 5, -10});
    o.add<SimpleCamera>();
    frames(3);
    EXPECT_EQ(o.position(), (Vec3{0, 5, -10}));
}

TEST_F(FollowCameras, SimpleCameraFollowsANewTransformAndStopsWhenItIsDestroyed) {
    start();
    mg::SceneObject& other = target("Flag", {10, 0, 0});
    mg::SceneObject& o = follower({0, 5, -10});
    auto* s = o.add<SimpleCamera>();
    // Nothing is tagged "Player", so this frame finds no target, but it still records the starting
    // offset (0, 5, -10) that targetPos adds below.
    frame();
    s->setTransform(&other);
    // A new transform does not renew the offset: (10, 0, 0) + (0, 5, -10) = (10, 5, -10).
    EXPECT_EQ(s->targetPos(), (Vec3{10, 5, -10}));
    frame(0.2f);
    expectNear(o.position(), {10, 5, -10}, 1e-5f);
    other.destroy();
    frame();
    frame(0.2f);
    expectNear(o.position(), {10, 5, -10}, 1e-5f);
}

TEST_F(FollowCameras, RotateTowardsTargetTurnsByFrameTimeTimesItsScalar) {
    start();
    mg::SceneObject& o = follower({1, 0, 1});
    // The helper reads the length of the current frame, so a frame of 0.1 s must run first. The
    // shares below follow from it: 0.1 x 5 = 0.5 of the 90 degree turn, then 0.1 x 20 = 2, which
    // is held at 1.
    frame(0.1f);
    Misc2::rotateTowardsTarget({11, 0, 1}, o, 5.0f);  // half of the quarter turn to +x
    EXPECT_TRUE(mg::sameRotation(o.rotation(), Quat::euler(0, 45, 0)));
    Misc2::rotateTowardsTarget({11, 0, 1}, o, 20.0f);  // a share above 1 arrives
    EXPECT_TRUE(mg::sameRotation(o.rotation(), Quat::euler(0, 90, 0)));
    Misc2::rotateTowardsTarget({1, 0, 1}, o, 5.0f);  // on the target: no facing to turn to
    EXPECT_TRUE(mg::sameRotation(o.rotation(), Quat::euler(0, 90, 0)));
}

}  // namespace
