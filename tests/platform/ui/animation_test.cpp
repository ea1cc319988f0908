// Panels driven by an animator's "SlideOut": how far they move and when, on which clock,
// fading, letting the pointer through on the way out, and the calls made on arrival.
#include <gtest/gtest.h>

#include "core/animation.h"
#include "core/services.h"
#include "core/ui.h"
#include "platform/ui/fixture.h"

using mg::Animator;
using mg::PanelAnimation;
using mg::SceneObject;
using mg::Vec2;
using mgtest::Tally;
using mgtest::UiWorld;
using mgtest::UiWorldOptions;

namespace {

const Vec2 SHOWN{100, 50};
// Must stay equal to SHOWN plus the hiddenOffset that make() sets: 50 + 400 = 450.
const Vec2 HIDDEN{100, 450};

class Panel : public ::testing::Test {
protected:
    // A 200 x 100 panel shown at SHOWN, hidden 400 units lower, half a second each way.
    PanelAnimation& make(bool startShown, bool fade = false) {
        SceneObject& canvas = world.canvas("Canvas");
        // Covers the whole canvas and is made before the panel, so it lies under it and takes the
        // pointer wherever the panel lets it through.
        world.panel(canvas, "Back", {0, 0}, {1280, 720});
        panel = &world.panel(canvas, "Panel", SHOWN, {200, 100});
        // Configured before it wakes, as a scene file would be.
        panel->setActive(false);
        animator = panel->add<Animator>();
        anim = panel->add<PanelAnimation>();
        anim->hiddenOffset = {0, 400};
        anim->duration = 0.5f;
        anim->easing = PanelAnimation::Easing::Linear;
        anim->startShown = startShown;
        anim->fade = fade;
        panel->setActive(true);
        // One frame runs here, so the panel is at rest when make() returns and the tests count
        // their frames from there.
        world.runtime->step();
        return *anim;
    }
    Vec2 position() const { return UiWorld::rect(*panel).anchoredPosition; }
    void frames(int n) {
        // Thirty frames make up the half-second slide, so at full speed each one moves the panel
        // 400 / 30, about 13.3 units.
        for (int i = 0; i < n; ++i) world.runtime->step();
    }
    // The panel's image in this frame's draw list, or null.
    const mg::DrawCommand* drawn() {
        // The result points into the current draw list, which is rebuilt each frame, so call this
        // again after frames() instead of keeping the pointer.
        for (const auto& cmd : world.draws())
            if (cmd.owner == "Canvas/Panel") return &cmd;
        return nullptr;
    }

    UiWorld world;
    SceneObject* panel = nullptr;
    Animator* animator = nullptr;
    PanelAnimation* anim = nullptr;
};

TEST_F(Panel, RestsAsTheSceneSaysUntilTheParameterIsSet) {
    make(false);
    EXPECT_EQ(HIDDEN, position());
    frames(30);
    EXPECT_EQ(HIDDEN, position());
}

TEST_F(Panel, SlidesOverItsDurationAndEndsExactlyAtItsTarget) {
    make(false);
    animator->setBool("SlideOut", true);
    frames(15);
    // Half of the linear slide is done: 450 - 400 * 15 / 30 = 250.
    EXPECT_NEAR(250, position().y, 0.01f);
    EXPECT_EQ(100, position().x);
    // After 29 of 30 frames the panel is at about 63.3, still short of its target.
    frames(14);
    EXPECT_TRUE(anim->moving());
    EXPECT_GT(position().y, SHOWN.y);
    frames(1);
    EXPECT_FALSE(anim->moving());
    // Compared without a tolerance, so the last frame has to land on the target itself and not
    // merely close to it.
    EXPECT_EQ(SHOWN, position());

    animator->setBool("SlideOut", false);
    frames(30);
    EXPECT_EQ(HIDDEN, position());
    EXPECT_FALSE(anim->shown());
}

TEST_F(Panel, TurnsBackFromWhereItIs) {
    make(false);
    animator->setBool("SlideOut", true);
    frames(15);
    const float halfway = position().y;
    animator->setBool("SlideOut", false);
    frames(1);
    EXPECT_GT(position().y, halfway);
    // One frame back is about 13.3 units, from 250 to 263.3; a jump to either end would break one
    // of these two bounds.
    EXPECT_LT(position().y, halfway + 20);
    // Sixteen frames back in all cover the 200 units at the usual speed. A turn that took the full
    // half second again would still be under way.
    frames(15);
    EXPECT_EQ(HIDDEN, position());
}

TEST_F(Panel, FadesAndLetsThePointerThroughOnItsWayOut) {
    make(true, true);
    const Vec2 centre{200, 100};
    EXPECT_EQ("Panel", mg::Ui::objectAt(centre)->name());
    ASSERT_NE(nullptr, drawn());
    EXPECT_FLOAT_EQ(1, drawn()->color.a);

    animator->setBool("SlideOut", false);
    frames(15);
    ASSERT_NE(nullptr, drawn());
    EXPECT_NEAR(0.5f, drawn()->color.a, 0.01f);
    // The point is the panel's centre at its current place, (200, 300). The panel is still drawn
    // there at half alpha, yet the pointer already reaches the sheet behind it.
    EXPECT_EQ("Back", mg::Ui::objectAt(position() + Vec2{100, 50})->name());
    frames(15);
    // At y 450 the panel would still be on the 720-high screen, so it is the alpha of 0 that keeps
    // it out of the list.
    EXPECT_EQ(nullptr, drawn());

    animator->setBool("SlideOut", true);
    frames(1);
    // The panel takes the pointer again from the first frame of its way in, while it is still
    // almost transparent.
    EXPECT_EQ("Panel", mg::Ui::objectAt(position() + Vec2{100, 50})->name());
}

struct ClockCase {
    bool unscaledTime;
    float timeScale;
    // Progress runs from 0 (hidden) to 1 (shown).
    float progressAfterHalfASecond;
};

class PanelClock : public Panel, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(PanelClock, RunsOnTheClockTheSceneNames) {
    make(false);
    anim->unscaledTime = GetParam().unscaledTime;
    mg::Clock::setTimeScale(GetParam().timeScale);
    animator->setBool("SlideOut", true);
    frames(30);
    EXPECT_NEAR(GetParam().progressAfterHalfASecond, anim->progress(), 1e-4f);
}

// The slide lasts 0.5 s, so on the scaled clock at 0.5 the 30 frames count as 0.25 s and reach
// 0.5; at scale 0 nothing moves. The unscaled clock finishes whatever the scale.
INSTANTIATE_TEST_SUITE_P(Clocks, PanelClock,
                         ::testing::Values(ClockCase{true, 0, 1}, ClockCase{true, 0.5f, 1}, ClockCase{false, 0, 0},
                                           ClockCase{false, 0.5f, 0.5f}, ClockCase{false, 1, 1}));

TEST(PanelScene, RunsItsArrivalCallsOncePerArrival) {
    UiWorldOptions o;
    o.scene = R"({"objects": [
        {"name": "Game", "components": [{"type": "Tally"}]},
        {"name": "HUD", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Pause", "components": [
                {"type": "UiRect", "anchoredPosition": [0, 0], "sizeDelta": [300, 200]},
                {"type": "UiImage"},
                {"type": "Animator"},
                {"type": "PanelAnimation", "startShown": false, "hiddenOffset": [0, -500], "duration": 0.25,
                 "onShown": [{"object": "Game", "type": "Tally", "call": "Add", "arg": 1}],
                 "onHidden": [{"object": "Game", "type": "Tally", "call": "Say", "arg": "gone"}]}]}]}]})";
    UiWorld world(o);
    SceneObject* pause = world.scene().find("HUD/Pause");
    const Tally* tally = world.scene().find("Game")->get<Tally>();
    EXPECT_EQ(Vec2(0, -500), UiWorld::rect(*pause).anchoredPosition);
    pause->get<Animator>()->setBool("SlideOut", true);
    // Four times the slide's 0.25 s, so a call repeated on each frame at rest would push the total
    // past 1.
    world.runtime->stepSeconds(1);
    EXPECT_EQ(1, tally->total);
    EXPECT_EQ(Vec2(0, 0), UiWorld::rect(*pause).anchoredPosition);
    pause->get<Animator>()->setBool("SlideOut", false);
    world.runtime->stepSeconds(1);
    EXPECT_EQ(1, tally->total);
    // A single entry also shows that starting out hidden does not count as an arrival.
    EXPECT_EQ(std::vector<std::string>{"gone"}, tally->said);
}

}  // namespace
