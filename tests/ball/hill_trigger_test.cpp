// Hill volumes: the ball takes the hill's surface while inside, and gets its own back when it
// leaves any one of them; bodies that are not the ball are left alone.
#include <gtest/gtest.h>

#include "ball/hill_trigger.h"
#include "ball_fixture.h"

using balltest::BallFixture;
using mg::Vec3;

namespace {

class Hills : public BallFixture {
protected:
    void SetUp() override {
        start();
        floor();
    }
    HillTrigger& hill(const std::string& name, float centreX, const std::string& material) {
        mg::SceneObject& o = box(name, {centreX, BALL_HEIGHT, 0}, {2, 2, 2});
        o.get<mg::BoxCollider>()->setTrigger(true);
        auto* h = o.add<HillTrigger>();
        h->hillPhysXMat = {material};
        return *h;
    }
    // The ball's surface each frame while it rolls along +x at 5 units per second.
    std::string materialAt(mg::SceneObject& o, float x) {
        while (o.position().x < x) {
            o.get<mg::PhysicsBody>()->setVelocity({5, 0, 0});
            frame();
        }
        const mg::SphereCollider* c = o.get<mg::SphereCollider>();
        return c ? c->material().name : std::string();
    }
};

TEST_F(Hills, InsideAHillTheBallTakesItsSurfaceAndGetsItsOwnBackOutside) {
    hill("Hill", 2.0f, "ice");  // x 1..3
    makeBall({-1, BALL_HEIGHT, 0});
    frame();
    EXPECT_EQ("ice", materialAt(*ballObject, 2.0f));
    EXPECT_EQ("grass", materialAt(*ballObject, 4.0f));
}

TEST_F(Hills, LeavingEitherOfTwoOverlappingHillsRestoresTheBallsOwnSurface) {
    hill("HillA", 2.0f, "ice");     // x 1..3
    hill("HillB", 3.0f, "bouncy");  // x 2..4
    makeBall({-1, BALL_HEIGHT, 0});
    frame();
    ball->m_currentPower = 0.0f;  // the shortest roll time, 1.2 s
    ball->fireBall(0.0f);
    EXPECT_EQ("ice", materialAt(*ballObject, 1.5f));
    EXPECT_EQ("bouncy", materialAt(*ballObject, 2.5f));
    // Out of A, still inside B: the ball is off the hill as far as it knows.
    EXPECT_EQ("grass", materialAt(*ballObject, 3.4f));
    // Past the roll time, the slow-down drags come although the ball is still in B.
    for (int i = 0; i < 60; ++i) {
        body().setVelocity({0.01f, 0, 0});
        frame();
    }
    EXPECT_EQ(ball->slowDownDrag, body().drag());
}

TEST_F(Hills, BodiesWithoutABallScriptAreIgnored) {
    hill("Hill", 2.0f, "ice");
    mg::SceneObject& crate = object("Crate", {-1, BALL_HEIGHT, 0});
    auto* c = crate.add<mg::SphereCollider>();
    c->setRadius(0.1f);
    c->setMaterial({"grass"});
    crate.add<mg::PhysicsBody>()->setUseGravity(false);
    frame();
    EXPECT_EQ("grass", materialAt(crate, 2.0f));
}

TEST_F(Hills, OnHillWithoutABodyChangesNoSurface) {
    const HillTrigger& far = hill("Hill", 10.0f, "ice");
    mg::SceneObject& o = object("Ball", {0, BALL_HEIGHT, 0});
    o.add<mg::SphereCollider>()->setMaterial({"grass"});
    auto* b = o.add<BallScript>();
    frame();
    far.affect(*b, ball_feel::Crossing::Enter);
    EXPECT_EQ("grass", o.get<mg::SphereCollider>()->material().name);
}

}  // namespace
