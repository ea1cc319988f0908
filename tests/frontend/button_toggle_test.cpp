// Keys and pad in the menus: the highlight steps through a panel's buttons and wraps, a select
// press clicks the highlighted one as the pointer would (sound included), presses closer than
// the cooldown are refused, and a panel that is away from its place or covered takes no keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation.h"
#include "core/services.h"
#include "core/ui.h"
#include "frontend/button_toggle.h"
#include "frontend_world.h"
#include "menu_scenes.h"

namespace {

using fetest::World;

// The highlight colour; a button that is not selected is expected to be white.
const mg::Rgba GREEN{0, 1, 0, 1};

struct StepCase {
    const char* name;
    std::vector<std::string> presses;  // named buttons, one frame each
    int index;
    const char* highlighted;
};

class HighlightSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(HighlightSteps, MoveAndWrapAround) {
    const StepCase& c = GetParam();
    World w(fetest::withScenes({fetest::menu({fetest::panel("Panel", {"A", "B", "C"})})}));
    w.step();
    for (const std::string& b : c.presses) {
        w.press.button(b);
        // One frame for the press and one for the release, so that the same name twice in a row
        // counts as two presses.
        w.step(2);
    }
    auto& toggle = w.component<Tarn::ButtonToggle>("Menu/Panel");
    EXPECT_EQ(c.index, toggle.selectedIndex());
    const mg::UiButton* selected = toggle.selectedButton.get();
    // Stops the test here if nothing is selected, since the next line dereferences the pointer.
    ASSERT_NE(nullptr, selected);
    EXPECT_EQ(c.highlighted, selected->object().name());
    // All three are checked, so a button that kept its highlight after the selection moved on
    // would fail too.
    for (const char* name : {"A", "B", "C"}) {
        const mg::Rgba color = w.component<mg::UiImage>(std::string("Menu/Panel/") + name).color;
        EXPECT_EQ(std::string(name) == c.highlighted ? GREEN : mg::Rgba::white(), color) << name;
    }
}

// With three buttons, Next three times goes 0, 1, 2 and back to 0, while Prev from 0 goes to 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, HighlightSteps,
    ::testing::Values(StepCase{"StartsOnTheFirst", {}, 0, "A"}, StepCase{"Next", {"NextButton"}, 1, "B"},
                      StepCase{"PrevOnTheFirstWrapsToTheLast", {"PrevButton"}, 2, "C"},
                      StepCase{"NextOnTheLastWrapsToTheFirst", {"NextButton", "NextButton", "NextButton"}, 0, "A"},
                      StepCase{"BackAndForth", {"NextButton", "NextButton", "PrevButton"}, 1, "B"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ButtonToggle, SelectClicksTheHighlightedButtonAndRefusesAPressWithinTheCooldown) {
    World w(fetest::withScenes({fetest::menu({fetest::panel("Panel", {"A", "B"})})}));
    w.step();
    // Moves the highlight from A to B, so the later counts show that select clicks the highlighted
    // button and not the first.
    w.press.button("NextButton");
    w.step();
    w.press.button("SelectButton");
    w.step(2);  // 1/30 s later
    w.press.button("SelectButton");
    w.step();
    EXPECT_EQ(1, w.logged("ButtonToggle:PRESS"));
    EXPECT_EQ(1, w.logged("onCommandB"));
    EXPECT_EQ(0, w.logged("onCommandA"));
    // The prefix stops after "0.0": about 0.1 - 0.033 = 0.067 s are left, and the further digits
    // are not pinned down.
    EXPECT_EQ(1, w.tracedStarting("LOG info m_buttonPress0.0")) << "the refusal names the seconds left";

    // The third press comes nine frames after the accepted one, about 0.15 s, which is past the
    // 0.1 s cooldown.
    w.step(6);  // the cooldown is over
    w.press.button("SelectButton");
    w.step();
    EXPECT_EQ(2, w.logged("onCommandB"));
}

TEST(ButtonToggle, AMenuOverAPausedGameTakesMoreThanItsFirstPress) {
    // The cooldown runs on real time: at time scale 0 it still ends.
    World w(fetest::withScenes({fetest::menu({fetest::panel("Panel", {"A"})})}));
    w.step();
    mg::Clock::setTimeScale(0);
    w.press.button("SelectButton");
    // Eight frames are about 0.133 s of real time, longer than the cooldown. Counted in scaled
    // time it would never run down, and the second press would be refused.
    w.step(8);
    w.press.button("SelectButton");
    w.step();
    EXPECT_EQ(2, w.logged("onCommandA"));
}

struct CooldownCase {
    const char* name;
    int panels;
    long accepted;
};

class SharedCooldown : public ::testing::TestWithParam<CooldownCase> {};

// After four frames one toggle has taken off 4/60 = 0.067 s of the 0.1 s, so 0.033 s remain and
// the press is refused. Two toggles take off 0.133 s and it is accepted.
TEST_P(SharedCooldown, EveryStandingToggleCountsItDown) {
    // Two presses four frames apart (1/15 s): one toggle counts 0.1 s down too slowly to take
    // the second, two count it down twice as fast.
    std::vector<std::string> panels = {fetest::panel("One", {"A"})};
    if (GetParam().panels == 2) panels.push_back(fetest::panel("Two", {"B"}));
    World w(fetest::withScenes({fetest::menu(panels)}));
    w.step();
    w.press.button("SelectButton");
    w.step(4);
    w.press.button("SelectButton");
    w.step();
    // With two panels the count is 2 and not 4, so each press is accepted by just one of the two
    // toggles.
    EXPECT_EQ(GetParam().accepted, w.logged("ButtonToggle:PRESS"));
}

INSTANTIATE_TEST_SUITE_P(Panels, SharedCooldown,
                         ::testing::Values(CooldownCase{"One", 1, 1}, CooldownCase{"Two", 2, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// Stepping through an empty list has no index to wrap to and select has nothing to click, so the
// keys must leave the selection null and log no press.
TEST(ButtonToggle, WithNoButtonsTheKeysChangeNothing) {
    World w(fetest::withScenes({fetest::menu({fetest::panel("Panel", {})})}));
    w.step();
    for (const char* b : {"NextButton", "PrevButton", "SelectButton"}) {
        w.press.button(b);
        w.step(2);
    }
    auto& toggle = w.component<Tarn::ButtonToggle>("Menu/Panel");
    EXPECT_FALSE(toggle.selectedButton);
    EXPECT_EQ(0, w.logged("ButtonToggle:PRESS"));
}

// The press is still accepted and the clip still plays; only the button's own command is held
// back. The panel is written out by hand so that it can hold this one button and a click sound.
TEST(ButtonToggle, ALockedButtonRunsNoActionButStillClicks) {
    const std::string locked = fetest::button("Locked", 0, 0, false);
    World w(fetest::withScenes({fetest::menu({R"({"name": "Panel", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Tarn::ButtonToggle", "buttons": [{"component": "Menu/Panel/Locked", "type": "UiButton"}]},
        {"type": "Tarn::ClickEvents", "ac": {"clip": "click"}}], "children": [)" +
                                              locked + "]}"})}));
    w.step();
    w.press.button("SelectButton");
    w.step();
    EXPECT_EQ(1, w.logged("ButtonToggle:PRESS"));
    EXPECT_EQ(0, w.logged("onCommandLocked"));
    EXPECT_EQ(1, w.tracedStarting("AUDIO click"));
}

TEST(ButtonToggle, APanelAwayFromItsPlaceIgnoresTheKeysUntilItIsBackExactly) {
    World w(fetest::withScenes({fetest::menu({fetest::panel("Panel", {"A", "B"})})}));
    w.step();
    auto& rect = w.component<mg::UiRect>("Menu/Panel");
    auto& toggle = w.component<Tarn::ButtonToggle>("Menu/Panel");
    // An offset of a thousandth already counts as away, so an animation that stops just short of
    // its place would leave the panel deaf to the keys.
    rect.anchoredPosition = {0.001f, 0};
    w.press.button("NextButton");
    w.step(2);
    EXPECT_EQ(0, toggle.selectedIndex());
    rect.anchoredPosition = {0, 0};
    w.press.button("NextButton");
    w.step(2);
    // The press made while the panel was away is not kept for later: with two buttons, a second
    // step would have wrapped the index back to 0.
    EXPECT_EQ(1, toggle.selectedIndex());
}

// The slide lasts 0.2 s, about 12 frames. The second press comes after 3 frames, still on the way;
// the third comes after 17, when the panel has arrived.
TEST(ButtonToggle, ASlidingPanelTakesTheKeysOnlyOnceItHasArrived) {
    // Hidden at first: it slides in from below and its keys wait until it stands in place.
    const std::string slide = R"(, {"type": "Animator"}, {"type": "PanelAnimation", "startShown": false,
        "hiddenOffset": [0, 720], "duration": 0.2})";
    World w(fetest::withScenes({fetest::menu({fetest::panel("Panel", {"A", "B"}, "", slide)})}));
    w.step();
    auto& toggle = w.component<Tarn::ButtonToggle>("Menu/Panel");
    w.press.button("NextButton");
    w.step(2);
    EXPECT_EQ(0, toggle.selectedIndex()) << "hidden";

    // Despite its name, setting this flag to true brings the panel in, and false sends it away.
    w.object("Menu/Panel").get<mg::Animator>()->setBool("SlideOut", true);
    w.step(3);
    w.press.button("NextButton");
    w.step(2);
    EXPECT_EQ(0, toggle.selectedIndex()) << "on its way";
    w.step(12);
    w.press.button("NextButton");
    w.step(2);
    EXPECT_EQ(1, toggle.selectedIndex()) << "arrived";

    w.object("Menu/Panel").get<mg::Animator>()->setBool("SlideOut", false);
    // No frame runs between clearing the flag and this press, so the panel still stands in its
    // place. Position alone would let the key through and wrap the index to 0; the toggle has to
    // heed the flag as well.
    w.press.button("NextButton");
    w.step(2);
    EXPECT_EQ(1, toggle.selectedIndex()) << "sent away, before it has even moved";
}

TEST(ButtonToggle, APanelShownOverItTakesTheKeysAndCancelClicksTheBackButton) {
    // The dialog covers the panel while it is active; Escape (or pad B) clicks each one's back.
    World w(fetest::withScenes({fetest::menu(
        {fetest::panel("Panel", {"A", "B"},
                       R"(, "backButton": {"object": "Menu/Panel/B"}, "blockedBy": [{"object": "Menu/Dialog"}])"),
         fetest::panel("Dialog", {"Yes", "No"}, R"(, "backButton": {"object": "Menu/Dialog/No"})")})}));
    w.step();
    w.press.button("NextButton");
    // Both keys go down in the same frame. The dialog takes the two of them, stepping to "No" and
    // clicking it as its back button, while the covered panel neither moves nor clicks B.
    w.press.button("CancelButton");
    w.step(2);
    EXPECT_EQ(0, w.component<Tarn::ButtonToggle>("Menu/Panel").selectedIndex());
    EXPECT_EQ(1, w.component<Tarn::ButtonToggle>("Menu/Dialog").selectedIndex());
    EXPECT_EQ(1, w.logged("onCommandNo"));
    EXPECT_EQ(0, w.logged("onCommandB"));

    // Deactivating the dialog uncovers the panel, but the cooldown started by the dialog's click
    // still holds. The first Cancel comes two frames after that click and is refused; the next
    // comes ten frames after it, about 0.17 s, and is taken.
    w.object("Menu/Dialog").setActive(false);
    w.press.button("CancelButton");
    w.step(2);
    EXPECT_EQ(0, w.logged("onCommandB")) << "within the cooldown of the last press";
    w.step(6);
    w.press.button("CancelButton");
    w.step(2);
    EXPECT_EQ(1, w.logged("onCommandB"));
}

// An enabled toggle highlights its first button in the first frame, so a null selection shows that
// this one has not even done its setup.
TEST(ButtonToggle, SwitchedOffInTheSceneItNeverActs) {
    World w(fetest::withScenes({fetest::menu({fetest::panel("Panel", {"A", "B"}, R"(, "useButtonToggle": false)")})}));
    w.step();
    w.press.button("NextButton");
    w.press.button("SelectButton");
    w.step(2);
    EXPECT_FALSE(w.component<Tarn::ButtonToggle>("Menu/Panel").selectedButton) << "not even the first highlight";
    EXPECT_EQ(0, w.logged("ButtonToggle:PRESS"));
}

}  // namespace
