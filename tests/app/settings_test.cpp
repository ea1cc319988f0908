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

std::string play(mgtest::ContentDir& data, std::vector<std::string> extra, const std::string& script = "") {
    std::vector<std::string> args = {"--headless", "--data-dir", data.path(), "--seconds", "1.5"};
    if (!script.empty()) {
        data.write("in.txt", script);
        args.insert(args.end(), {"--input", data.path() + "/in.txt"});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = mgtest::runProgram(args);
    EXPECT_EQ(0, r.status) << r.err;
    return r.out;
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

// The options' desktop switches: each click flips what the previous start stored (vsync
// starts on, the others off).
TEST(Settings, InvertAimFullscreenAndVsyncFromTheOptionsAreKept) {
    mgtest::ContentDir data;
    const std::string clicks =
        "0.3 click Menu/MainPanel/OptionsButton\n"
        "1.0 click Menu/OptionsPanel/InvertAimButton\n"
        "1.2 click Menu/OptionsPanel/FullscreenButton\n"
        "1.3 click Menu/OptionsPanel/VsyncButton\n";
    play(data, {}, clicks);
    std::string list = stored(data);
    EXPECT_NE(std::string::npos, list.find("GolfXAxis\tint\t1\n")) << list;
    EXPECT_NE(std::string::npos, list.find("Fullscreen\tint\t1\n")) << list;
    EXPECT_NE(std::string::npos, list.find("Vsync\tint\t0\n")) << list;
    play(data, {}, clicks);
    list = stored(data);
    EXPECT_NE(std::string::npos, list.find("GolfXAxis\tint\t0\n")) << list;
    EXPECT_NE(std::string::npos, list.find("Fullscreen\tint\t0\n")) << list;
    EXPECT_NE(std::string::npos, list.find("Vsync\tint\t1\n")) << list;
}

// The options' language row: a click from the environment's language stores English (1), a
// start without a click keeps it, and the next click steps on from it.
TEST(Settings, TheLanguageChosenInTheOptionsIsKept) {
    mgtest::ContentDir data;
    const std::string click = "0.3 click Menu/MainPanel/OptionsButton\n1.0 click Menu/OptionsPanel/LanguageButton\n";
    play(data, {});
    EXPECT_EQ(std::string::npos, stored(data).find("Language\t")) << "the environment's until chosen";
    play(data, {}, click);
    EXPECT_NE(std::string::npos, stored(data).find("Language\tint\t1\n")) << stored(data);
    play(data, {});
    EXPECT_NE(std::string::npos, stored(data).find("Language\tint\t1\n")) << "kept over a start";
    play(data, {}, click);
    EXPECT_EQ(std::string::npos, stored(data).find("Language\tint\t1\n")) << stored(data);
    EXPECT_NE(std::string::npos, stored(data).find("Language\tint\t")) << stored(data);
}

// Night from the options: the click stores the flag, the next start finds it and the next
// click turns it off again.
TEST(Settings, NightFromTheOptionsIsKeptForTheNextStart) {
    mgtest::ContentDir data;
    const std::string click = "0.3 click Menu/MainPanel/OptionsButton\n1.0 click Menu/OptionsPanel/NightButton\n";
    play(data, {});
    EXPECT_EQ(std::string::npos, stored(data).find("Night\t")) << "day until chosen";
    play(data, {}, click);
    EXPECT_NE(std::string::npos, stored(data).find("Night\tint\t1\n")) << stored(data);
    play(data, {});
    EXPECT_NE(std::string::npos, stored(data).find("Night\tint\t1\n")) << "kept over a start";
    play(data, {}, click);
    EXPECT_NE(std::string::npos, stored(data).find("Night\tint\t0\n")) << stored(data);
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
    for (int i = 0; i < chosen; ++i)
        down += std::to_string(1.0 + 0.15 * i) + " click Menu/OptionsPanel/QualityPrevButton\n";
    play(fresh, {}, down);
    EXPECT_NE(std::string::npos, stored(fresh).find("GraphicsLevel\tint\t-1\n")) << "Automatic is stored too";
}

// The level lines: the levels are kept, the next start plays the menu's music at the music
// level kept, and a click is heard at the effects level it was made at.
TEST(Settings, TheVolumeLevelsAreKeptAndScaleWhatIsHeard) {
    mgtest::ContentDir data;
    const std::string open = "0.3 click Menu/MainPanel/OptionsButton\n";
    const std::string first = play(data, {"--trace"},
                                   open +
                                       "1.0 click Menu/OptionsPanel/MusicDownButton\n"
                                       "1.2 click Menu/OptionsPanel/EffectsDownButton\n"
                                       "1.3 click Menu/OptionsPanel/EffectsDownButton\n");
    EXPECT_NE(std::string::npos, first.find(" AUDIO menumusic 1.00\n")) << "full levels play as ever\n" << first;
    EXPECT_NE(std::string::npos, first.find(" AUDIO click 1.00\n")) << first;
    EXPECT_NE(std::string::npos, first.find(" AUDIO click 0.80\n")) << first;
    std::string list = stored(data);
    EXPECT_NE(std::string::npos, list.find("MusicLevel\tint\t90\n")) << list;
    EXPECT_NE(std::string::npos, list.find("EffectsLevel\tint\t80\n")) << list;

    const std::string second = play(data, {"--trace"}, open + "1.0 click Menu/OptionsPanel/EffectsUpButton\n");
    EXPECT_NE(std::string::npos, second.find(" AUDIO menumusic 0.90\n")) << second;
    EXPECT_NE(std::string::npos, second.find(" AUDIO click 0.80\n")) << "the options opened at the kept level\n"
                                                                     << second;
    EXPECT_NE(std::string::npos, second.find(" AUDIO click 0.90\n")) << second;
    EXPECT_NE(std::string::npos, stored(data).find("EffectsLevel\tint\t90\n"));
}

// Keys and a pad reach the level lines' buttons as they reach the graphics arrows: three steps
// on from the first arrow is the music's -, one more its +.
struct LineByInput {
    const char* name;
    std::string next, press;  // one step on, one press, as script lines at time %T
};

std::string at(const std::string& line, double t) {
    std::string out = line;
    for (size_t p; (p = out.find("%T")) != std::string::npos;) out.replace(p, 2, std::to_string(t));
    for (size_t p; (p = out.find("%U")) != std::string::npos;) out.replace(p, 2, std::to_string(t + 0.04));
    return out;
}

class VolumeLineBy : public ::testing::TestWithParam<LineByInput> {};

TEST_P(VolumeLineBy, StepsTheMusicLevelDownAndUp) {
    const LineByInput& c = GetParam();
    mgtest::ContentDir data;
    std::string script = "0.3 click Menu/MainPanel/OptionsButton\n";
    for (int i = 0; i < 3; ++i) script += at(c.next, 1.0 + 0.1 * i);
    script += at(c.press, 1.3) + at(c.press, 1.4);  // the -, twice: 80 %
    script += at(c.next, 1.5) + at(c.press, 1.6);   // the +: 90 %
    play(data, {}, script);
    const std::string list = stored(data);
    EXPECT_NE(std::string::npos, list.find("MusicLevel\tint\t90\n")) << list;
    EXPECT_EQ(std::string::npos, list.find("EffectsLevel")) << "the other line untouched\n" << list;
}

INSTANTIATE_TEST_SUITE_P(Settings, VolumeLineBy,
                         ::testing::Values(LineByInput{"Keys", "%T key_down Down\n%U key_up Down\n",
                                                       "%T key_down Return\n%U key_up Return\n"},
                                           LineByInput{"Pad", "%T pad_down dpdown\n%U pad_up dpdown\n",
                                                       "%T pad_down a\n%U pad_up a\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
