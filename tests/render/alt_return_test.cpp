// Alt+Return switches the window to fill the screen, as F11 does; Return alone, or after Alt
// was let go, is only Return.
#include <gtest/gtest.h>

#include <string>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// Plays a timed key script through the real program, then runs the program again on the same data
// directory to ask which Fullscreen preference was left there. The window itself is not examined:
// the stored preference is the evidence, so both runs must share the directory. A second run that
// exits non-zero counts as no preference stored.
struct AltCase {
    const char* name;
    const char* script;
    const char* stored;  // "Fullscreen" afterwards, or "(none)" when never switched
};

class AltReturn : public testing::TestWithParam<AltCase> {};

TEST_P(AltReturn, SwitchesFullscreenOnlyWithAltHeld) {
    const AltCase& c = GetParam();
    mgtest::ContentDir data;
    data.write("in.txt", c.script);
    // The run must outlast the script: the latest event in the cases is at 0.45 s, so a later one
    // needs more than these 0.6 s.
    auto r = mgtest::runProgram({"--data-dir", data.path(), "--input", data.path() + "/in.txt", "--seconds", "0.6",
                                 "--screen", "320x180"});
    ASSERT_EQ(0, r.status) << r.err;
    auto stored = mgtest::runProgram({"--data-dir", data.path(), "prefs", "get", "Fullscreen"});
    EXPECT_EQ(c.stored, stored.status == 0 ? stored.out : std::string("(none)"));
}

// Expected values keep the newline that the program prints. Switching twice leaves 0, which tells
// a window that was switched back from one that never switched.
INSTANTIATE_TEST_SUITE_P(
    Keys, AltReturn,
    testing::Values(
        AltCase{"LeftAlt", "0.1 key_down LeftAlt\n0.2 key_down Return\n0.25 key_up Return\n0.3 key_up LeftAlt\n",
                "1\n"},
        AltCase{"RightAlt", "0.1 key_down RightAlt\n0.2 key_down Return\n0.25 key_up Return\n0.3 key_up RightAlt\n",
                "1\n"},
        AltCase{"TwiceBackToAWindow",
                "0.1 key_down LeftAlt\n0.2 key_down Return\n0.25 key_up Return\n"
                "0.35 key_down Return\n0.4 key_up Return\n0.45 key_up LeftAlt\n",
                "0\n"},
        AltCase{"ReturnAlone", "0.2 key_down Return\n0.25 key_up Return\n", "(none)"},
        AltCase{"AltLetGoFirst", "0.1 key_down LeftAlt\n0.15 key_up LeftAlt\n0.2 key_down Return\n0.25 key_up Return\n",
                "(none)"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
