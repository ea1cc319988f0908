// Nothing drawn twice: a frame that would look as the last one is not drawn again, and
// anything that changes what the frame shows brings the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "core/ui.h"
#include "platform/render/frame_signature.h"
#include "platform/ui/system.h"
#include "render_fixture.h"

namespace mgtest {
namespace {

using mg::BuiltinMesh;
using mg::Rgba;

// Sets up a still scene with a camera, a sun, a ball and a label, then steps the runtime and
// compares the window system's counts of drawn and skipped frames. The tests change the scene
// through the pointers kept from SetUp() and use drawnOver() to see how many new pictures that
// brought. The last test needs no window and compares the signatures of draw lists directly.
class Redraw : public RenderWorldFixture {
protected:
    void SetUp() override {
        RenderWorldFixture::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function, so without this
        // check the code below would go on with a runtime that was never started.
        if (HasFatalFailure()) return;
        cam = &camera({0, 1, -4}, {0, 0, 0}, Rgba(0.3f, 0.5f, 0.8f));
        sun = &light({0.3f, -1, 0.4f});
        ball = &mesh("Ball", BuiltinMesh::Sphere, {0, 0, 0}, Rgba(1, 1, 1));
        mg::SceneObject& canvas = scene().create("Canvas");
        canvas.add<mg::UiCanvas>();
        mg::SceneObject& label = scene().create("Label", &canvas);
        label.add<mg::UiRect>()->sizeDelta = {100, 20};
        text = label.add<mg::UiText>();
        text->text = "Hole 1";
        runtime->ui().setDrawScreen(true);
        // Gets the first picture drawn before a test counts. The 3 comes back in the sum of
        // AStillFrameIsDrawnOnce, so change both together.
        runtime->stepFrames(3);
    }
    // Frames drawn over `frames` more frames.
    int64_t drawnOver(int frames) {
        // The counter runs on from the start, so only the difference belongs to these frames.
        const int64_t before = system->framesDrawn();
        runtime->stepFrames(frames);
        return system->framesDrawn() - before;
    }
    // Not owned: these point at components of the scene and hold only while it is loaded.
    mg::Camera* cam = nullptr;
    mg::Light* sun = nullptr;
    mg::MeshRenderer* ball = nullptr;
    mg::UiText* text = nullptr;
};

TEST_F(Redraw, AStillFrameIsDrawnOnce) {
    EXPECT_EQ(drawnOver(10), 0);
    // Each step must count as either drawn or skipped. If one of the 13 frames was drawn, 12 must
    // have been skipped.
    EXPECT_EQ(system->framesSkipped(), 10 + 3 - system->framesDrawn());
}

// The changes pile up, as nothing is undone between entries, so each must differ from what the
// earlier ones left. Once the ball is switched off, changing it no longer shows, so a new entry
// about the ball belongs before that one.
TEST_F(Redraw, EveryChangeToWhatTheFrameShowsBringsOneFrame) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"the ball moves",
         [&] {
             ball->object().setPosition({0.1f, 0, 0});
         }},
        {"the ball turns",
         [&] {
             ball->object().setEulerAngles({0, 30, 0});
         }},
        {"the ball grows",
         [&] {
             ball->object().setLocalScale({2, 2, 2});
         }},
        {"its colour", [&] { ball->material().color = Rgba(1, 0, 0); }},
        {"its shader", [&] { ball->material().shader = mg::Shader::find(mg::Shader::UNLIT); }},
        {"its mesh", [&] { ball->mesh = BuiltinMesh::Cube; }},
        {"it is switched off", [&] { ball->setEnabled(false); }},
        {"the camera turns",
         [&] {
             cam->object().setEulerAngles({10, 5, 0});
         }},
        {"the field of view", [&] { cam->fieldOfView = 40; }},
        {"the background", [&] { cam->backgroundColor = Rgba(0, 0, 0); }},
        {"the sun's intensity", [&] { sun->intensity = 0.5f; }},
        {"the sun turns",
         [&] {
             sun->object().setEulerAngles({20, 0, 0});
         }},
        {"the ambient light", [&] { mg::RenderSettings::setAmbientLight(Rgba(0.1f, 0.1f, 0.1f)); }},
        {"a text", [&] { text->text = "Hole 2"; }},
        {"a text's colour", [&] { text->color = Rgba(1, 1, 0); }},
    };
    for (const Change& c : changes) {
        c.apply();
        // The first of the five frames should show the change and the other four should be
        // skipped. A 0 means the change went unnoticed, more than 1 that drawing did not settle
        // again.
        EXPECT_EQ(drawnOver(5), 1) << c.what;
    }
}

TEST_F(Redraw, SomethingThatMovesKeepsFramesComing) {
    for (int i = 0; i < 8; ++i) {
        // The + 1 matters: the ball starts at x = 0, so a first step to 0 would change nothing and
        // draw nothing.
        ball->object().setPosition({0.01f * static_cast<float>(i + 1), 0, 0});
        EXPECT_EQ(drawnOver(1), 1) << "frame " << i;
    }
}

TEST_F(Redraw, AScreenshotOfAStillFrameIsStillWritten) {
    for (bool retained : {true, false}) {
        system->renderer().setRetainFrames(retained);
        // A file name for each mode, so the second round cannot pass on the picture left by the
        // first.
        const std::string shot = content.path() + (retained ? "/kept.png" : "/shown.png");
        // The scene has been still since SetUp(), so the request itself has to bring the picture,
        // in both ways of drawing.
        ASSERT_TRUE(runtime->captureScreenshot(shot));
        runtime->stepFrames(2);
        EXPECT_TRUE(std::filesystem::exists(shot)) << (retained ? "retained" : "straight into the window");
    }
}

TEST(FrameSignature, TellsApartWhatDrawsDifferently) {
    mg::DrawList a(1);
    a[0].kind = mg::DrawKind::Text;
    a[0].text = "12";
    // A copy with equal contents must give an equal signature, wherever its text lies in memory.
    mg::DrawList b = a;
    EXPECT_EQ(mg::frameSignature(nullptr, a, 10, 10, {}), mg::frameSignature(nullptr, b, 10, 10, {}));
    // The same characters in another order: a signature that merely added them up would miss this.
    b[0].text = "21";
    EXPECT_NE(mg::frameSignature(nullptr, a, 10, 10, {}), mg::frameSignature(nullptr, b, 10, 10, {}));
    EXPECT_NE(mg::frameSignature(nullptr, a, 10, 10, {}), mg::frameSignature(nullptr, a, 10, 11, {}));
    EXPECT_NE(mg::frameSignature(nullptr, a, 10, 10, {}), mg::frameSignature(nullptr, a, 10, 10, {2, 1}));
    mg::DrawList two(2);
    EXPECT_NE(mg::frameSignature(nullptr, two, 10, 10, {}), mg::frameSignature(nullptr, {}, 10, 10, {}))
        << "the count of items counts";
}

}  // namespace
}  // namespace mgtest
