// Pointer input on the screen UI: which object a point hits, the events a press, drag and
// release send, clicks delivered by code, and buttons bound to operations in scene files.
#include <gtest/gtest.h>

#include <string>

#include "core/gui.h"
#include "core/ui.h"
#include "platform/ui/fixture.h"

using mg::SceneObject;
using mg::UiButton;
using mg::Vec2;
using mgtest::Journal;
using mgtest::PointerLog;
using mgtest::Tally;
using mgtest::UiWorld;
using mgtest::UiWorldOptions;

namespace {

// Gives "" when nothing is hit, so a table can expect a miss in the same way as a name.
std::string nameAt(Vec2 point) {
    SceneObject* o = mg::Ui::objectAt(point);
    return o ? o->name() : "";
}

// ---- hit testing ----

class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The higher canvas comes first in the scene; its sort order still puts it on top.
        world.panel(world.canvas("Top", 1), "Cover", {700, 400}, {100, 100});
        // Siblings are stacked in the order they are made here, so moving these lines changes what
        // the points below hit. A spans 100 to 300 and B 250 to 450 across, which leaves a strip
        // from 250 to 300 where B must win.
        SceneObject& main = world.canvas("Main");
        SceneObject& a = world.panel(main, "A", {100, 100}, {200, 200});
        world.panel(a, "C", {10, 10}, {50, 50});
        SceneObject& b = world.panel(main, "B", {250, 150}, {200, 200});
        // The label has B's own position and size, so a text that took the pointer would hide B at
        // each point tested on it.
        world.element(b, "Label", {0, 0}, {200, 200}).add<mg::UiText>()->text = "on top of B";
        SceneObject& ghost = world.panel(main, "Ghost", {600, 100}, {100, 100});
        ghost.add<mg::UiGroup>()->blocksPointer = false;
        world.panel(main, "Hidden", {100, 500}, {100, 100}).setActive(false);
        // Spans (650, 350) to (850, 550), with the whole of Cover inside it. (750, 450) is
        // therefore on both canvases and (660, 360) only on this one.
        world.panel(main, "Under", {650, 350}, {200, 200});
        world.element(main, "Bare", {900, 100}, {100, 50}).add<UiButton>();
        world.panel(main, "Locked", {900, 200}, {100, 50}).add<UiButton>()->interactable = false;
        SceneObject& see = world.panel(main, "SeeThrough", {900, 300}, {100, 50});
        see.get<mg::UiImage>()->raycastTarget = false;
        // Legacy items lie under every canvas.
        SceneObject& legacy = world.scene().create("Legacy");
        mg::ScreenImage* image = legacy.add<mg::ScreenImage>();
        image->setPixelInset({1000, 600, 100, 100});
        // Overlaps only the lower half of the legacy image, from y 650 to 700, which leaves (1050,
        // 610) to the image alone.
        world.panel(main, "OverLegacy", {1000, 650}, {100, 100});
    }
    UiWorld world;
};

// The points are screen pixels, and each is picked so that one stacking or blocking rule decides
// the answer.
TEST_F(HitTest, FindsTheTopmostObjectThatTakesThePointer) {
    struct Case {
        Vec2 point;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {{150, 150}, "C", "a child covers its parent"},
        {{200, 250}, "A", "the parent where no child is"},
        {{275, 200}, "B", "a later sibling covers an earlier one"},
        {{350, 300}, "B", "a text lets the pointer through to what is under it"},
        {{650, 150}, "", "a group that blocks no pointer"},
        {{150, 550}, "", "an inactive object"},
        {{750, 450}, "Cover", "a canvas of higher sort order, earlier in the scene"},
        {{660, 360}, "Under", "the lower canvas where the higher has nothing"},
        {{950, 120}, "Bare", "a button without an image"},
        {{950, 220}, "Locked", "a button that is not interactable still takes the pointer"},
        {{950, 320}, "", "an image that opts out"},
        {{1050, 675}, "OverLegacy", "a canvas covers a legacy item"},
        {{1050, 610}, "Legacy", "a legacy item where nothing covers it"},
        {{50, 50}, "", "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, nameAt(c.point)) << c.why;
}

// ---- press, drag and release ----

struct Gesture {
    // Used unchanged as the test's name, so it must hold only letters, digits or underscores and
    // be unique in the suite.
    const char* name;
    const char* script;
    Journal expected;
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
};

class Gestures : public ::testing::TestWithParam<Gesture> {};

// Both panels write to one journal, so the order of hooks between A and B is checked too, not just
// the order within each.
TEST_P(Gestures, ReachTheRightHandlers) {
    UiWorldOptions o;
    o.inputScript = GetParam().script;
    o.platform = GetParam().platform;
    UiWorld world(o);
    Journal journal;
    SceneObject& main = world.canvas("Main");
    world.panel(main, "A", {100, 100}, {200, 200}).add<PointerLog>(&journal);
    world.panel(main, "B", {400, 100}, {200, 200}).add<PointerLog>(&journal);
    // The script was handed over when the world was built, but its earliest entry is at 0.1 s, so
    // the panels added since are there to receive it. One second outlasts the latest entry, at 0.5
    // s.
    world.runtime->stepSeconds(1);
    EXPECT_EQ(GetParam().expected, journal);
}

// The pressed object keeps the pointer until release: dragged onto B, A still gets Drag and Up,
// while B gets only Enter and Exit. A click needs press and release on the same object, though the
// pointer may leave in between. When one move does several things, Exit comes first, then Enter,
// then Drag. A lifted finger also sends Exit, which a mouse resting on the object does not.
INSTANTIATE_TEST_SUITE_P(
    Pointer, Gestures,
    ::testing::Values(
        Gesture{"ClickWithAWobble",
                "0.1 mouse_move 150 150\n0.2 mouse_down 0\n0.3 mouse_move 170 160\n0.4 mouse_up 0\n",
                {"A.Enter", "A.Down", "A.Drag", "A.Up", "A.Click"}},
        Gesture{"ReleasedOverAnother",
                "0.1 mouse_move 150 150\n0.2 mouse_down 0\n0.3 mouse_move 450 150\n0.4 mouse_up 0\n"
                "0.5 mouse_move 50 50\n",
                {"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Drag", "A.Up", "B.Exit"}},
        Gesture{"DraggedOffAndBack",
                "0.1 mouse_move 150 150\n0.2 mouse_down 0\n0.3 mouse_move 450 150\n0.4 mouse_move 160 150\n"
                "0.5 mouse_up 0\n",
                {"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Drag", "B.Exit", "A.Enter", "A.Drag", "A.Up", "A.Click"}},
        Gesture{"PressedOutsideReleasedOn",
                "0.1 mouse_move 50 50\n0.2 mouse_down 0\n0.3 mouse_move 150 150\n0.4 mouse_up 0\n",
                {"A.Enter"}},
        Gesture{"SecondaryButtonIsNoPointer",
                "0.1 mouse_move 150 150\n0.2 mouse_down 1\n0.3 mouse_up 1\n",
                {"A.Enter"}},
        Gesture{"Finger",
                "0.1 touch_down 0 450 150\n0.2 touch_move 0 460 170\n0.3 touch_up 0 460 170\n",
                {"B.Enter", "B.Down", "B.Drag", "B.Up", "B.Click", "B.Exit"}},
        Gesture{"TwoFingers",
                "0.1 touch_down 0 150 150\n0.1 touch_down 1 450 150\n0.2 touch_up 1 450 150\n"
                "0.3 touch_up 0 150 150\n",
                {"A.Enter", "A.Down", "B.Enter", "B.Down", "B.Up", "B.Click", "B.Exit", "A.Up", "A.Click", "A.Exit"}},
        Gesture{"ScriptedClick", "0.1 click Main/A\n", {"A.Enter", "A.Down", "A.Up", "A.Click"}},
        Gesture{"ScriptedDrag",
                "0.1 drag Main/B 30 0\n0.3 release Main/B\n",
                {"B.Enter", "B.Down", "B.Drag", "B.Up", "B.Click"}},
        Gesture{"ScriptedClickOnATouchPlatform",
                "0.1 click Main/A\n",
                {"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"},
                mg::RunPlatform::Android},
        Gesture{"TheMouseIsNoPointerOnATouchPlatform",
                "0.1 mouse_move 150 150\n0.2 mouse_down 0\n0.3 mouse_up 0\n",
                {},
                mg::RunPlatform::Android}),
    [](const ::testing::TestParamInfo<Gesture>& param) { return std::string(param.param.name); });

// The events arrive as Enter, Down, Drag, Up, Click, so index 2 is the drag and index 4 the click.
// The log has no journal here and only keeps the events.
TEST(PointerEvents, CarryPositionsDeltasAndThePressPoint) {
    UiWorldOptions o;
    o.inputScript = "0.1 mouse_move 150 150\n0.2 mouse_down 0\n0.3 mouse_move 170 160\n0.4 mouse_up 0\n";
    UiWorld world(o);
    SceneObject& a = world.panel(world.canvas("Main"), "A", {100, 100}, {200, 200});
    PointerLog* log = a.add<PointerLog>();
    world.runtime->stepSeconds(1);
    // Fatal on purpose, as the lines below index into the list.
    ASSERT_EQ(5u, log->events.size());
    const mg::PointerEvent& drag = log->events[2];
    EXPECT_EQ(-1, drag.pointerId);
    EXPECT_EQ(Vec2(170, 160), drag.position);
    // The step since the last position: (170, 160) less (150, 150).
    EXPECT_EQ(Vec2(20, 10), drag.delta);
    EXPECT_EQ(Vec2(150, 150), drag.pressPosition);
    EXPECT_EQ(&a, drag.target);
    // The click still carries the point of the press, although the button was let go at (170,
    // 160).
    EXPECT_EQ(Vec2(150, 150), log->events[4].pressPosition);
}

// ---- buttons and clicks ----

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& game = world.scene().create("Game");
        tally = game.add<Tally>();
        object = &world.panel(world.canvas("Main"), "Button", {100, 100}, {200, 80});
        log = object->add<PointerLog>(&journal);
        button = object->add<UiButton>();
        // Adds 5 for each click the button answers, so the total shows how many times the binding
        // ran.
        mg::Binding add{mg::Ref<mg::Component>(tally), world.registry.find("Tally")->findOp("Add"), mg::OpArg{5}};
        button->onClick = {add};
    }
    // Works the input state directly, without stepping the runtime, so each frame has to be
    // dispatched by hand. The button spans (100, 100) to (300, 180), which puts its centre at
    // (200, 140).
    void realClick() {
        // Down and up at the button's centre, over two frames, through the runtime's input.
        mg::InputState& in = world.runtime->input();
        in.beginFrame(0);
        in.mouseMoveEvent({200, 140});
        in.mouseButtonEvent(0, true);
        world.runtime->ui().dispatchPointers(in);
        in.beginFrame(0);
        in.mouseButtonEvent(0, false);
        world.runtime->ui().dispatchPointers(in);
    }
    UiWorld world;
    Journal journal;
    Tally* tally = nullptr;
    PointerLog* log = nullptr;
    UiButton* button = nullptr;
    SceneObject* object = nullptr;
};

TEST_F(Buttons, ANotInteractableButtonRunsNoBindingButOtherClickHandlersRun) {
    button->interactable = false;
    realClick();
    EXPECT_EQ(0, tally->total);
    EXPECT_EQ((Journal{"Button.Enter", "Button.Down", "Button.Up", "Button.Click"}), journal);
    // The same click now counts. A total of 5 rather than 10 also confirms that the first one
    // added nothing.
    button->interactable = true;
    realClick();
    EXPECT_EQ(5, tally->total);
}

// Unlike a pointer's click, one sent by code brings no Enter, Down or Up. Its event is placed at
// the centre of the object.
TEST_F(Buttons, AClickDeliveredByCodeRunsTheSameHandlersAsARealOne) {
    mg::Ui::click(*object);
    EXPECT_EQ(5, tally->total);
    EXPECT_EQ(Journal{"Button.Click"}, journal);
    ASSERT_EQ(1u, log->events.size());
    EXPECT_EQ(Vec2(200, 140), log->events[0].position);
    EXPECT_EQ(object, log->events[0].target);

    // Disabling stops the binding but not the hook: the total stays at 5 while the journal gains a
    // second Click.
    button->interactable = false;
    mg::Ui::click(*object);
    EXPECT_EQ(5, tally->total);
    EXPECT_EQ((Journal{"Button.Click", "Button.Click"}), journal);
}

// A disabled component is skipped by itself, so the button still adds its 5 while the log stays
// silent. On an inactive object the button is not reached either, and the total does not move.
TEST_F(Buttons, AClickReachesOnlyLiveComponents) {
    log->setEnabled(false);
    mg::Ui::click(*object);
    EXPECT_EQ(5, tally->total);
    EXPECT_TRUE(journal.empty());
    object->setActive(false);
    mg::Ui::click(*object);
    EXPECT_EQ(5, tally->total);
}

// A held control: the press binding at the first pointer down, the release at the last up.
TEST_F(Buttons, PressAndReleaseBindingsFollowTheFirstDownAndTheLastUp) {
    const mg::OpInfo* add = world.registry.find("Tally")->findOp("Add");
    // Press adds 1 and release adds 100, so a single total tells both counts: 101 is one press and
    // one release.
    button->onPress = {mg::Binding{mg::Ref<mg::Component>(tally), add, mg::OpArg{1}}};
    button->onRelease = {mg::Binding{mg::Ref<mg::Component>(tally), add, mg::OpArg{100}}};
    // The click binding from SetUp would add 5 when a finger lifts on the button and blur that
    // count.
    button->onClick.clear();
    mg::InputState& in = world.runtime->input();
    // Sends one finger's change as a frame of its own. A finger that is not mentioned stays down,
    // which is how finger 1 goes on holding the button while finger 0 lifts.
    auto touch = [&](int finger, Vec2 at, mg::TouchPhase phase) {
        in.beginFrame(0);
        in.touchEvent(finger, at, phase);
        world.runtime->ui().dispatchPointers(in);
    };
    touch(0, {200, 140}, mg::TouchPhase::Began);
    EXPECT_EQ(1, tally->total);
    touch(1, {150, 120}, mg::TouchPhase::Began);
    EXPECT_EQ(1, tally->total) << "a second finger on a held control presses nothing more";
    touch(0, {200, 140}, mg::TouchPhase::Ended);
    EXPECT_EQ(1, tally->total) << "one finger still holds it";
    button->interactable = false;
    // (600, 600) is well outside the button, and the button was disabled just before. The release
    // must run all the same, or whatever the press began would never be ended.
    touch(1, {600, 600}, mg::TouchPhase::Ended);
    EXPECT_EQ(101, tally->total) << "the press it answered is released, off the button and disabled";
    touch(2, {200, 140}, mg::TouchPhase::Began);
    touch(2, {200, 140}, mg::TouchPhase::Ended);
    EXPECT_EQ(101, tally->total) << "a button that is not interactable answers no press";
}

// Goes through hover, press, leaving with the mouse button still down, and disabled. Leaving gives
// the normal colour even though the press is still held.
TEST_F(Buttons, TintTheirImageByState) {
    mg::InputState& in = world.runtime->input();
    in.beginFrame(0);
    in.mouseMoveEvent({200, 140});
    world.runtime->ui().dispatchPointers(in);
    EXPECT_EQ(button->highlightedColor, button->tint());
    in.beginFrame(0);
    in.mouseButtonEvent(0, true);
    world.runtime->ui().dispatchPointers(in);
    EXPECT_EQ(button->pressedColor, button->tint());
    in.beginFrame(0);
    in.mouseMoveEvent({10, 10});
    world.runtime->ui().dispatchPointers(in);
    EXPECT_EQ(button->normalColor, button->tint());
    button->interactable = false;
    // No dispatch comes before this check: tint() has to follow interactable at once.
    EXPECT_EQ(button->disabledColor, button->tint());
}

// ---- bindings in scene files ----

std::string buttonScene(const std::string& onClick) {
    // Puts the bindings' JSON in as it stands, so the caller passes a whole array. The button must
    // stay the third component of the first child of the second object, because the load error
    // tests spell out that path.
    return R"({"objects": [
        {"name": "Game", "components": [{"type": "Tally"}]},
        {"name": "HUD", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Button", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 100], "sizeDelta": [200, 80]},
                {"type": "UiImage"},
                {"type": "UiButton", "onClick": )" +
           onClick + R"(}]}]}]})";
}

// Bindings run on each of the two clicks: Add gives 3 + 3 and Ping 1 + 1, which makes 8, and Say
// records its word twice.
TEST(SceneBindings, AScriptedClickCallsTheBoundOperationsWithTheirArguments) {
    UiWorldOptions o;
    o.scene = buttonScene(R"([{"object": "Game", "type": "Tally", "call": "Add", "arg": 3},
                              {"object": "Game", "type": "Tally", "call": "Say", "arg": "hello"},
                              {"object": "Game", "type": "Tally", "call": "Ping"}])");
    o.inputScript = "0.1 click HUD/Button\n0.3 click HUD/Button\n";
    UiWorld world(o);
    world.runtime->stepSeconds(1);
    const Tally* tally = world.scene().find("Game")->get<Tally>();
    EXPECT_EQ(8, tally->total);
    EXPECT_EQ((std::vector<std::string>{"hello", "hello"}), tally->said);
}

// A faulty onClick array and the end of the error it must give, from the field name on.
struct BadBinding {
    const char* onClick;
    const char* message;
};

class BadBindings : public ::testing::TestWithParam<BadBinding> {};

TEST_P(BadBindings, AreLoadErrorsNamingThePlace) {
    UiWorldOptions o;
    o.scene = buttonScene(GetParam().onClick);
    // Leaves loading to the start() call inside the try. Otherwise the constructor would load the
    // scene and throw before anything could catch it.
    o.start = false;
    UiWorld world(o);
    try {
        world.runtime->start(0);
        FAIL() << "loaded " << GetParam().onClick;
    } catch (const mg::ContentError& e) {
        // The whole message is compared, so it must name the scene file in the content folder and
        // the path down to the button component.
        const std::string where = world.content.path() + "/scenes/first.json: objects[1].children[0].components[2].";
        EXPECT_EQ(where + GetParam().message, e.what());
    }
}

// The path goes as deep as the fault: an unknown operation is reported at .call and an argument of
// the wrong type at .arg. A missing object, or one that lacks the component, is reported at the
// binding itself.
INSTANTIATE_TEST_SUITE_P(
    Buttons, BadBindings,
    ::testing::Values(BadBinding{R"([{"object": "Nobody", "type": "Tally", "call": "Add", "arg": 1}])",
                                 R"(onClick[0]: no object "Nobody")"},
                      BadBinding{R"([{"object": "Game", "type": "Tally", "call": "Jump"}])",
                                 R"(onClick[0].call: Tally has no operation "Jump")"},
                      BadBinding{R"([{"object": "Game", "type": "Tally", "call": "Add", "arg": "three"}])",
                                 R"(onClick[0].arg: expected an integer, got "three")"},
                      BadBinding{R"([{"object": "HUD", "type": "Tally", "call": "Add", "arg": 1}])",
                                 R"(onClick[0]: no Tally on "HUD")"}));

}  // namespace
