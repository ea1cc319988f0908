// Command-line conventions: --option=value as well as --option value, no suggestion for a
// word far too long to be a slip, the version. (The messages for mistyped options and values
// given after "=" are in options_test.cpp's table of bad lines.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/option_words.h"
#include "app/options.h"
#include "support/run_program.h"

namespace {

using mg::parseOptions;

TEST(OptionWords, AValueMayFollowAnEqualsSign) {
    const mg::AppOptions o = parseOptions({"--frames=120", "--seconds", "2.5", "--screen=800x600", "--seed=7",
                                           "--content=a=b", "--fullscreen"});
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.screenSize, mg::Vec2(800, 600));
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.fullscreen, true);
    EXPECT_EQ(parseOptions({"--fullscreen", "--windowed"}).fullscreen, false) << "the last one counts";
    EXPECT_FALSE(parseOptions({}).fullscreen);
    EXPECT_EQ(o.contentDir, "a=b") << "only the first = parts the word";
}

TEST(OptionWords, AVeryLongWordGetsNoSuggestion) {
    const std::string longWord = "--" + std::string(100000, 'h');
    EXPECT_FALSE(mg::nearestOption(longWord, {"--headless", "--help"}));
    EXPECT_FALSE(mg::nearestOption("", {"--help"}));
    EXPECT_EQ(mg::nearestOption("--hepl", {"--headless", "--help"}), "--help");
}

TEST(OptionWords, TheProgramTellsItsVersion) {
    const auto r = mgtest::runProgram({"--version"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(std::string(mg::VERSION_TEXT), r.out);
    EXPECT_EQ(0u, r.out.rfind("minigolf ", 0));
}

}  // namespace
