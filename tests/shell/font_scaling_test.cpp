// Screen-size font scaling: the scale of a screen, the font variant it picks, and what
// FontResizer does to a scene's screen texts.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/gui.h"
#include "persistence/constants.h"
#include "persistence/misc.h"
#include "shell/font_resizer.h"
#include "shell_world.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// A screen size with the scale and the font suffix it must give. The scale is relative to the
// 960x640 design size.
struct ScaleCase {
    const char* name;
    mg::Vec2 screen;
    mg::Vec2 scale;
    const char* postFix;
};

class ScreenScale : public ::testing::TestWithParam<ScaleCase> {};

// Width 480 gives 0.5, while 481 to 960 all give 1 and are not scaled in proportion. Above the
// design size each axis has its own factor: 1280x720 gives 1280/960 = 1.333 and 720/640 = 1.125.
TEST_P(ScreenScale, FollowsTheScreenWidth) {
    const ScaleCase& c = GetParam();
    WorldOptions o;
    o.screen = c.screen;
    // The world has to exist before the scale is asked for, because getScreenScalar() takes no
    // argument and reads the size of the running screen.
    ShellWorld w(o);
    const mg::Vec2 scale = Constants::getScreenScalar();
    EXPECT_FLOAT_EQ(c.scale.x, scale.x);
    EXPECT_FLOAT_EQ(c.scale.y, scale.y);
    EXPECT_EQ(c.postFix, Misc::getPostFix(scale));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScale,
                         ::testing::Values(ScaleCase{"Phone480x320", {480, 320}, {0.5f, 0.5f}, "_smaller"},
                                           ScaleCase{"Phone800x480", {800, 480}, {1, 1}, ""},
                                           ScaleCase{"Just481Wide", {481, 320}, {1, 1}, ""},
                                           ScaleCase{"Design960x640", {960, 640}, {1, 1}, ""},
                                           ScaleCase{"Tablet1200x800", {1200, 800}, {1.25f, 1.25f}, ""},
                                           ScaleCase{"Wide1280x720", {1280, 720}, {1280.0f / 960, 720.0f / 640}, ""},
                                           ScaleCase{"Big1920x1280", {1920, 1280}, {2, 2}, "_bigger"},
                                           ScaleCase{"AlmostBig1919x1280", {1919, 1280}, {1919.0f / 960, 2}, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// The suffix depends on exact values of x: 0.5 gives the smaller variant and 2 the bigger one. A
// height of 0.5 beside a width of 0.6 changes nothing.
TEST(PostFix, OnlyTheWidthCounts) {
    EXPECT_EQ("_smaller", Misc::getPostFix({0.5f, 3}));
    EXPECT_EQ("", Misc::getPostFix({0.6f, 0.5f}));
    EXPECT_EQ("", Misc::getPostFix({0.4f, 0.5f})) << "smaller only at exactly half";
    EXPECT_EQ("_bigger", Misc::getPostFix({2, 0.5f}));
}

// A project with a bold font and its smaller variant, and no bigger one.
nlohmann::json fontProject() {
    // A variant is found under the font's name plus the suffix. A text that names no font is
    // looked up as Default, which is why Default_smaller is listed although no text uses that
    // name.
    return {{"ui",
             {{"fonts",
               {{"Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
                {"Bold_smaller", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                {"Default_smaller", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}}}}}};
}

const std::string TEXTS = R"({"objects": [
  {"name": "Title", "components": [{"type": "ScreenText", "text": "Mini golf", "font": "Bold",
    "pixelOffset": [40, -20]}]},
  {"name": "Plain", "components": [{"type": "ScreenText", "text": "plain", "pixelOffset": [10, 10]}]},
  {"name": "Hidden", "active": false, "components": [{"type": "ScreenText", "text": "later", "font": "Bold",
    "pixelOffset": [8, 4]}]},
  {"name": "Resizer", "components": [{"type": "FontResizer"}]}
]})";

// The expected state of the two visible texts. An empty plainFont means that the text stays on the
// default font.
struct ResizeCase {
    const char* name;
    mg::Vec2 screen;
    mg::Vec2 titleOffset;
    const char* titleFont;
    const char* plainFont;
};

class Resizer : public ::testing::TestWithParam<ResizeCase> {};

// At 480x320 the title's offset of 40, -20 becomes 20, -10 and its font Bold_smaller. At 1920x1280
// the offset doubles, but the font stays Bold because the project has no bigger variant.
TEST_P(Resizer, MovesEveryScreenTextAndPicksItsFontVariant) {
    const ResizeCase& c = GetParam();
    WorldOptions o;
    o.project = fontProject().dump();
    o.menu = TEXTS;
    o.screen = c.screen;
    ShellWorld w(o);
    w.step();
    const auto& title = w.component<mg::ScreenText>("Title");
    EXPECT_FLOAT_EQ(c.titleOffset.x, title.pixelOffset.x);
    EXPECT_FLOAT_EQ(c.titleOffset.y, title.pixelOffset.y);
    EXPECT_EQ(c.titleFont, title.font);
    EXPECT_EQ(c.plainFont, w.component<mg::ScreenText>("Plain").font);
    // This object is inactive from the start, so the resizer must reach inactive objects too.
    // Otherwise the text would appear unscaled once its panel is opened.
    const auto& hidden = w.component<mg::ScreenText>("Hidden");
    EXPECT_EQ(c.titleFont, hidden.font) << "a text on a panel shown later reads the same";
    // The factor is worked out from the title's case: 20/40 = 0.5 turns the hidden text's 8 into
    // 4.
    EXPECT_FLOAT_EQ(8 * (c.titleOffset.x / 40), hidden.pixelOffset.x);
    EXPECT_FLOAT_EQ(Constants::getScreenScalar().x, FontResizer::SCALAR.x);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Resizer,
    ::testing::Values(
        ResizeCase{"SmallPicksTheSmallerVariants", {480, 320}, {20, -10}, "Bold_smaller", "Default_smaller"},
        ResizeCase{"DesignSizeKeepsEverything", {800, 480}, {40, -20}, "Bold", ""},
        ResizeCase{"BigWithoutVariantsKeepsTheFonts", {1920, 1280}, {80, -40}, "Bold", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// The scale is 2 on this screen, so the label goes from 10 to 20. The ads object lives on through
// the loads, and scaling it with each scene would make it grow every time, so its offset has to
// stay at 5.
TEST(FontResizer, ScalesEachScenesTextsOnceAndLeavesKeptAliveOnesAlone) {
    WorldOptions o;
    o.screen = {1920, 1280};
    o.adsObject = R"({"name": "Ads", "components": [{"type": "ScreenText", "text": "ad", "pixelOffset": [5, 5]}]})";
    o.menu = R"({"objects": [{"name": "Resizer", "components": [{"type": "FontResizer"}]},
                             {"name": "Label", "components": [{"type": "ScreenText", "pixelOffset": [10, 10]}]}]})";
    o.play = o.menu;
    ShellWorld w(o);
    w.step();
    EXPECT_EQ(mg::Vec2(20, 20), w.component<mg::ScreenText>("Label").pixelOffset);
    // Both scenes are entered again in turn. If a label were scaled twice it would stand at 40
    // instead of 20.
    for (int scene : {1, 0, 1}) {
        mg::Scenes::load(scene);
        // One frame carries out the load and the next lets the new scene's resizer run.
        w.step(2);
    }
    EXPECT_EQ(mg::Vec2(20, 20), w.component<mg::ScreenText>("Label").pixelOffset)
        << "each load scales its own copy once";
    EXPECT_EQ(mg::Vec2(5, 5), w.component<mg::ScreenText>("Ads").pixelOffset);
}

TEST(Misc, FontHelpersLeaveAMissingTextAndAMissingFontAlone) {
    ShellWorld w;
    // These two calls have no check of their own: the test passes this point if they return
    // without touching the null text.
    Misc::changeFont(nullptr, {0.5f, 0.5f});
    Misc::resizeScreenText(nullptr, {2, 2});
    // A missing font is reported as no value, while the default font is an empty name. Callers
    // have to keep the two apart.
    EXPECT_EQ(std::nullopt, Misc::getFont("Bold", {0.5f, 0.5f})) << "the project names no such font";
    EXPECT_EQ(std::optional<std::string>(""), Misc::getFont("", {1, 1})) << "the default font is always there";

    // The scene owns the new object and its component; the reference is good for as long as the
    // world lives.
    mg::ScreenText& text = *w.scene().create("Text").add<mg::ScreenText>();
    text.font = "Nowhere";
    // The font cannot be found, so the text keeps the name it had and is not reset to the default.
    Misc::changeFont(&text, {1, 1});
    EXPECT_EQ("Nowhere", text.font);
}

}  // namespace
