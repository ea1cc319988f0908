// Physics in content files: components in scene files, physics material files, the physics
// settings of project.json, and the built-in meshes' geometry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/meshes.h"
#include "support/physics_fixture.h"

using mg::Vec3;
using mgtest::PhysicsFixture;
using ::testing::HasSubstr;

using mgtest::need;

namespace {

// Tests here write materials, scenes and project settings to the content folder and then call
// start(), which loads and checks them all. Good content is verified by reading the live
// components back, bad content by the ContentError that start() throws, whose text must name the
// place as well as the problem. The built-in meshes at the end need no running world: their vertex
// data is checked directly.
class PhysicsContentTest : public PhysicsFixture {};

TEST_F(PhysicsContentTest, SceneFilesConfigureBodiesAndColliders) {
    // The ball's collider refers to this material by name, so the file has to be there when the
    // scene loads.
    material("felt", R"({"friction": 0.9, "bounciness": 0.1})");
    content.write("build.json", R"({"scenes": ["scenes/hole.json"]})");
    content.scene("hole", R"({"objects": [
        {"name": "Ball", "layer": "Ball", "position": [0, 2, 0], "components": [
            {"type": "SphereCollider", "radius": 0.1, "center": [0, 0.05, 0], "material": {"physicsMaterial": "felt"}},
            {"type": "PhysicsBody", "mass": 0.5, "drag": 1, "angularDrag": 0.5, "continuousCollision": true,
             "velocity": [1, 0, 0], "angularVelocity": [0, 45, 0]}]},
        {"name": "Post", "components": [{"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": "X"}]},
        {"name": "Ramp", "components": [{"type": "MeshCollider", "mesh": "Wedge", "isTrigger": true}]},
        {"name": "Held", "components": [{"type": "BoxCollider", "size": [1, 2, 3]},
                                        {"type": "PhysicsBody", "isKinematic": true, "useGravity": false}]}]})");
    start();
    mg::SceneObject& b = need(scene().find("Ball"));
    auto& sphere = need(b.get<mg::SphereCollider>());
    EXPECT_EQ(sphere.radius(), 0.1f);
    EXPECT_EQ(sphere.center(), Vec3(0, 0.05f, 0));
    EXPECT_EQ(sphere.material().name, "felt");
    // The collider comes before the body in the file, so this also shows that linking the two does
    // not depend on the order of the components.
    EXPECT_EQ(sphere.attachedBody(), b.get<mg::PhysicsBody>());
    mg::PhysicsBody& pb = body(b);
    EXPECT_EQ(pb.mass(), 0.5f);
    EXPECT_EQ(pb.drag(), 1);
    EXPECT_EQ(pb.angularDrag(), 0.5f);
    EXPECT_TRUE(pb.continuousCollision());
    // Velocities are read before any frames are stepped, since gravity and drag would soon change
    // the values from the file.
    EXPECT_EQ(pb.velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(pb.angularVelocity(), Vec3(0, 45, 0));
    EXPECT_EQ(need(need(scene().find("Post")).get<mg::CapsuleCollider>()).direction(), mg::CapsuleCollider::Axis::X);
    auto& ramp = need(need(scene().find("Ramp")).get<mg::MeshCollider>());
    EXPECT_EQ(ramp.mesh(), mg::BuiltinMesh::Wedge);
    EXPECT_TRUE(ramp.isTrigger());
    // Ramp has a collider but no PhysicsBody, so there is nothing to attach to.
    EXPECT_EQ(ramp.attachedBody(), nullptr);
    mg::SceneObject& held = need(scene().find("Held"));
    EXPECT_TRUE(body(held).isKinematic());
    // The loaded values must also drive the simulation: the ball falls from y 2 under gravity
    // while its starting velocity carries it along x.
    rt->stepFrames(30);
    EXPECT_LT(b.position().y, 2);
    EXPECT_GT(b.position().x, 0);
    // The file gives Held no position, so it starts at the origin, where Post and Ramp also are.
    // Being kinematic and without gravity, it must be neither pulled down nor pushed out of them.
    EXPECT_EQ(held.position(), Vec3());
}

// One faulty component as JSON text, and a piece of the error it must cause.
struct BadScene {
    const char* name;
    const char* component;
    const char* message;
};

class BadPhysicsScenes : public PhysicsFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadPhysicsScenes, AreReportedWithTheirPlace) {
    // Gives the case with the wrong kind of reference a name that does exist as a physics
    // material, so the complaint is about the kind and not about a missing file.
    material("felt", "{}");
    // The case's component is the only one of the only object, which is why each error must point
    // to objects[0].components[0].
    content.scene("empty",
                  std::string(R"({"objects": [{"name": "X", "components": [)") + GetParam().component + "]}]}");
    try {
        start();
        // Reached only if start() accepted the bad scene. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "loaded";
    } catch (const mg::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("objects[0].components[0]"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// The unknown mesh case looks for CupRing although the scene says Torus: the error has to list the
// names that would have worked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsScenes,
    ::testing::Values(BadScene{"UnknownMaterial", R"({"type": "BoxCollider", "material": {"physicsMaterial": "ice"}})",
                               "no physicsMaterial \"ice\""},
                      BadScene{"RenderMaterialInstead", R"({"type": "BoxCollider", "material": {"material": "felt"}})",
                               "expected a physics material reference"},
                      BadScene{"UnknownMesh", R"({"type": "MeshCollider", "mesh": "Torus"})", "CupRing"},
                      BadScene{"BadAxis", R"({"type": "CapsuleCollider", "direction": "W"})", "one of X, Y, Z"},
                      BadScene{"UnknownField", R"({"type": "PhysicsBody", "kinematic": true})",
                               "unknown field \"kinematic\""}),
    [](const auto& p) { return std::string(p.param.name); });

// The full text of a material file, and a piece of the error it must cause.
struct BadFile {
    const char* name;
    const char* text;
    const char* message;
};

class BadMaterialFiles : public PhysicsFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadMaterialFiles, StopTheStartNamingFileAndKey) {
    // No scene in this test uses the material, so the error shows that start() reads every
    // material file and does not wait for a first use. The slash in the name becomes a subfolder
    // in the path expected below.
    material("course/ice", GetParam().text);
    try {
        start();
        FAIL() << "started";
    } catch (const mg::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("assets/physics/course/ice.json"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// The numeric cases lie just outside the allowed ranges, below 0 for friction and above 1 for
// bounciness. For broken JSON only the file name is required, which leaves the parser free to word
// its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterialFiles,
    ::testing::Values(BadFile{"NegativeFriction", R"({"friction": -1})", "friction: expected a friction of 0 or more"},
                      BadFile{"TooBouncy", R"({"bounciness": 1.5})", "bounciness: expected a bounciness from 0 to 1"},
                      BadFile{"UnknownMode", R"({"bounceCombine": "avg"})",
                              R"(bounceCombine: expected "average", "minimum", "maximum" or "multiply")"},
                      BadFile{"UnknownKey", R"({"bounce": 1})", "unknown key \"bounce\""},
                      BadFile{"NotJson", R"({"friction": )", "ice.json"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsContentTest, MaterialsAreNamedByTheirPathInTheFolder) {
    material("course/ice", R"({"friction": 0.05, "frictionCombine": "minimum"})");
    material("felt", "{}");
    start();
    // A material's name is its path below the physics folder, without the extension.
    const mg::PhysicsMaterial* ice = world().materials().find("course/ice");
    ASSERT_NE(ice, nullptr);
    EXPECT_FLOAT_EQ(ice->friction, 0.05f);
    EXPECT_EQ(ice->frictionCombine, mg::CombineMode::Minimum);
    // The file sets only the friction mode, so the bounce mode keeps its default. The two are
    // independent.
    EXPECT_EQ(ice->bounceCombine, mg::CombineMode::Average);
    const mg::PhysicsMaterial* felt = world().materials().find("felt");
    ASSERT_NE(felt, nullptr);
    // An empty object is a valid material and takes every default: friction 0.6 and bounciness 0.
    EXPECT_FLOAT_EQ(felt->friction, 0.6f);
    EXPECT_FLOAT_EQ(felt->bounciness, 0);
    // The bare file name must not find a material in a subfolder, or two folders could not each
    // hold one of the same name.
    EXPECT_EQ(world().materials().find("ice"), nullptr);
}

TEST_F(PhysicsContentTest, AnUnknownMaterialSetInPlayIsLoggedOnceAndTheDefaultUsed) {
    start();
    mg::SceneObject& b = ball({0, 1, 0});
    need(b.get<mg::SphereCollider>()).setMaterial({"nope"});
    steps(2);
    // The same unknown name is set again after steps have already run with it, which gives a
    // second lookup the chance to log a second error.
    need(b.get<mg::SphereCollider>()).setMaterial({"nope"});
    steps(2);
    int errors = 0;
    // Counts only errors that name this material, so unrelated log lines cannot change the result.
    for (auto& line : rt->logLines())
        if (line.level == mg::LogLevel::Error && line.text.find("no physics material \"nope\"") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

// The physics text is the value of the physics section in project.json, not the whole file.
struct ProjectCase {
    const char* name;
    const char* physics;
    const char* message;  // "" when it loads
};

class PhysicsProjectSettings : public PhysicsFixture, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(PhysicsProjectSettings, AreCheckedWhenTheProjectIsRead) {
    project(GetParam().physics);
    // A case with no message passes if start() returns, as any exception would fail the test. The
    // early return keeps it away from the FAIL below.
    if (std::string(GetParam().message).empty()) {
        start();
        return;
    }
    try {
        start();
        FAIL() << "started";
    } catch (const mg::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("project.json: physics"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// The good case names one pair of layers by name and the other by number, as both forms are
// allowed. In the error paths the first index is the pair and the second the entry in it, so
// [0][1] is Lava, the second layer of the first pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsProjectSettings,
    ::testing::Values(ProjectCase{"Good", R"({"gravity": [0, -79, 0], "raysHitTriggers": false,
                                "ignoreCollisions": [["Ball", "Water"], [11, 9]]})",
                                  ""},
                      ProjectCase{"UnknownLayer", R"({"ignoreCollisions": [["Ball", "Lava"]]})",
                                  "ignoreCollisions[0][1]: unknown layer \"Lava\""},
                      ProjectCase{"NotAPair", R"({"ignoreCollisions": [["Ball"]]})",
                                  "ignoreCollisions[0]: expected a pair of layers"},
                      ProjectCase{"LayerOutOfRange", R"({"ignoreCollisions": [[11, 40]]})",
                                  "expected a layer number 0 to 31"},
                      ProjectCase{"FlatGravity", R"({"gravity": -9.81})", "gravity: expected an array of 3 numbers"},
                      ProjectCase{"UnknownKey", R"({"gravityScale": 2})", "unknown key \"gravityScale\""}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- built-in meshes

struct MeshCase {
    // The mesh also names the test case: its enum value indexes builtinMeshNames(), so that list
    // has to follow the order of the enum.
    mg::BuiltinMesh mesh;
    Vec3 lo, hi;  // the documented bounds
    // When set, each triangle is also checked to face away from the middle, which does not hold
    // for flat or hollow shapes.
    bool convex;
};

class BuiltinMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(BuiltinMeshes, AreWellFormedAndAsLargeAsDocumented) {
    const MeshCase& c = GetParam();
    const mg::MeshData& m = mg::builtinMeshData(c.mesh);
    EXPECT_EQ(m.convex, c.convex);
    // These checks stop the test because the loops below read normals and uvs with position
    // indices and take the indices three at a time.
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    // Starts inside out, so the first vertex replaces both corners whatever its coordinates are.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        EXPECT_NEAR(m.normals[i].length(), 1, 1e-4f);
        // The small margin lets through coordinates that rounding has pushed slightly past 0 or 1.
        EXPECT_TRUE(m.uvs[i].x >= -1e-5f && m.uvs[i].x <= 1 + 1e-5f && m.uvs[i].y >= -1e-5f && m.uvs[i].y <= 1 + 1e-5f);
    }
    EXPECT_TRUE(mg::approximately(lo, c.lo, 1e-4f)) << lo.x << " " << lo.y << " " << lo.z;
    EXPECT_TRUE(mg::approximately(hi, c.hi, 1e-4f)) << hi.x << " " << hi.y << " " << hi.z;
    // For a convex shape the middle of its bounds serves as the reference point that the faces
    // must look away from.
    Vec3 centre = (lo + hi) * 0.5f;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        // Each index is checked before it is used, so a bad one fails the test rather than reading
        // past the end of the vertices.
        ASSERT_LT(m.indices[t], m.positions.size());
        ASSERT_LT(m.indices[t + 1], m.positions.size());
        ASSERT_LT(m.indices[t + 2], m.positions.size());
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], d = m.positions[m.indices[t + 2]];
        // The direction follows from the order of the corners, and the length is twice the
        // triangle's area. A length of 0 means that corners coincide or lie on one line.
        Vec3 facing = mg::cross(b - a, d - a);
        ASSERT_GT(facing.length(), 0);
        // Wound the way its normals face; on a convex solid that is away from the middle.
        EXPECT_GT(mg::dot(facing, m.normals[m.indices[t]]), 0);
        if (c.convex) {
            // The sum divided by 3 is the triangle's centroid. A face that passes through the
            // middle of the bounds, like the cut of a cube halved from edge to opposite edge,
            // gives 0 and is still correct, so 0 is allowed.
            EXPECT_GE(mg::dot(facing, (a + b + d) / 3 - centre), 0);
        }
    }
}

using M = mg::BuiltinMesh;
// Cylinder and Capsule are 2 high and 1 wide, while CupRing hangs below its origin, from y -0.5 up
// to 0. Plane and CupDisc are flat, so their low and high y are both 0.
INSTANTIATE_TEST_SUITE_P(All, BuiltinMeshes,
                         ::testing::Values(MeshCase{M::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           MeshCase{M::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           MeshCase{M::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                                           MeshCase{M::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                                           MeshCase{M::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
                                           MeshCase{M::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           MeshCase{M::CupRing, {-0.5f, -0.5f, -0.5f}, {0.5f, 0, 0.5f}, false},
                                           MeshCase{M::CupDisc, {-0.25f, 0, -0.25f}, {0.25f, 0, 0.25f}, false}),
                         [](const auto& p) { return mg::builtinMeshNames()[static_cast<size_t>(p.param.mesh)]; });

}  // namespace
