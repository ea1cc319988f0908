// A copy of the world around one body: it steps exactly as the world would, reports the
// body's touches with the world's own colliders, and leaves the live scene alone.
#include <gtest/gtest.h>

#include "support/physics_fixture.h"

using mg::CopyContact;
using mg::Vec3;
using mgtest::PhysicsFixture;

namespace {

class WorldCopyTest : public PhysicsFixture {
protected:
    // Builds the same scene for each test: a bouncy wall with its front at z 3.8, a trigger pool
    // from z -2.5 to -3.5, and a ball between them. Gravity, mass and drags are set by hand, so a
    // copy that fell back on other values would drift away from the live ball.
    void SetUp() override {
        material("lively", R"({"friction": 0.2, "bounciness": 0.8, "bounceCombine": "maximum"})");
        material("grippy", R"({"friction": 0.9})");
        start();
        world().setGravity({0, -25, 0});
        floor(0, "grippy");
        wall = &box("Wall", {0, 0.5f, 4}, {6, 1, 0.4f}, 8, "lively");
        pool = &box("Pool", {0, 0.5f, -3}, {2, 1, 1}, 4);
        mgtest::need(pool->get<mg::BoxCollider>()).setTrigger(true);
        ballObject = &ball({0, 0.1f, 0});
        mg::PhysicsBody& b = body(*ballObject);
        b.setMass(4);
        b.setDrag(0.25f);
        b.setAngularDrag(0.3f);
        steps(5);  // built and resting
    }

    std::vector<CopyContact> stepCopy(mg::PhysicsWorldCopy& copy, int n) {
        std::vector<CopyContact> all, one;
        for (int i = 0; i < n; ++i) {
            copy.step(STEP, one);
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }
    static const CopyContact* first(const std::vector<CopyContact>& list, CopyContact::Kind kind,
                                    const mg::Collider* c) {
        for (const CopyContact& x : list)
            if (x.kind == kind && x.other == c) return &x;
        return nullptr;
    }

    mg::SceneObject* wall = nullptr;
    mg::SceneObject* pool = nullptr;
    mg::SceneObject* ballObject = nullptr;
};

TEST_F(WorldCopyTest, StepsTheBodyExactlyAsTheWorldDoes) {
    auto copy = mg::Physics::copyWorld(body(*ballObject));
    ASSERT_NE(nullptr, copy);
    const Vec3 start = ballObject->position();
    // The copy is put where the live ball rests and given the same drags as in SetUp. Both have to
    // start alike, or the comparison below would measure the difference in setup.
    copy->reset(start, mg::Quat::identity());
    copy->setDrag(0.25f, 0.3f);
    // The same push on both, into the lively wall and back over the grippy floor.
    const Vec3 push{300, 0, 1800};
    copy->addForce(push);
    body(*ballObject).addForce(push);
    std::vector<CopyContact> contacts;
    // Within a millimetre: the live ball's resting contact carries its solver's warm start,
    // the copy's begins afresh.
    for (int i = 0; i < 150; ++i) {
        steps(1);
        copy->step(STEP, contacts);
        // Compared after every step and fatal, so the test stops at the first step where the two
        // part and names it, instead of reporting all the later ones that follow from it.
        ASSERT_NEAR(ballObject->position().x, copy->position().x, 1e-3f) << "step " << i;
        ASSERT_NEAR(ballObject->position().y, copy->position().y, 1e-3f) << "step " << i;
        ASSERT_NEAR(ballObject->position().z, copy->position().z, 1e-3f) << "step " << i;
    }
    EXPECT_LT(ballObject->position().z, 3.5f) << "it came back off the wall";
}

TEST_F(WorldCopyTest, ReportsTheBodysTouchesWithTheWorldsOwnColliders) {
    auto copy = mg::Physics::copyWorld(body(*ballObject));
    ASSERT_NE(nullptr, copy);
    const mg::Collider* wallCollider = wall->get<mg::BoxCollider>();
    const mg::Collider* poolCollider = pool->get<mg::BoxCollider>();

    copy->reset({0, 0.1f, 2}, mg::Quat::identity());
    copy->setVelocity({0, 0, 8});
    const auto towardsWall = stepCopy(*copy, 30);
    const CopyContact* hit = first(towardsWall, CopyContact::Kind::Begin, wallCollider);
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ(8, hit->otherLayer);
    EXPECT_NEAR(-1.0f, hit->normal.z, 1e-3f) << "out of the wall, towards the ball";
    EXPECT_NE(nullptr, first(towardsWall, CopyContact::Kind::End, wallCollider));

    // A new try forgets the old touches; a trigger reports its entry and exit only.
    copy->reset({0, 0.1f, -1}, mg::Quat::identity());
    copy->setVelocity({0, 0, -8});
    const auto throughPool = stepCopy(*copy, 40);
    EXPECT_EQ(nullptr, first(throughPool, CopyContact::Kind::End, wallCollider));
    EXPECT_NE(nullptr, first(throughPool, CopyContact::Kind::TriggerEnter, poolCollider));
    EXPECT_NE(nullptr, first(throughPool, CopyContact::Kind::TriggerExit, poolCollider));
    for (const CopyContact& c : throughPool)
        EXPECT_FALSE(c.other == poolCollider &&
                     (c.kind == CopyContact::Kind::Begin || c.kind == CopyContact::Kind::Stay));
}

TEST_F(WorldCopyTest, LeavesTheLiveSceneAlone) {
    auto& touches = *ballObject->add<mgtest::Touches>();
    auto copy = mg::Physics::copyWorld(body(*ballObject));
    ASSERT_NE(nullptr, copy);
    const Vec3 before = ballObject->position();
    const size_t touchesBefore = touches.log.size();
    copy->reset({0, 0.1f, 2}, mg::Quat::identity());
    copy->setVelocity({0, 0, 8});
    // Much the same run as the one that hits the wall above, so the copy surely has touches that
    // could leak into the live hooks. The live world isn't stepped at all in this test, which is
    // why its position can be compared exactly.
    stepCopy(*copy, 60);
    EXPECT_EQ(before, ballObject->position());
    EXPECT_EQ(Vec3(), body(*ballObject).velocity());
    EXPECT_EQ(touchesBefore, touches.log.size()) << "no hook ran for the copy's touches";
    EXPECT_EQ(0, touches.count("begin", "Wall"));
}

TEST_F(WorldCopyTest, KeepsTheShapesItWasMadeWithWhenTheWorldChangesThem) {
    auto copy = mg::Physics::copyWorld(body(*ballObject));
    ASSERT_NE(nullptr, copy);
    // The world rebuilds the wall smaller, then loses it altogether.
    mgtest::need(wall->get<mg::BoxCollider>()).setSize({0.5f, 1, 0.4f});
    steps(1);
    wall->destroy();
    rt->step();
    // The copied wall reaches from x -3 to 3, the shrunken one only from -0.25 to 0.25. Starting
    // at x 2, the ball can hit only the wall as it was when the copy was made.
    copy->reset({2, 0.1f, 2}, mg::Quat::identity());
    copy->setVelocity({0, 0, 8});
    const auto hits = stepCopy(*copy, 40);
    bool wallHit = false;
    // Recognises the wall by its layer, because the live collider it would be compared with has
    // been destroyed by now.
    for (const CopyContact& c : hits) wallHit = wallHit || (c.kind == CopyContact::Kind::Begin && c.otherLayer == 8);
    EXPECT_TRUE(wallHit) << "the copy's wall is still the one it copied";
    EXPECT_LT(copy->position().z, 3.8f);
}

TEST_F(WorldCopyTest, SurfacesAndDragsAreTheCopysOwn) {
    auto copy = mg::Physics::copyWorld(body(*ballObject));
    ASSERT_NE(nullptr, copy);
    // Each run begins with a reset to the same place and speed, so the drag is the only thing that
    // differs and the first run can't affect the second. The pool on the way is a trigger and
    // doesn't stop the ball.
    auto rollFrom = [&](float drag) {
        copy->reset({0, 0.1f, -8}, mg::Quat::identity());
        copy->setDrag(drag, 0.3f);
        copy->setVelocity({0, 0, 4});
        stepCopy(*copy, 50);
        return copy->position().z;
    };
    const float free = rollFrom(0);
    const float dragged = rollFrom(2);
    EXPECT_LT(dragged, free - 1.0f);
    EXPECT_EQ(0.25f, body(*ballObject).drag()) << "the live body keeps its drag";
}

// A disabled body takes no part in the simulation, so copyWorld() answers with null. Callers have
// to check for that before using the copy, as the other tests do.
TEST_F(WorldCopyTest, ThereIsNoCopyAroundABodyTheWorldDoesNotSimulate) {
    mg::SceneObject& loose = object("Loose", {5, 5, 5});
    auto* b = loose.add<mg::PhysicsBody>();
    b->setEnabled(false);
    EXPECT_EQ(nullptr, mg::Physics::copyWorld(*b));
}

}  // namespace

namespace {

// A kinematic body of the world stands where the copy is told (a lift moved by the hole's
// clock), and the copy's own rays see it there, not where it stands in the world.
TEST_F(WorldCopyTest, AKinematicBodyStandsWhereTheCopyPlacesIt) {
    mg::SceneObject& deck = box("Deck", {6, 0.5f, 0}, {2, 1, 2});
    auto* deckBody = deck.add<mg::PhysicsBody>();
    deckBody->setKinematic(true);
    deckBody->setUseGravity(false);
    steps(1);
    auto copy = mg::Physics::copyWorld(body(*ballObject));
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->hitsBelow({6, 2, 0}, 1.2f)) << "the deck's top, 1 up";
    EXPECT_FALSE(copy->hitsBelow({-6, 2, 0}, 1.2f)) << "only the floor, 2 down";

    ASSERT_TRUE(copy->place(*deckBody, {-6, 0.5f, 0}, mg::Quat::identity()));
    EXPECT_FALSE(copy->hitsBelow({6, 2, 0}, 1.2f));
    EXPECT_TRUE(copy->hitsBelow({-6, 2, 0}, 1.2f));
    // A ball dropped there lands on the deck's top; the world's deck has not moved.
    copy->reset({-6, 1.5f, 0}, mg::Quat::identity());
    stepCopy(*copy, 60);
    EXPECT_NEAR(1.1f, copy->position().y, 0.02f);
    EXPECT_EQ(Vec3(6, 0.5f, 0), deck.position());
    EXPECT_FALSE(copy->place(body(*ballObject), {0, 0, 0}, mg::Quat::identity())) << "not a body the copy holds";
}

}  // namespace
