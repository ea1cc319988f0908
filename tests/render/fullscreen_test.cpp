// F11 in a window switches it to fill the screen and back, and the choice is stored for the
// next start, where the window opens that way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
