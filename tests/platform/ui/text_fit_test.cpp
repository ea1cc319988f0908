// Texts longer than their box: a label that fits is drawn as it is; one that does not is
// wrapped where its box has height for lines and shrunk down to the floor size, canvas texts
// and immediate-mode labels alike, measured with the face they are drawn with.
#include <gtest/gtest.h>

#include <string>

#include "core/gui.h"
#include "core/ui.h"
#include "platform/ui/fixture.h"
#include "platform/ui/text_fit.h"

using mg::DrawCommand;
using mg::SceneObject;
using mg::Vec2;
using mgtest::UiWorld;
using mgtest::UiWorldOptions;

namespace {

const DrawCommand* drawnBy(const mg::DrawList& list, const std::string& owner) {
    for (const auto& cmd : list)
        if (cmd.owner == owner && cmd.kind == mg::DrawKind::Text) return &cmd;
    return nullptr;
}

bool inside(const DrawCommand& c) { return c.textSize.x <= c.rect.width && c.textSize.y <= c.rect.height; }

struct FitCase {
    const char* name;
    const char* text;
    int fontSize;  // canvas units
    Vec2 box;      // canvas units
    Vec2 screen;
    bool wraps;     // lines broken
    bool shrinks;   // drawn smaller than asked
    int exactSize;  // the size drawn at, in pixels, where the case pins it; 0 for any
    bool keepsInside;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class LabelFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFit, KeepsTheTextInsideItsBoxWhereItCan) {
    const FitCase& c = GetParam();
    UiWorldOptions o;
    o.screen = c.screen;
    UiWorld world(o);
    SceneObject& canvas = world.canvas("Canvas");
    mg::UiText* label = world.element(canvas, "Label", {10, 10}, c.box).add<mg::UiText>();
    label->text = c.text;
    label->fontSize = c.fontSize;
    world.runtime->step();

    const DrawCommand* cmd = drawnBy(world.draws(), "Canvas/Label");
    ASSERT_NE(nullptr, cmd);
    const int asked = static_cast<int>(static_cast<float>(c.fontSize) * c.screen.y / 720);
    EXPECT_EQ(c.wraps, cmd->text.find('\n') != std::string::npos) << cmd->text;
    EXPECT_EQ(c.shrinks, cmd->fontSize < asked) << cmd->fontSize;
    if (c.exactSize) {
        EXPECT_EQ(c.exactSize, cmd->fontSize);
    }
    EXPECT_EQ(c.keepsInside, inside(*cmd)) << cmd->textSize.x << "x" << cmd->textSize.y;
    // The words are all drawn, in their order: only spaces became line breaks.
    auto spaced = [](std::string s) {
        for (char& ch : s)
            if (ch == '\n') ch = ' ';
        return s;
    };
    EXPECT_EQ(spaced(c.text), spaced(cmd->text));
}

const Vec2 HD{1280, 720};
const Vec2 QHD{2560, 1440};

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelFit,
    ::testing::Values(
        FitCase{"FitsAsItIs", "PLAY", 30, {300, 60}, HD, false, false, 30, true},
        FitCase{"OneLineBoxShrinks", "WEITER ZUM NÄCHSTEN LOCH", 30, {300, 40}, HD, false, true, 0, true},
        FitCase{"RoomForLinesWrapsAtTheSameSize", "WEITER ZUM NÄCHSTEN LOCH", 30, {300, 90}, HD, true, false, 30, true},
        FitCase{"OneLongWordShrinksEvenWithRoomForLines",
                "Schlagwettbewerbsergebnisse",
                30,
                {200, 90},
                HD,
                false,
                true,
                0,
                true},
        FitCase{"StopsAtTheFloorAndSaysItLeaves",
                "A TEXT FAR TOO LONG FOR ANY SMALL BADGE",
                30,
                {60, 20},
                HD,
                false,
                true,
                mg::TextFitter::FLOOR_SIZE,
                false},
        FitCase{"TheFloorScalesWithTheCanvas",
                "A TEXT FAR TOO LONG FOR ANY SMALL BADGE",
                30,
                {60, 20},
                QHD,
                false,
                true,
                2 * mg::TextFitter::FLOOR_SIZE,
                false},
        FitCase{
            "ATextBelowTheFloorIsNotGrown", "tiny print that does not fit", 10, {40, 12}, HD, false, false, 10, false},
        FitCase{"BrokenLinesAreKeptAndWrappedFurther",
                "ERSTE ZEILE\nZWEITE ZEILE IST LANG",
                20,
                {160, 120},
                HD,
                true,
                false,
                20,
                true}),
    [](const auto& p) { return std::string(p.param.name); });

// A text keeps a few units off the sides of its box, where a button's frame is drawn: one that
// fits only by touching them is made to fit; one with the room is left as it is.
TEST(LabelFit, KeepsOffTheSidesOfItsBox) {
    for (const auto& [slack, shrinks] : {std::pair{4, true}, std::pair{2 * mg::TextFitter::SIDE_MARGIN + 1, false}}) {
        UiWorld world;
        const int width = static_cast<int>(world.runtime->ui().fonts().measure("RETRY HOLE", "", 30).x);
        SceneObject& canvas = world.canvas("Canvas");
        mg::UiText* label =
            world.element(canvas, "Label", {10, 10}, {static_cast<float>(width + slack), 60}).add<mg::UiText>();
        label->text = "RETRY HOLE";
        label->fontSize = 30;
        world.runtime->step();
        const DrawCommand* cmd = drawnBy(world.draws(), "Canvas/Label");
        ASSERT_NE(nullptr, cmd);
        EXPECT_EQ(shrinks, cmd->fontSize < 30) << "with " << slack << " px to spare";
    }
}

// Draws one label in a box too narrow for it, the way a panel's caption is drawn.
class Caption : public mg::Component {
public:
    void OnGui(mg::Gui& gui) override {
        gui.label({10, 10, 120, 30}, "NOCH EINMAL SPIELEN", mg::TextAnchor::MiddleCenter);
    }
};

TEST(LabelFit, ImmediateModeLabelsFitAsCanvasTextsDo) {
    UiWorld world;
    world.scene().create("Painter").add<Caption>();
    world.runtime->step();
    const DrawCommand* cmd = nullptr;
    for (const auto& c : world.draws())
        if (c.kind == mg::DrawKind::Text && c.layer == mg::DrawLayer::Gui) cmd = &c;
    ASSERT_NE(nullptr, cmd);
    EXPECT_LT(cmd->fontSize, mg::GuiSkin().fontSize);
    EXPECT_TRUE(inside(*cmd)) << cmd->textSize.x << "x" << cmd->textSize.y;
}

}  // namespace
