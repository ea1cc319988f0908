// The mouse and the Alt keys as the window hands them to the game: a locked cursor's motion
// moves the aim but not the pointer, the wheel counts away from the player however the
// desktop turns it, and either Alt arrives as a key of its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

#include "core/input.h"
#include "platform/window/window.h"

namespace {

SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event wheel(float y, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    return e;
}

TEST(SdlMouse, ALockedCursorStaysWhereItWasAndStillMoves) {
    mg::SdlInput input;
    mg::InputState state;
    state.beginFrame(0);
    input.handle(motion(100, 50, 0, 0), state);
    state.beginFrame(1);
    input.setCursorLocked(true);
    input.handle(motion(640, 360, 30, -4), state);
    input.handle(motion(640, 360, 20, 0), state);
    EXPECT_EQ(mg::Vec2(100, 50), state.mousePosition()) << "the pointer stays put";
    EXPECT_EQ(mg::Vec2(50, -4), state.mouseDelta()) << "its motion is the frame's";
    state.beginFrame(2);
    input.setCursorLocked(false);
    input.handle(motion(110, 50, 10, 0), state);
    EXPECT_EQ(mg::Vec2(110, 50), state.mousePosition());
    EXPECT_EQ(mg::Vec2(10, 0), state.mouseDelta()) << "freed, it moves from where it stayed";
}

TEST(SdlMouse, TheWheelCountsAwayFromThePlayer) {
    mg::SdlInput input;
    mg::InputState state;
    state.beginFrame(0);
    input.handle(wheel(1.5f, SDL_MOUSEWHEEL_NORMAL), state);
    EXPECT_FLOAT_EQ(1.5f, state.mouseWheel());
    state.beginFrame(1);
    input.handle(wheel(2.0f, SDL_MOUSEWHEEL_FLIPPED), state);
    EXPECT_FLOAT_EQ(-2.0f, state.mouseWheel()) << "a flipped wheel is turned round";
}

TEST(SdlMouse, EitherAltIsAKey) {
    mg::SdlInput input;
    mg::InputState state;
    state.beginFrame(0);
    for (auto [sym, key] : {std::pair{SDLK_LALT, mg::Key::LeftAlt}, std::pair{SDLK_RALT, mg::Key::RightAlt}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        input.handle(e, state);
        EXPECT_TRUE(state.key(key)) << mg::keyName(key);
    }
}

}  // namespace
