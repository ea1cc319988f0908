// Where canvas elements land on the screen: anchors, pivots, positions and sizes at two
// screens of different shape, the canvas scale, and screen points local to a rectangle.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/ui.h"
#include "platform/ui/fixture.h"

using mg::ScreenRect;
using mg::UiRect;
using mg::UiSettings;
using mg::UiSystem;
using mg::Vec2;
using mgtest::UiWorld;
using mgtest::UiWorldOptions;

namespace {

// The expected rectangle comes first. The four checks are non-fatal, so one failure reports each
// side that differs, and they allow only float rounding, not a pixel of slack.
void expectRect(const ScreenRect& want, const ScreenRect& got) {
    EXPECT_FLOAT_EQ(want.x, got.x);
    EXPECT_FLOAT_EQ(want.y, got.y);
    EXPECT_FLOAT_EQ(want.width, got.width);
    EXPECT_FLOAT_EQ(want.height, got.height);
}

// One element's layout inputs and the screen rectangle they must give on both screens. The
// expected values are in pixels with y growing downwards; position and size are in canvas units.
struct Placement {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect at1280x720;   // scale 1: canvas 1280 x 720
    ScreenRect at2560x1080;  // scale 2 by width: canvas 1280 x 540, every unit two pixels
};

// The canvas follows the screen's width (match 0), so the wide screen's canvas is shorter
// and anchors at the bottom or stretching down land differently from the first screen.
const char* const BY_WIDTH = R"({"ui": {"referenceResolution": [1280, 720], "match": 0}})";

class Layout : public ::testing::TestWithParam<Placement> {};

// Turns the description into a test name, which gtest allows only letters, digits and underscores:
// "top left" becomes "top_left". Descriptions that differ only in punctuation would collide, and
// gtest needs the names in a suite to be unique.
std::string placementName(const ::testing::TestParamInfo<Placement>& param) {
    std::string name = param.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

TEST_P(Layout, PlacesTheRectangleOnBothScreens) {
    const Placement& p = GetParam();
    for (bool wide : {false, true}) {
        UiWorldOptions o;
        o.project = BY_WIDTH;
        o.screen = wide ? Vec2{2560, 1080} : Vec2{1280, 720};
        UiWorld world(o);
        mg::SceneObject& canvas = world.canvas("Canvas");
        UiRect* r = &UiWorld::rect(world.element(canvas, "E", p.position, p.size, p.anchorMin, p.pivot));
        // element() put both anchors at anchorMin. Moving the maximum afterwards is what makes the
        // stretched cases; without it "top bar" would have no width, as its size adds 0 to the
        // anchors' span.
        r->anchorMax = p.anchorMax;
        SCOPED_TRACE(wide ? "2560 x 1080" : "1280 x 720");
        expectRect(wide ? p.at2560x1080 : p.at1280x720, r->screenRect());
        // The world position is the pivot's place on the screen.
        ScreenRect s = r->screenRect();
        // For "centred" on the first screen this is 590 + 0.5 * 100 = 640, the middle of 1280.
        EXPECT_FLOAT_EQ(s.x + p.pivot.x * s.width, r->worldPosition().x);
        EXPECT_FLOAT_EQ(s.y + p.pivot.y * s.height, r->worldPosition().y);
    }
}

// Worked on the wide screen, "bottom right" has its anchor at (1280, 540); the position moves it
// to (1270, 520), the pivot takes off the whole size to give (1170, 470), and scale 2 makes that
// (2340, 940). Where the anchors differ, size is added to their span: "stretched with a margin" is
// 1280 - 20 = 1260 by 540 - 40 = 500 units, or 2520 x 1000 pixels.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, Layout,
    ::testing::Values(
        Placement{"centred",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {100, 50},
                  {590, 335, 100, 50},
                  {1180, 490, 200, 100}},
        Placement{"top left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {20, 40, 200, 100}},
        Placement{"bottom right, pivot at its own corner",
                  {1, 1},
                  {1, 1},
                  {1, 1},
                  {-10, -20},
                  {100, 50},
                  {1170, 650, 100, 50},
                  {2340, 940, 200, 100}},
        Placement{"stretched with a margin",
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {0, 0},
                  {-20, -40},
                  {10, 20, 1260, 680},
                  {20, 40, 2520, 1000}},
        Placement{"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {0, 5, 1280, 40}, {0, 10, 2560, 80}},
        Placement{"pivot top right at the centre",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {1, 0},
                  {0, 0},
                  {200, 100},
                  {440, 360, 200, 100},
                  {880, 540, 400, 200}},
        Placement{"middle half, pivot bottom left",
                  {0.25f, 0.5f},
                  {0.75f, 0.5f},
                  {0, 1},
                  {0, 0},
                  {0, 60},
                  {320, 300, 640, 60},
                  {640, 420, 1280, 120}}),
    placementName);

TEST(Layout, ChildrenAreLaidOutInTheirParentsRectangle) {
    for (bool wide : {false, true}) {
        UiWorldOptions o;
        o.project = BY_WIDTH;
        o.screen = wide ? Vec2{2560, 1080} : Vec2{1280, 720};
        UiWorld world(o);
        // Anchor and pivot are both at the bottom left, so the lower edge stays on the canvas's
        // bottom edge and the top moves with the canvas height: 720 - 100 = 620, or 540 - 100 =
        // 440.
        mg::SceneObject& bottom = world.element(world.canvas("Canvas"), "Bottom", {0, 0}, {200, 100}, {0, 1}, {0, 1});
        // An object without a rectangle passes its parent's on.
        mg::SceneObject& page = world.scene().create("Page", &bottom);
        // Anchored to Bottom's lower right corner through Page. On the first screen that is (200,
        // 720), less 5 is (195, 715), less the size is (175, 705). On the second, (200, 540) leads
        // to (175, 525), which doubles to (350, 1050).
        UiRect* child = &UiWorld::rect(world.element(page, "Corner", {-5, -5}, {20, 10}, {1, 1}, {1, 1}));
        SCOPED_TRACE(wide ? "2560 x 1080" : "1280 x 720");
        // Bottom spans (0, 620)-(200, 720) on the first canvas, (0, 440)-(200, 540) on the second.
        expectRect(wide ? ScreenRect{350, 1050, 40, 20} : ScreenRect{175, 705, 20, 10}, child->screenRect());
    }
}

// A screen, the weight between its width and height, and the canvas scale they must give.
struct Scale {
    Vec2 screen;
    float match;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<Scale> {};

// Calls the scale function directly, without a world. The tolerance is there for the cases whose
// scale is an irrational root.
TEST_P(CanvasScale, FollowsTheScreenByMatch) {
    UiSettings s;
    s.match = GetParam().match;
    EXPECT_NEAR(GetParam().scale, UiSystem::scaleFor(GetParam().screen, s), 1e-5f);
}

// Against 1280 x 720, match 0 takes the width ratio and match 1 the height ratio. At 0.5 the two
// are blended by their geometric mean: 2560 x 720 has ratios 2 and 1, so sqrt(2 * 1) = 1.4142,
// where a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(Scale{{1280, 720}, 0.5f, 1}, Scale{{640, 360}, 0.5f, 0.5f},
                                           Scale{{1920, 1080}, 0, 1.5f}, Scale{{2560, 720}, 0, 2},
                                           Scale{{2560, 720}, 1, 1}, Scale{{2560, 720}, 0.5f, 1.4142136f},
                                           Scale{{1280, 1440}, 0.5f, 1.4142136f}));

TEST(CanvasScale, ComesFromTheProjectSettings) {
    UiWorldOptions o;
    // The default 1280 x 720 screen is twice this reference both ways, so the scale is 2 whatever
    // the match.
    o.project = R"({"ui": {"referenceResolution": [640, 360]}})";
    UiWorld world(o);
    EXPECT_FLOAT_EQ(2, mg::Ui::canvasScale());
    UiRect* r = &UiWorld::rect(world.element(world.canvas("Canvas"), "E", {10, 10}, {50, 20}));
    expectRect({20, 20, 100, 40}, r->screenRect());
    // size() stays in canvas units while screenRect() is in pixels: 50 units are drawn 100 pixels
    // wide.
    EXPECT_FLOAT_EQ(50, r->size().x);
}

// The same rectangle on the screen, described from each pivot.
class LocalPoint : public ::testing::TestWithParam<float> {};

TEST_P(LocalPoint, IsMeasuredFromThePivotInCanvasUnits) {
    const float pivot = GetParam();
    UiWorldOptions o;
    o.screen = {2560, 1440};  // scale 2: local points stay in canvas units
    UiWorld world(o);
    // The position moves with the pivot so that the rectangle stays put. With pivot 0.5 it is
    // (200, 150); less half the size that is (100, 100), or (200, 200) in pixels.
    UiRect* r = &UiWorld::rect(world.element(world.canvas("Canvas"), "Stick", {100 + pivot * 200, 100 + pivot * 100},
                                             {200, 100}, {0, 0}, {pivot, pivot}));
    expectRect({200, 200, 400, 200}, r->screenRect());
    const Vec2 topLeft = r->screenToLocal({200, 200});
    const Vec2 bottomRight = r->screenToLocal({600, 400});
    const Vec2 centre = r->screenToLocal({400, 300});
    // The pivot is the local origin, so the top left corner lies a pivot's share of the size
    // before it: 0, -100 or -200 across for pivots 0, 0.5 and 1.
    EXPECT_FLOAT_EQ(-pivot * 200, topLeft.x);
    EXPECT_FLOAT_EQ(-pivot * 100, topLeft.y);
    EXPECT_FLOAT_EQ((1 - pivot) * 200, bottomRight.x);
    EXPECT_FLOAT_EQ((1 - pivot) * 100, bottomRight.y);
    EXPECT_FLOAT_EQ((0.5f - pivot) * 200, centre.x);
    EXPECT_FLOAT_EQ((0.5f - pivot) * 100, centre.y);
}

INSTANTIATE_TEST_SUITE_P(Pivots, LocalPoint, ::testing::Values(0.0f, 0.5f, 1.0f));

}  // namespace
