// The screen UI as drawn over the scene: texts inside their rectangles, images cut by their
// fill amount, and the frame-time readout.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/ui/system.h"
#include "render_fixture.h"

namespace mgtest {
namespace {

using mg::Rgba;
using mg::Vec2;

// Tests the screen UI by drawing real frames and reading their pixels back. Each test places
// elements on the canvas that SetUp builds, calls frame() and looks for bright pixels: texts are
// measured by the columns and rows they ink, images by comparing single pixels with a threshold or
// with another image. The element helper gives boxes in plain pixel coordinates, so a test can use
// the same numbers for layout and for sampling. The base SetUp has to run first because it
// provides the scene; if it fails, canvas stays null.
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
        // With both anchors and the pivot at zero, anchoredPosition is the top left corner itself,
        // and since the anchors coincide, sizeDelta is the whole size and not an addition to a
        // stretched one.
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
    // The bounds start beyond any pixel, so the first bright one sets all four.
    float minX = 1e9f, maxX = -1, minY = 1e9f, maxY = -1;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            // The threshold drops the background and the faint edges of the letters, so only solid
            // ink is counted and measured.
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
    // The last row inside the box is yMax() - 1, here 69. Ink on rows 41 to 58 would leave 41 - 30
    // = 11 above and 69 - 58 = 11 below. The tolerance is twice that for the columns.
    EXPECT_NEAR(minY - box.y, box.yMax() - 1 - maxY, 8);
}

// The columns of a box in the frame that hold a bright pixel: first and last.
std::pair<int, int> inkedColumns(const mg::FrameImage& f, const mg::ScreenRect& box) {
    // -1 stands for no ink at all; callers must check for it before they measure with the result.
    int first = -1, last = -1;
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
            if (brightness(f.at(x, y)) > 300) {
                // Columns are visited from left to right, so first is set once while last moves on
                // with each inked column. One bright pixel settles a column, hence the break.
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(ScreenDraw, ALineInAShapedScriptIsDrawnWholeAsShaped) {
    const mg::ScreenRect box(5, 20, 150, 80);
    mg::UiText* t = element("Label", {box.x, box.y}, {box.width, box.height}).add<mg::UiText>();
    t->text = "سلام";  // joined it is much narrower than its four letters side by side
    t->fontSize = 40;
    t->alignment = mg::TextAnchor::MiddleCenter;
    mg::FrameImage f = frame();
    // The reference is the same string at the same size, drawn straight by the font code without
    // any layout. Its inked width is what the label in the frame has to match.
    SDL_Surface* shaped = runtime->ui().fonts().renderShaped(t->text, "", 40);
    ASSERT_NE(nullptr, shaped);
    int first = -1, last = -1;
    // SDL asks for a lock before the pixels of some surfaces may be read.
    SDL_LockSurface(shaped);
    for (int x = 0; x < shaped->w; ++x)
        for (int y = 0; y < shaped->h; ++y) {
            // Copying the bytes out avoids reading through a misaligned or wrongly typed pointer.
            // Four bytes are taken per pixel, which fits a 32-bit surface.
            Uint32 pixel = 0;
            std::memcpy(&pixel,
                        static_cast<const uint8_t*>(shaped->pixels) + static_cast<ptrdiff_t>(y) * shaped->pitch +
                            static_cast<ptrdiff_t>(x) * shaped->format->BytesPerPixel,
                        sizeof pixel);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(pixel, shaped->format, &r, &g, &b, &a);
            // Here alpha tells ink from empty space, where inkedColumns uses brightness; otherwise
            // the scan is the same.
            if (a > 100) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    SDL_UnlockSurface(shaped);
    // Freed before the next ASSERT, which would leave the function early on failure.
    SDL_FreeSurface(shaped);
    const auto [left, right] = inkedColumns(f, box);
    ASSERT_GE(left, 0) << "the line is drawn";
    // Both sides are last column minus first, one less than the width, so they compare directly.
    EXPECT_NEAR(last - first, right - left, 2) << "as wide as the shaped line";
    EXPECT_NEAR(left - box.x, box.xMax() - 1 - right, 4) << "and centred by its shaped width";
}

// Text read from the right begins at its box's right: an Arabic label placed at the left
// stands at the right, a Latin one stays where it was put.
TEST_F(ScreenDraw, ARightToLeftLineSetAtTheLeftStandsAtTheRight) {
    const mg::ScreenRect box(5, 20, 150, 80);
    for (const auto& [text, atTheRight] : {std::pair{"سلام", true}, std::pair{"HH", false}}) {
        mg::SceneObject& o =
            element(std::string("Label") + (atTheRight ? "R" : "L"), {box.x, box.y}, {box.width, box.height});
        mg::UiText* t = o.add<mg::UiText>();
        t->text = text;
        t->fontSize = 40;
        t->alignment = mg::TextAnchor::MiddleLeft;
        mg::FrameImage f = frame();
        const auto [left, right] = inkedColumns(f, box);
        ASSERT_GE(left, 0) << text;
        // The smaller margin tells the side. Ink on columns 100 to 154 leaves 0 on the right and
        // 95 on the left, so the line stands at the right; ink on 5 to 50 leaves 104 and 0, so it
        // stands at the left.
        EXPECT_EQ(atTheRight, box.xMax() - 1 - right < left - box.x)
            << text << ": ink from " << left << " to " << right;
        // Both labels share one box, so the first must be gone before the second is measured.
        o.setActive(false);
    }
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
    // The range runs two rows past the image at either end, so ink spilling above row 20 or below
    // row 99 fails too.
    for (int y = 18; y < 102; ++y) {
        // For BottomQuarter the rows 60 to 79 become frame rows 80 to 99.
        const bool shown = y >= 20 + c.firstRow && y <= 20 + c.lastRow;
        EXPECT_EQ(brightness(f.at(80, y)) > 380, shown) << "row " << y;
    }
}

// The rows follow from the amount: 0.25 of 80 rows is 20, which counted from the bottom are 60 to
// 79; half from the top is 0 to 39.
INSTANTIATE_TEST_SUITE_P(Table, ImageFill,
                         ::testing::Values(FillCase{"BottomQuarter", mg::UiImage::FillDirection::BottomToTop, 0.25f, 60,
                                                    79},
                                           FillCase{"TopHalf", mg::UiImage::FillDirection::TopToBottom, 0.5f, 0, 39},
                                           FillCase{"Whole", mg::UiImage::FillDirection::BottomToTop, 1, 0, 79}),
                         [](const auto& p) { return std::string(p.param.name); });

// Images over a dark background in the same half-transparent colour: with no texture, with a
// texture of opaque white, and with one of white but for a black texel at its top left.
class TexturedImages : public ScreenDraw {
protected:
    // The textures are written before the base SetUp, so they are in the content folder by the
    // time the world is set up.
    void SetUp() override {
        std::filesystem::create_directories(content.path() + "/assets/textures");
        writeTexture("white", 255);
        writeTexture("nearly", 0);
        ScreenDraw::SetUp();
    }
    void writeTexture(const std::string& name, uint8_t topLeft) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        // Fills both rows, alpha included, with 255.
        std::memset(s->pixels, 255, static_cast<size_t>(s->pitch) * 2);
        auto* first = static_cast<uint8_t*>(s->pixels);
        // Only the three colour bytes of the first texel change; its alpha stays 255, so the black
        // texel is as opaque as the white ones.
        first[0] = first[1] = first[2] = topLeft;
        ASSERT_EQ(IMG_SavePNG(s, (content.path() + "/assets/textures/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    void image(const std::string& name, float x, const std::string& texture) {
        mg::UiImage* i = element(name, {x, 20}, {40, 40}).add<mg::UiImage>();
        i->color = Rgba(0.9f, 0.6f, 0.3f, 0.7f);
        i->texture.name = texture;
    }
};

TEST_F(TexturedImages, AWhiteTextureLooksLikeNoneAndAnyOtherTexelShows) {
    image("Plain", 10, "");
    image("White", 60, "white");
    image("Nearly", 110, "nearly");
    mg::FrameImage f = frame();
    // The two images differ only in x, 60 against 10, so equal offsets must give equal pixels,
    // blending included.
    for (int y = 20; y < 60; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(f.at(60 + x, y), f.at(10 + x, y)) << "at " << x << ", " << y << " of the white-textured image";
    // Both samples lie 2 pixels in from their image's top left corner. The two-texel texture is
    // stretched over 40 pixels, so the corner is well within the black texel's part.
    EXPECT_LT(brightness(f.at(112, 22)) + 100, brightness(f.at(12, 22))) << "the black texel darkens its corner";
    EXPECT_EQ(f.at(147, 57), f.at(47, 57)) << "and leaves the white corner across from it as the plain image";
}

TEST_F(ScreenDraw, F9TogglesTheFrameTimeReadout) {
    // Counts bright pixels in the 112 by 32 area near the top left corner.
    auto topLeftBright = [](const mg::FrameImage& f) {
        int n = 0;
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 120; ++x) n += brightness(f.at(x, y)) > 300;
        return n;
    };
    // The count must start at zero, or the later one would not prove that the readout was drawn.
    EXPECT_EQ(topLeftBright(frame()), 0);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F9;
    // The press goes through SDL's event queue, as one from a keyboard would. The next frame takes
    // it in, and the one after that is measured.
    SDL_PushEvent(&press);
    frame();
    EXPECT_TRUE(system->overlayShown());
    EXPECT_GT(topLeftBright(frame()), 20);
}

}  // namespace
}  // namespace mgtest
