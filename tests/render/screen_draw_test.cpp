// The screen UI as drawn over the scene: texts inside their rectangles, images cut by their
// fill amount, and the frame-time readout.
#include <SDL.h>
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace mgtest {
namespace {

using mg::Rgba;
using mg::Vec2;

class ScreenDraw : public RenderWorldFixture {
protected:
    void SetUp() override {
        RenderWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        canvas = &scene().create("Canvas");
        canvas->add<mg::UiCanvas>();
    }
    // An element at `position` (top left, pixels) of `size`.
    mg::SceneObject& element(const std::string& name, Vec2 position, Vec2 size) {
        mg::SceneObject& o = scene().create(name, canvas);
        mg::UiRect* r = o.add<mg::UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return o;
    }
    mg::SceneObject* canvas = nullptr;
};

TEST_F(ScreenDraw, TextIsDrawnInsideItsRectangle) {
    const mg::ScreenRect box(40, 30, 80, 40);
    mg::UiText* t = element("Label", {box.x, box.y}, {box.width, box.height}).add<mg::UiText>();
    t->text = "HH";
    t->fontSize = 24;
    t->alignment = mg::TextAnchor::MiddleCenter;
    mg::FrameImage f = frame();
    int inside = 0, outside = 0;
    float minX = 1e9f, maxX = -1, minY = 1e9f, maxY = -1;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            if (brightness(f.at(x, y)) < 300) continue;
            const bool in = box.contains({static_cast<float>(x), static_cast<float>(y)});
            (in ? inside : outside)++;
            minX = std::min(minX, static_cast<float>(x));
            maxX = std::max(maxX, static_cast<float>(x));
            minY = std::min(minY, static_cast<float>(y));
            maxY = std::max(maxY, static_cast<float>(y));
        }
    EXPECT_GT(inside, 50) << "the letters are drawn";
    EXPECT_EQ(outside, 0) << "and nothing outside their box";
    // Centred: about as much room on the left as on the right, and above as below.
    EXPECT_NEAR(minX - box.x, box.xMax() - 1 - maxX, 4);
    EXPECT_NEAR(minY - box.y, box.yMax() - 1 - maxY, 8);
}

struct FillCase {
    const char* name;
    mg::UiImage::FillDirection direction;
    float amount;
    int firstRow, lastRow;  // rows of the 80-row image (from y = 20) that show
};
class ImageFill : public ScreenDraw, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, FillAmountCutsTheImageAtTheRightRow) {
    const FillCase& c = GetParam();
    mg::UiImage* image = element("Bar", {20, 20}, {120, 80}).add<mg::UiImage>();
    image->color = Rgba(1, 1, 1);
    image->fillDirection = c.direction;
    image->fillAmount = c.amount;
    mg::FrameImage f = frame();
    for (int y = 18; y < 102; ++y) {
        const bool shown = y >= 20 + c.firstRow && y <= 20 + c.lastRow;
        EXPECT_EQ(brightness(f.at(80, y)) > 380, shown) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ImageFill,
                         ::testing::Values(FillCase{"BottomQuarter", mg::UiImage::FillDirection::BottomToTop, 0.25f, 60,
                                                    79},
                                           FillCase{"TopHalf", mg::UiImage::FillDirection::TopToBottom, 0.5f, 0, 39},
                                           FillCase{"Whole", mg::UiImage::FillDirection::BottomToTop, 1, 0, 79}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreenDraw, F9TogglesTheFrameTimeReadout) {
    auto topLeftBright = [](const mg::FrameImage& f) {
        int n = 0;
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 120; ++x) n += brightness(f.at(x, y)) > 300;
        return n;
    };
    EXPECT_EQ(topLeftBright(frame()), 0);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F9;
    SDL_PushEvent(&press);
    frame();
    EXPECT_TRUE(system->overlayShown());
    EXPECT_GT(topLeftBright(frame()), 20);
}

}  // namespace
}  // namespace mgtest
