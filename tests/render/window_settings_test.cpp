// The window's settings kept for the next start: F11 switches it to fill the screen and back,
// the size it was left at is the size it opens at (unless --screen says otherwise), and vsync
// turned off stays off.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

std::string fullscreenStored(mgtest::ContentDir& data) {
    auto r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "get", "Fullscreen"});
    return r.status == 0 ? r.out : "(none)";
}

void playInAWindow(mgtest::ContentDir& data, const std::string& script) {
    data.write("in.txt", script);
    auto r = mgtest::runProgram({"--data-dir", data.path(), "--input", data.path() + "/in.txt", "--seconds", "0.6",
                                 "--screen", "320x180"});
    ASSERT_EQ(0, r.status) << r.err;
}

TEST(Fullscreen, F11SwitchesAndTheChoiceIsStored) {
    mgtest::ContentDir data;
    playInAWindow(data, "0.2 key_down F11\n0.25 key_up F11\n");
    EXPECT_EQ("1\n", fullscreenStored(data));
    playInAWindow(data, "");
    EXPECT_EQ("1\n", fullscreenStored(data)) << "kept by a start that does not touch it";
    playInAWindow(data, "0.2 key_down F11\n0.25 key_up F11\n");
    EXPECT_EQ("0\n", fullscreenStored(data));
}

// In a window the switch goes to the window's swap interval, and a start with it off opens so.
TEST(Vsync, TheOptionsSwitchIsAppliedByTheWindowAndStored) {
    mgtest::ContentDir data;
    playInAWindow(data, "0.1 click Menu/MainPanel/OptionsButton\n0.5 click Menu/OptionsPanel/VsyncButton\n");
    auto r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "get", "Vsync"});
    EXPECT_EQ("0\n", r.out) << r.err;
    playInAWindow(data, "");
    r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "get", "Vsync"});
    EXPECT_EQ("0\n", r.out) << "kept by a start that does not touch it";
}

// The width and height of a PNG, or 0 x 0.
std::pair<int, int> sizeOf(const std::string& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) return {0, 0};
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

TEST(WindowSize, TheSizeLastLeftIsTheSizeOfTheNextStart) {
    mgtest::ContentDir data;
    auto shoot = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--data-dir", data.path(),    "--seconds",
                                         "0.3",        "--screenshot", data.path() + "/s.png"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = mgtest::runProgram(args);
        EXPECT_EQ(0, r.status) << r.err;
        return sizeOf(data.path() + "/s.png");
    };
    EXPECT_EQ(std::make_pair(400, 300), shoot({"--screen", "400x300"}));
    auto r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "list"});
    EXPECT_NE(std::string::npos, r.out.find("WindowHeight\tint\t300\nWindowWidth\tint\t400\n")) << r.out;
    EXPECT_EQ(std::make_pair(400, 300), shoot({})) << "opened at the size last left";
    EXPECT_EQ(std::make_pair(320, 240), shoot({"--screen", "320x240"})) << "--screen wins";
}

}  // namespace
