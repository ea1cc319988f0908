// The ball against the course: bumpers mirror it, walls and paper-mache take part of its
// spin, other layers leave it alone; each touch of the three sounds and sparks.
#include <gtest/gtest.h>

#include "ball_fixture.h"

using balltest::BallFixture;
using mg::Vec3;
using Mode = BallScript::BallMode;

namespace {

constexpr int DEFAULT = 0, WALL = 8, TRIANGLE = 9, PAPER_MACHE = 10, ROCK = 12;
constexpr float SPEED = 6.0f;

// The body's angular velocity in the contact-begin hook, at this component's place among the
// components of its object.
class SpinProbe : public mg::Component {
public:
    void OnContactBegin(const mg::Contact&) override {
        begin.push_back(object().get<mg::PhysicsBody>()->angularVelocity());
    }
    std::vector<Vec3> begin;
};

class Contacts : public BallFixture {
protected:
    // The ball shot along +z at SPEED with `spin`, towards a frictionless, fully bouncy slab
    // across its way at z = 2 on `layer`.
    void setUpShot(int layer, Vec3 spin = {}) {
        start();
        floor();
        box("Obstacle", {0, BALL_HEIGHT, 2.0f}, {4, 2, 0.5f}, layer, "bouncy");
        makeBall({0, BALL_HEIGHT, 0}, false, [this](mg::SceneObject& o) { before = o.add<SpinProbe>(); });
        ballObject->get<mg::SphereCollider>()->setMaterial({"bouncy"});
        after = ballObject->add<SpinProbe>();
        ball->onWallHitGO = {"Spark"};
        frame();
        shoot(spin);
    }
    void shoot(Vec3 spin = {}) {
        ballObject->setPose({0, BALL_HEIGHT, 0}, mg::Quat::identity());
        ball->fireBall(0.0f);
        body().setVelocity({0, 0, SPEED});
        body().setAngularVelocity(spin);
    }
    // Frames until the ball has touched the obstacle `touches` times (a second at most).
    void untilTouched(size_t touches = 1) {
        for (int i = 0; i < 50 && before->begin.size() < touches; ++i) frame();
        ASSERT_EQ(touches, before->begin.size()) << "the ball did not reach the obstacle";
    }

    SpinProbe* before = nullptr;
    SpinProbe* after = nullptr;
};

TEST_F(Contacts, ABumperMetHeadOnSendsTheBallStraightBackAtItsSpeed) {
    setUpShot(TRIANGLE, {200, 0, 0});
    untilTouched();
    const Vec3 v = body().velocity();
    EXPECT_NEAR(0.0f, v.x, 1e-3f);
    EXPECT_NEAR(0.0f, v.y, 1e-3f);
    EXPECT_NEAR(-SPEED, v.z, 0.05f);
    EXPECT_EQ(Vec3(), after->begin.front()) << "the bumper kills the spin";
    frames(10);
    EXPECT_NEAR(-SPEED, body().velocity().z, 0.05f);
    EXPECT_EQ(Mode::ACTION, ball->getMode());
}

TEST_F(Contacts, ABumperReflectsTheRecordedDirectionNotTheCurrentVelocity) {
    setUpShot(TRIANGLE);
    // Something other than a bumper or wall has turned the ball since its shot along +z.
    body().setVelocity({3, 0, 4});
    untilTouched();
    const Vec3 v = body().velocity();
    // The shot's +z mirrored about the slab's face: straight back, at the ball's speed.
    EXPECT_NEAR(0.0f, v.x, 1e-3f);
    EXPECT_LT(v.z, 0.0f);
    EXPECT_NEAR(5.0f, v.length(), 0.1f);
}

struct LayerCase {
    const char* name;
    int layer;
    bool reacts;     // sound and effect
    float spinKept;  // share of the spin left by the ball's handler
    float fireDirZ;  // the travel direction recorded after the touch (z)
};

class ContactLayers : public Contacts, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(ContactLayers, SoundEffectSpinAndRecordedDirectionByLayer) {
    const LayerCase& c = GetParam();
    setUpShot(c.layer, {0, 300, 0});
    untilTouched();
    EXPECT_EQ(c.reacts ? 1 : 0, audioPlays("wall"));
    EXPECT_EQ(c.reacts ? 1 : 0, objectsNamed("Spark"));
    const float spinBefore = before->begin.front().y;
    ASSERT_GT(spinBefore, 100.0f);
    EXPECT_NEAR(c.spinKept * spinBefore, after->begin.front().y, 1e-3f);
    // The recorded direction shows in the next bumper bounce: a normal across it keeps it.
    body().setVelocity({0, 0, 2});
    ball->changeAngle({1, 0, 0});
    EXPECT_NEAR(2.0f * c.fireDirZ, body().velocity().z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactLayers,
                         ::testing::Values(LayerCase{"Bumper", TRIANGLE, true, 0.0f, -1.0f},
                                           LayerCase{"Wall", WALL, true, 0.65f, -1.0f},
                                           LayerCase{"PaperMache", PAPER_MACHE, true, 0.65f, -1.0f},
                                           LayerCase{"OtherLayer", ROCK, false, 1.0f, 1.0f},
                                           LayerCase{"DefaultLayer", DEFAULT, false, 1.0f, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Contacts, EveryTouchSoundsAndSparksAndTheSparksGoAfterTwoSeconds) {
    setUpShot(WALL);
    untilTouched(1);
    frames(5);
    shoot();
    untilTouched(2);
    EXPECT_EQ(2, audioPlays("wall"));
    EXPECT_EQ(2, objectsNamed("Spark"));
    frames(85);
    EXPECT_GE(objectsNamed("Spark"), 1) << "not yet two seconds since the second touch";
    frames(25);
    EXPECT_EQ(0, objectsNamed("Spark"));
}

TEST_F(Contacts, WithoutClipOrEffectATouchStillBounces) {
    setUpShot(TRIANGLE);
    ball->wallHitAC = {};
    ball->onWallHitGO = {};
    untilTouched();
    EXPECT_EQ(0, audioPlays("wall"));
    EXPECT_EQ(0, objectsNamed("Spark"));
    EXPECT_LT(body().velocity().z, 0.0f);
}

struct MirrorCase {
    const char* name;
    Vec3 normal;
    Vec3 velocity;  // after the bounce of a ball shot along +z, now moving at speed 5
};

class Mirror : public BallFixture, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirror, ChangeAngleMirrorsTheShotDirectionAtTheCurrentSpeed) {
    const MirrorCase& c = GetParam();
    start();
    makeBall();
    frame();
    ball->fireBall(0.0f);
    body().setVelocity({3, 0, 4});
    ball->changeAngle(c.normal);
    EXPECT_TRUE(mg::approximately(c.velocity, body().velocity(), 1e-4f))
        << body().velocity().x << " " << body().velocity().y << " " << body().velocity().z;
}

INSTANTIATE_TEST_SUITE_P(Cases, Mirror,
                         ::testing::Values(MirrorCase{"HeadOn", {0, 0, -1}, {0, 0, -5}},
                                           MirrorCase{"HeadOnNormalFlipped", {0, 0, 1}, {0, 0, -5}},
                                           MirrorCase{"Along", {1, 0, 0}, {0, 0, 5}},
                                           MirrorCase{"Diagonal", {-0.70710678f, 0, -0.70710678f}, {-5, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Mirror, SuccessiveBouncesMirrorTheLastRecordedDirection) {
    start();
    makeBall();
    frame();
    ball->fireBall(0.0f);
    body().setVelocity({0, 0, 5});
    ball->changeAngle({-0.70710678f, 0, -0.70710678f});  // +z becomes -x
    ball->changeAngle({1, 0, 0});                        // -x becomes +x
    EXPECT_TRUE(mg::approximately(Vec3(5, 0, 0), body().velocity(), 1e-4f));
    EXPECT_EQ(Vec3(0, 0, 1), ball->getFireDir()) << "the shot's own direction stays";
}

TEST_F(BallFixture, ABumperUnderTheBallKeepsItsSpinAtZeroWhileTheyTouch) {
    start();
    box("Bumper", {0, -0.5f, 0}, {20, 1, 20}, TRIANGLE);
    makeBall({0, BALL_RADIUS, 0}, true);
    frames(5);
    for (int i = 0; i < 5; ++i) {
        body().setAngularVelocity({0, 90, 0});
        frame();
        EXPECT_EQ(Vec3(), body().angularVelocity()) << "frame " << i;
    }
}

TEST_F(BallFixture, AFloorOnAnotherLayerLeavesTheSpinAlone) {
    start();
    floor();
    makeBall({0, BALL_RADIUS, 0}, true);
    frames(5);
    body().setAngularVelocity({0, 90, 0});
    frame();
    EXPECT_GT(body().angularVelocity().y, 80.0f);
}

}  // namespace
