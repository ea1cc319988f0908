// Clips as assets: the WAV header reader, the clip folder, and the game's own sound set, which
// the sound tool makes the same way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/audio/clips.h"
#include "platform/audio/fixture.h"
#include "platform/runtime/content.h"
#include "support/run_program.h"

using mgtest::ContentDir;
using mgtest::sineWav;

namespace {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST(WavHeader, ReadsFormatAndLengthPastOtherChunks) {
    ContentDir dir;
    std::string wav = sineWav(0.4, 440, 0.5, 11025);
    // An odd-sized chunk before the samples, padded to an even size as the format asks.
    std::string extra = std::string("LIST") + std::string("\x03\0\0\0abc\0", 8);
    wav.insert(12 + 8 + 16, extra);
    put32(wav, 4, static_cast<uint32_t>(wav.size() - 8));
    dir.write("x.wav", wav);
    mg::WavInfo info = mg::readWavInfo(dir.path() + "/x.wav");
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 11025);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_DOUBLE_EQ(info.seconds(), 0.4);
}

TEST(WavHeader, BrokenFilesAreReportedWithTheReason) {
    const std::string good = sineWav(0.1, 440, 0.5);
    auto with = [&](size_t at, uint32_t v, int bytes = 2) {
        std::string s = good;
        for (int i = 0; i < bytes; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not RIFF", "OggS" + good.substr(4), "no RIFF WAVE header"},
        {"too short", "RIFF", "no RIFF WAVE header"},
        {"no samples", good.substr(0, 36), "no sample data"},
        {"samples cut short", good.substr(0, good.size() - 100), "the sample data runs past the end of the file"},
        {"compressed", with(20, 2), "format 2 with 16-bit samples"},
        {"no channels", with(22, 0), "0 channels"},
        {"odd rate", with(24, 100, 4), "a sample rate of 100 Hz"},
        {"64-bit floats", with(34, 64, 2).replace(20, 2, std::string("\x03\0", 2)).replace(32, 2, std::string("\x08\0", 2)),
         "format 3 with 64-bit samples (integer PCM of 8 to 32 bits or 32-bit floating point are played)"},
        {"zero block alignment", with(32, 0), "a block alignment of 0 bytes (1 channels of 16-bit samples take 2)"},
        {"block alignment of another layout", with(32, 4), "a block alignment of 4 bytes"},
    };
    ContentDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("x.wav", c.bytes);
        try {
            mg::readWavInfo(dir.path() + "/x.wav");
            ADD_FAILURE() << "read without complaint";
        } catch (const mg::ContentError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(dir.path() + "/x.wav: not a usable WAV file: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        }
    }
}

TEST(ClipFolder, NamesArePathsBelowTheFolderWithoutExtension) {
    ContentDir dir;
    dir.write("assets/clips/cup.wav", sineWav(0.1, 440, 0.5));
    dir.write("assets/clips/ui/click.wav", sineWav(0.05, 880, 0.5));
    dir.write("assets/clips/notes.txt", "not a clip");
    mg::ClipLibrary lib = mg::ClipLibrary::scan(dir.path());
    std::vector<std::string> names;
    for (auto& [name, info] : lib.all()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"cup", "ui/click"}));
    EXPECT_EQ(lib.find("ui/click")->file, dir.path() + "/assets/clips/ui/click.wav");
    EXPECT_TRUE(mg::ClipLibrary::scan(dir.path() + "/nowhere").all().empty()) << "no folder, no clips";
}

// Something named like a clip that is no file is reported as such, not left an unknown clip.
TEST(ClipFolder, AnEntryNamedLikeAClipThatIsNoFileSaysSo) {
    ContentDir dir;
    dir.write("assets/clips/cup.wav", sineWav(0.1, 440, 0.5));
    std::filesystem::create_directories(dir.path() + "/assets/clips/ui/click.wav");
    try {
        mg::ClipLibrary::scan(dir.path());
        ADD_FAILURE() << "scanned without complaint";
    } catch (const mg::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), dir.path() + "/assets/clips/ui/click.wav: not a regular file");
    }
}

// ---------------------------------------------------------------- the game's sound set

const std::filesystem::path COMMITTED = std::filesystem::path(MG_SOURCE_DIR) / "content/assets/clips";

int runTool(const std::string& dir) { return mgtest::runExecutable(MG_MAKE_SOUNDS, {dir}).status; }

std::vector<std::string> wavNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".wav") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SoundSet, TheToolMakesTheCommittedClipsByteForByte) {
    ContentDir a, b;
    ASSERT_EQ(runTool(a.path()), 0);
    ASSERT_EQ(runTool(b.path()), 0);
    const std::vector<std::string> names = wavNames(a.path());
    EXPECT_EQ(names, wavNames(b.path()));
    EXPECT_EQ(names, wavNames(COMMITTED)) << "content/assets/clips holds exactly what the tool makes";
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        const std::string made = readBytes(std::filesystem::path(a.path()) / n);
        EXPECT_TRUE(made == readBytes(std::filesystem::path(b.path()) / n)) << "two runs differ";
        EXPECT_TRUE(made == readBytes(COMMITTED / n))
            << "the committed clip is stale: cmake --build build --target sounds writes it again";
    }
}

// Reads a committed clip as samples in -1..1.
std::vector<double> samplesOf(const std::string& name, mg::WavInfo& info) {
    const std::string file = (COMMITTED / (name + ".wav")).string();
    info = mg::readWavInfo(file);
    const std::string bytes = readBytes(file);
    std::vector<double> out(info.frames());
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t at = info.dataOffset + 2 * i;
        auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        out[i] = v / 32768.0;
    }
    return out;
}

TEST(SoundSet, EveryClipTheGameNeedsIsThereAndUsable) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"stroke", 0.1, 1.0},   {"wall", 0.1, 1.0},    {"splash", 0.5, 3.0},   {"cup", 0.3, 2.0},
        {"fail", 0.8, 4.0},     {"holeinone", 1.0, 5.0}, {"underpar", 0.5, 3.0}, {"overpar", 0.5, 3.0},
        {"click", 0.02, 0.2},   {"music", 5.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mg::WavInfo info;
        const std::vector<double> s = samplesOf(c.name, info);
        EXPECT_EQ(info.sampleRate, 22050);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.bitsPerSample, 16);
        EXPECT_GE(info.seconds(), c.minSeconds);
        EXPECT_LE(info.seconds(), c.maxSeconds);
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3) << "loud enough to hear";
        EXPECT_LT(peak, 0.99) << "never clipped";
    }
}

// A loop point is heard as a click when the wave jumps there; the step from the last sample
// to the first must look like any other step of the music.
TEST(SoundSet, TheMusicJoinsWithoutAClick) {
    mg::WavInfo info;
    const std::vector<double> s = samplesOf("music", info);
    ASSERT_GT(s.size(), 1000u);
    std::vector<double> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const double typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), typical);
}

}  // namespace
