// Which video drivers the game tries, and what it says when the machine has no display.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/window.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// Checks by table how environment values become a list of video drivers and how a setting and a
// core count become a number of raster threads, then runs the real program without a display to
// see both decisions' surroundings at work. Those runs pass null for the display variables, so
// that the display of the machine running the tests does not decide the result.
struct DriverCase {
    const char* what;
    // The cases fill this by position: the user's driver, the Wayland display, the X11 display,
    // the runtime directory.
    mg::DisplayEnvironment env;
    std::vector<std::string> drivers;
};

TEST(VideoDrivers, OnlyThoseTheEnvironmentOffers) {
    const DriverCase cases[] = {
        {"nothing set: no display", {"", "", "", ""}, {}},
        {"X11 only", {"", "", ":0", ""}, {"x11"}},
        {"Wayland only", {"", "wayland-0", "", "/run/user/1000"}, {"wayland"}},
        {"both: Wayland first", {"", "wayland-0", ":1", "/run/user/1000"}, {"wayland", "x11"}},
        {"the user's choice as it is", {"offscreen", "", "", ""}, {"offscreen"}},
        {"the user's choice over the displays", {"x11", "wayland-0", ":0", "/run/user/1000"}, {"x11"}},
    };
    // Whole lists are compared, so the order counts as well: Wayland has to come before X11 when
    // both are there.
    for (const DriverCase& c : cases) EXPECT_EQ(mg::videoDriversFor(c.env), c.drivers) << c.what;
}

// The software rasteriser's threads: a handful unless someone chose, whatever the machine has.
TEST(RasterThreads, AFewUnlessSomeoneChose) {
    struct Case {
        const char* what;
        // Null means that nobody chose; a set value counts as a choice, even 0.
        const char* set;
        int cores;
        std::string threads;
    };
    // With no choice made, the count is the number of cores kept between 1 and 4: 15 gives 4, 2
    // gives 2, and 0 still gives 1.
    const Case cases[] = {
        {"a big machine: four", nullptr, 15, "4"},
        {"two cores: two, not four on two", nullptr, 2, "2"},
        {"one core", nullptr, 1, "1"},
        {"SDL cannot count the cores", nullptr, 0, "1"},
        {"the player's count stays", "12", 15, ""},
        {"even one that asks for none", "0", 15, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(mg::rasterThreadsFor(c.set, c.cores), c.threads) << c.what;
}

TEST(VideoDrivers, NoDisplayIsOneLineAndAHeadlessRun) {
    auto r = mgtest::runProgram({"--frames", "3", "--data-dir", ::testing::TempDir() + "/no-display"},
                                {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    EXPECT_EQ(r.status, 0) << r.err;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // With the ending and the single newline checked below, the message must be all of the error
    // output; only the reason in the brackets is left open.
    EXPECT_EQ(r.err.rfind("minigolf: no display (", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("); running headless\n"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out.rfind("minigolf: the bot plays the course\n", 0), 0u) << "nobody would see the menu: " << r.out;
}

TEST(VideoDrivers, NoDisplayWithAScriptPlaysTheScriptNotTheBot) {
    mgtest::ContentDir scratch;
    // The script holds nothing but a comment, so it is the presence of an input file, not any key
    // in it, that keeps the bot from playing.
    const std::string script = scratch.write("empty.txt", "# nothing\n");
    auto r = mgtest::runProgram({"--frames", "3", "--data-dir", scratch.path() + "/data", "--input", script},
                                {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("the bot plays"), std::string::npos) << r.out;
}

}  // namespace
