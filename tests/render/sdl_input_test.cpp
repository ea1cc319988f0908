// SDL's events as the game's input, and what losing the window's focus does to held input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/input.h"
#include "platform/window/window.h"

namespace {

// Makes SDL events by hand, passes them to SdlInput::handle() and reads the outcome from an
// InputState, so neither a window nor SDL's event queue is needed. An event shows in the state at
// once, within the frame that beginFrame() opened, and what is held stays held into the next. Each
// event starts zeroed, so the fields a helper leaves alone have known values.
SDL_Event keyEvent(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

// The position is fixed at (10, 20), which the scaling test relies on. SDL sets `which` to the
// Uint32 value of -1 on mouse events it makes out of touches; the default 0 stands for an ordinary
// mouse.
SDL_Event mouseButton(Uint8 button, bool down, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = 10;
    e.button.y = 20;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        mg::InputMap map;
        // Ties the controller's A button to a named button; the focus test reads the pad through
        // that name.
        map.buttons["SelectButton"].padButtons = {"a"};
        state.setMap(map);
        state.beginFrame(0);
    }
    void nextFrame() { state.beginFrame(++now); }
    mg::SdlInput input;
    mg::InputState state;
    double now = 0;
};

TEST_F(SdlInputTest, FocusLossReleasesEverythingHeld) {
    input.handle(keyEvent(SDLK_SPACE, true), state);
    input.handle(mouseButton(SDL_BUTTON_LEFT, true), state);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.handle(pad, state);
    // Crossing into a new frame makes these inputs held ones, not ones pressed in the same frame
    // as the focus loss.
    nextFrame();
    ASSERT_TRUE(state.key(mg::Key::Space));
    ASSERT_TRUE(state.mouseButton(0));
    ASSERT_TRUE(state.button("SelectButton"));

    // No release events are fed in, so the releases checked below come from the focus event alone.
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), state);
    EXPECT_FALSE(state.key(mg::Key::Space));
    EXPECT_TRUE(state.keyUp(mg::Key::Space)) << "the game sees the key go up";
    EXPECT_FALSE(state.mouseButton(0));
    EXPECT_FALSE(state.button("SelectButton"));
    nextFrame();
    EXPECT_FALSE(state.key(mg::Key::Space)) << "and it stays up";
}

struct KeyCase {
    SDL_Keycode sym;
    mg::Key key;
};
// Derives from the fixture, so each key starts with a fresh input and state.
class SdlKeys : public SdlInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeys, KeysArriveAsTheGamesKeys) {
    input.handle(keyEvent(GetParam().sym, true), state);
    EXPECT_TRUE(state.keyDown(GetParam().key)) << mg::keyName(GetParam().key);
    nextFrame();
    input.handle(keyEvent(GetParam().sym, false), state);
    EXPECT_TRUE(state.keyUp(GetParam().key));
}

// Letters and digits are tried at both ends of their ranges, where a wrong offset or limit would
// show. The key's name names the test, so no key may be listed twice.
INSTANTIATE_TEST_SUITE_P(Table, SdlKeys,
                         ::testing::Values(KeyCase{SDLK_a, mg::Key::A}, KeyCase{SDLK_z, mg::Key::Z},
                                           KeyCase{SDLK_0, mg::Key::Num0}, KeyCase{SDLK_9, mg::Key::Num9},
                                           KeyCase{SDLK_TAB, mg::Key::Tab}, KeyCase{SDLK_ESCAPE, mg::Key::Escape},
                                           KeyCase{SDLK_SPACE, mg::Key::Space}, KeyCase{SDLK_RETURN, mg::Key::Return},
                                           KeyCase{SDLK_LEFT, mg::Key::Left}, KeyCase{SDLK_F9, mg::Key::F9},
                                           KeyCase{SDLK_F12, mg::Key::F12}),
                         [](const auto& p) { return std::string(mg::keyName(p.param.key)); });

TEST_F(SdlInputTest, MouseButtonsAndPositionScaleToScreenPixels) {
    input.setPixelScale({2, 2});
    input.handle(mouseButton(SDL_BUTTON_RIGHT, true), state);
    // SDL counts left, middle, right as 1, 2, 3, while the game has left as 0 and right as 1, so
    // the number cannot simply be lowered by one.
    EXPECT_TRUE(state.mouseButtonDown(1));
    EXPECT_EQ(state.mousePosition(), mg::Vec2(20, 40));
    // A touch that SDL also reports as a mouse click is the touch's, not the mouse's.
    input.handle(mouseButton(SDL_BUTTON_LEFT, true, static_cast<Uint32>(-1)), state);
    EXPECT_FALSE(state.mouseButton(0));
}

TEST_F(SdlInputTest, FingersBecomeTouchesAtScreenPixels) {
    // SDL gives finger positions as fractions of the window, so the size is needed first: 0.5 of
    // 200 is 100 and 0.25 of 100 is 25.
    input.setScreenSize({200, 100});
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    input.handle(e, state);
    // Fatal, because the lines below index the first touch.
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].fingerId, 7);
    EXPECT_EQ(state.touches()[0].phase, mg::TouchPhase::Began);
    EXPECT_EQ(state.touches()[0].position, mg::Vec2(100, 25));
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
    // Checked beforehand so that the later true can only come from the event.
    EXPECT_FALSE(input.quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    input.handle(e, state);
    EXPECT_TRUE(input.quitRequested());
}

}  // namespace
