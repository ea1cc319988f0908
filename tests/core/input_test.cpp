/*
 * Feeds raw key, mouse, pad and touch events into an input state and checks what the game reads
 * back through keys, named buttons, axes and touches. Events take effect at once, within the
 * current frame, while beginFrame ends the press and release edges, clears the mouse motion and
 * moves touches on to their next phase. Most tests therefore alternate events with frame(), and
 * the order of the two decides the result. The clock is passed in by the test, so tap timing does
 * not depend on real time.
 */
#include "core/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mg::InputState;
using mg::Key;
using mg::Touch;
using mg::TouchPhase;
using mg::Vec2;

// An input state with a clock of 60 frames a second.
class InputTest : public ::testing::Test {
protected:
    void frame() { m_input.beginFrame(m_time += 1.0 / 60.0); }
    // One long frame, not many short ones: edges end once and the clock jumps by the whole gap.
    void wait(double seconds) { m_input.beginFrame(m_time += seconds); }
    // Gives null when the finger has no touch in this frame. The tests look the finger up again
    // after each event or frame instead of keeping the pointer.
    const Touch* touch(int fingerId) const {
        for (const Touch& t : m_input.touches())
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    }

    InputState m_input;
    double m_time = 0;
};

TEST(KeyNames, RoundTripAndRejectUnknown) {
    // Walks the enum by number, so it relies on the keys having consecutive values that end just
    // before Key::Count.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        auto k = static_cast<Key>(i);
        EXPECT_EQ(k, mg::keyFromName(mg::keyName(k))) << mg::keyName(k);
    }
    // The round trip alone would still pass if two names were swapped, so a few names are pinned
    // down. Digit keys go by the bare digit.
    EXPECT_EQ(Key::Escape, mg::keyFromName("Escape"));
    EXPECT_EQ(Key::Num7, mg::keyFromName("7"));
    EXPECT_EQ(std::string("Tab"), mg::keyName(Key::Tab));
    // Names must match exactly: wrong case, a trailing space and "None" are all refused.
    for (const char* bad : {"", "escape", "None", "Esc ", "F13"}) EXPECT_FALSE(mg::keyFromName(bad)) << bad;
    EXPECT_EQ(std::string("Canceled"), mg::touchPhaseName(TouchPhase::Canceled));
}

// The down and up edges can be read as soon as the event arrives and are gone after the next
// beginFrame. The held state lasts from one event to the other.
TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    frame();
    m_input.keyEvent(Key::Space, true);
    EXPECT_TRUE(m_input.keyDown(Key::Space));
    EXPECT_TRUE(m_input.key(Key::Space));
    frame();
    EXPECT_FALSE(m_input.keyDown(Key::Space));
    EXPECT_TRUE(m_input.key(Key::Space));
    // A repeated down while held is not a new press.
    m_input.keyEvent(Key::Space, true);
    EXPECT_FALSE(m_input.keyDown(Key::Space));
    frame();
    m_input.keyEvent(Key::Space, false);
    EXPECT_TRUE(m_input.keyUp(Key::Space));
    EXPECT_FALSE(m_input.key(Key::Space));
    frame();
    EXPECT_FALSE(m_input.keyUp(Key::Space));
}

// A press shorter than a frame must not be lost: both edges show together, although the key
// already reads as not held.
TEST_F(InputTest, PressAndReleaseWithinOneFrameShowBothEdges) {
    frame();
    m_input.keyEvent(Key::Return, true);
    m_input.keyEvent(Key::Return, false);
    m_input.mouseButtonEvent(1, true);
    m_input.mouseButtonEvent(1, false);
    EXPECT_TRUE(m_input.keyDown(Key::Return));
    EXPECT_TRUE(m_input.keyUp(Key::Return));
    EXPECT_FALSE(m_input.key(Key::Return));
    EXPECT_TRUE(m_input.mouseButtonDown(1));
    EXPECT_TRUE(m_input.mouseButtonUp(1));
    EXPECT_FALSE(m_input.mouseButton(1));
    frame();
    EXPECT_FALSE(m_input.keyDown(Key::Return));
    EXPECT_FALSE(m_input.keyUp(Key::Return));
    EXPECT_FALSE(m_input.mouseButtonDown(1));
}

// A button number outside the range is dropped, not used as an index, and asking about one gives
// false. Key::None is likewise not recorded as a held key.
TEST_F(InputTest, MouseButtonsOutOfRangeAreIgnored) {
    frame();
    m_input.mouseButtonEvent(7, true);
    m_input.mouseButtonEvent(-1, true);
    EXPECT_FALSE(m_input.mouseButton(7));
    EXPECT_FALSE(m_input.mouseButtonDown(-1));
    m_input.keyEvent(Key::None, true);
    EXPECT_FALSE(m_input.key(Key::None));
}

// A button bound to a key, a mouse button and a pad button: any one of them drives it.
class NamedButtonTest : public InputTest {
protected:
    // The three lists of a binding are keys, mouse buttons and pad buttons. PauseGame shares no
    // source with SelectButton, so it shows whether a press leaks to another button. The closing
    // frame lets the tests start with the map in place.
    void SetUp() override {
        mg::InputMap map;
        map.buttons["SelectButton"] = {{Key::Return, Key::Space}, {0}, {"a"}};
        map.buttons["PauseGame"] = {{Key::Escape}, {}, {"start"}};
        m_input.setMap(map);
        frame();
    }
};

struct SourceCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the cases capture nothing.
    void (*press)(InputState&, bool down);
};

class NamedButtonSources : public NamedButtonTest, public ::testing::WithParamInterface<SourceCase> {};

// The named button must act the same whichever source drives it: an edge for one frame, held
// across frames, then a release edge for one frame.
TEST_P(NamedButtonSources, DownHeldUpFollowTheSource) {
    auto press = GetParam().press;
    press(m_input, true);
    EXPECT_TRUE(m_input.buttonDown("SelectButton"));
    EXPECT_TRUE(m_input.button("SelectButton"));
    EXPECT_FALSE(m_input.button("PauseGame"));
    frame();
    EXPECT_FALSE(m_input.buttonDown("SelectButton"));
    EXPECT_TRUE(m_input.button("SelectButton"));
    press(m_input, false);
    EXPECT_TRUE(m_input.buttonUp("SelectButton"));
    EXPECT_FALSE(m_input.button("SelectButton"));
    frame();
    EXPECT_FALSE(m_input.buttonUp("SelectButton"));
}

// The last case skips the bindings and drives the button by its name. The others go through the
// map set in SetUp.
INSTANTIATE_TEST_SUITE_P(
    Input, NamedButtonSources,
    ::testing::Values(SourceCase{"key", [](InputState& s, bool d) { s.keyEvent(Key::Space, d); }},
                      SourceCase{"second key", [](InputState& s, bool d) { s.keyEvent(Key::Return, d); }},
                      SourceCase{"mouse", [](InputState& s, bool d) { s.mouseButtonEvent(0, d); }},
                      SourceCase{"pad", [](InputState& s, bool d) { s.padButtonEvent("a", d); }},
                      SourceCase{"by name", [](InputState& s, bool d) { s.namedButtonEvent("SelectButton", d); }}),
    [](const auto& param) {
        // GoogleTest allows no spaces in test names, so "second key" becomes "second_key".
        std::string n = param.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// The button combines its sources: releasing the key while the pad is still down leaves it held.
// The release edge comes when the last source lets go.
TEST_F(NamedButtonTest, HeldWhileAnySourceIsHeld) {
    m_input.keyEvent(Key::Space, true);
    m_input.padButtonEvent("a", true);
    frame();
    m_input.keyEvent(Key::Space, false);
    EXPECT_TRUE(m_input.button("SelectButton"));
    frame();
    m_input.padButtonEvent("a", false);
    EXPECT_FALSE(m_input.button("SelectButton"));
    EXPECT_TRUE(m_input.buttonUp("SelectButton"));
    // Unbound pad buttons and unknown names drive nothing.
    m_input.padButtonEvent("b", true);
    EXPECT_FALSE(m_input.button("SelectButton"));
    EXPECT_FALSE(m_input.button("NoSuchButton"));
}

// A button sent by name needs no entry in the map, and its edges follow the same one-frame rule as
// those of bound buttons.
TEST_F(InputTest, NamedButtonEventWorksWithoutABinding) {
    frame();
    m_input.namedButtonEvent("NextButton", true);
    EXPECT_TRUE(m_input.buttonDown("NextButton"));
    frame();
    EXPECT_TRUE(m_input.button("NextButton"));
    m_input.namedButtonEvent("NextButton", false);
    EXPECT_TRUE(m_input.buttonUp("NextButton"));
    frame();
    EXPECT_FALSE(m_input.button("NextButton"));
    EXPECT_FALSE(m_input.buttonUp("NextButton"));
}

TEST_F(InputTest, AxesFromKeysAndMouse) {
    mg::InputMap map;
    // The fields are the positive keys, the negative keys, the mouse direction, the scale and the
    // pad axis.
    map.axes["Horizontal"] = {{Key::Right, Key::D}, {Key::Left, Key::A}, mg::AxisBinding::Mouse::None, 1, ""};
    map.axes["Mouse X"] = {{}, {}, mg::AxisBinding::Mouse::X, 0.1f, ""};
    map.axes["Mouse Y"] = {{}, {}, mg::AxisBinding::Mouse::Y, 0.1f, ""};
    m_input.setMap(map);
    // Sent before the frame starts, so this first jump to (100, 100) does not count as motion
    // later and the pointer has a known place to move from.
    m_input.mouseMoveEvent({100, 100});
    frame();
    EXPECT_EQ(0.0f, m_input.axis("Horizontal"));
    m_input.keyEvent(Key::D, true);
    EXPECT_EQ(1.0f, m_input.axis("Horizontal"));
    // Opposite keys cancel out: 1 - 1 = 0. Neither side wins by being pressed last, and releasing
    // D leaves -1.
    m_input.keyEvent(Key::Left, true);
    EXPECT_EQ(0.0f, m_input.axis("Horizontal"));
    m_input.keyEvent(Key::D, false);
    EXPECT_EQ(-1.0f, m_input.axis("Horizontal"));

    // Up the screen (pixel y falling) is positive on "Mouse Y".
    m_input.mouseMoveEvent({130, 80});
    // Moves within a frame add up. Across, 100 to 130 to 120 is 20 pixels, times 0.1 is 2. Down,
    // 100 to 80 to 60 is -40 pixels, which is flipped and scaled to 4.
    m_input.mouseMoveEvent({120, 60});
    EXPECT_NEAR(2.0f, m_input.axis("Mouse X"), 1e-6f);
    EXPECT_NEAR(4.0f, m_input.axis("Mouse Y"), 1e-6f);
    frame();  // no motion this frame
    EXPECT_EQ(0.0f, m_input.axis("Mouse X"));
    EXPECT_EQ(0.0f, m_input.axis("Mouse Y"));
    // The motion is cleared with the new frame, but the position stays.
    EXPECT_EQ(Vec2(120, 60), m_input.mousePosition());
    EXPECT_EQ(0.0f, m_input.axis("NoSuchAxis"));
}

// Key and stick are summed: 1 + (-0.6) = 0.4. The stick alone is limited to 1, so a reading of 7
// plus the key gives 2; the sum itself is not limited. Unlike mouse motion, the stick's value
// lasts until a new event or releaseAll.
TEST_F(InputTest, APadAxisAddsToTheKeysOutsideItsDeadZone) {
    mg::InputMap map;
    map.axes["Horizontal"] = {{Key::Right}, {Key::Left}, mg::AxisBinding::Mouse::None, 1, "leftx"};
    m_input.setMap(map);
    frame();
    m_input.padAxisEvent("leftx", 0.1f);
    EXPECT_EQ(0.0f, m_input.axis("Horizontal")) << "a stick at rest is not a turn";
    m_input.padAxisEvent("leftx", -0.6f);
    EXPECT_NEAR(-0.6f, m_input.axis("Horizontal"), 1e-6f);
    m_input.keyEvent(Key::Right, true);
    EXPECT_NEAR(0.4f, m_input.axis("Horizontal"), 1e-6f);
    m_input.padAxisEvent("lefty", 1.0f);
    EXPECT_NEAR(0.4f, m_input.axis("Horizontal"), 1e-6f) << "only the bound axis counts";
    m_input.padAxisEvent("leftx", 7.0f);
    EXPECT_NEAR(2.0f, m_input.axis("Horizontal"), 1e-6f) << "a pad reports at most 1";
    frame();
    EXPECT_NEAR(2.0f, m_input.axis("Horizontal"), 1e-6f) << "a stick stays where it was pushed";
    m_input.releaseAll();
    EXPECT_EQ(0.0f, m_input.axis("Horizontal")) << "focus loss lets the stick go";
}

// The delta covers the whole frame, not the last event: two moves from (10, 10) to (20, 14) give
// (10, 4). A frame without a move sets the phase to Stationary and the delta to zero.
TEST_F(InputTest, TouchPhasesAndDeltaOverFrames) {
    frame();
    m_input.touchEvent(3, {10, 10}, TouchPhase::Began);
    ASSERT_EQ(1u, m_input.touches().size());
    EXPECT_EQ(TouchPhase::Began, touch(3)->phase);
    EXPECT_EQ(Vec2(), touch(3)->deltaPosition);
    frame();
    EXPECT_EQ(TouchPhase::Stationary, touch(3)->phase);
    m_input.touchEvent(3, {15, 12}, TouchPhase::Moved);
    m_input.touchEvent(3, {20, 14}, TouchPhase::Moved);
    EXPECT_EQ(TouchPhase::Moved, touch(3)->phase);
    EXPECT_EQ(Vec2(10, 4), touch(3)->deltaPosition);
    EXPECT_EQ(Vec2(20, 14), touch(3)->position);
    frame();
    EXPECT_EQ(TouchPhase::Stationary, touch(3)->phase);
    EXPECT_EQ(Vec2(), touch(3)->deltaPosition);
    m_input.touchEvent(3, {25, 14}, TouchPhase::Ended);
    EXPECT_EQ(TouchPhase::Ended, touch(3)->phase);
    EXPECT_EQ(Vec2(5, 0), touch(3)->deltaPosition);
    // An ended touch can be read for the rest of its frame and is removed when the next one
    // begins.
    frame();
    EXPECT_TRUE(m_input.touches().empty());
    // Moves and ends of a finger that is not down are ignored.
    m_input.touchEvent(3, {1, 1}, TouchPhase::Moved);
    m_input.touchEvent(4, {1, 1}, TouchPhase::Ended);
    EXPECT_TRUE(m_input.touches().empty());
}

// The end is held back for one frame, so code that polls once a frame sees both phases. The touch
// outlives the real contact by that frame, but the final position (52, 50) is kept.
TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameIsSeenBeganThenEnded) {
    frame();
    m_input.touchEvent(0, {50, 50}, TouchPhase::Began);
    m_input.touchEvent(0, {52, 50}, TouchPhase::Ended);
    ASSERT_NE(nullptr, touch(0));
    EXPECT_EQ(TouchPhase::Began, touch(0)->phase);
    frame();
    ASSERT_NE(nullptr, touch(0));
    EXPECT_EQ(TouchPhase::Ended, touch(0)->phase);
    EXPECT_EQ(Vec2(52, 50), touch(0)->position);
    frame();
    EXPECT_EQ(nullptr, touch(0));
}

TEST_F(InputTest, SeveralFingersAreTrackedApart) {
    frame();
    m_input.touchEvent(0, {10, 10}, TouchPhase::Began);
    m_input.touchEvent(1, {200, 10}, TouchPhase::Began);
    frame();
    m_input.touchEvent(1, {210, 10}, TouchPhase::Moved);
    EXPECT_EQ(TouchPhase::Stationary, touch(0)->phase);
    EXPECT_EQ(TouchPhase::Moved, touch(1)->phase);
    // A cancelled finger is also removed at the next frame, and finger 1 moves to the front of the
    // list. Touches must therefore be matched by fingerId, not by index.
    m_input.touchEvent(0, {10, 10}, TouchPhase::Canceled);
    frame();
    ASSERT_EQ(1u, m_input.touches().size());
    EXPECT_EQ(1, m_input.touches()[0].fingerId);
}

struct TapCase {
    const char* what;
    double gap;  // seconds between the first tap's end and the second touch
    Vec2 second;
    int expectedCount;
};

class TapCount : public InputTest, public ::testing::WithParamInterface<TapCase> {};

// The first tap ends at (100, 100), and the gap then passes in one step. A second touch at (110,
// 105), about 11 pixels away after 0.1 s, counts as 2. One after 0.5 s, or one 100 pixels away,
// starts again at 1.
TEST_P(TapCount, SecondTouchCountsUpOnlyWhenCloseInTimeAndPlace) {
    const auto& c = GetParam();
    frame();
    m_input.touchEvent(0, {100, 100}, TouchPhase::Began);
    frame();
    m_input.touchEvent(0, {100, 100}, TouchPhase::Ended);
    wait(c.gap);
    m_input.touchEvent(0, c.second, TouchPhase::Began);
    ASSERT_NE(nullptr, touch(0));
    EXPECT_EQ(c.expectedCount, touch(0)->tapCount) << c.what;
}

// No name function is given, so GoogleTest numbers the cases. The labels may then contain spaces,
// and they appear in the failure message instead.
INSTANTIATE_TEST_SUITE_P(Input, TapCount,
                         ::testing::Values(TapCase{"quick and near", 0.1, {110, 105}, 2},
                                           TapCase{"too late", 0.5, {100, 100}, 1},
                                           TapCase{"too far", 0.1, {200, 100}, 1}));

TEST_F(InputTest, TapCountKeepsCountingAndCancelIsNoTap) {
    frame();
    // The count is already right when the touch begins, so code can react to a double tap without
    // waiting for the finger to lift.
    for (int expected = 1; expected <= 3; ++expected) {
        m_input.touchEvent(0, {100, 100}, TouchPhase::Began);
        EXPECT_EQ(expected, touch(0)->tapCount);
        frame();
        m_input.touchEvent(0, {100, 100}, TouchPhase::Ended);
        frame();
    }
    // A touch held past the tap window and then cancelled is no tap: the next touch starts over.
    m_input.touchEvent(0, {100, 100}, TouchPhase::Began);
    wait(1.0);
    m_input.touchEvent(0, {100, 100}, TouchPhase::Canceled);
    frame();
    m_input.touchEvent(0, {100, 100}, TouchPhase::Began);
    EXPECT_EQ(1, touch(0)->tapCount);
}

// Holds one input of each kind: a key, a mouse button, a pad button behind a binding, a button
// sent by name, and a touch.
TEST_F(InputTest, ReleaseAllLetsEverythingGo) {
    mg::InputMap map;
    map.buttons["Fire"] = {{}, {}, {"a"}};
    m_input.setMap(map);
    frame();
    m_input.keyEvent(Key::W, true);
    m_input.mouseButtonEvent(0, true);
    m_input.padButtonEvent("a", true);
    m_input.namedButtonEvent("PauseGame", true);
    m_input.touchEvent(0, {5, 5}, TouchPhase::Began);
    // This frame ends the press edges, so what is read below comes from releaseAll.
    frame();
    m_input.releaseAll();
    EXPECT_FALSE(m_input.key(Key::W));
    // Letting go this way still gives release edges, so code that waits for one does not hang on
    // to a press.
    EXPECT_TRUE(m_input.keyUp(Key::W));
    EXPECT_FALSE(m_input.mouseButton(0));
    EXPECT_TRUE(m_input.mouseButtonUp(0));
    EXPECT_FALSE(m_input.button("Fire"));
    EXPECT_TRUE(m_input.buttonUp("Fire"));
    EXPECT_FALSE(m_input.button("PauseGame"));
    EXPECT_TRUE(m_input.buttonUp("PauseGame"));
    // The touch becomes Canceled, not Ended, so the game can tell it from a finger that was
    // lifted.
    ASSERT_NE(nullptr, touch(0));
    EXPECT_EQ(TouchPhase::Canceled, touch(0)->phase);
    // Keys never pressed get no up edge.
    EXPECT_FALSE(m_input.keyUp(Key::A));
    // The edges and the cancelled touch last one frame, as they do after ordinary events.
    frame();
    EXPECT_FALSE(m_input.keyUp(Key::W));
    EXPECT_TRUE(m_input.touches().empty());
}

}  // namespace
