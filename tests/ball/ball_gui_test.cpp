// The power bar: screen fractions to pixels, the two-texture gauge, and when the ball draws it.
#include <gtest/gtest.h>

#include "ball/gui_helper.h"
#include "ball_fixture.h"
#include "core/services.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/system.h"

using balltest::BallFixture;
using mg::ScreenRect;
using Mode = BallScript::BallMode;

namespace {

// Records the textures drawn through it.
class FakeGui : public mg::Gui {
public:
    struct Draw {
        ScreenRect rect;
        std::string texture;
    };
    mg::Vec2 screenSize() const override { return {1280, 720}; }
    void setSkin(const mg::GuiSkin*) override {}
    const mg::GuiSkin& skin() const override { return m_skin; }
    void setColor(mg::Rgba) override {}
    mg::Rgba color() const override { return mg::Rgba::white(); }
    // Keeps the draws in call order, because the test compares them with the expected ones index
    // by index.
    void drawTexture(const ScreenRect& rect, const mg::TextureRef& texture) override {
        draws.push_back({rect, texture.name});
    }
    void label(const ScreenRect&, const std::string&, mg::TextAnchor) override {}
    void box(const ScreenRect&, const std::string&) override {}
    mg::Vec2 textSize(const std::string&) const override { return {}; }

    std::vector<Draw> draws;

private:
    mg::GuiSkin m_skin;
};

// The tolerance of a thousandth of a pixel absorbs float rounding in products such as 0.045 *
// 1280.
void expectRect(const ScreenRect& expected, const ScreenRect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

// One gauge reading: `val` is the filled fraction from 0 to 1, `t0` the texture of the empty part
// and `t1` that of the filled part.
struct BarCase {
    const char* name;
    float val;
    std::string t0, t1;
    std::vector<FakeGui::Draw> draws;  // over the bar (10, 100, 20, 200)
};

class HealthBar : public ::testing::TestWithParam<BarCase> {};

// The empty part is drawn first, from the top, and the filled part takes the rest. For 0.25 of a
// bar 200 high, the filled part is 50 high and starts at 100 + 150 = 250. At 0 and at 1 a single
// draw covers the whole bar, with no zero-height second one.
TEST_P(HealthBar, TheFilledPartRisesFromTheBottom) {
    const BarCase& c = GetParam();
    FakeGui gui;
    GUIHelper::drawHealthbar(gui, {10, 100, 20, 200}, {c.t0}, {c.t1}, c.val);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(c.draws.size(), gui.draws.size());
    for (size_t i = 0; i < c.draws.size(); ++i) {
        EXPECT_EQ(c.draws[i].texture, gui.draws[i].texture);
        expectRect(c.draws[i].rect, gui.draws[i].rect);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealthBar,
    ::testing::Values(
        BarCase{"Empty", 0.0f, "green", "red", {{{10, 100, 20, 200}, "green"}}},
        BarCase{"Full", 1.0f, "green", "red", {{{10, 100, 20, 200}, "red"}}},
        BarCase{"Quarter", 0.25f, "green", "red", {{{10, 100, 20, 150}, "green"}, {{10, 250, 20, 50}, "red"}}},
        BarCase{"Least", 0.001f, "green", "red", {{{10, 100, 20, 199.8f}, "green"}, {{10, 299.8f, 20, 0.2f}, "red"}}},
        BarCase{"NoEmptyTexture", 0.5f, "", "red", {}}, BarCase{"NoFilledTexture", 0.5f, "green", "", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// x and width scale with the screen's width, y and height with its height. At 1280 by 720 that
// gives 0.025 * 1280 = 32 and 0.25 * 720 = 180. At 800 by 600 the same fractions give 20 and 150.
TEST_F(BallFixture, ScreenFractionsBecomePixelsOfTheCurrentScreen) {
    start();
    expectRect({32, 180, 57.6f, 360}, GUIHelper::screenRect(0.025f, 0.25f, 0.045f, 0.5f));
    // No frame runs after the resize, so the helper must read the new size at the call.
    rt->setScreenSize({800, 600});
    expectRect({20, 150, 36, 300}, GUIHelper::screenRect(0.025f, 0.25f, 0.045f, 0.5f));
}

struct PowerBarCase {
    const char* name;
    Mode mode;
    float timeScale;
    bool won;
    bool drawn;
};

class PowerBar : public BallFixture, public ::testing::WithParamInterface<PowerBarCase> {
protected:
    // Picks the two bar textures out of the draw list of the latest frame, so other GUI drawing
    // does not disturb the count.
    std::vector<mg::DrawCommand> barDraws() {
        std::vector<mg::DrawCommand> out;
        for (const auto& d : rt->ui().drawList())
            if (d.layer == mg::DrawLayer::Gui && (d.texture == "bar/green" || d.texture == "bar/red")) out.push_back(d);
        return out;
    }
};

TEST_P(PowerBar, IsDrawnOnlyWhileAimingAtFullTimeScale) {
    const PowerBarCase& c = GetParam();
    start();
    floor();
    makeBall();
    ball->greenTex = {"bar/green"};
    ball->redTex = {"bar/red"};
    frame();
    // Winning comes before the mode change, so the "Won" case asks for AIM on a ball that has
    // already won and still expects no bar.
    if (c.won) ball->victory();
    ball->setMode(c.mode);
    mg::Clock::setTimeScale(c.timeScale);
    // The draw list is filled by a frame, so one has to run after the mode and the time scale are
    // set.
    frame();
    const auto draws = barDraws();
    if (!c.drawn) {
        EXPECT_TRUE(draws.empty());
        return;
    }
    // No power at the start of a hole: the whole bar empty (green).
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ("bar/green", draws[0].texture);
    // The same pixels as the fractions 0.025, 0.25, 0.045 and 0.5 of a 1280 by 720 screen.
    expectRect({32, 180, 57.6f, 360}, draws[0].rect);
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerBar,
                         ::testing::Values(PowerBarCase{"Aiming", Mode::AIM, 1.0f, false, true},
                                           PowerBarCase{"SlowMotion", Mode::AIM, 0.5f, false, false},
                                           PowerBarCase{"FastForward", Mode::AIM, 2.0f, false, false},
                                           PowerBarCase{"Stopped", Mode::AIM, 0.0f, false, false},
                                           PowerBarCase{"Rolling", Mode::ACTION, 1.0f, false, false},
                                           PowerBarCase{"BirdsEye", Mode::BIRDS_EYE, 1.0f, false, false},
                                           PowerBarCase{"Won", Mode::AIM, 1.0f, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Only the green texture is set. At zero power the bar would need green alone, yet the missing red
// one is enough to suppress it.
TEST_F(PowerBar, WithoutItsTexturesNoBarIsDrawn) {
    start();
    floor();
    makeBall();
    ball->greenTex = {"bar/green"};
    frame();
    ball->setMode(Mode::AIM);
    frame();
    EXPECT_TRUE(barDraws().empty());
}

}  // namespace
