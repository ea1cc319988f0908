// Bodies under the fixed step: forces over exactly one step, the drag convention, gravity,
// kinematic switching, teleports, coming to rest, and swept shots against a thin wall.
#include <gtest/gtest.h>

#include <cmath>

#include "support/physics_fixture.h"

using mg::Vec3;
using mgtest::PhysicsFixture;

using mgtest::need;

namespace {

class PhysicsBodyTest : public PhysicsFixture {};

// One force on one mass for one step. The expected gain in velocity is force * step / mass, so
// 2200 on a mass of 1 over 0.02 s gives 44.
struct LaunchCase {
    float mass;
    Vec3 force;
    float fixedStep;
};

class LaunchSpeed : public PhysicsFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchSpeed, AForceActsOverExactlyTheNextStep) {
    const LaunchCase& c = GetParam();
    // The settings have to be written before start(), which brings up the runtime that reads them.
    project(R"({"fixedStep": )" + std::to_string(c.fixedStep) + "}");
    start();
    mg::SceneObject& o = ball({0, 5, 0});
    mg::PhysicsBody& b = body(o);
    // With gravity on, the velocity would leave zero without the force and end the waiting loop
    // below too early.
    b.setUseGravity(false);
    b.setMass(c.mass);
    b.addForce(c.force);
    // Frames of 1/60 s: the first one is shorter than a step at 0.02, so the force waits for
    // the step that comes, and acts over that step alone.
    for (int frame = 0; frame < 20 && b.velocity() == Vec3(); ++frame) rt->step();
    // For mass 2, force (30, 0, -40) and a step of 0.01 this is (0.15, 0, -0.2), a speed of 0.25.
    const Vec3 launch = c.force * (c.fixedStep / c.mass);
    // The tolerance grows with the expected value; the small constant keeps it above zero for
    // components that should be 0.
    EXPECT_NEAR(b.velocity().x, launch.x, std::fabs(launch.x) * 1e-5f + 1e-6f);
    EXPECT_NEAR(b.velocity().y, launch.y, std::fabs(launch.y) * 1e-5f + 1e-6f);
    EXPECT_NEAR(b.velocity().z, launch.z, std::fabs(launch.z) * 1e-5f + 1e-6f);
    // Ten frames of 1/60 s hold at least three more steps even at 0.05. A force that was not
    // cleared after its step would raise the speed again.
    rt->stepFrames(10);
    EXPECT_NEAR(b.velocity().length(), launch.length(), launch.length() * 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Forces, LaunchSpeed,
                         ::testing::Values(LaunchCase{1, {2200, 0, 0}, 0.02f}, LaunchCase{0.5f, {0, 0, 100}, 0.02f},
                                           LaunchCase{2, {30, 0, -40}, 0.01f}, LaunchCase{0.04f, {1, 0, 1}, 0.05f}));

TEST_F(PhysicsBodyTest, AForceOnABodyNotYetSimulatedWaitsForItsFirstStep) {
    start();
    mg::PhysicsBody& b = body(ball({0, 5, 0}));
    b.setUseGravity(false);
    b.addForce({50, 0, 0});  // before the world has built the body
    steps(1);
    // The mass is left at its default, and the expected value takes that to be 1.
    EXPECT_NEAR(b.velocity().x, 50 * STEP, 1e-5f);
}

TEST_F(PhysicsBodyTest, KinematicBodiesIgnoreForcesAndVelocityChanges) {
    start();
    mg::SceneObject& o = ball({0, 5, 0});
    mg::PhysicsBody& b = body(o);
    b.setKinematic(true);
    b.addForce({100, 0, 0});
    b.addVelocityChange({5, 0, 0});
    // Gravity is still on here, so standing still shows that a kinematic body ignores that as
    // well.
    steps(3);
    EXPECT_EQ(o.position(), Vec3(0, 5, 0));
    b.setKinematic(false);
    // Gravity goes off before the next step, so any velocity after it could only come from the
    // earlier force or velocity change. Both must have been dropped, not saved up.
    b.setUseGravity(false);
    steps(1);
    EXPECT_EQ(b.velocity(), Vec3());
}

// Linear and angular drag differ in each case that has any, so a mix-up of the two would show.
struct DragCase {
    float drag;
    float angularDrag;
    int steps;
};

class DragConvention : public PhysicsFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragConvention, EachStepScalesVelocitiesByOneMinusDragTimesStep) {
    const DragCase& c = GetParam();
    start();
    mg::PhysicsBody& b = body(ball({0, 5, 0}));
    b.setUseGravity(false);
    b.setDrag(c.drag);
    b.setAngularDrag(c.angularDrag);
    b.setVelocity({10, 0, 0});
    b.setAngularVelocity({0, 90, 0});
    steps(c.steps);
    // One factor per step, raised to the number of steps: drag 1 over 25 steps leaves (1 -
    // STEP)^25 of the speed. The max keeps the factor from going negative at drag 80, where an odd
    // number of steps would otherwise turn the body round.
    float linear = std::pow(std::max(0.0f, 1 - c.drag * STEP), static_cast<float>(c.steps));
    float angular = std::pow(std::max(0.0f, 1 - c.angularDrag * STEP), static_cast<float>(c.steps));
    EXPECT_NEAR(b.velocity().x, 10 * linear, 1e-4f);
    EXPECT_NEAR(b.angularVelocity().y, 90 * angular, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragConvention,
                         ::testing::Values(DragCase{0, 0, 10}, DragCase{1, 0.5f, 1}, DragCase{1, 0.5f, 25},
                                           DragCase{5, 3, 40},
                                           // drag * step above 1 stops the body, never reverses it
                                           DragCase{80, 60, 1}, DragCase{80, 60, 3}));

TEST_F(PhysicsBodyTest, GravityComesFromTheProjectAndCanBeChangedAndSwitchedOff) {
    project(R"({"gravity": [0, -20, 0]})");
    start();
    EXPECT_EQ(mg::Physics::gravity(), Vec3(0, -20, 0));
    mg::PhysicsBody& falling = body(ball({0, 5, 0}));
    // Three units to the side, so the two balls cannot touch.
    mg::SceneObject& floatingObject = ball({3, 5, 0});
    body(floatingObject).setUseGravity(false);
    steps(1);
    EXPECT_NEAR(falling.velocity().y, -20 * STEP, 1e-5f);
    mg::Physics::setGravity({0, -79, 0});
    steps(1);
    // The first step's gain under the old gravity stays in the velocity, and only the second step
    // uses the new value.
    EXPECT_NEAR(falling.velocity().y, -20 * STEP - 79 * STEP, 1e-4f);
    EXPECT_EQ(floatingObject.position(), Vec3(3, 5, 0));
    body(floatingObject).setUseGravity(true);
    steps(1);
    // This ball had not moved until now, so its velocity is one step of the current gravity alone.
    EXPECT_NEAR(body(floatingObject).velocity().y, -79 * STEP, 1e-4f);
}

TEST_F(PhysicsBodyTest, ABodyAsleepOnTheFloorWakesWhenGravityChanges) {
    start();
    floor();
    mg::SceneObject& o = ball({0, 0.1f, 0});
    steps(250);  // long enough to fall asleep
    // A sleeping body is left out of the simulation, so unless the change of gravity wakes it, the
    // ball stays on the floor. Pulling upwards makes the difference easy to see.
    mg::Physics::setGravity({0, 20, 0});
    steps(10);
    EXPECT_GT(o.position().y, 0.5f);
}

TEST_F(PhysicsBodyTest, SwitchingKinematicKeepsThePoseAndIsIdempotent) {
    start();
    mg::SceneObject& o = ball({0, 5, 0});
    mg::PhysicsBody& b = body(o);
    b.setMass(2);
    b.setDrag(0.5f);
    steps(10);  // falling
    // Position and rotation are copied, so the later checks compare with the pose at the moment of
    // switching.
    const Vec3 held = o.position();
    const mg::Quat turned = o.rotation();
    for (int i = 0; i < 5; ++i) b.setKinematic(true);  // the ball sets it every aiming frame
    steps(20);
    EXPECT_EQ(o.position(), held);
    EXPECT_TRUE(mg::sameRotation(o.rotation(), turned));
    EXPECT_EQ(b.velocity(), Vec3());  // a kinematic body moves only as game code moves it
    b.setKinematic(false);
    b.setKinematic(false);
    // Checked before any step: switching back must not move the body by itself.
    EXPECT_EQ(o.position(), held);
    // Mass and drag must survive both switches, even if the simulated body is rebuilt for them.
    EXPECT_EQ(b.mass(), 2);
    EXPECT_EQ(b.drag(), 0.5f);
    steps(1);
    EXPECT_LT(o.position().y, held.y);  // falls again, from where it was held
    // One step of gravity from rest. The speed from the fall before the hold must not come back.
    EXPECT_NEAR(b.velocity().y, -9.81f * STEP, 1e-4f);
}

TEST_F(PhysicsBodyTest, KinematicOnAndOffBetweenStepsLosesNothing) {
    start();
    mg::SceneObject& o = ball({0, 5, 0});
    mg::PhysicsBody& b = body(o);
    b.setUseGravity(false);
    b.setVelocity({3, 0, 0});
    steps(1);
    // No step runs between the two switches, so the velocity of 3 must be kept. When steps do run
    // while the body is kinematic, its velocity becomes zero instead.
    b.setKinematic(true);
    b.setKinematic(false);
    // A force along another axis, so the kept velocity in x and the new one in z can be checked
    // apart.
    b.addForce({0, 0, 50});
    steps(1);
    EXPECT_NEAR(b.velocity().x, 3, 1e-5f);
    EXPECT_NEAR(b.velocity().z, 50 * STEP, 1e-5f);
}

TEST_F(PhysicsBodyTest, APoseSetByGameCodeTeleportsTheBodyAndKeepsItsVelocity) {
    start();
    mg::SceneObject& o = ball({0, 5, 0});
    mg::PhysicsBody& b = body(o);
    b.setUseGravity(false);
    b.setVelocity({1, 0, 0});
    steps(5);
    // Moving the object between steps sets a new starting point and is not motion. The next step
    // then carries the ball on by 1 * STEP from x = 10.
    o.setPosition({10, 2, -3});
    steps(1);
    EXPECT_NEAR(o.position().x, 10 + STEP, 1e-4f);
    EXPECT_NEAR(o.position().y, 2, 1e-5f);
    EXPECT_NEAR(o.position().z, -3, 1e-5f);
    EXPECT_NEAR(b.velocity().x, 1, 1e-5f);
    // A kinematic body put somewhere is there, and gets no velocity from the jump.
    b.setKinematic(true);
    o.setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(o.position(), Vec3());
    EXPECT_EQ(b.velocity(), Vec3());
}

TEST_F(PhysicsBodyTest, AStaticColliderFollowsItsObjectAndWakesWhatRestsOnIt) {
    start();
    // The platform is 1 high and centred at -0.5, so its top is at y = 0 and the ball of radius
    // 0.1 rests with its centre at 0.1.
    mg::SceneObject& platform = box("Platform", {0, -0.5f, 0}, {2, 1, 2});
    mg::SceneObject& o = ball({0, 0.1f, 0});
    steps(250);  // asleep on the platform
    const float rested = o.position().y;
    EXPECT_NEAR(rested, 0.1f, 0.01f);
    // The platform now spans x from 4 to 6 and nothing is left under the ball. A ball still asleep
    // would hang in the air, so the move has to wake it.
    platform.setPosition({5, -0.5f, 0});
    steps(20);
    EXPECT_LT(o.position().y, rested - 0.1f);
    // A ray cast down at the new place shows that queries see the moved collider too, not just the
    // bodies resting on it.
    auto hit = mg::Physics::raycast({5, 5, 0}, Vec3::down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), &platform);
}

struct RestCase {
    float gravity;
};

class Resting : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(Resting, ABallWithoutBounceComesToRestOnALevelFloorAndStaysStill) {
    material("dead", R"({"bounciness": 0})");
    project(R"({"gravity": [0, )" + std::to_string(GetParam().gravity) + R"(, 0]})");
    start();
    floor(0, "dead");
    // The ball starts with its underside 0.2 above the floor, so it has to land and lose its speed
    // before it can rest.
    mg::SceneObject& o = ball({0, 0.3f, 0}, 0.1f, "dead");
    mg::PhysicsBody& b = body(o);
    steps(50);
    // The pose after 50 steps is the reference that the following 150 are measured against.
    const Vec3 rest = o.position();
    EXPECT_NEAR(rest.y, 0.1f, 0.01f);
    float drift = 0, speed = 0;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        // The worst value over all steps is kept, so a ball that trembles and happens to end where
        // it began still fails.
        drift = std::max(drift, mg::distance(o.position(), rest));
        speed = std::max(speed, b.velocity().length());
    }
    EXPECT_LT(drift, 1e-5f);
    EXPECT_LT(speed, 1e-3f);
}

// The name comes from the strength of gravity alone. Test names within a suite must be unique, so
// a third value needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Gravities, Resting, ::testing::Values(RestCase{-9.81f}, RestCase{-79}),
                         [](const auto& p) { return p.param.gravity < -50 ? "Hole" : "Earth"; });

struct ShotCase {
    float speed;
    float angle;  // degrees from the wall's normal
};

class SweptShots : public PhysicsFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SweptShots, ABallNeverPassesThroughAThinWall) {
    material("lively", R"({"bounciness": 1, "friction": 0, "bounceCombine": "maximum", "frictionCombine": "minimum"})");
    // The angle is measured from the wall's normal, so cos gives the part of the speed towards the
    // wall and sin the part along it. At 60 degrees half the speed is towards the wall.
    const float a = GetParam().angle * mg::DEG2RAD;
    const float speed = GetParam().speed;
    // In the air, and rolling on a green under the hole's strong gravity.
    for (bool rolling : {false, true}) {
        SCOPED_TRACE(rolling ? "rolling" : "flying");
        project(rolling ? R"({"gravity": [0, -79, 0]})" : "{}");
        start();
        // The ball's centre starts at height 0 with radius 0.1, so a floor at -0.1 just touches it
        // and it rolls from the first step.
        if (rolling) floor(-0.1f);
        // A wall 0.1 thick whose near face is at x = 1, far wider and taller than any shot.
        box("Wall", {1.05f, 0, 0}, {0.1f, 20, 200}, 8, "lively");
        // The gap between the ball's surface and the wall is 0.5. At speed 60 a step of 0.02 would
        // cover 1.2, enough to clear the wall without ever overlapping it.
        mg::SceneObject& o = ball({0.4f, 0, 0}, 0.1f, "lively");
        mg::PhysicsBody& b = body(o);
        b.setUseGravity(rolling);
        b.setVelocity(Vec3(std::cos(a), 0, std::sin(a)) * speed);
        float furthest = -1e9f;
        for (int i = 0; i < 100; ++i) {
            steps(1);
            // Looked at after each step, because the ball comes back and its final position would
            // not tell how far it got.
            furthest = std::max(furthest, o.position().x);
        }
        EXPECT_LT(furthest, 1.0f) << "the ball's centre passed the wall's face";
        // It came back, and with the speed it had: the bounce is not eaten by the sweep.
        EXPECT_LT(b.velocity().x, 0);
        // Allows a loss of a tenth plus a small constant for slow, grazing shots: at speed 2 and
        // 80 degrees about 0.35 is expected, give or take 0.085.
        EXPECT_NEAR(-b.velocity().x, speed * std::cos(a), speed * std::cos(a) * 0.1f + 0.05f);
        // Closes this runtime so the rolling pass starts with a new world and its own gravity.
        rt.reset();
    }
}

// Five speeds with four angles each make 20 cases, each run both flying and rolling.
INSTANTIATE_TEST_SUITE_P(SpeedsAndAngles, SweptShots, ::testing::ValuesIn([] {
                             std::vector<ShotCase> cases;
                             for (float speed : {2.0f, 10.0f, 25.0f, 40.0f, 60.0f})
                                 for (float angle : {0.0f, 30.0f, 60.0f, 80.0f}) cases.push_back({speed, angle});
                             return cases;
                         }()),
                         [](const auto& p) {
                             // Names such as Speed10Angle30 use whole numbers, as a decimal point
                             // is not allowed in a test name. Speeds that differ only after the
                             // point would collide.
                             return "Speed" + std::to_string(static_cast<int>(p.param.speed)) + "Angle" +
                                    std::to_string(static_cast<int>(p.param.angle));
                         });

TEST_F(PhysicsBodyTest, WithoutSweepingAFastBallDoesPassTheThinWall) {
    // What the swept shots above guard against.
    start();
    box("Wall", {1.05f, 0, 0}, {0.1f, 20, 200}, 8);
    mg::SceneObject& o = ball({0, 0, 0});
    // Sweeping is on unless switched off here; the tests above do not turn it on themselves.
    body(o).setContinuousCollision(false);
    body(o).setUseGravity(false);
    body(o).setVelocity({60, 0, 0});
    steps(10);
    // The wall's far side is at x = 1.1, so the centre has gone right through. At speed 60 a step
    // of 0.02 takes it from 0 to 1.2 with no position inside the wall. If this ball were stopped,
    // the swept shots would prove nothing.
    EXPECT_GT(o.position().x, 1.1f);
}

// Bodies leave the world in any order (a scene's teardown takes them out by an index, not a
// search) and those left keep moving; one that comes back moves again.
TEST_F(PhysicsBodyTest, BodiesLeavingInAnyOrderLeaveTheRestMoving) {
    start();
    floor();
    std::vector<mg::SceneObject*> balls;
    for (int i = 0; i < 12; ++i) balls.push_back(&ball({-6.0f + static_cast<float>(i), 0.1f, 0}));
    steps(20);
    const size_t before = world().recordCount();
    // The first, the last and some between: each kind of place in Bullet's list of bodies.
    for (int i : {0, 11, 5, 6, 2}) balls[static_cast<size_t>(i)]->setActive(false);
    EXPECT_EQ(world().recordCount(), before - 5);
    for (auto* b : balls)
        if (b->activeSelf()) body(*b).setVelocity({0, 0, 2});
    steps(10);
    for (size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE("ball " + std::to_string(i));
        if (balls[i]->activeSelf()) EXPECT_GT(balls[i]->position().z, 0.2f);
        else EXPECT_NEAR(balls[i]->position().z, 0, 1e-4f);
    }
    balls[5]->setActive(true);
    steps(1);
    body(*balls[5]).setVelocity({0, 0, 2});
    steps(10);
    EXPECT_GT(balls[5]->position().z, 0.2f);
    EXPECT_EQ(world().recordCount(), before - 4);
}

}  // namespace
