// The touch controls: the on-screen stick on a canvas (pivots, edges, the cut-back and the
// knob, fed by direct events and by real touches), the fire control's forwarding, the platform
// test, and the legacy screen-image joystick driven by touches frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeindex>
#include <vector>

#include "ball/ball_script.h"
#include "ball/course_world.h"
#include "ball/input_script.h"
#include "ball/joystick.h"
#include "ball/vj_handler.h"
#include "core/gui.h"
#include "core/ui.h"
#include "persistence/misc.h"

using coursetest::CourseWorld;
using coursetest::need;
using coursetest::WorldOptions;
using mg::Vec2;
using mg::Vec3;

namespace {

// Compares axis by axis, so a failure names the component that is off; eps leaves room for float
// rounding in the scaling and the cut-back.
void expectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}
void expectNear(Vec2 actual, Vec2 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// ---- the on-screen stick ----

// A stick of 300 x 150 canvas units on a screen twice the canvas's size, so canvas units and
// pixels differ; the knob sits in its middle.
struct Stick {
    // Builds canvas, container and knob, then runs one frame before a test sends anything. The
    // pivot shifts the container on the screen, but tests address points through at(), so the same
    // fractions mean the same spot whatever the pivot.
    explicit Stick(Vec2 pivot, mg::RunPlatform platform = mg::RunPlatform::Desktop)
        : world({.platform = platform, .screen = {2560, 1440}}) {
        mg::SceneObject& canvas = world.scene().create("Canvas");
        canvas.add<mg::UiCanvas>();
        mg::SceneObject& container = world.scene().create("Stick", &canvas);
        rect = container.add<mg::UiRect>();
        // Both anchors sit on one corner, so sizeDelta is the container's whole size and does not
        // stretch with the canvas.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = pivot;
        rect->anchoredPosition = {400, 300};
        rect->sizeDelta = {300, 150};
        container.add<mg::UiImage>();
        handler = container.add<VJHandler>();
        mg::SceneObject& knob = world.scene().create("Knob", &container);
        knobRect = knob.add<mg::UiRect>();
        knobRect->sizeDelta = {60, 60};
        knob.add<mg::UiImage>();
        world.step();
    }

    // A screen point at fractions of the container's rectangle (0 left / top, 1 right / bottom).
    Vec2 at(float fx, float fy) const {
        // The rectangle is in pixels, twice the canvas units: the container is 600 x 300 here, and
        // at(0.75, 0.25) lies 450 right and 75 down from its top left corner. Fractions outside 0
        // to 1 give points beyond the container.
        const mg::ScreenRect r = rect->screenRect();
        return {r.x + fx * r.width, r.y + fy * r.height};
    }
    // An event made by hand, aimed at the container, for calling the handler directly without the
    // input state or a hit test in between.
    mg::PointerEvent pointer(Vec2 position) const {
        mg::PointerEvent e;
        e.position = position;
        e.target = &handler->object();
        return e;
    }
    // Queues one touch event and runs the frame that delivers it, so the handler's result can be
    // read on return. The event is captured by value because it runs later, from the feed's queue.
    void touch(int finger, Vec2 position, mg::TouchPhase phase) {
        world.input.later([=](mg::InputState& in) { in.touchEvent(finger, position, phase); });
        world.step();
    }

    // Owns the scene, so the pointers below are good only while it lives.
    CourseWorld world;
    mg::UiRect* rect = nullptr;
    mg::UiRect* knobRect = nullptr;
    VJHandler* handler = nullptr;
};

// One row of the pivot table: where the container's pivot is, where the pointer lands and the
// direction that must come out. The name becomes the test's suffix, so it must be unique and made
// of letters and digits.
struct PivotCase {
    const char* name;
    Vec2 pivot;
    Vec2 point;  // fractions of the container
    Vec3 expected;
};

class StickPivots : public ::testing::TestWithParam<PivotCase> {};

// Sends the same point as a press and then as a drag. Both are direct calls, so no frame runs
// between them.
TEST_P(StickPivots, ThePointerBecomesADirectionWithUpPositive) {
    const PivotCase& c = GetParam();
    Stick stick(c.pivot);
    stick.handler->OnPointerDown(stick.pointer(stick.at(c.point.x, c.point.y)));
    expectNear(stick.handler->InputDirection, c.expected);
    // A drag runs the same step as the press.
    stick.handler->OnPointerUp(stick.pointer({}));
    // The release has put the direction back to zero, so the drag has to work it out again and
    // cannot pass on what the press left behind.
    stick.handler->OnPointerDrag(stick.pointer(stick.at(c.point.x, c.point.y)));
    expectNear(stick.handler->InputDirection, c.expected);
}

constexpr float R = 0.70710678f;  // a diagonal cut back to length 1

// With a corner pivot the direction is 2 * fx - 1 and 1 - 2 * fy: (0.75, 0.25) gives (0.5, 0.5),
// whose length is below 1 and stays. A corner gives (1, 1), cut back to (R, R). The middle-pivot
// rows expect the same doubling less one, but measured from the pivot: centre bottom is 0 across
// and 0.5 down from it, which gives x = -1 and y = 0, and the centre itself gives (-1, 1), cut
// back to (-R, R).
INSTANTIATE_TEST_SUITE_P(
    Table, StickPivots,
    ::testing::Values(PivotCase{"TopLeftPivotLeftEdge", {0, 0}, {0, 0.5f}, {-1, 0, 0}},
                      PivotCase{"TopLeftPivotRightEdge", {0, 0}, {1, 0.5f}, {1, 0, 0}},
                      PivotCase{"TopLeftPivotCentre", {0, 0}, {0.5f, 0.5f}, {0, 0, 0}},
                      PivotCase{"TopLeftPivotTopEdgeIsUp", {0, 0}, {0.5f, 0}, {0, 1, 0}},
                      PivotCase{"TopLeftPivotBottomEdgeIsDown", {0, 0}, {0.5f, 1}, {0, -1, 0}},
                      PivotCase{"TopLeftPivotHalfwayRightAndUp", {0, 0}, {0.75f, 0.25f}, {0.5f, 0.5f, 0}},
                      PivotCase{"BottomRightPivotLeftEdge", {1, 1}, {0, 0.5f}, {-1, 0, 0}},
                      PivotCase{"BottomRightPivotRightEdge", {1, 1}, {1, 0.5f}, {1, 0, 0}},
                      PivotCase{"BottomRightPivotCentre", {1, 1}, {0.5f, 0.5f}, {0, 0, 0}},
                      PivotCase{"BottomRightPivotTopEdgeIsUp", {1, 1}, {0.5f, 0}, {0, 1, 0}},
                      PivotCase{"MiddlePivotCentreBottomGivesMinusOne", {0.5f, 0.5f}, {0.5f, 1}, {-1, 0, 0}},
                      PivotCase{"MiddlePivotRightBottomGivesZero", {0.5f, 0.5f}, {1, 1}, {0, 0, 0}},
                      PivotCase{"MiddlePivotCentreIsCutBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {-R, R, 0}},
                      PivotCase{"MixedPivotBottomLeftCorner", {0, 1}, {0, 1}, {-R, -R, 0}},
                      PivotCase{"MixedPivotTopRightCorner", {0, 1}, {1, 0}, {R, R, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// Uses direct drags, since the points lie far off the container. It checks the direction, its
// length and the knob together, because the knob is placed from the direction after the cut-back.
TEST(StickKnob, ADragBeyondTheContainerIsCutBackAndTheKnobStaysOnTheEllipse) {
    Stick stick({0, 0});
    struct Case {
        Vec2 point;
        Vec3 expected;
    };
    // Before the cut-back the three points give (7, 7), (-5, 0) and (0, -17). Dividing by the
    // length keeps the angle, so the first becomes (R, R); limiting each axis on its own would
    // leave (1, 1).
    for (const Case c : {Case{{4, -3}, {R, R, 0}}, Case{{-2, 0.5f}, {-1, 0, 0}}, Case{{0.5f, 9}, {0, -1, 0}}}) {
        stick.handler->OnPointerDrag(stick.pointer(stick.at(c.point.x, c.point.y)));
        expectNear(stick.handler->InputDirection, c.expected);
        EXPECT_NEAR(stick.handler->InputDirection.length(), 1.0f, 1e-5f);
        const Vec2 knob = stick.knobRect->anchoredPosition;
        // A third of 300 x 150, with screen y downwards.
        expectNear(knob, {c.expected.x * 100, -c.expected.y * 50}, 1e-3f);
        // The ellipse has half-axes 100 and 50. For the first case the knob is at about (70.7,
        // -35.4), and 0.5 + 0.5 makes 1.
        EXPECT_NEAR((knob.x / 100) * (knob.x / 100) + (knob.y / 50) * (knob.y / 50), 1.0f, 1e-4f);
    }
}

// Takes one finger through a whole gesture by way of the input state, so that finding the target
// and following the finger are tested along with the handler's arithmetic.
TEST(StickKnob, RealTouchesPressOnTheKnobDragAndReleaseToRest) {
    Stick stick({0, 0}, mg::RunPlatform::Android);
    VJHandler& h = *stick.handler;
    EXPECT_EQ(h.InputDirection, Vec3(0, 0, 0));

    // The knob's image covers the middle, so this touch lands on the child while the handler sits
    // on the parent. If the press did not get through to the parent, the drags below would have no
    // effect.
    stick.touch(3, stick.at(0.5f, 0.5f), mg::TouchPhase::Began);  // right on the knob
    expectNear(h.InputDirection, {0, 0, 0});
    stick.touch(3, stick.at(0.75f, 0.25f), mg::TouchPhase::Moved);
    expectNear(h.InputDirection, {0.5f, 0.5f, 0});
    // A third of each side times the direction: 0.5 * 100 to the right and 0.5 * 50 up, which is
    // negative on screen.
    expectNear(stick.knobRect->anchoredPosition, {50, -25});

    // 2 * 3 - 1 = 5, cut back to 1. The finger has left the container, yet the drag still belongs
    // to the handler that took the press.
    stick.touch(3, stick.at(3, 0.5f), mg::TouchPhase::Moved);  // far outside
    expectNear(h.InputDirection, {1, 0, 0});

    stick.touch(3, stick.at(3, 0.5f), mg::TouchPhase::Ended);
    // Release stores plain zeros, so these two checks are exact.
    EXPECT_EQ(h.InputDirection, Vec3(0, 0, 0));
    EXPECT_EQ(stick.knobRect->anchoredPosition, Vec2(0, 0));
}

TEST(StickKnob, APressWithoutMovementAlreadySetsTheDirection) {
    Stick stick({1, 1}, mg::RunPlatform::Android);
    stick.touch(0, stick.at(0.25f, 0.75f), mg::TouchPhase::Began);
    expectNear(stick.handler->InputDirection, {-0.5f, -0.5f, 0});
    expectNear(stick.knobRect->anchoredPosition, {-50, 25});
}

// ---- the fire control and the platform ----

TEST(FireControl, ForwardsPressAndReleaseToTheFirstBall) {
    CourseWorld w;
    BallScript& first = *w.scene().create("Ball").add<BallScript>();
    BallScript& second = *w.scene().create("OtherBall").add<BallScript>();
    InputScript& fire = *w.scene().create("Fire").add<InputScript>();
    w.step();
    ASSERT_TRUE(w.registry.call(fire, "OnButtonPress", true));
    EXPECT_TRUE(first.isPress);
    EXPECT_FALSE(second.isPress);
    ASSERT_TRUE(w.registry.call(fire, "OnButtonPress", false));
    EXPECT_FALSE(first.isPress);
}

// Runs real touches against a button of 200 x 200 at (100, 100), which the steps below treat as
// covering 100 to 300 on both axes.
TEST(FireControl, TheButtonBoundToItHoldsUntilTheLastFingerLetsGo) {
    CourseWorld w({.platform = mg::RunPlatform::Android});
    BallScript& ball = *w.scene().create("Ball").add<BallScript>();
    mg::SceneObject& canvas = w.scene().create("Canvas");
    canvas.add<mg::UiCanvas>();
    mg::SceneObject& button = w.scene().create("FireButton", &canvas);
    auto* r = button.add<mg::UiRect>();
    // Anchors and pivot share one corner, so anchoredPosition is the button's own top left corner.
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {100, 100};
    r->sizeDelta = {200, 200};
    button.add<mg::UiImage>();
    InputScript& fire = *button.add<InputScript>();
    // Bound as the hole's screen binds it: press and release of the button.
    const mg::OpInfo* op = w.registry.find(std::type_index(typeid(InputScript)))->findOp("OnButtonPress");
    // The bindings below keep this pointer, so the test stops here if the operation is not
    // registered.
    ASSERT_NE(op, nullptr);
    auto* control = button.add<mg::UiButton>();
    // Each binding carries its own fixed argument: the same operation runs with true on press and
    // false on release.
    control->onPress.push_back(mg::Binding{&fire, op, true});
    control->onRelease.push_back(mg::Binding{&fire, op, false});
    w.step();
    auto touch = [&](int finger, Vec2 at, mg::TouchPhase phase) {
        w.input.later([=](mg::InputState& in) { in.touchEvent(finger, at, phase); });
        w.step();
    };
    struct Step {
        int finger;
        Vec2 at;
        mg::TouchPhase phase;
        bool held;
    };
    // Two fingers press inside; the first lifts and the second keeps the hold, even after sliding
    // off to (600, 600), until it lifts there. The last two steps show the other side: a finger
    // that went down outside and then slides on does not press. The steps build on each other, so
    // their order matters.
    for (const Step s :
         {Step{0, {150, 150}, mg::TouchPhase::Began, true}, Step{1, {250, 250}, mg::TouchPhase::Began, true},
          Step{0, {150, 150}, mg::TouchPhase::Ended, true}, Step{1, {600, 600}, mg::TouchPhase::Moved, true},
          Step{1, {600, 600}, mg::TouchPhase::Ended, false}, Step{2, {600, 600}, mg::TouchPhase::Began, false},
          Step{2, {150, 150}, mg::TouchPhase::Moved, false}}) {
        touch(s.finger, s.at, s.phase);
        EXPECT_EQ(ball.isPress, s.held) << "finger " << s.finger << " " << mg::touchPhaseName(s.phase);
    }
}

// The call has to succeed and return although the scene has no BallScript to forward to.
TEST(FireControl, WithoutABallNothingHappens) {
    CourseWorld w;
    InputScript& fire = *w.scene().create("Fire").add<InputScript>();
    w.step();
    EXPECT_TRUE(w.registry.call(fire, "OnButtonPress", true));
}

// The platform is read through a static function from whichever runtime is open. The first check
// must therefore come before a world exists, and each case's world closes at the end of its turn
// in the loop.
TEST(MobilePlatform, IsIPhoneOrAndroid) {
    EXPECT_FALSE(Misc::isMobilePlatform()) << "with no runtime the platform reads as the desktop";
    struct Case {
        mg::RunPlatform platform;
        bool mobile;
    };
    for (const Case c : {Case{mg::RunPlatform::Desktop, false}, Case{mg::RunPlatform::Android, true},
                         Case{mg::RunPlatform::IPhone, true}}) {
        CourseWorld w({.platform = c.platform});
        EXPECT_EQ(Misc::isMobilePlatform(), c.mobile) << mg::runPlatformName(c.platform);
    }
}

// ---- the legacy joystick ----

struct Pad {
    // Android is the default because the touch tests need it; on the desktop the joystick reads
    // the mouse instead.
    explicit Pad(mg::RunPlatform platform = mg::RunPlatform::Android) : world({.platform = platform}) {}

    // Makes an image with a Joystick on the same object. The joystick reads its set-up in the
    // first frame, so a test can still change its fields between this call and the first step.
    Joystick& joystick(const std::string& name, mg::ScreenRect inset, Vec3 at = {}) {
        mg::SceneObject& o = world.scene().create(name);
        o.setPosition(at);
        auto* image = o.add<mg::ScreenImage>();
        image->setPixelInset(inset);
        return *o.add<Joystick>();
    }
    static mg::ScreenImage& image(Joystick& j) { return need(j.object().get<mg::ScreenImage>()); }
    // Like Stick::touch, but the frame's length can be chosen, which the tap tests need to place
    // presses in time.
    void touch(int finger, Vec2 position, mg::TouchPhase phase, float frame = mg::Runtime::HEADLESS_FRAME) {
        world.input.later([=](mg::InputState& in) { in.touchEvent(finger, position, phase); });
        world.step(frame);
    }

    CourseWorld world;
};

TEST(LegacyJoystick, StartUpMovesThePlaceIntoTheRectangleAndSetsTheStickRange) {
    Pad pad;
    Joystick& j = pad.joystick("Stick", {20, 30, 80, 60}, {0.1f, 0.2f, 0});
    // Taken before the first step, while the place is still split between the object's position
    // and the inset.
    const mg::ScreenRect drawnAt = Pad::image(j).screenRect();
    pad.world.step();
    // The position is a fraction of the 1280 x 720 screen: 0.1 * 1280 + 20 = 148 and 0.2 * 720 +
    // 30 = 174. The position is then zeroed, since leaving it would count the shift twice.
    EXPECT_EQ(j.defaultRect, mg::ScreenRect(148, 174, 80, 60));
    EXPECT_EQ(j.object().position(), Vec3(0, 0, 0));
    EXPECT_EQ(Pad::image(j).screenRect(), drawnAt) << "the image does not jump";
    EXPECT_EQ(j.guiTouchOffset, Vec2(40, 30));
    EXPECT_EQ(j.guiCenter, Vec2(188, 204));
    // The range holds the inset's corner, not the finger: the resting corner (148, 174) less and
    // plus half the size (40, 30). Its upper end equals guiCenter only because that is also corner
    // plus half the size.
    EXPECT_EQ(j.guiBoundary.min, Vec2(108, 144));
    EXPECT_EQ(j.guiBoundary.max, Vec2(188, 204));
    EXPECT_EQ(Pad::image(j).color, mg::Rgba(1, 1, 1, 0.25f));
    EXPECT_EQ(j.lastFingerId, -1);
}

// The finger goes down on the centre (188, 204), so the offsets below are measured from there. One
// latch lasts through all the moves, including those far outside the image.
TEST(LegacyJoystick, TheStickFollowsTheLatchedFingerWithinHalfItsSizeAndResetsAtTheEnd) {
    Pad pad;
    Joystick& j = pad.joystick("Stick", {148, 174, 80, 60});
    pad.world.step();
    struct Move {
        Vec2 finger;
        Vec2 position;
        Vec2 inset;
    };
    pad.touch(5, {188, 204}, mg::TouchPhase::Began);
    EXPECT_EQ(j.lastFingerId, 5);
    // The second move is 25 right and 15 up: 25 / 40 = 0.625 and 15 / 30 = 0.5, and the corner
    // shifts to (173, 159). The last two moves go past the range, so the corner stops at its
    // limits and the position at 1 and -1. Up is positive in position although screen y runs down.
    for (const Move m : {Move{{188, 204}, {0, 0}, {148, 174}}, Move{{213, 189}, {0.625f, 0.5f}, {173, 159}},
                         Move{{1000, 0}, {1, 1}, {188, 144}}, Move{{0, 720}, {-1, -1}, {108, 204}}}) {
        SCOPED_TRACE(testing::Message() << "finger at " << m.finger.x << ", " << m.finger.y);
        pad.touch(5, m.finger, mg::TouchPhase::Moved);
        expectNear(j.position, m.position);
        const mg::ScreenRect inset = Pad::image(j).pixelInset();
        EXPECT_EQ(Vec2(inset.x, inset.y), m.inset);
        EXPECT_EQ(Vec2(inset.width, inset.height), Vec2(80, 60));
    }
    pad.touch(5, {0, 720}, mg::TouchPhase::Ended);
    EXPECT_EQ(j.lastFingerId, -1);
    EXPECT_EQ(j.position, Vec2(0, 0));
    EXPECT_EQ(Pad::image(j).pixelInset(), j.defaultRect);
}

// The image covers x 148 to 228 and y 174 to 234. The finger goes down outside it and latches on a
// later Moved event, so latching must not depend on the Began phase.
TEST(LegacyJoystick, AFingerLatchesOnlyOverTheImageAndMayStillSlideOntoIt) {
    Pad pad;
    Joystick& j = pad.joystick("Stick", {148, 174, 80, 60});
    pad.world.step();
    pad.touch(0, {600, 600}, mg::TouchPhase::Began);
    EXPECT_EQ(j.lastFingerId, -1);
    EXPECT_EQ(j.position, Vec2(0, 0));
    pad.touch(0, {200, 200}, mg::TouchPhase::Moved);
    EXPECT_EQ(j.lastFingerId, 0);
}

// The joysticks share a static collection, which is how one can tell another to let go of a
// finger. The first world ends with its block, before the second opens, so an entry left from it
// would point at a destroyed joystick.
TEST(LegacyJoystick, AnotherJoystickLatchingTheFingerResetsTheFirstEvenAfterAnotherScene) {
    {
        // An earlier scene's joysticks must not linger in the shared collection.
        Pad earlier;
        earlier.joystick("Old", {0, 0, 50, 50});
        earlier.world.frames(2);
    }
    Pad pad;
    Joystick& a = pad.joystick("Left", {100, 100, 80, 80});
    Joystick& b = pad.joystick("Right", {400, 100, 80, 80});
    pad.world.step();
    pad.touch(0, {140, 140}, mg::TouchPhase::Began);
    ASSERT_EQ(a.lastFingerId, 0);
    // The finger slides from the middle of the left image to the middle of the right one without
    // lifting. Since it is one finger, only one joystick may hold it afterwards.
    pad.touch(0, {440, 140}, mg::TouchPhase::Moved);
    EXPECT_EQ(b.lastFingerId, 0);
    EXPECT_EQ(a.lastFingerId, -1);
    EXPECT_EQ(a.position, Vec2(0, 0));
    EXPECT_EQ(Pad::image(a).pixelInset(), a.defaultRect);
}

// The window starts at 0.1 s and loses 0.03 s a frame: 0.07 at the first release, 0.04 at the
// second press, 0.01 at the second release, then below zero. The count is cleared only in an
// update that finds the window already run out, hence the two plain steps at the end.
TEST(LegacyJoystick, TapsWithinTheWindowCountUpAndTheWindowIsNotExtended) {
    Pad pad;
    Joystick& j = pad.joystick("Stick", {100, 100, 80, 80});
    pad.world.step();
    constexpr float F = 0.03f;
    // Taps alternate between two points far enough apart that the input itself counts each
    // one as a first tap.
    const Vec2 left{103, 140}, right{177, 140};

    pad.touch(0, left, mg::TouchPhase::Began, F);
    EXPECT_EQ(j.tapCount, 1);
    EXPECT_FLOAT_EQ(j.tapTimeWindow, 0.1f);
    pad.touch(0, left, mg::TouchPhase::Ended, F);
    pad.touch(0, right, mg::TouchPhase::Began, F);  // 0.06 s after the first
    EXPECT_EQ(j.tapCount, 2);
    EXPECT_NEAR(j.tapTimeWindow, 0.04f, 1e-5f) << "the second tap leaves the window as it was";
    pad.touch(0, right, mg::TouchPhase::Ended, F);
    pad.world.step(F);  // the window runs out in this update ...
    EXPECT_EQ(j.tapCount, 2);
    pad.world.step(F);  // ... and the next clears the count
    EXPECT_EQ(j.tapCount, 0);
    pad.touch(0, left, mg::TouchPhase::Began, F);
    EXPECT_EQ(j.tapCount, 1);
    EXPECT_FLOAT_EQ(j.tapTimeWindow, 0.1f);
}

TEST(LegacyJoystick, TheTouchesOwnTapCountWinsWhenHigher) {
    Pad pad;
    Joystick& j = pad.joystick("Stick", {100, 100, 80, 80});
    pad.world.step();
    const Vec2 spot{140, 140};
    // With frames of 0.06 s the window is 0.04 at the release and -0.02 at the second press, so
    // the joystick's own count starts again at 1. The input saw two quick presses on one spot and
    // counts 2, and the higher number is kept.
    pad.touch(0, spot, mg::TouchPhase::Began, 0.06f);
    pad.touch(0, spot, mg::TouchPhase::Ended, 0.06f);
    pad.touch(0, spot, mg::TouchPhase::Began, 0.06f);  // the window has run out: a new one opens
    EXPECT_EQ(j.tapCount, 2) << "a double tap to the input";
}

// raw is the finger's travel as a share of half the zone, the same on both axes; expected is the
// position after clamping and dead zone.
struct DeadZoneCase {
    const char* name;
    bool normalize;
    float raw;
    float expected;
};

class JoystickDeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

TEST_P(JoystickDeadZone, IsAppliedToEachAxis) {
    const DeadZoneCase& c = GetParam();
    Pad pad;
    // The image has no size, so only the touch zone can catch the finger.
    Joystick& j = pad.joystick("Pad", {0, 0, 0, 0});
    j.touchPad = true;
    j.touchZone = {0, 0, 200, 200};  // half a zone is 100 pixels
    j.deadZone = {0.2f, 0.2f};
    j.normalize = c.normalize;
    pad.world.step();
    // A touch pad measures from where the finger went down, so this press sets the zero point for
    // the moves below.
    pad.touch(1, {100, 100}, mg::TouchPhase::Began);
    EXPECT_EQ(j.lastFingerId, 1);
    // Right by `raw` on x and up by `raw` on y.
    pad.touch(1, {100 + 100 * c.raw, 100 - 100 * c.raw}, mg::TouchPhase::Moved);
    expectNear(j.position, {c.expected, c.expected});
    // Were the result fed back in, the normalized 0.5 would shrink to (0.5 - 0.2) / 0.8 = 0.375 in
    // this frame.
    pad.touch(1, {100 + 100 * c.raw, 100 - 100 * c.raw}, mg::TouchPhase::Stationary);
    expectNear(j.position, {c.expected, c.expected});  // the same next frame: nothing compounds
}

// Normalized, what lies past the dead zone is stretched over the full range: (0.6 - 0.2) / (1 -
// 0.2) = 0.5, so the edge starts at 0 and full travel still gives 1. Without it the value passes
// unchanged from the edge on, so 0.2 stays 0.2. Travel of 3 is clamped to 1 first.
INSTANTIATE_TEST_SUITE_P(
    Table, JoystickDeadZone,
    ::testing::Values(DeadZoneCase{"InsideNormalized", true, 0.1f, 0},
                      DeadZoneCase{"OutsideNormalized", true, 0.6f, 0.5f}, DeadZoneCase{"FullNormalized", true, -1, -1},
                      DeadZoneCase{"EdgeNormalized", true, 0.2f, 0}, DeadZoneCase{"BeyondTheZoneIsClamped", true, 3, 1},
                      DeadZoneCase{"Inside", false, 0.1f, 0}, DeadZoneCase{"Outside", false, 0.6f, 0.6f},
                      DeadZoneCase{"Edge", false, 0.2f, 0.2f}),
    [](const auto& p) { return std::string(p.param.name); });

// Follows the image's alpha through idle 0.25, latched 0.35, idle again and turned off 0.125. The
// paired calls matter: hasTap uses up the tap it reports, while IsFingerDown on a phone does not.
TEST(LegacyJoystick, TheTouchPadShowsItsLatchAndTurnsOff) {
    Pad pad;
    Joystick& j = pad.joystick("Pad", {0, 0, 0, 0});
    j.touchPad = true;
    j.touchZone = {0, 0, 200, 200};
    pad.world.step();
    EXPECT_FLOAT_EQ(Pad::image(j).color.a, 0.25f);
    pad.touch(2, {50, 50}, mg::TouchPhase::Began);
    EXPECT_FLOAT_EQ(Pad::image(j).color.a, 0.35f);
    EXPECT_EQ(j.fingerDownPos, Vec2(50, 50));
    EXPECT_TRUE(j.IsFingerDown());
    EXPECT_TRUE(j.IsFingerDown()) << "a finger is not consumed on a phone";
    EXPECT_TRUE(j.hasTap());
    EXPECT_FALSE(j.hasTap()) << "on a phone a tap is taken once";
    pad.touch(2, {50, 50}, mg::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Pad::image(j).color.a, 0.25f);
    j.turnOff();
    EXPECT_FLOAT_EQ(Pad::image(j).color.a, 0.125f);
    pad.touch(2, {50, 50}, mg::TouchPhase::Began);
    EXPECT_FALSE(j.IsFingerDown()) << "a joystick turned off reports nothing";
}

TEST(LegacyJoystick, ATouchPadWithATextureTakesItsImageAsTheZone) {
    for (bool textured : {true, false}) {
        SCOPED_TRACE(textured ? "textured" : "plain");
        Pad pad;
        Joystick& j = pad.joystick("Pad", {10, 20, 300, 200}, {0.5f, 0.5f, 0});
        // Must be set before the first step, because start-up decides there whether the image
        // replaces the zone.
        if (textured) Pad::image(j).texture = {"pad"};
        j.touchPad = true;
        j.touchZone = {0, 0, 50, 50};
        pad.world.step();
        // 0.5 * 1280 + 10 = 650 and 0.5 * 720 + 20 = 380, with the image's own size. Without a
        // texture the zone set above is kept.
        EXPECT_EQ(j.touchZone, textured ? mg::ScreenRect(650, 380, 300, 200) : mg::ScreenRect(0, 0, 50, 50));
        EXPECT_EQ(j.guiTouchOffset, Vec2(0, 0)) << "the stick's range is not set up for a touch pad";
    }
}

TEST(LegacyJoystick, OnTheDesktopTheMousePressesOnceAndHovers) {
    Pad pad(mg::RunPlatform::Desktop);
    Joystick& j = pad.joystick("Stick", {100, 100, 80, 80});
    pad.world.step();
    // button is 1 for press, 0 for release and -1 for a move alone.
    auto mouse = [&](Vec2 at, int button) {
        pad.world.input.later([=](mg::InputState& in) {
            in.mouseMoveEvent(at);
            if (button >= 0) in.mouseButtonEvent(0, button == 1);
        });
        pad.world.step();
    };
    // Hovering is enough to brighten the image; nothing is pressed yet.
    mouse({140, 140}, -1);
    EXPECT_FLOAT_EQ(Pad::image(j).color.a, 0.35f);
    mouse({140, 140}, 1);
    EXPECT_EQ(pad.world.logged("Mouse Down"), 1);
    EXPECT_EQ(j.lastFingerId, 1);
    pad.world.frames(3);  // no touch update runs here to let the press go
    EXPECT_EQ(j.lastFingerId, 1);
    EXPECT_FALSE(j.hasTap()) << "no tap counted on the desktop";
    EXPECT_TRUE(j.IsFingerDown());
    EXPECT_FALSE(j.IsFingerDown()) << "the mouse press counts once";
    // The pointer leaves the image and lets go in the same frame, and the image goes back to its
    // idle alpha.
    mouse({600, 600}, 0);
    EXPECT_FLOAT_EQ(Pad::image(j).color.a, 0.25f);
}

// enumeratedJoysticks is shared by all joysticks. Clearing it makes them be gathered afresh, so
// one that was disabled does not stay in the collection. The object is only deactivated, so j may
// still be read.
TEST(LegacyJoystick, DisableDeactivatesAndAsksForANewCollection) {
    Pad pad;
    Joystick& j = pad.joystick("Stick", {100, 100, 80, 80});
    pad.world.step();
    ASSERT_TRUE(Joystick::enumeratedJoysticks);
    j.Disable();
    EXPECT_FALSE(j.object().activeSelf());
    EXPECT_FALSE(Joystick::enumeratedJoysticks);
}

TEST(TouchControlScenes, SceneFilesConfigureTheJoystickAndBindTheFireControl) {
    CourseWorld w({.scene = R"({"objects": [
        {"name": "Ball", "components": [{"type": "BallScript"}]},
        {"name": "Fire", "components": [{"type": "InputScript"}]},
        {"name": "Pad", "components": [{"type": "ScreenImage"},
            {"type": "Joystick", "touchPad": true, "deadZone": [0.1, 0.3], "normalize": true}]}]})"});
    // Read before any further frame, so these are the values the scene file gave.
    const Joystick& j = need(w.find("Pad").get<Joystick>());
    EXPECT_TRUE(j.touchPad);
    EXPECT_EQ(j.deadZone, Vec2(0.1f, 0.3f));
    EXPECT_TRUE(j.normalize);
    w.step();
    ASSERT_TRUE(w.registry.call(need(w.find("Fire").get<InputScript>()), "OnButtonPress", true));
    EXPECT_TRUE(need(w.find("Ball").get<BallScript>()).isPress);
}

}  // namespace
