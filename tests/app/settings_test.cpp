// The settings a desktop player expects to find again: each one set by the command line or by
// scripted input in one run, read back with `prefs list` and in the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

std::string stored(mgtest::ContentDir& data) {
    auto r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "list"});
    EXPECT_EQ(0, r.status) << r.err;
    return r.out;
}

void play(mgtest::ContentDir& data, std::vector<std::string> extra, const std::string& script = "") {
    std::vector<std::string> args = {"--headless", "--data-dir", data.path(), "--seconds", "1.5"};
    if (!script.empty()) {
        data.write("in.txt", script);
        args.insert(args.end(), {"--input", data.path() + "/in.txt"});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = mgtest::runProgram(args);
    ASSERT_EQ(0, r.status) << r.err;
}

TEST(Settings, FullscreenIsRememberedUntilTheOtherOptionReplacesIt) {
    mgtest::ContentDir data;
    play(data, {});
    EXPECT_EQ(std::string::npos, stored(data).find("Fullscreen")) << "nothing stored before a choice";
    play(data, {"--fullscreen"});
    EXPECT_NE(std::string::npos, stored(data).find("Fullscreen\tint\t1\n"));
    play(data, {});
    EXPECT_NE(std::string::npos, stored(data).find("Fullscreen\tint\t1\n")) << "a start without the option keeps it";
    play(data, {"--windowed"});
    EXPECT_NE(std::string::npos, stored(data).find("Fullscreen\tint\t0\n"));
}

// The options' desktop switches: each click flips what the previous start stored.
TEST(Settings, InvertAimAndFullscreenFromTheOptionsAreKept) {
    mgtest::ContentDir data;
    const std::string clicks = "0.3 click Menu/MainPanel/OptionsButton\n"
                               "1.0 click Menu/OptionsPanel/InvertAimButton\n"
                               "1.2 click Menu/OptionsPanel/FullscreenButton\n";
    play(data, {}, clicks);
    std::string list = stored(data);
    EXPECT_NE(std::string::npos, list.find("GolfXAxis\tint\t1\n")) << list;
    EXPECT_NE(std::string::npos, list.find("Fullscreen\tint\t1\n")) << list;
    play(data, {}, clicks);
    list = stored(data);
    EXPECT_NE(std::string::npos, list.find("GolfXAxis\tint\t0\n")) << list;
    EXPECT_NE(std::string::npos, list.find("Fullscreen\tint\t0\n")) << list;
}

// The options' arrows: the level chosen is kept, the next start steps on from it, and the
// step below the lowest level stores Automatic again.
TEST(Settings, TheGraphicsLevelChosenIsKeptAndAutomaticToo) {
    const std::string open = "0.3 click Menu/MainPanel/OptionsButton\n";
    mgtest::ContentDir fresh;
    play(fresh, {}, open + "1.0 click Menu/OptionsPanel/QualityNextButton\n");
    const size_t at = stored(fresh).find("GraphicsLevel\tint\t");
    ASSERT_NE(std::string::npos, at);
    const int chosen = std::stoi(stored(fresh).substr(at + 18));
    EXPECT_GE(chosen, 0);
    play(fresh, {}, open + "1.0 click Menu/OptionsPanel/QualityPrevButton\n");
    EXPECT_NE(std::string::npos, stored(fresh).find("GraphicsLevel\tint\t" + std::to_string(chosen - 1) + "\n"))
        << "the second start stepped down from the level the first one chose";
    std::string down = open;
    for (int i = 0; i < chosen; ++i) down += std::to_string(1.0 + 0.15 * i) + " click Menu/OptionsPanel/QualityPrevButton\n";
    play(fresh, {}, down);
    EXPECT_NE(std::string::npos, stored(fresh).find("GraphicsLevel\tint\t-1\n")) << "Automatic is stored too";
}

}  // namespace
