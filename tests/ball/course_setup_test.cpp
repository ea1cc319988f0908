// The components that dress a hole: spawn points, the platform's own templates, platform
// filters, the flag on the cup and the ball's shadow, each in a small scene with templates.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ball/course_setup.h"
#include "ball/course_world.h"
#include "core/render.h"

using coursetest::CourseWorld;
using coursetest::need;
using coursetest::WorldOptions;
using mg::Quat;
using mg::Vec3;

namespace {

// Every template is turned by 45 degrees and stretched, so a copy that keeps or drops the
// template's own pose shows it.
void writeTemplates(const CourseWorld& w) {
    for (const char* name : {"Rock", "Tree", "Bush", "Flag", "Droid", "Apple", "Other"})
        w.content.tmpl(name, std::string(R"({"name": ")") + name + R"(", "rotation": [0, 45, 0], "scale": [1, 2, 1]})");
}

// A world whose templates exist before the first scene loads.
struct Course : CourseWorld {
    // The base is built without starting, then the templates are written, then the world starts; a
    // scene that spawns while it loads needs them by then.
    explicit Course(WorldOptions o = {}) : CourseWorld(deferred(o)) {
        writeTemplates(*this);
        start();
    }
    // Overrides whatever the caller passed, so that the base constructor cannot load the scene too
    // early.
    static WorldOptions deferred(WorldOptions o) {
        o.start = false;
        return o;
    }

    // The position is local: under a parent it is relative to that parent, otherwise it is the
    // world position.
    Creator& creator(Vec3 at, mg::SceneObject* parent = nullptr) {
        mg::SceneObject& o = scene().create("Creator", parent);
        o.setLocalPosition(at);
        return *o.add<Creator>();
    }
    // Names of the root objects, in order.
    std::vector<std::string> roots() {
        std::vector<std::string> out;
        for (auto* o : scene().roots()) out.push_back(o->name());
        return out;
    }
    std::vector<mg::SceneObject*> copiesOf(const std::string& name) {
        std::vector<mg::SceneObject*> out;
        // Walks the whole tree, so copies placed under a parent are found too; returning true
        // keeps the walk going.
        scene().visit([&](mg::SceneObject& o) {
            if (o.name() == name) out.push_back(&o);
            return true;
        });
        return out;
    }
};

void expectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The copy takes the creator's position but keeps the template's turn of 45 degrees and its
// stretch.
TEST(CreatorSpawn, AnEmptyListUsesTheSingleTemplateWhichKeepsItsOwnRotation) {
    Course w;
    Creator& c = w.creator({1, 2, 3});
    c.objectToSpawn = {"Rock"};
    w.step();
    auto rocks = w.copiesOf("Rock");
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(rocks[0]->position(), Vec3(1, 2, 3));
    EXPECT_TRUE(mg::sameRotation(rocks[0]->rotation(), Quat::euler(0, 45, 0)));
    EXPECT_EQ(rocks[0]->localScale(), Vec3(1, 2, 1));
    EXPECT_EQ(w.roots(), (std::vector<std::string>{"Rock"})) << "the creator is gone";
}

TEST(CreatorSpawn, WithNothingToCreateItStillRemovesItself) {
    Course w;
    w.creator({1, 2, 3});
    w.step();
    EXPECT_TRUE(w.roots().empty());
}

// Each flag sets one world coordinate to 0 and leaves the others, so (1, 2, 3) with the y flag
// becomes (1, 0, 3).
TEST(CreatorSpawn, TheZeroFlagsReplaceTheirCoordinate) {
    struct Case {
        bool x, y, z;
        Vec3 expected;
    };
    for (const Case k : {Case{false, false, false, {1, 2, 3}}, Case{true, false, false, {0, 2, 3}},
                         Case{false, true, false, {1, 0, 3}}, Case{false, false, true, {1, 2, 0}},
                         Case{true, true, true, {0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "zero " << k.x << k.y << k.z);
        // A new world for each case, so copies from earlier cases are not counted.
        Course w;
        Creator& c = w.creator({1, 2, 3});
        c.objectToSpawn = {"Rock"};
        c.zeroXPos = k.x;
        c.zeroYPos = k.y;
        c.zeroZPos = k.z;
        w.step();
        auto rocks = w.copiesOf("Rock");
        ASSERT_EQ(rocks.size(), 1u);
        EXPECT_EQ(rocks[0]->position(), k.expected);
    }
}

// Forty creators at one point give forty random directions, enough to check both the distance and
// the spread.
TEST(CreatorSpawn, OnASphereTheDistanceIsTheLocalXScale) {
    Course w;
    const Vec3 centre{1, 2, 3};
    for (int i = 0; i < 40; ++i) {
        Creator& c = w.creator(centre);
        // Three different scales show which one sets the distance: 3 from x, not 1 from y or 7
        // from z.
        c.object().setLocalScale({3, 1, 7});
        c.objectToSpawn = {"Rock"};
        c.spawnType = Creator::SpawnType::SPHERE;
    }
    w.step();
    auto rocks = w.copiesOf("Rock");
    ASSERT_EQ(rocks.size(), 40u);
    Vec3 mean;
    bool above = false, below = false;
    for (auto* r : rocks) {
        const Vec3 offset = r->position() - centre;
        EXPECT_NEAR(offset.length(), 3.0f, 1e-4f);
        mean += offset / 40.0f;
        above |= offset.y > 0;
        below |= offset.y < 0;
    }
    EXPECT_TRUE(above && below) << "points all round the sphere, not one cap";
    // Points spread evenly over half a sphere of radius 3 have a mean 1.5 from the centre, while
    // points all round it average close to 0.
    EXPECT_LT(mean.length(), 1.5f);
}

// Each run builds a new world from a seed and returns the names of its roots. The creators are
// gone by then, so the names are the thirty picks in order.
TEST(CreatorSpawn, TheListIsPickedAtRandomAndTheSeedRepeatsThePicks) {
    auto picks = [](uint64_t seed) {
        Course w({.seed = seed});
        for (int i = 0; i < 30; ++i) {
            Creator& c = w.creator({static_cast<float>(i), 0, 0});
            c.objectToSpawn = {"Flag"};  // ignored while the list has entries
            c.objectsToSpawn = {{"Rock"}, {"Tree"}, {"Bush"}};
        }
        w.step();
        return w.roots();
    };
    const std::vector<std::string> first = picks(7);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"Rock", "Tree", "Bush"}));
    EXPECT_EQ(picks(7), first);
    // With three templates and thirty picks there are 3^30 possible sequences, so two seeds giving
    // the same one by chance is not a concern.
    EXPECT_NE(picks(8), first);
}

// The group is moved and turned, so a copy that took the creator's local position for a world
// position, or the reverse, would land elsewhere.
TEST(CreatorSpawn, UnderAParentTheCopyJoinsItKeepingItsPlaceAndMayTakeTheCreatorsScale) {
    for (bool useScale : {false, true}) {
        SCOPED_TRACE(useScale ? "with the creator's scale" : "with its own scale");
        Course w;
        mg::SceneObject& group = w.scene().create("Group");
        group.setPosition({10, 0, 0});
        group.setRotation(Quat::euler(0, 90, 0));
        Creator& c = w.creator({1, 2, 3}, &group);
        c.object().setLocalScale({3, 3, 3});
        c.objectToSpawn = {"Rock"};
        c.useCreatorScale = useScale;
        // Read before the step, because the creator is gone after it. Local (1, 2, 3) under a yaw
        // of 90 degrees at x = 10 is (13, 2, -1) in the world.
        const Vec3 creatorAt = c.object().position();
        w.step();
        auto rocks = w.copiesOf("Rock");
        ASSERT_EQ(rocks.size(), 1u);
        EXPECT_EQ(rocks[0]->parent(), &group);
        expectNear(rocks[0]->position(), creatorAt);
        EXPECT_EQ(rocks[0]->localScale(), useScale ? Vec3(3, 3, 3) : Vec3(1, 2, 1));
        EXPECT_EQ(group.childCount(), 1u) << "the creator is gone, the copy stays";
    }
}

// The flag alone is not enough: the copy keeps the template's scale unless the creator has a
// parent to hand it to.
TEST(CreatorSpawn, WithoutAParentTheCreatorsScaleIsNotGiven) {
    Course w;
    Creator& c = w.creator({1, 2, 3});
    c.object().setLocalScale({3, 3, 3});
    c.objectToSpawn = {"Rock"};
    c.useCreatorScale = true;
    w.step();
    auto rocks = w.copiesOf("Rock");
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(rocks[0]->parent(), nullptr);
    EXPECT_EQ(rocks[0]->localScale(), Vec3(1, 2, 1));
}

// One spawner with a different template for each kind of platform, so the name of the copy tells
// which was chosen.
const char* CREATOR_EX_SCENE = R"({"objects": [{"name": "Spawner", "position": [4, 0, 4], "components": [
    {"type": "CreatorEx", "prefabDroid": {"template": "Droid"}, "prefabIOS": {"template": "Apple"},
     "prefab": {"template": "Other"}}]}]})";

// In contrast to Creator, the copy does not keep the template's turn of 45 degrees, and the
// spawner neither removes itself nor spawns again in later frames.
TEST(CreatorExSpawn, EachPlatformGetsItsTemplateOnCreationAtThePlaceUnturned) {
    struct Case {
        mg::RunPlatform platform;
        const char* expected;
    };
    for (const Case k : {Case{mg::RunPlatform::Android, "Droid"}, Case{mg::RunPlatform::IPhone, "Apple"},
                         Case{mg::RunPlatform::Desktop, "Other"}}) {
        SCOPED_TRACE(k.expected);
        Course w({.platform = k.platform, .scene = CREATOR_EX_SCENE});
        // Made while the scene woke, before any frame.
        EXPECT_EQ(w.roots(), (std::vector<std::string>{"Spawner", k.expected}));
        mg::SceneObject& copy = w.find(k.expected);
        EXPECT_EQ(copy.position(), Vec3(4, 0, 4));
        EXPECT_TRUE(mg::sameRotation(copy.rotation(), Quat::identity()));
        w.frames(2);
        EXPECT_EQ(w.roots(), (std::vector<std::string>{"Spawner", k.expected})) << "the spawner stays";
    }
}

// The iPhone template is left out while the other two are given: there is no falling back to the
// general one.
TEST(CreatorExSpawn, AMissingTemplateForThePlatformCreatesNothing) {
    Course w({.platform = mg::RunPlatform::IPhone, .scene = R"({"objects": [{"name": "Spawner", "components": [
        {"type": "CreatorEx", "prefabDroid": {"template": "Droid"}, "prefab": {"template": "Other"}}]}]})"});
    w.step();
    EXPECT_EQ(w.roots(), (std::vector<std::string>{"Spawner"}));
}

// Both filters stand in the same scene, so one step must remove exactly one object, and which one
// depends on the platform.
TEST(PlatformFilters, RemoveTheirObjectOnPhonesOrOffPhones) {
    struct Case {
        mg::RunPlatform platform;
        bool phone;
    };
    for (const Case k : {Case{mg::RunPlatform::Android, true}, Case{mg::RunPlatform::IPhone, true},
                         Case{mg::RunPlatform::Desktop, false}}) {
        SCOPED_TRACE(mg::runPlatformName(k.platform));
        Course w({.platform = k.platform, .scene = R"({"objects": [
            {"name": "DesktopOnly", "components": [{"type": "DestroyIfMobile"}]},
            {"name": "PhoneOnly", "components": [{"type": "DestroyNonMobile"}]}]})"});
        w.step();
        EXPECT_EQ(w.roots(), (std::vector<std::string>{k.phone ? "PhoneOnly" : "DesktopOnly"}));
    }
}

TEST(FlagOnTheCup, IsPlacedAtTheCupUnturnedAndOnlyWhenThereIsACup) {
    for (bool cup : {true, false}) {
        SCOPED_TRACE(cup ? "with a cup" : "without a cup");
        Course w;
        if (cup) {
            mg::SceneObject& hole = w.scene().create("Cup");
            // The cup is found by this tag; without such an object no flag is made.
            hole.setTag("Hole");
            hole.setPosition({5, 0, -2});
        }
        w.scene().create("Dresser").add<FlagCreator>()->flagPrefab = {"Flag"};
        w.step();
        auto flags = w.copiesOf("Flag");
        ASSERT_EQ(flags.size(), cup ? 1u : 0u);
        if (cup) {
            EXPECT_EQ(flags[0]->position(), Vec3(5, 0, -2));
            // The template's own turn of 45 degrees is dropped, so the flag stands straight.
            EXPECT_TRUE(mg::sameRotation(flags[0]->rotation(), Quat::identity()));
        }
    }
}

// Turns its object a different way every frame.
class Spinner : public mg::Component {
public:
    void OnFrame() override {
        ++m_frame;
        // Different rates for the three axes keep the ball from turning about a single axis, so
        // any rotation passed on to the shadow would show.
        object().setRotation(Quat::euler(37.0f * m_frame, 71.0f * m_frame, 13.0f * m_frame));
    }

private:
    int m_frame = 0;
};

// With default settings the shadow sits 10 above the ball, pitched 88 degrees. The ball is moved
// before each step, and the shadow must have caught up within that same frame.
TEST(BallShadow, FollowsTheBallFromAboveAtItsFixedPitchWhateverTheSpin) {
    Course w;
    mg::SceneObject& ball = w.scene().create("Ball");
    ball.setTag("Player");
    ball.add<Spinner>();
    mg::SceneObject& shadow = w.scene().create("Shadow");
    shadow.add<ShadowFollow>();
    const Quat pitch = Quat::euler(88, 0, 0);
    for (int i = 0; i < 5; ++i) {
        ball.setPosition({1.0f + static_cast<float>(i), 0.5f, -2.0f * static_cast<float>(i)});
        w.step();
        expectNear(shadow.position(), ball.position() + Vec3(0, 10, 0));
        EXPECT_TRUE(mg::sameRotation(shadow.rotation(), pitch)) << "frame " << i;
    }
    // Makes sure the ball did turn; with a still ball the fixed pitch would prove nothing.
    EXPECT_FALSE(mg::sameRotation(ball.rotation(), Quat::identity()));
}

// No object carries the Player tag, so the shadow keeps the position and the rotation it was
// given, its own pitch included.
TEST(BallShadow, StaysWhereItIsWithoutABall) {
    Course w;
    mg::SceneObject& shadow = w.scene().create("Shadow");
    shadow.setPose({1, 2, 3}, Quat::euler(0, 30, 0));
    shadow.add<ShadowFollow>();
    w.frames(3);
    EXPECT_EQ(shadow.position(), Vec3(1, 2, 3));
    EXPECT_TRUE(mg::sameRotation(shadow.rotation(), Quat::euler(0, 30, 0)));
}

// A ball, its blob shadow and a sun, in a project with a level without shadows and one with.
struct ShadowedCourse : CourseWorld {
    // Starting is put off until the project file is written, since the quality levels must be
    // there when the world starts.
    explicit ShadowedCourse(float sunIntensity) : CourseWorld({.scene = scene(sunIntensity), .start = false}) {
        content.write("project.json", R"({"tags": ["Player", "Hole", "Game"],
            "quality": [{"name": "Plain"}, {"name": "Shadowed", "shadows": true}]})");
        start();
    }
    // The ball is at height 0.2 and the shadow's offset is -0.19, so the blob lies at 0.01, just
    // above the ground.
    static std::string scene(float sunIntensity) {
        return R"({"objects": [
            {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": )" +
               std::to_string(sunIntensity) + R"(}]},
            {"name": "Ball", "tag": "Player", "position": [1, 0.2, 2]},
            {"name": "BallShadow", "components": [{"type": "ShadowFollow", "shadowHeight": -0.19, "m_initalRotX": 0},
                                                  {"type": "MeshRenderer", "mesh": "Plane"}]}]})";
    }
    bool blobShown() { return need(find("BallShadow").get<mg::MeshRenderer>()).isActiveAndEnabled(); }
    // The step after the change of level gives the shadow component a frame in which to show or
    // hide its blob.
    bool blobShownAt(int level) {
        runtime->setQualityLevel(level);
        step();
        return blobShown();
    }
};

// Level 0 has no shadows and level 1 has them. The blob gives way when the level allows shadows
// and the sun's intensity is above zero.
TEST(BallShadow, TheBlobShowsOnlyWhereTheSunCastsNoShadowAndFollowsTheLevel) {
    struct Case {
        const char* what;
        float sunIntensity;
        int level;
        bool blob;
    };
    const Case cases[] = {
        {"a level without shadows", 1, 0, true},
        {"a level with shadows: the sun's shadow is the ball's", 1, 1, false},
        {"a dark sun casts none, even at a shadowed level", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowedCourse w(c.sunIntensity);
        EXPECT_EQ(w.blobShownAt(c.level), c.blob);
        expectNear(w.find("BallShadow").position(), Vec3(1, 0.01f, 2));
    }
    // One world is switched back and forth, so the choice must be made again while running and not
    // once at start-up.
    ShadowedCourse w(1);
    EXPECT_FALSE(w.blobShownAt(1));
    EXPECT_TRUE(w.blobShownAt(0)) << "the player turns shadows off while playing";
    EXPECT_FALSE(w.blobShownAt(1)) << "and on again";
}

// Level 1 would hide the blob if the sun were there; with the light destroyed, no real shadow
// takes its place.
TEST(BallShadow, WithoutASunTheBlobStaysAtEveryLevel) {
    ShadowedCourse w(1);
    w.find("Sun").destroy();
    w.step();
    EXPECT_TRUE(w.blobShownAt(1));
}

// Reads the values back before the first step, then runs a step to see the loaded settings at
// work.
TEST(CourseSetupScenes, SceneFilesConfigureEveryField) {
    Course w({.scene = R"({"objects": [
        {"name": "Cup", "tag": "Hole", "components": [
            {"type": "GizmoDrawHole", "size": 3, "color": [1, 0, 0, 1], "drawGizmo": false},
            {"type": "FlagCreator", "flagPrefab": null}]},
        {"name": "Shadow", "components": [{"type": "ShadowFollow", "shadowHeight": 4, "m_initalRotX": 60}]},
        {"name": "Spawn", "components": [{"type": "Creator", "objectsToSpawn": [{"template": "Rock"}, {"template": "Tree"}],
            "spawnType": "SPHERE", "zeroXPos": true, "zeroYPos": true, "zeroZPos": true, "useCreatorScale": true,
            "gizmoColor": [0, 0, 1, 1]}]}]})"});
    const GizmoDrawHole& marker = need(w.find("Cup").get<GizmoDrawHole>());
    EXPECT_EQ(marker.size, 3);
    EXPECT_EQ(marker.color, mg::Rgba(1, 0, 0, 1));
    EXPECT_FALSE(marker.drawGizmo);
    const ShadowFollow& shadow = need(w.find("Shadow").get<ShadowFollow>());
    EXPECT_EQ(shadow.shadowHeight, 4);
    EXPECT_EQ(shadow.m_initalRotX, 60);
    const Creator& c = need(w.find("Spawn").get<Creator>());
    EXPECT_EQ(c.objectsToSpawn, (std::vector<mg::TemplateRef>{{"Rock"}, {"Tree"}}));
    EXPECT_EQ(c.spawnType, Creator::SpawnType::SPHERE);
    EXPECT_TRUE(c.zeroXPos && c.zeroYPos && c.zeroZPos && c.useCreatorScale);
    EXPECT_EQ(c.gizmoColor, mg::Rgba(0, 0, 1, 1));
    w.step();
    auto spawned = w.roots();
    ASSERT_EQ(spawned.size(), 3u);  // the cup, the shadow and the copy; the creator is gone
    EXPECT_TRUE(spawned[2] == "Rock" || spawned[2] == "Tree");
    // The sphere's random offset does not survive the three zero flags, so they are applied after
    // it and the copy lands exactly at the origin.
    EXPECT_EQ(w.find(spawned[2]).position(), Vec3(0, 0, 0));
}

}  // namespace
