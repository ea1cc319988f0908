// The walkable surface and the path length to the cup: round walls, never through water or
// off the course.
#include <gtest/gtest.h>

#include "bot/course_map.h"
#include "bot_world.h"
#include "course_test_scene.h"

namespace {

using bot::CourseMap;
using mg::Vec3;

// Each test gets its own runtime on the corner hole and a map built towards that hole's cup.
class CornerHole : public ::testing::Test {
protected:
    CornerHole() : content(bottest::cornerHole()), world(content.path(), 0) {
        world.rt().stepFrames(2);
        // The target must match the cup position in cornerHole(); the frames stepped first bring
        // the scene up before the map is built.
        map = std::make_unique<CourseMap>(CourseMap::build({-3, 0, 3}, nullptr));
    }
    // Declared before world, which loads from its folder, so it is built first and destroyed last.
    bottest::InlineContent content;
    bottest::BotWorld world;
    std::unique_ptr<CourseMap> map;
};

TEST_F(CornerHole, ThePathGoesRoundTheWallNotThroughIt) {
    const float d = map->distance({-3, 0, -3});
    // Straight through the wall would be 6; round its end (x = 2, a unit thick), 12.9.
    EXPECT_GT(d, 12.5f);
    EXPECT_LT(d, 13.5f);
    // Ball and cup share x = -3, so a direction straight at the cup would have x = 0.
    EXPECT_GT(map->pathDirection({-3, 0, -3}).x, 0.5f) << "the way out heads for the gap";
    EXPECT_NEAR(map->distance({-3, 0, 2}), 1.0f, 0.3f) << "beside the cup, the straight line";
    EXPECT_LT(map->distance({3.5f, 0, 0}), d) << "in the gap, nearer";
}

struct Unreachable {
    const char* name;
    Vec3 point;
};

class NoPath : public CornerHole, public ::testing::WithParamInterface<Unreachable> {};

// UNREACHABLE is an exact marker value, hence equality without a tolerance.
TEST_P(NoPath, HasNoDistance) { EXPECT_EQ(CourseMap::UNREACHABLE, map->distance(GetParam().point)); }

// The pond point has floor beneath it, so only the water rules it out; 0.5 is the wall's top, and
// the green ends at x = 5.
INSTANTIATE_TEST_SUITE_P(Places, NoPath,
                         ::testing::Values(Unreachable{"InThePond", {4, 0, -4}},
                                           Unreachable{"OnTheWallsTop", {-3, 0.5f, 0}},
                                           Unreachable{"OffTheGreen", {8, 0, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The floor spans -2 to 2, so the queried origin is on solid ground and only the cup at (20, 20)
// lacks it.
TEST(CourseMapEdges, ACupWithNoGroundUnderItReachesNothing) {
    bottest::InlineContent content(R"({"objects": [{"name": "Floor", "position": [0, -0.25, 0], "components": [
        {"type": "BoxCollider", "size": [4, 0.5, 4]}]}]})");
    bottest::BotWorld world(content.path(), 0);
    world.rt().step();
    const CourseMap map = CourseMap::build({20, 0, 20}, nullptr);
    EXPECT_EQ(CourseMap::UNREACHABLE, map.distance({0, 0, 0}));
    EXPECT_EQ(Vec3(), map.pathDirection({0, 0, 0}));
}

}  // namespace

namespace {

// A deck half a unit up beside a floor at 0: how far a ball may still drop is the floor under
// it above the lowest floor nearer the cup than it is.
TEST(CourseMapFloors, GiveTheHeightABallMayStillDrop) {
    bottest::InlineContent content(R"({"objects": [
        {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]},
        {"name": "Deck", "position": [0, 0.25, 4], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]}]})");
    bottest::BotWorld world(content.path(), 0);
    world.rt().step();
    const CourseMap map = CourseMap::build({0, 0, 0}, nullptr);
    EXPECT_NEAR(0.0f, map.lowestFloor(), 1e-4f);
    EXPECT_NEAR(0.5f, map.floorAt({0, 0.7f, 4}), 1e-4f);
    EXPECT_NEAR(0.0f, map.floorAt({1, 0.2f, -1}), 1e-4f);
    EXPECT_NEAR(0.0f, map.floorAt({20, 0, 20}), 1e-4f) << "off the map, the lowest";
}

// A floor at 0, a ramp up to a deck half a unit up, the cup on the deck: nearer the cup than
// the ramp's foot there is only deck and ramp, so a ball there has no lower floor to drop to
// on its way in.
TEST(CourseMapFloors, OnlyFloorsNearerTheCupCountForTheDrop) {
    bottest::InlineContent content(R"({"objects": [
        {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]},
        {"name": "Ramp", "position": [0, 0.002, 4.031], "rotation": [-7.125, 0, 0], "components": [
          {"type": "BoxCollider", "size": [4, 0.5, 4.031]}]},
        {"name": "Deck", "position": [0, 0.25, 8], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]}]})");
    bottest::BotWorld world(content.path(), 0);
    world.rt().step();
    const CourseMap map = CourseMap::build({0, 0.5f, 8}, nullptr);
    ASSERT_LT(map.distance({0, 0.2f, 0}), CourseMap::UNREACHABLE) << "the floor is reached up the ramp";
    EXPECT_NEAR(0.0f, map.lowestFloor(), 1e-3f);
    EXPECT_NEAR(0.5f, map.lowestFloorNearer(1.0f), 1e-3f) << "within a unit of the cup, all deck";
    EXPECT_GT(map.lowestFloorNearer(map.distance({0, 0.25f, 4})), 0.2f) << "from the ramp's middle, only ramp and deck";
    EXPECT_NEAR(0.0f, map.lowestFloorNearer(map.distance({0, 0.2f, -1}) + 1), 1e-3f);
}

}  // namespace
