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
    EXPECT_TRUE(near(f.at(SHOT_W - 2, 1), 26, 77, 230, 12)) << "sky at the top";
    EXPECT_GT(f.at(SHOT_W - 2, SHOT_H - 2)[1], f.at(SHOT_W - 2, SHOT_H - 2)[2]) << "the green ground at the bottom";
}

TEST(SoftwareRenderer, IsToldByItsName) {
    struct Case { const char* name; bool software; };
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
