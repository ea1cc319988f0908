// Ray casts and the other queries: what is hit, what is skipped, all hits, mesh colliders, and
// the facade with no runtime.
#include <gtest/gtest.h>

#include "support/physics_fixture.h"

using mg::Physics;
using mg::Vec3;
using mgtest::PhysicsFixture;

using mgtest::need;

namespace {

// The tests here differ only in the scene they build, so the fixture adds one helper that reduces
// a ray's answer to a name.
class PhysicsQueryTest : public PhysicsFixture {
protected:
    // A miss becomes the text "nothing", so one comparison covers both what was hit and whether
    // there was a hit, with no null optional to read first.
    static std::string nameOf(const std::optional<mg::RaycastHit>& hit) {
        return hit ? hit->collider->object().name() : "nothing";
    }
};

TEST_F(PhysicsQueryTest, TheFirstHitHasItsPointNormalDistanceAndCollider) {
    start();
    floor();
    // A unit cube centred at y 1 has its top at 1.5, so a ray starting at y 5 travels 3.5 to reach
    // it.
    mg::SceneObject& block = box("Block", {0, 1, 0}, {1, 1, 1}, 8);
    // Colliders added this frame are there before any step.
    auto hit = Physics::raycast({0.2f, 5, 0.1f}, {0, -2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, block.get<mg::BoxCollider>());
    // The direction above has length 2, yet the distance is 3.5 and not 1.75: it is measured in
    // world units, whatever the direction's length.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    // A reach of 3.0 ends at y 2, half a unit above the block, and the floor is further still. The
    // zero direction below has nowhere to go and counts as a miss.
    EXPECT_FALSE(Physics::raycast({0.2f, 5, 0.1f}, Vec3::down(), 3.0f));
    EXPECT_FALSE(Physics::raycast({0.2f, 5, 0.1f}, Vec3::zero()));
    // A collider moved by game code is hit where it is now.
    block.setPosition({10, 1, 0});
    // No step runs between the move and this ray, so the query itself has to take up the new
    // position. The old place must be empty and the new one filled.
    EXPECT_EQ(nameOf(Physics::raycast({0.2f, 5, 0.1f}, Vec3::down())), "Floor");
    EXPECT_EQ(nameOf(Physics::raycast({10, 5, 0}, Vec3::down())), "Block");
}

// One block above a floor, seen through different filters. The expected name tells which of the
// two the ray reports, or "nothing" when both are filtered out.
struct SkipCase {
    const char* name;
    int blockLayer;
    uint32_t mask;
    bool ignoreBlock;
    const char* expected;
};

class RaySkips : public PhysicsFixture, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(RaySkips, WhatARayMaySee) {
    const SkipCase& c = GetParam();
    start();
    floor();
    mg::SceneObject& block = box("Block", {0, 1, 0}, {1, 1, 1}, c.blockLayer);
    // A null collider means that nothing is ignored; the mask and the ignored collider are
    // separate filters and both are passed in every case.
    const mg::Collider* ignore = c.ignoreBlock ? block.get<mg::BoxCollider>() : nullptr;
    auto hit = Physics::raycast({0, 5, 0}, Vec3::down(), 100, c.mask, ignore);
    EXPECT_EQ(hit ? hit->collider->object().name() : "nothing", c.expected);
}

// Layer 2 is skipped even if the mask names it: with a mask of layer 2 alone the floor is masked
// out and the block is still not seen, so nothing is left. A mask of 0 also leaves nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RaySkips,
                         ::testing::Values(SkipCase{"Plain", 8, Physics::ALL_LAYERS, false, "Block"},
                                           SkipCase{"IgnoreRaycastLayer", 2, Physics::ALL_LAYERS, false, "Floor"},
                                           SkipCase{"IgnoreRaycastLayerEvenWhenMasked", 2, Physics::layerBit(2), false,
                                                    "nothing"},
                                           SkipCase{"MaskedOut", 8, ~Physics::layerBit(8), false, "Floor"},
                                           SkipCase{"OnlyWalls", 8, Physics::layerBit(8), false, "Block"},
                                           SkipCase{"OwnCollider", 8, Physics::ALL_LAYERS, true, "Floor"},
                                           SkipCase{"NoLayers", 8, 0, false, "nothing"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsQueryTest, ABallsRayDownSkipsItsOwnColliderAndFindsTheGround) {
    start();
    floor();
    // The ball's centre is 0.1 above the floor, so the ray starts inside the ball's own collider
    // and should report the floor at distance 0.1.
    mg::SceneObject& b = ball({0, 0.1f, 0});
    const mg::Collider* own = b.get<mg::SphereCollider>();
    auto hit = Physics::raycast(b.position(), -b.up(), 1, Physics::ALL_LAYERS, own);
    EXPECT_EQ(nameOf(hit), "Floor");
    EXPECT_NEAR(hit->distance, 0.1f, 1e-3f);
    // A ray starting inside a collider does not hit that collider either.
    EXPECT_EQ(nameOf(Physics::raycast(b.position(), Vec3::down(), 1)), "Floor");
    // From y 3 a reach of 1 ends at y 2, short of the floor. Only the ball is near, and the ray
    // begins inside it, so a hit here would be the ball itself.
    b.setPosition({0, 3, 0});
    EXPECT_EQ(nameOf(Physics::raycast({0, 3, 0}, Vec3::down(), 1)), "nothing");
    // The same rule for a box: the ray starts at the crate's centre and leaves through its
    // underside without reporting it.
    box("Crate", {5, 1, 0}, {1, 1, 1});
    EXPECT_EQ(nameOf(Physics::raycast({5, 1, 0}, Vec3::down())), "Floor");
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessTheProjectSaysOtherwise) {
    for (bool hitTriggers : {true, false}) {
        // The setting is written before start(), which is when this pass's runtime comes up with
        // it.
        project(std::string(R"({"raysHitTriggers": )") + (hitTriggers ? "true" : "false") + "}");
        start();
        floor();
        need(box("Zone", {0, 1, 0}, {1, 1, 1}).get<mg::BoxCollider>()).setTrigger(true);
        EXPECT_EQ(Physics::raysHitTriggers(), hitTriggers);
        EXPECT_EQ(nameOf(Physics::raycast({0, 5, 0}, Vec3::down())), hitTriggers ? "Zone" : "Floor");
        // The runtime is dropped at the end of each pass so that the next one starts with the
        // other setting and an empty scene.
        rt.reset();
    }
}

TEST_F(PhysicsQueryTest, AllHitsHaveEveryColliderOnTheLineOnceNearestFirst) {
    start();
    floor();
    // The boxes are created out of height order, so the expected order below has to come from
    // sorting by distance and not from creation.
    box("Bottom", {0, 1, 0}, {1, 0.5f, 1});
    box("Top", {0, 3, 0}, {1, 0.5f, 1}, 8);
    need(box("Middle", {0, 2, 0}, {1, 0.5f, 1}).get<mg::BoxCollider>()).setTrigger(true);
    // Hidden lies on the line but on layer 2, and Aside spans x 2.5 to 3.5, off the line at x 0.
    // Neither may appear among the hits.
    box("Hidden", {0, 2.5f, 0}, {1, 0.1f, 1}, 2);
    box("Aside", {3, 2, 0}, {1, 1, 1});
    auto hits = Physics::raycastAll({0, 10, 0}, Vec3::down());
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Middle", "Bottom", "Floor"}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // Top is centred at y 3 and 0.5 high, so its upper face is at 3.25, which is 6.75 below the
    // ray's start.
    EXPECT_NEAR(hits[0].distance, 10 - 3.25f, 1e-3f);
    EXPECT_TRUE(Physics::raycastAll({0, 10, 0}, Vec3::down(), 100, Physics::layerBit(5)).empty());

    // A hollow mesh crossed twice still counts once.
    mg::SceneObject& cup = object("Cup", {10, 0, 0});
    cup.add<mg::MeshCollider>()->setMesh(mg::BuiltinMesh::CupRing);
    // The ray runs from x 8 to x 12, right through the ring centred at x 10. The single hit kept
    // is the nearest crossing, at x 9.75.
    auto across = Physics::raycastAll({8, -0.25f, 0.03f}, Vec3::right(), 4);
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(across[0].collider->object().name(), "Cup");
    EXPECT_NEAR(across[0].point.x, 9.75f, 0.01f);
}

TEST_F(PhysicsQueryTest, MeshCollidersAreShapedLikeTheirMeshes) {
    start();
    // A wedge 2 long and 1 high, rising towards +z: halfway along it is half as high.
    mg::SceneObject& ramp = object("Ramp", {0, 0.5f, 0});
    ramp.setLocalScale({1, 1, 2});
    ramp.add<mg::MeshCollider>()->setMesh(mg::BuiltinMesh::Wedge);
    auto onSlope = Physics::raycast({0, 5, 0}, Vec3::down());
    ASSERT_TRUE(onSlope);
    EXPECT_NEAR(onSlope->point.y, 0.5f, 0.01f);
    // The slope rises 1 over a length of 2, so its normal is (0, 2, -1) divided by the square root
    // of 5, about 0.894 up and 0.447 back.
    EXPECT_NEAR(onSlope->normal.y, 2 / std::sqrt(5.0f), 0.01f);
    EXPECT_NEAR(onSlope->normal.z, -1 / std::sqrt(5.0f), 0.01f);
    auto high = Physics::raycast({0, 5, 0.9f}, Vec3::down());
    ASSERT_TRUE(high);
    // The wedge spans z -1 to 1, so at z 0.9 the height is (0.9 + 1) / 2 = 0.95.
    EXPECT_NEAR(high->point.y, 0.95f, 0.01f);

    // A green with its cup: the ball's way down the hole ends on the cup's floor.
    mg::SceneObject& green = object("Green", {10, 0, 0});
    green.setLocalScale({4, 4, 4});
    green.add<mg::MeshCollider>()->setMesh(mg::BuiltinMesh::CupRing);
    mg::SceneObject& bottom = object("CupBottom", {10, -2, 0});
    bottom.setLocalScale({4, 4, 4});
    bottom.add<mg::MeshCollider>()->setMesh(mg::BuiltinMesh::CupDisc);
    // This ray is about 0.11 from the cup's axis and must pass through the opening. A collider
    // that filled in the hole would stop it at y 0 instead of at the disc at -2.
    auto down = Physics::raycast({10.1f, 5, 0.05f}, Vec3::down());
    EXPECT_EQ(nameOf(down), "CupBottom");
    EXPECT_NEAR(down->point.y, -2, 1e-3f);
    auto onGreen = Physics::raycast({11.3f, 5, 1.7f}, Vec3::down());
    EXPECT_EQ(nameOf(onGreen), "Green");
    EXPECT_NEAR(onGreen->point.y, 0, 1e-3f);
}

TEST_F(PhysicsQueryTest, LayersAreFoundByName) {
    start();
    EXPECT_EQ(Physics::layerByName("Wall"), 8);
    EXPECT_EQ(Physics::layerByName("Ignore Raycast"), 2);
    // Names are matched with their case, and an unknown name gives -1. A number without a layer,
    // such as 40, gives an empty name.
    EXPECT_EQ(Physics::layerByName("wall"), -1);
    EXPECT_EQ(Physics::layerName(11), "Ball");
    EXPECT_EQ(Physics::layerName(40), "");
}

// A plain TEST, without the fixture, so no runtime is started. Setting gravity then has no effect,
// and the built-in layer names are known while the project's "Wall" is not.
TEST(PhysicsFacade, WithNoRuntimeNothingIsHitAndDefaultsAreRead) {
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, Vec3::down()));
    EXPECT_TRUE(Physics::raycastAll({0, 5, 0}, Vec3::down()).empty());
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Physics::setGravity({0, -1, 0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    EXPECT_EQ(Physics::layerByName("Default"), 0);
    EXPECT_EQ(Physics::layerByName("Ignore Raycast"), 2);
    EXPECT_EQ(Physics::layerByName("Wall"), -1);
}

}  // namespace
