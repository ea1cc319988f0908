// The course components that act on physics: the speed limit, the hole's gravity and the
// position clamp, with the edge cases their descriptions name.
#include <gtest/gtest.h>

#include "ball/ball_components.h"
#include "ball/constraint.h"
#include "ball/max_velocity.h"
#include "ball/set_gravity.h"
#include "support/physics_fixture.h"

using mg::Vec3;

using mgtest::need;

namespace {

class CourseComponents : public mgtest::PhysicsFixture {
protected:
    // Scene files create components by type name, so the types have to be registered before a test
    // loads a scene that uses them.
    CourseComponents() { registerBallComponents(registry); }
};

struct LimitCase {
    const char* name;
    Vec3 velocity;
    float maxSpeed;
    Vec3 expected;
};

class SpeedLimit : public CourseComponents, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SpeedLimit, CapsTheSpeedOnceAFrameKeepingTheDirection) {
    const LimitCase& c = GetParam();
    start();
    mg::SceneObject& o = ball({0, 5, 0});
    // With gravity on, a physics step would add a downward part and the exact comparisons below
    // could not hold.
    body(o).setUseGravity(false);
    o.add<MaxVelocity>()->maxSpeed = c.maxSpeed;
    rt->step();  // the limiter starts
    body(o).setVelocity(c.velocity);
    // A millisecond is too short to make up a physics step, so a change in velocity here can come
    // from the limiter alone.
    rt->step(0.001f);  // a frame with no physics step
    Vec3 v = body(o).velocity();
    // At or below the limit the velocity must not be written back at all, because scaling it by a
    // factor near 1 could change the last bits.
    if (c.expected == c.velocity) {
        EXPECT_EQ(v, c.velocity);  // untouched, to the last bit
    } else {
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

// FasterAslant has a speed of 50 against a limit of 10, so each part shrinks to a fifth: (0, -30,
// 40) becomes (0, -6, 8). AtRest covers the speed of zero, which has no direction to keep.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedLimit,
                         ::testing::Values(LimitCase{"Faster", {20, 0, 0}, 9.5f, {9.5f, 0, 0}},
                                           LimitCase{"FasterAslant", {0, -30, 40}, 10, {0, -6, 8}},
                                           LimitCase{"ExactlyAtTheLimit", {0, 0, 9.5f}, 9.5f, {0, 0, 9.5f}},
                                           LimitCase{"Slower", {3, 0, -4}, 9.5f, {3, 0, -4}},
                                           LimitCase{"AtRest", {0, 0, 0}, 9.5f, {0, 0, 0}},
                                           LimitCase{"NoSpeedAllowed", {1, 0, 0}, 0, {0, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CourseComponents, TheSpeedLimitActsPerFrameNotPerStep) {
    start();
    mg::SceneObject& o = ball({0, 5, 0});
    body(o).setUseGravity(false);
    // The limit is left at its default, which the last check shows to be 9.5.
    o.add<MaxVelocity>();
    rt->step();
    body(o).setVelocity({20, 0, 0});
    const float x = o.position().x;
    rt->step(3 * STEP + 0.001f);  // three physics steps, then the frame
    // All three steps run at the full 20, covering 60 * STEP. A limit applied in each step would
    // hold the ball to about half of that.
    EXPECT_NEAR(o.position().x - x, 20 * 3 * STEP, 1e-3f);
    EXPECT_NEAR(body(o).velocity().x, 9.5f, 1e-4f);
}

TEST_F(CourseComponents, TheSpeedLimitWithoutABodyDoesNothing) {
    start();
    mg::SceneObject& o = object("Sign", {1, 2, 3});
    // There is no body on this object, so the limiter has to cope with finding none, frame after
    // frame.
    o.add<MaxVelocity>();
    rt->stepFrames(3);
    EXPECT_EQ(o.position(), Vec3(1, 2, 3));
}

TEST_F(CourseComponents, TheHolesGravityIsSetBeforeItsFirstFrame) {
    content.scene("empty", R"({"objects": [{"name": "Course", "components": [{"type": "SetGravity"}]}]})");
    start();
    // Loading the scene alone does not change gravity; the component acts when the first frame
    // runs.
    EXPECT_EQ(mg::Physics::gravity(), Vec3(0, -9.81f, 0));
    mg::SceneObject& o = ball({0, 5, 0});
    // The extra millisecond keeps rounding from leaving the frame just short of its one step.
    rt->step(STEP + 0.001f);  // the frame's one step already falls under the hole's gravity
    // The scene gives no gravity of its own, so -79 is the component's default. It is a global
    // setting and thus reaches a ball that has nothing to do with the Course object.
    EXPECT_EQ(mg::Physics::gravity(), Vec3(0, -79, 0));
    EXPECT_NEAR(body(o).velocity().y, -79 * STEP, 1e-4f);
}

// The switches choose the axes to clamp. The cases use the default bounds, which are -10 to 10 for
// x and 0 to 40 for both y and z.
struct ClampCase {
    const char* name;
    bool x, y, z;
    Vec3 position;
    Vec3 expected;
};

class PositionClamp : public CourseComponents, public ::testing::WithParamInterface<ClampCase> {};

// Moves its object to a set place every frame, before the clamp's turn.
class Mover : public mg::Component {
public:
    Vec3 to;
    // Puts the object back out of bounds in every frame, so a clamp that worked just once would be
    // caught in the second frame.
    void OnFrame() override { object().setPosition(to); }
};

TEST_P(PositionClamp, ClampsTheChosenAxesAfterEveryFrameUpdate) {
    const ClampCase& c = GetParam();
    start();
    mg::SceneObject& o = object("Thing", {});
    auto* clamp = o.add<Constraint>();
    clamp->constraintX = c.x;
    clamp->constraintY = c.y;
    clamp->constraintZ = c.z;
    // Added after the clamp on purpose of order: a clamp that ran in the same pass as OnFrame
    // would take its turn before this move and leave the object outside.
    o.add<Mover>()->to = c.position;
    rt->stepFrames(2);
    EXPECT_EQ(o.position(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionClamp,
                         ::testing::Values(ClampCase{"NoAxis", false, false, false, {-50, -5, 99}, {-50, -5, 99}},
                                           ClampCase{"OnlyX", true, false, false, {-50, -5, 99}, {-10, -5, 99}},
                                           ClampCase{"OnlyY", false, true, false, {-50, -5, 99}, {-50, 0, 99}},
                                           ClampCase{"OnlyZ", false, false, true, {-50, -5, 99}, {-50, -5, 40}},
                                           ClampCase{"All", true, true, true, {50, 45, -1}, {10, 40, 0}},
                                           ClampCase{"Inside", true, true, true, {3, 4, 5}, {3, 4, 5}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CourseComponents, TheClampWritesThePositionBackEvenWithNoAxisChosen) {
    start();
    mg::SceneObject& o = object("Thing", {1, 2, 3});
    o.add<Constraint>();
    rt->step();
    // Read after the first step, so that what happens at start-up does not count as the write
    // being looked for.
    const uint64_t before = o.transformVersion();
    rt->step();
    // The position is the same but the version has risen, so code that compares versions sees this
    // object as moved in each frame.
    EXPECT_GT(o.transformVersion(), before);
    EXPECT_EQ(o.position(), Vec3(1, 2, 3));
}

TEST_F(CourseComponents, AClampedBallStaysInsideItsBox) {
    start();
    floor();
    mg::SceneObject& o = ball({0, 0.1f, 0});
    auto* clamp = o.add<Constraint>();
    clamp->constraintX = true;
    // The pair is the lower bound and then the upper one.
    clamp->xAxis = {-1, 1};
    body(o).setVelocity({5, 0, 0});
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        rt->step();
        // Tracked in every frame, because looking at the last position alone would miss a ball
        // that left the box and came back.
        furthest = std::max(furthest, o.position().x);
    }
    EXPECT_LE(furthest, 1.0f);
}

TEST_F(CourseComponents, SceneFilesConfigureThem) {
    content.scene("empty", R"({"objects": [{"name": "Course", "components": [
        {"type": "MaxVelocity", "maxSpeed": 4},
        {"type": "SetGravity", "gravity": [0, -50, 0]},
        {"type": "Constraint", "constraintX": true, "constraintY": true, "constraintZ": true,
         "xAxis": [-1, 1], "yAxis": [-2, 2], "zAxis": [-3, 3]}]}]})");
    start();
    mg::SceneObject& o = need(scene().find("Course"));
    // The Course object has no body, yet its limiter can still be created and configured.
    EXPECT_EQ(need(o.get<MaxVelocity>()).maxSpeed, 4);
    EXPECT_EQ(need(o.get<SetGravity>()).gravity, Vec3(0, -50, 0));
    const Constraint& c = need(o.get<Constraint>());
    EXPECT_TRUE(c.constraintX && c.constraintY && c.constraintZ);
    EXPECT_EQ(c.zAxis, mg::Vec2(-3, 3));
    // The configured gravity reaches the physics with the first frame, not when the scene is
    // loaded.
    rt->step();
    EXPECT_EQ(mg::Physics::gravity(), Vec3(0, -50, 0));
}

}  // namespace
