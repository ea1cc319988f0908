// Where a frame goes: straight into the window when nothing needs an image of its own, apart
// when the scene is scaled or a caller keeps its frames; the same picture either way.
#include <gtest/gtest.h>

#include "platform/ui/system.h"
#include "render_fixture.h"

namespace mgtest {
namespace {

using mg::BuiltinMesh;
using mg::Rgba;

class FramePath : public RenderWorldFixture {
protected:
    void SetUp() override {
        content.write("project.json", R"({"ui": {"referenceResolution": [160, 120], "match": 0},
            "quality": [{"name": "Half", "resolutionScale": 0.5}, {"name": "Full"}, {"name": "Smooth", "antiAliasing": 4}]})");
        RenderWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        mg::Camera& c = camera({0, 1, -3}, {0, 0, 0}, Rgba(0.9f, 0.8f, 0.7f));
        c.skyColor = Rgba(0.1f, 0.3f, 0.9f);
        light({0.3f, -1, 0.5f});
        mesh("Ground", BuiltinMesh::Plane, {0, -0.5f, 0}, Rgba(0.2f, 0.7f, 0.2f)).object().setLocalScale({10, 1, 10});
        mesh("Ball", BuiltinMesh::Sphere, {0, 0, 0}, Rgba(1, 1, 1));
        mesh("Glass", BuiltinMesh::Cube, {0.6f, 0, -1}, Rgba(1, 0, 0, 0.5f), mg::Shader::TRANSPARENT_DIFFUSE);
        // A screen item over it all, so the screen pass goes the same way as the scene.
        mg::SceneObject& canvas = scene().create("Canvas");
        canvas.add<mg::UiCanvas>();
        mg::SceneObject& box = scene().create("Box", &canvas);
        mg::UiRect* r = box.add<mg::UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->sizeDelta = {20, 10};
        box.add<mg::UiImage>()->color = Rgba(1, 1, 0, 0.5f);
        runtime->ui().setDrawScreen(true);
    }
    // The frame drawn now into the window's own framebuffer, read before any swap.
    mg::FrameImage direct() {
        mg::GlRenderer& r = system->renderer();
        r.setRetainFrames(false);
        const auto& level = runtime->project().qualityLevels[static_cast<size_t>(runtime->qualityLevel())];
        r.drawWorld(runtime->render(), SHOT_W, SHOT_H, {level.antiAliasing, level.resolutionScale});
        r.drawScreen(runtime->ui().drawList());
        mg::FrameImage f = r.readFrame();
        r.setRetainFrames(true);
        return f;
    }
};

TEST_F(FramePath, TheWindowGetsThePictureAKeptFrameHas) {
    for (int level : {1, 0}) {
        runtime->setQualityLevel(level);
        mg::FrameImage kept = frame();
        mg::FrameImage shown = direct();
        ASSERT_EQ(shown.width, kept.width);
        ASSERT_EQ(shown.height, kept.height);
        int differing = 0;
        for (int y = 0; y < kept.height; ++y)
            for (int x = 0; x < kept.width; ++x)
                if (!near(shown.at(x, y), kept.at(x, y)[0], kept.at(x, y)[1], kept.at(x, y)[2], 1)) ++differing;
        EXPECT_EQ(differing, 0) << "quality level " << level;
        EXPECT_TRUE(near(kept.at(5, 5), 255, 255, 0, 140)) << "the screen box is drawn over the scene";
        EXPECT_GT(brightness(kept.at(SHOT_W / 2, SHOT_H / 2)), 400) << "the ball";
    }
}

TEST_F(FramePath, TheSkyFillsOnlyWhatTheSceneLeaves) {
    runtime->setQualityLevel(1);
    mg::FrameImage f = frame();
    const auto top = f.at(SHOT_W - 2, 1);
    EXPECT_GT(top[2], top[0] + 60) << "blue sky at the top, not the pale background";
    EXPECT_GT(f.at(SHOT_W - 2, SHOT_H - 2)[1], f.at(SHOT_W - 2, SHOT_H - 2)[2]) << "the green ground at the bottom";
}

TEST(SoftwareRenderer, IsToldByItsName) {
    struct Case {
        const char* name;
        bool software;
    };
    for (Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                   Case{"Software Rasterizer swrast", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                   Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"", false}})
        EXPECT_EQ(mg::GlRenderer::isSoftwareRenderer(c.name), c.software) << c.name;
}

TEST_F(FramePath, ASoftwareRendererDrawsNoMultisampling) {
    if (!system->renderer().software()) GTEST_SKIP() << "a real GPU: " << system->renderer().rendererName();
    EXPECT_EQ(system->renderer().samplesFor({4, 1}), 0);
    runtime->setQualityLevel(2);
    mg::FrameImage f = frame();
    EXPECT_GT(brightness(f.at(SHOT_W / 2, SHOT_H / 2)), 400) << "the level still draws";
}

}  // namespace
}  // namespace mgtest

namespace mgtest {
namespace {

// The sky follows the view's elevation, not the screen: tilting the camera up shows more of
// the sky colour in the same pixel; and a far ground under a sky fades into the horizon's
// colour while the near ground keeps its own.
class Horizon : public RenderWorldFixture {};

TEST_F(Horizon, TheSkyStaysPutAsTheCameraTilts) {
    mg::Camera& c = camera({0, 1, 0}, {0, 1, 10}, Rgba(1, 1, 1));
    c.skyColor = Rgba(0, 0, 1);
    const int levelRow = frame().at(5, SHOT_H / 2 - 2)[0];
    c.object().lookAt({0, 4, 10});
    const int tiltedRow = frame().at(5, SHOT_H / 2 - 2)[0];
    EXPECT_LT(tiltedRow, levelRow - 40) << "looking up, the same row shows deeper sky";
}

TEST_F(Horizon, FarGroundFadesIntoTheHorizonColour) {
    // A hole's proportions: a camera a few units up behind the tee, a 60-unit ground.
    mg::Camera& c = camera({0, 3, -4}, {0, 1, 10}, Rgba(0.9f, 0.9f, 1));
    c.skyColor = Rgba(0.2f, 0.4f, 0.9f);
    mesh("Ground", BuiltinMesh::Plane, {0, 0, 10}, Rgba(0, 0.5f, 0), mg::Shader::UNLIT)
        .object()
        .setLocalScale({60, 1, 60});
    mg::FrameImage f = frame();
    EXPECT_TRUE(near(f.at(SHOT_W / 2, SHOT_H - 1), 0, 128, 0, 24)) << "near ground in its own colour";
    EXPECT_GT(f.at(SHOT_W / 2, 0)[2], 200) << "sky above";
    // Down the middle column no two neighbouring rows differ by much: the fog takes the
    // ground to the horizon's colour over a few rows of this small frame, where an unfogged
    // edge would jump by nearly 600 from the pale horizon to the green.
    int biggest = 0;
    for (int y = 0; y + 1 < SHOT_H; ++y) {
        const auto a = f.at(SHOT_W / 2, y), b = f.at(SHOT_W / 2, y + 1);
        biggest = std::max(biggest, std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]));
    }
    EXPECT_LT(biggest, 200) << "no hard edge where the ground meets the sky";
}

}  // namespace
}  // namespace mgtest
