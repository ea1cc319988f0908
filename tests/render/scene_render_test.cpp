// The 3D scene as drawn: clear colour and sky, the light and ambient on a lit cube, one-sided
// faces, blending of transparent surfaces, per-renderer materials, surfaces of each kind in one
// frame, and quality levels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "render_fixture.h"

namespace mgtest {
namespace {

using mg::BuiltinMesh;
using mg::Rgba;
using mg::Vec3;

using SceneRender = RenderWorldFixture;

TEST_F(SceneRender, EmptySceneShowsTheCameraBackgroundInTheCorners) {
    camera({0, 0, -3}, {0, 0, 0}, Rgba(0.2f, 0.4f, 0.6f));
    mesh("Cube", BuiltinMesh::Cube, {0, 0, 0}, Rgba(1, 1, 1), mg::Shader::UNLIT);
    mg::FrameImage f = frame();
    ASSERT_EQ(f.width, SHOT_W);
    ASSERT_EQ(f.height, SHOT_H);
    for (auto [x, y] : {std::pair{0, 0}, {SHOT_W - 1, 0}, {0, SHOT_H - 1}, {SHOT_W - 1, SHOT_H - 1}})
        EXPECT_TRUE(near(f.at(x, y), 51, 102, 153)) << "corner " << x << "," << y;
    EXPECT_TRUE(near(f.at(SHOT_W / 2, SHOT_H / 2), 255, 255, 255)) << "the cube in the middle";
}

// The camera looks level: the top row looks 30° up, into the sky colour; the lower half looks
// below the horizon, at the background colour.
TEST_F(SceneRender, SkyFadesFromItsColourAtTheTopToTheBackgroundAtTheBottom) {
    mg::Camera& c = camera({0, 0, -3}, {0, 0, 0}, Rgba(1, 1, 1));
    c.skyColor = Rgba(0, 0, 1);
    mg::FrameImage f = frame();
    EXPECT_TRUE(near(f.at(5, 0), 0, 0, 255, 8));
    EXPECT_TRUE(near(f.at(5, SHOT_H - 1), 255, 255, 255, 8));
    EXPECT_LT(f.at(5, SHOT_H / 4)[0], f.at(5, SHOT_H * 3 / 4)[0]);
}

// Only what the camera can see is drawn: a cube behind it or far off to one side costs no draw,
// and one that only reaches into the view at the edge is still drawn whole.
TEST_F(SceneRender, DrawsOnlyWhatReachesIntoTheView) {
    camera({0, 0, -3}, {0, 0, 0});
    mesh("Middle", BuiltinMesh::Cube, {0, 0, 0}, Rgba(1, 1, 1), mg::Shader::UNLIT);
    frame();
    const int alone = system->renderer().drawCalls();
    mesh("Behind", BuiltinMesh::Cube, {0, 0, -6}, Rgba(1, 0, 0), mg::Shader::UNLIT);
    mesh("FarLeft", BuiltinMesh::Cube, {-40, 0, 0}, Rgba(1, 0, 0), mg::Shader::UNLIT);
    frame();
    EXPECT_EQ(alone, system->renderer().drawCalls());
    // Its middle is outside the left edge (the view is 2.3 wide there), its right face inside.
    mesh("AtTheEdge", BuiltinMesh::Cube, {-2.6f, 0, 0}, Rgba(0, 1, 0), mg::Shader::UNLIT)
        .object()
        .setLocalScale({1.4f, 1, 1});
    mg::FrameImage f = frame();
    EXPECT_EQ(alone + 1, system->renderer().drawCalls());
    EXPECT_TRUE(near(f.at(0, SHOT_H / 2), 0, 255, 0)) << "the edge cube at the screen's left edge";
}

// A grey cube turned 45° shows two faces: the sun shines along +x onto the left one.
class LitCube : public RenderWorldFixture {
protected:
    void SetUp() override {
        RenderWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        camera({0, 0, -3});
        sun = &light({1, 0, 0});
        cube = &mesh("Cube", BuiltinMesh::Cube, {0, 0, 0}, Rgba(0.5f, 0.5f, 0.5f));
        cube->object().setEulerAngles({0, 45, 0});
    }
    std::array<uint8_t, 4> litFace(const mg::FrameImage& f) { return f.at(SHOT_W / 2 - 8, SHOT_H / 2); }
    std::array<uint8_t, 4> darkFace(const mg::FrameImage& f) { return f.at(SHOT_W / 2 + 8, SHOT_H / 2); }
    mg::Light* sun = nullptr;
    mg::MeshRenderer* cube = nullptr;
};

TEST_F(LitCube, FaceTowardsTheSunIsBrighterThanTheFaceAway) {
    mg::FrameImage f = frame();
    // Ambient 0.4 everywhere, plus cos 45° of the sun on the lit face.
    EXPECT_TRUE(near(litFace(f), 141, 141, 141, 4));
    EXPECT_TRUE(near(darkFace(f), 51, 51, 51, 4));
}

TEST_F(LitCube, AmbientAndIntensityChangesShowInTheNextFrame) {
    frame();
    mg::RenderSettings::setAmbientLight(Rgba(0, 0, 0));
    sun->intensity = 0.5f;
    mg::FrameImage f = frame();
    EXPECT_TRUE(near(darkFace(f), 0, 0, 0));
    EXPECT_TRUE(near(litFace(f), 45, 45, 45, 4));
    sun->color = Rgba(1, 0, 0);
    f = frame();
    EXPECT_GT(litFace(f)[0], 30);
    EXPECT_EQ(litFace(f)[1], 0);
}

TEST_F(LitCube, DisabledRendererAndUnlitShader) {
    cube->material().shader = mg::Shader::find(mg::Shader::UNLIT);
    mg::FrameImage f = frame();
    EXPECT_TRUE(near(litFace(f), 128, 128, 128));
    EXPECT_TRUE(near(darkFace(f), 128, 128, 128));
    cube->setEnabled(false);
    EXPECT_TRUE(near(frame().at(SHOT_W / 2, SHOT_H / 2), 0, 0, 0));
}

// Three grey cubes side by side facing the sun, each drawn by a program of its own: lit, lit
// and textured (white), unlit. Each lit one takes the frame's light, and a change of light
// reaches every one of them in the next frame, not only the program drawn first.
class MixedSurfaces : public RenderWorldFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content.path() + "/assets/textures");
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(white);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(white, (content.path() + "/assets/textures/white.png").c_str()), 0);
        SDL_FreeSurface(white);
        content.write("assets/materials/white.json",
                      R"({"shader": "Diffuse", "texture": "white", "textureScale": [2, 2]})");
        RenderWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        camera({0, 0, -5});
        sun = &light({0, 0, 1});
        const Rgba grey(0.5f, 0.5f, 0.5f);
        mesh("Plain", BuiltinMesh::Cube, {-1.5f, 0, 0}, grey);
        mg::MeshRenderer& textured = mesh("Textured", BuiltinMesh::Cube, {0, 0, 0}, grey);
        textured.setMaterial(*runtime->render().materials().find("white"));
        textured.material().color = grey;
        mesh("Unlit", BuiltinMesh::Cube, {1.5f, 0, 0}, grey, mg::Shader::UNLIT);
    }
    struct Spots {
        std::array<uint8_t, 4> plain, textured, unlit;
    };
    Spots spots() {
        const mg::FrameImage f = frame();
        return {f.at(SHOT_W / 2 - 35, SHOT_H / 2), f.at(SHOT_W / 2, SHOT_H / 2), f.at(SHOT_W / 2 + 35, SHOT_H / 2)};
    }
    mg::Light* sun = nullptr;
};

TEST_F(MixedSurfaces, EveryKindTakesTheFramesLight) {
    Spots s = spots();
    // Ambient 0.4 plus the whole sun on the faces towards the camera.
    EXPECT_TRUE(near(s.plain, 179, 179, 179, 4));
    EXPECT_TRUE(near(s.textured, 179, 179, 179, 4));
    EXPECT_TRUE(near(s.unlit, 128, 128, 128));

    mg::RenderSettings::setAmbientLight(Rgba(0, 0, 0));
    sun->intensity = 0.5f;
    s = spots();
    EXPECT_TRUE(near(s.plain, 64, 64, 64, 4));
    EXPECT_TRUE(near(s.textured, 64, 64, 64, 4));
    EXPECT_TRUE(near(s.unlit, 128, 128, 128));

    sun->color = Rgba(0, 1, 0);
    s = spots();
    EXPECT_TRUE(near(s.plain, 0, 64, 0, 4));
    EXPECT_TRUE(near(s.textured, 0, 64, 0, 4));
}

// A plane has one side: seen from above it shows, from below it does not.
struct PlaneView {
    const char* name;
    Vec3 eye;
    bool visible;
};
class PlaneSides : public RenderWorldFixture, public ::testing::WithParamInterface<PlaneView> {};

TEST_P(PlaneSides, OnlyTheFrontShows) {
    camera(GetParam().eye, {0, 0, 0});
    mesh("Floor", BuiltinMesh::Plane, {0, 0, 0}, Rgba(0, 1, 0), mg::Shader::UNLIT);
    auto centre = frame().at(SHOT_W / 2, SHOT_H / 2);
    if (GetParam().visible) EXPECT_TRUE(near(centre, 0, 255, 0));
    else EXPECT_TRUE(near(centre, 0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, PlaneSides,
                         ::testing::Values(PlaneView{"Above", {0, 3, -0.5f}, true},
                                           PlaneView{"Below", {0, -3, -0.5f}, false},
                                           PlaneView{"Slanted", {0, 2, -2}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both transparent shaders blend by alpha and are drawn over what is behind them whatever the
// order they were made in; only the lit one is darkened where there is no light.
struct GlassCase {
    const char* name;
    const char* shader;
    float ambient;  // and no sun
    std::array<uint8_t, 3> overWall, overBackground;
};

class TransparentQuad : public RenderWorldFixture, public ::testing::WithParamInterface<GlassCase> {};

TEST_P(TransparentQuad, BlendsWithWhatIsBehindIt) {
    const GlassCase& c = GetParam();
    camera({0, 0, -3});
    // Made first, so only the drawing order can put it over the wall.
    mg::MeshRenderer& glass = mesh("Glass", BuiltinMesh::Plane, {0, 0, 0}, Rgba(0, 0, 1, 0.5f), c.shader);
    glass.object().setRotation(mg::Quat::fromToRotation(Vec3::up(), Vec3::back()));
    mg::RenderSettings::setAmbientLight(Rgba(c.ambient, c.ambient, c.ambient));
    mg::MeshRenderer& wall = mesh("Wall", BuiltinMesh::Cube, {0, 0, 2}, Rgba(1, 0, 0), mg::Shader::UNLIT);
    wall.object().setLocalScale({3, 1, 1});
    mg::FrameImage f = frame();
    const auto [wr, wg, wb] = c.overWall;
    const auto [br, bg, bb] = c.overBackground;
    EXPECT_TRUE(near(f.at(SHOT_W / 2, SHOT_H / 2), wr, wg, wb, 4)) << "glass over the wall";
    EXPECT_TRUE(near(f.at(SHOT_W / 2, SHOT_H / 2 - 14), br, bg, bb, 4)) << "glass over the black background";
    EXPECT_TRUE(near(f.at(SHOT_W / 2 + 30, SHOT_H / 2), 255, 0, 0)) << "the wall beside the glass";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransparentQuad,
    ::testing::Values(
        // Lit by the ambient alone, at full colour.
        GlassCase{"DiffuseInFullLight", mg::Shader::TRANSPARENT_DIFFUSE, 1, {128, 0, 128}, {0, 0, 128}},
        GlassCase{"DiffuseInTheDark", mg::Shader::TRANSPARENT_DIFFUSE, 0, {128, 0, 0}, {0, 0, 0}},
        GlassCase{"UnlitInTheDark", mg::Shader::TRANSPARENT_UNLIT, 0, {128, 0, 128}, {0, 0, 128}}),
    [](const auto& p) { return std::string(p.param.name); });

class MaterialTwins : public RenderWorldFixture {
protected:
    void SetUp() override {
        content.write("assets/materials/wall.json", R"({"shader": "Unlit", "color": [0, 1, 0]})");
        firstScene = R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -4],
             "components": [{"type": "Camera", "backgroundColor": [0, 0, 0]}]},
            {"name": "Left", "position": [-1, 0, 0],
             "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"material": "wall"}}]},
            {"name": "Right", "position": [1, 0, 0],
             "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"material": "wall"}}]}]})";
        RenderWorldFixture::SetUp();
    }
    mg::MeshRenderer& renderer(const char* name) { return *scene().find(name)->get<mg::MeshRenderer>(); }
    // The screen spots of the left and right cube.
    std::array<uint8_t, 4> left(const mg::FrameImage& f) { return f.at(SHOT_W / 2 - 22, SHOT_H / 2); }
    std::array<uint8_t, 4> right(const mg::FrameImage& f) { return f.at(SHOT_W / 2 + 22, SHOT_H / 2); }
};

TEST_F(MaterialTwins, ChangingOneRenderersMaterialLeavesItsTwinAlone) {
    mg::FrameImage f = frame();
    EXPECT_TRUE(near(left(f), 0, 255, 0));
    EXPECT_TRUE(near(right(f), 0, 255, 0));

    renderer("Left").material().color = Rgba(1, 0, 0);
    f = frame();
    EXPECT_TRUE(near(left(f), 255, 0, 0));
    EXPECT_TRUE(near(right(f), 0, 255, 0));
    EXPECT_EQ(renderer("Right").material().color, Rgba(0, 1, 0));

    renderer("Right").material().shader = mg::Shader::find(mg::Shader::DIFFUSE);
    f = frame();
    EXPECT_TRUE(near(left(f), 255, 0, 0)) << "the left cube keeps its unlit shader";
    EXPECT_TRUE(near(right(f), 0, 102, 0)) << "the right one is lit by the ambient light alone";
}

// Every quality level draws the same picture, give or take the edges.
class QualityLevels : public RenderWorldFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        content.write("project.json", R"({"quality": [{"name": "Low", "resolutionScale": 0.5},
            {"name": "Smooth", "antiAliasing": 4}, {"name": "Both", "antiAliasing": 4, "resolutionScale": 0.5}]})");
        RenderWorldFixture::SetUp();
    }
};

TEST_P(QualityLevels, SwitchedAtRunTimeDrawsTheSameScene) {
    camera({0, 0, -3}, {0, 0, 0}, Rgba(0.2f, 0.4f, 0.6f));
    mesh("Cube", BuiltinMesh::Cube, {0, 0, 0}, Rgba(1, 1, 1), mg::Shader::UNLIT);
    frame();
    runtime->setQualityLevel(GetParam());
    mg::FrameImage f = frame();
    ASSERT_EQ(f.width, SHOT_W);
    EXPECT_TRUE(near(f.at(0, 0), 51, 102, 153));
    EXPECT_TRUE(near(f.at(SHOT_W / 2, SHOT_H / 2), 255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Table, QualityLevels, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace mgtest
