// The frame's draw list: canvas elements, legacy screen items and the immediate-mode pass,
// in order, with the rectangles, colours, textures, fills and texts a renderer needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/gui.h"
#include "core/ui.h"
#include "platform/ui/fixture.h"

using mg::DrawCommand;
using mg::DrawKind;
using mg::DrawLayer;
using mg::Rgba;
using mg::SceneObject;
using mg::ScreenRect;
using mg::TextureRef;
using mg::Vec2;
using mgtest::UiWorld;
using mgtest::UiWorldOptions;

namespace {

// Keeps the list's order and returns pointers into it, so they are good only until that list
// changes. A step starts the list afresh, which is why tests ask again after stepping.
std::vector<const DrawCommand*> ownedBy(const mg::DrawList& list, const std::string& owner) {
    std::vector<const DrawCommand*> out;
    for (const auto& cmd : list)
        if (cmd.owner == owner) out.push_back(&cmd);
    return out;
}

// Compares to within a few float steps, because values such as 0.045 * 1280 = 57.6 have no exact
// float form.
void expectRect(const ScreenRect& want, const ScreenRect& got) {
    EXPECT_FLOAT_EQ(want.x, got.x);
    EXPECT_FLOAT_EQ(want.y, got.y);
    EXPECT_FLOAT_EQ(want.width, got.width);
    EXPECT_FLOAT_EQ(want.height, got.height);
}

// Draws a two-colour bar, a label and a box each pass, the way the power bar is drawn.
class Painter : public mg::Component {
public:
    mg::Ref<mg::GuiSkin> skin;
    bool tint = false;
    // One pass gives five commands in this order: green quad, red quad, label text, then the box
    // as a quad followed by its text. The first test below counts and indexes them, so a change
    // here shifts its numbers. Skin and colour are set when asked for and not put back.
    void OnGui(mg::Gui& gui) override {
        if (skin) gui.setSkin(skin.get());
        if (tint) gui.setColor({1, 1, 1, 0.5f});
        const Vec2 screen = gui.screenSize();
        ScreenRect bar{0.025f * screen.x, 0.25f * screen.y, 0.045f * screen.x, 0.5f * screen.y};
        gui.drawTexture({bar.x, bar.y, bar.width, 0.75f * bar.height}, TextureRef{"power_green"});
        // Red starts where green ends: 180 + 0.75 * 360 = 450 on a screen 720 high, and takes the
        // remaining 90 pixels.
        gui.drawTexture({bar.x, bar.y + 0.75f * bar.height, bar.width, 0.25f * bar.height}, TextureRef{"power_red"});
        gui.drawTexture(bar, TextureRef{});  // none: nothing drawn
        gui.label({10, 10, 200, 40}, "Strokes: 3");
        gui.box({300, 10, 100, 40}, "Pause");
    }
};

TEST(ImmediateMode, DrawsLandInTheFramesListAboveEverythingElse) {
    UiWorld world;
    world.panel(world.canvas("Canvas"), "Panel", {0, 0}, {100, 100});
    // Created after the canvas and still expected first: the layer decides, not the order of
    // creation.
    world.scene().create("Legacy").add<mg::ScreenImage>()->setPixelInset({0, 0, 10, 10});
    world.scene().create("Hud").add<Painter>();
    world.runtime->step();
    const mg::DrawList& list = world.draws();
    // One legacy item, one panel and the painter's five commands. The assert guards the indexing
    // below.
    ASSERT_EQ(7u, list.size());
    EXPECT_EQ(DrawLayer::Screen, list[0].layer);
    EXPECT_EQ(DrawLayer::Canvas, list[1].layer);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(static_cast<int>(i), list[i].order);

    // 1280 x 720: the bar stands at (32, 180), 57.6 wide and 360 high, green above red.
    const DrawCommand& green = list[2];
    EXPECT_EQ(DrawLayer::Gui, green.layer);
    EXPECT_EQ(DrawKind::Quad, green.kind);
    EXPECT_EQ("power_green", green.texture);
    expectRect({32, 180, 57.6f, 270}, green.rect);
    EXPECT_EQ("power_red", list[3].texture);
    expectRect({32, 450, 57.6f, 90}, list[3].rect);

    const DrawCommand& label = list[4];
    EXPECT_EQ(DrawKind::Text, label.kind);
    EXPECT_EQ("Strokes: 3", label.text);
    EXPECT_EQ(14, label.fontSize);
    EXPECT_GT(label.textSize.x, 0);
    const DrawCommand& box = list[5];
    EXPECT_EQ(DrawKind::Quad, box.kind);
    EXPECT_EQ(Rgba(0, 0, 0, 0.5f), box.color);
    EXPECT_EQ("Pause", list[6].text);
    EXPECT_EQ(mg::TextAnchor::MiddleCenter, list[6].alignment);

    world.runtime->step();
    EXPECT_EQ(7u, world.draws().size()) << "each frame's list starts empty";
}

TEST(ImmediateMode, SkinAndColourLastForThePassAndNoLonger) {
    UiWorld world;
    SceneObject& skinObject = world.scene().create("Skin");
    mg::GuiSkin* skin = skinObject.add<mg::GuiSkin>();
    skin->fontSize = 30;
    skin->textColor = {1, 0, 0, 1};
    // Created before Second and painting before it; the carry-over checked below depends on that
    // order.
    Painter* first = world.scene().create("First").add<Painter>();
    first->skin = skin;
    first->tint = true;
    world.scene().create("Second").add<Painter>();
    world.runtime->step();
    std::vector<const DrawCommand*> labels;
    for (const auto& cmd : world.draws())
        if (cmd.text == "Strokes: 3") labels.push_back(&cmd);
    ASSERT_EQ(2u, labels.size());
    // The second painter sets nothing and draws with what the first left.
    for (const DrawCommand* l : labels) {
        EXPECT_EQ(30, l->fontSize);
        // The pass colour multiplies the skin's: (1, 0, 0, 1) times (1, 1, 1, 0.5).
        EXPECT_EQ(Rgba(1, 0, 0, 0.5f), l->color);
    }
    // With First disabled nothing sets a skin, so Second shows whether state leaked out of the
    // earlier pass.
    first->setEnabled(false);
    world.runtime->step();
    for (const auto& cmd : world.draws()) {
        if (cmd.text == "Strokes: 3") {
            EXPECT_EQ(14, cmd.fontSize) << "a new pass starts with the default skin";
        }
    }
}

TEST(LegacyItems, StandAtScreenFractionsPlusTheirPixelsAndStackByDepth) {
    UiWorld world;
    SceneObject& front = world.scene().create("Front");
    // Position x and y are fractions of the screen, z is the depth, and the inset adds pixels: 0.5
    // * 1280 - 50 = 590 and 0.25 * 720 - 25 = 155.
    front.setPosition({0.5f, 0.25f, 2});
    front.add<mg::ScreenImage>()->setPixelInset({-50, -25, 100, 50});
    SceneObject& back = world.scene().create("Back");
    back.setPosition({0.5f, 0.25f, 1});
    back.add<mg::ScreenImage>()->setPixelInset({-60, -30, 120, 60});
    SceneObject& label = world.scene().create("Label");
    label.setPosition({0.5f, 0.5f, 0});
    mg::ScreenText* text = label.add<mg::ScreenText>();
    text->text = "Total Wins: 3";
    text->anchor = mg::TextAnchor::MiddleCenter;
    text->pixelOffset = {10, 0};
    text->material = mg::MaterialRef{"font"};
    world.runtime->step();

    const mg::DrawList& list = world.draws();
    ASSERT_EQ(3u, list.size());
    // Higher z is drawn later and so on top. Creation order was the reverse, which rules it out as
    // the cause.
    EXPECT_EQ("Label", list[0].owner);
    EXPECT_EQ("Back", list[1].owner);
    EXPECT_EQ("Front", list[2].owner);
    expectRect({590, 155, 100, 50}, list[2].rect);
    // The text's width depends on the font, so its centre is checked: 0.5 * 1280 + 10 = 650 across
    // and 0.5 * 720 = 360 down.
    const ScreenRect r = list[0].rect;
    EXPECT_FLOAT_EQ(650, r.x + r.width / 2);
    EXPECT_FLOAT_EQ(360, r.y + r.height / 2);
    EXPECT_EQ(mg::ScreenText::DEFAULT_FONT_SIZE, list[0].fontSize);
    EXPECT_EQ("font", list[0].material);

    // Front covers x from 590 to 690 and Back from 580 to 700. At 595 both are hit and the upper
    // one wins; at 585 just Back is.
    EXPECT_TRUE(front.get<mg::ScreenImage>()->hitTest({595, 160}));
    EXPECT_FALSE(front.get<mg::ScreenImage>()->hitTest({585, 160}));
    EXPECT_TRUE(text->hitTest({650, 360}));
    EXPECT_EQ("Front", mg::Ui::objectAt({595, 160})->name());
    EXPECT_EQ("Back", mg::Ui::objectAt({585, 160})->name());
}

struct FillCase {
    mg::UiImage::FillDirection direction;
    ScreenRect rect;
    ScreenRect uv;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ShowsThePartOfImageAndTextureItsAmountSays) {
    UiWorld world;
    mg::UiImage* image = world.panel(world.canvas("Canvas"), "Bar", {100, 100}, {200, 100}).get<mg::UiImage>();
    image->fillAmount = 0.25f;
    image->fillDirection = GetParam().direction;
    world.runtime->step();
    auto drawn = ownedBy(world.draws(), "Canvas/Bar");
    ASSERT_EQ(1u, drawn.size());
    expectRect(GetParam().rect, drawn[0]->rect);
    expectRect(GetParam().uv, drawn[0]->uv);
    EXPECT_FLOAT_EQ(0.25f, drawn[0]->fill);

    // An empty fill yields no command at all, rather than a quad of no width.
    image->fillAmount = 0;
    world.runtime->step();
    EXPECT_TRUE(ownedBy(world.draws(), "Canvas/Bar").empty());
}

using Fill = mg::UiImage::FillDirection;
// The bar spans x 100 to 300 and y 100 to 200. Rectangle and texture are cut alike, so the image
// is cropped, not squeezed: RightToLeft keeps the last 50 pixels, from 300 - 50 = 250, and the
// texture from 0.75 on; BottomToTop begins at 200 - 25 = 175.
INSTANTIATE_TEST_SUITE_P(Directions, ImageFill,
                         ::testing::Values(FillCase{Fill::LeftToRight, {100, 100, 50, 100}, {0, 0, 0.25f, 1}},
                                           FillCase{Fill::RightToLeft, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
                                           FillCase{Fill::TopToBottom, {100, 100, 200, 25}, {0, 0, 1, 0.25f}},
                                           FillCase{Fill::BottomToTop, {100, 175, 200, 25}, {0, 0.75f, 1, 0.25f}}));

TEST(CanvasDraws, FollowTreeAndCanvasOrderWithGroupAlphaAndButtonTint) {
    UiWorld world;
    // Built first but with the greater order, so its panel must come last. Within a canvas a
    // parent precedes its children, and the canvases add no command of their own.
    SceneObject& high = world.canvas("High", 5);
    world.panel(high, "OnTop", {0, 0}, {10, 10});
    SceneObject& low = world.canvas("Low");
    SceneObject& panel = world.panel(low, "Panel", {0, 0}, {300, 300});
    panel.add<mg::UiGroup>()->alpha = 0.5f;
    SceneObject& button = world.panel(panel, "Button", {10, 10}, {100, 40});
    button.get<mg::UiImage>()->color = {0, 1, 0, 1};
    button.add<mg::UiButton>()->interactable = false;
    world.element(button, "Label", {0, 0}, {100, 40}).add<mg::UiText>()->text = "Go";
    world.runtime->step();

    std::vector<std::string> owners;
    for (const auto& cmd : world.draws()) owners.push_back(cmd.owner);
    EXPECT_EQ((std::vector<std::string>{"Low/Panel", "Low/Panel/Button", "Low/Panel/Button/Label", "High/OnTop"}),
              owners);
    // Green, times the disabled tint (0.78 grey at half alpha), times the group's half.
    const DrawCommand& b = *ownedBy(world.draws(), "Low/Panel/Button")[0];
    EXPECT_FLOAT_EQ(0, b.color.r);
    EXPECT_FLOAT_EQ(0.78f, b.color.g);
    EXPECT_FLOAT_EQ(0.25f, b.color.a);
    // The label gets the group's half but not the button's disabled tint, which would have made it
    // 0.25: the group reaches down the tree, the tint stays on the button's own image.
    EXPECT_FLOAT_EQ(0.5f, ownedBy(world.draws(), "Low/Panel/Button/Label")[0]->color.a);
}

TEST(CanvasDraws, TextsScaleWithTheCanvasAndAreMeasured) {
    UiWorldOptions o;
    // Twice 1280 x 720 a side, so a font size of 20 in canvas units is drawn at 40.
    o.screen = {2560, 1440};
    UiWorld world(o);
    SceneObject& canvas = world.canvas("Canvas");
    mg::UiText* one = world.element(canvas, "One", {0, 0}, {400, 100}).add<mg::UiText>();
    one->text = "Hole 12";
    one->fontSize = 20;
    mg::UiText* two = world.element(canvas, "Two", {0, 100}, {400, 100}).add<mg::UiText>();
    two->text = "Hole 12\nPar 3";
    two->fontSize = 20;
    world.runtime->step();
    const DrawCommand& a = *ownedBy(world.draws(), "Canvas/One")[0];
    const DrawCommand& b = *ownedBy(world.draws(), "Canvas/Two")[0];
    EXPECT_EQ(40, a.fontSize);
    EXPECT_GT(a.textSize.x, 40);
    EXPECT_GT(a.textSize.y, 30);
    EXPECT_FLOAT_EQ(a.textSize.x, b.textSize.x) << "the widest line sets the width";
    EXPECT_GT(b.textSize.y, 1.8f * a.textSize.y);
    // The same text in canvas units, whatever the screen.
    EXPECT_NEAR(a.textSize.x / 2, one->preferredSize().x, 1);
}

}  // namespace
