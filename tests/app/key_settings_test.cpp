// The player's keys outlive a run: bound in the options' KEYS panel by scripted input, read
// back with `prefs list`, and played with in the next run; bad stored keys are read as the
// defaults and left in the store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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

// A headless run with `script`; its trace.
std::string play(mgtest::ContentDir& data, const std::string& script, std::vector<std::string> extra) {
    data.write("in.txt", script);
    std::vector<std::string> args = {"--headless", "--trace", "--data-dir",
                                     data.path(),  "--input", data.path() + "/in.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = mgtest::runProgram(args);
    EXPECT_EQ(0, r.status) << r.err;
    return r.out;
}

std::string logOf(mgtest::ContentDir& data) {
    std::ifstream in(data.path() + "/minigolf.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Start the hole, hold Space, then hold F: which of them shoots.
const std::string SHOOT_WITH_SPACE_THEN_F =
    "0.3 click HUD/IntroPanel/StartButton\n"
    "2.5 key_down Space\n3.0 key_up Space\n"
    "5.0 key_down F\n5.5 key_up F\n";

TEST(KeySettings, AKeyBoundInTheOptionsIsStoredAndPlaysAfterARestart) {
    mgtest::ContentDir data;
    play(data,
         "0.3 click Menu/MainPanel/OptionsButton\n"
         "1.0 click Menu/OptionsPanel/KeysButton\n"
         "1.8 click Menu/KeysPanel/Rows/KeyFire\n"
         "2.0 key_down F\n2.05 key_up F\n",
         {"--seconds", "2.5"});
    EXPECT_NE(std::string::npos, stored(data).find("KeyFire\tint\t9\n")) << stored(data);  // F's number

    const std::string trace = play(data, SHOOT_WITH_SPACE_THEN_F, {"--scene", "1", "--seconds", "7"});
    const size_t roll = trace.find("GameManager::enterState ROLL");
    ASSERT_NE(std::string::npos, roll) << "F shoots";
    // Frames of 1/60 s: the stroke goes when F is let go, not when Space was.
    const int frame = std::stoi(trace.substr(trace.rfind('F', roll) + 1));
    EXPECT_GT(frame, 5 * 60);
}

TEST(KeySettings, BadStoredKeysPlayOnTheDefaultsWithOneWarningAndStayStored) {
    mgtest::ContentDir data;
    for (const char* set : {"KeyFire", "KeyHint"}) {
        auto r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "set", set, "int", "9"});
        ASSERT_EQ(0, r.status) << r.err;
    }
    const std::string trace = play(data, SHOOT_WITH_SPACE_THEN_F, {"--scene", "1", "--seconds", "4"});
    EXPECT_NE(std::string::npos, trace.find("GameManager::enterState ROLL")) << "Space shoots, as by default";
    EXPECT_EQ(1u, count(logOf(data), "stored keys: KeyFire and KeyHint both have F")) << logOf(data);
    const std::string list = stored(data);
    EXPECT_NE(std::string::npos, list.find("KeyFire\tint\t9\n")) << list;
    EXPECT_NE(std::string::npos, list.find("KeyHint\tint\t9\n")) << list;
}

}  // namespace
