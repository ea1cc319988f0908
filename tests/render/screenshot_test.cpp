// The program's --screenshot: a PNG of the window's size with the scene in it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// Decodes a PNG and counts the distinct colours on a coarse grid of its pixels.
struct Picture {
    int width = 0, height = 0;
    size_t colours = 0;
};

// When loading or converting fails, the Picture comes back all zero, so the callers' checks of
// size and colours fail without a separate error.
Picture readPicture(const std::string& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    // Converting to RGBA32 fixes every pixel at four bytes whatever format the PNG was loaded in;
    // the x * 4 below relies on it.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) return p;
    p.width = image->w;
    p.height = image->h;
    std::set<uint32_t> colours;
    // Every fifth pixel both ways is enough to tell a scene from a flat fill: a 200 by 150 shot
    // gives 40 * 30 = 1200 samples.
    for (int y = 0; y < image->h; y += 5)
        for (int x = 0; x < image->w; x += 5) {
            uint32_t px = 0;
            // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
            std::memcpy(&px, static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4, 4);
            colours.insert(px);
        }
    SDL_FreeSurface(image);
    p.colours = colours.size();
    return p;
}

// The two ways a window exists without a screen: SDL's offscreen driver, and a virtual X
// server, where the game picks its display as it would on a desktop.
struct Display {
    const char* name;
    bool xvfb;
};

class ScreenshotOn : public testing::TestWithParam<Display> {
protected:
    // Offscreen runs start the program directly; the others start it as a child of xvfb-run with
    // the same arguments.
    mgtest::ProgramResult run(std::vector<std::string> args) {
        if (!GetParam().xvfb) return mgtest::runProgram(args);
        // A status of -1 makes the caller's check for 0 fail and print this text, so a machine
        // without the tool fails the test and does not skip it.
        if (access("/usr/bin/xvfb-run", X_OK) != 0) return {-1, "", "xvfb-run is missing (tools/setup.sh installs it)"};
        // The wrapper's own arguments must come first: -a picks a free server number, then comes
        // the program, then what the test passed.
        args.insert(args.begin(), {"-a", MG_BINARY});
        return mgtest::runExecutable("/usr/bin/xvfb-run", args, {{"SDL_VIDEODRIVER", nullptr}});
    }
};

TEST_P(ScreenshotOn, WritesTheLastFrameAtTheWindowsSize) {
    mgtest::ContentDir content;
    content.write("project.json", "{}");
    content.write("build.json", R"({"scenes": ["scenes/shot.json"]})");
    content.scene("shot", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -4], "rotation": [25, 0, 0],
         "components": [{"type": "Camera", "backgroundColor": [0.5, 0.7, 0.9], "skyColor": [0.2, 0.4, 0.8]}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Green", "scale": [6, 1, 6], "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": [0.2, 0.6, 0.2]}]},
        {"name": "Ball", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]}]})");
    std::string shot = content.path() + "/shot.png";
    auto r = run({"--content", content.path(), "--data-dir", content.path() + "/data", "--frames", "3", "--screen",
                  "200x150", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p = readPicture(shot);
    EXPECT_EQ(p.width, 200);
    EXPECT_EQ(p.height, 150);
    // A flat picture would count 1 colour and an unreadable one 0.
    EXPECT_GT(p.colours, 10u) << "sky, green and ball, not one flat colour";
}

// The shipped first hole, as a player sees it after pressing start.
TEST_P(ScreenshotOn, ShowsTheFirstHole) {
    // No --content is passed here, so this folder holds only the input script, the saved data and
    // the shot.
    mgtest::ContentDir data;
    // The click comes at 0.3 of 1.5 seconds, which leaves time for the panel to go before the last
    // frame is taken.
    data.write("in.txt", "0.3 click HUD/IntroPanel/StartButton\n");
    const std::string shot = data.path() + "/hole01.png";
    auto r = run({"--scene", "1", "--seed", "1", "--data-dir", data.path(), "--input", data.path() + "/in.txt",
                  "--seconds", "1.5", "--screen", "320x180", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p = readPicture(shot);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 180);
    EXPECT_GT(p.colours, 40u) << "the course, the sky and the HUD";
}

// A script replays the same game in a window as headless: same frames, same shot.
TEST(ScriptedWindow, PlaysTheFramesAHeadlessRunPlays) {
    mgtest::ContentDir data;
    data.write("in.txt", "0.3 click HUD/IntroPanel/StartButton\n2.0 mouse_down 1\n2.4 mouse_up 1\n");
    auto shotLine = [&](bool headless) {
        // Each run has its own data folder, so what the first one saves cannot change the second.
        std::vector<std::string> args = {"--scene",    "1",
                                         "--seed",     "1",
                                         "--data-dir", data.path() + (headless ? "/h" : "/w"),
                                         "--input",    data.path() + "/in.txt",
                                         "--seconds",  "3",
                                         "--trace"};
        if (headless) args.push_back("--headless");
        auto r = mgtest::runProgram(args);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(r.status, 0) << r.err;
        // The frame the stroke was counted in ("F163").
        const size_t at = r.out.find(" PREF GolfTotalHole1 1\n");
        if (at == std::string::npos) return std::string("no stroke");
        // Takes the start of the matching line up to the space. With the newline at 99 and the
        // match at 104, it is 4 characters from 100, such as "F163".
        return r.out.substr(r.out.rfind('\n', at) + 1, at - r.out.rfind('\n', at) - 1);
    };
    const std::string headless = shotLine(true);
    // Checked first, because two runs without a stroke would also compare equal.
    EXPECT_NE(headless, "no stroke");
    EXPECT_EQ(shotLine(false), headless);
}

INSTANTIATE_TEST_SUITE_P(Screenshot, ScreenshotOn, testing::Values(Display{"offscreen", false}, Display{"xvfb", true}),
                         [](const testing::TestParamInfo<Display>& p) { return std::string(p.param.name); });

// The run must be refused with an exit status and a message, not end normally without a picture.
TEST(Screenshot, CannotBeTakenOfAHeadlessRun) {
    auto r = mgtest::runProgram({"--headless", "--frames", "1", "--screenshot", "/tmp/never.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--screenshot needs a window"), std::string::npos) << r.err;
}

}  // namespace
