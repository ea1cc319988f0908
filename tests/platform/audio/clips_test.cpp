// Clips as assets: the WAV and Ogg Vorbis header readers, the clip folder, and the game's own
// sound set, which the sound tool makes the same way every time.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/audio/clips.h"
#include "platform/audio/fixture.h"
#include "platform/audio/mixer.h"
#include "platform/audio/vorbis.h"
#include "platform/runtime/content.h"
#include "support/run_program.h"

using mgtest::ContentDir;
using mgtest::sineWav;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Overwrites four bytes in place, lowest byte first as RIFF files store numbers: 0x0102 becomes 02
// 01 00 00. The string must already reach at + 4.
void put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST(WavHeader, ReadsFormatAndLengthPastOtherChunks) {
    ContentDir dir;
    // 0.4 seconds at 11025 Hz is exactly 4410 samples, so the length can be compared without a
    // rounding allowance.
    std::string wav = sineWav(0.4, 440, 0.5, 11025);
    // An odd-sized chunk before the samples, padded to an even size as the format asks.
    std::string extra = std::string("LIST") + std::string("\x03\0\0\0abc\0", 8);
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format fields put the new chunk at
    // offset 36, between the format and the samples. It states a size of 3 but takes 4 bytes, so a
    // reader that ignores the padding would look for the next chunk one byte early.
    wav.insert(12 + 8 + 16, extra);
    // The RIFF size counts everything after its own first 8 bytes, so it has to grow with the
    // inserted chunk.
    put32(wav, 4, static_cast<uint32_t>(wav.size() - 8));
    dir.write("x.wav", wav);
    mg::WavInfo info = mg::readWavInfo(dir.path() + "/x.wav");
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 11025);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_DOUBLE_EQ(info.seconds(), 0.4);
}

// Each case spoils one good file in one way, so the reason reported can only come from that
// change.
TEST(WavHeader, BrokenFilesAreReportedWithTheReason) {
    const std::string good = sineWav(0.1, 440, 0.5);
    // Returns a patched copy and leaves the good file alone. Two bytes is the default because most
    // of the fields changed here are 16 bits wide; the sample rate needs four.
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
    // The offsets are those of a plain WAV header: format at 20, channels at 22, rate at 24, block
    // alignment at 32 and bits per sample at 34. The 64-bit case changes three fields together, so
    // that its block alignment of 8 bytes is consistent and only the sample size is left to
    // refuse. Cutting at 36 keeps the format but drops the whole sample chunk.
    const Case cases[] = {
        {"not RIFF", "OggS" + good.substr(4), "no RIFF WAVE header"},
        {"too short", "RIFF", "no RIFF WAVE header"},
        {"no samples", good.substr(0, 36), "no sample data"},
        {"samples cut short", good.substr(0, good.size() - 100), "the sample data runs past the end of the file"},
        {"compressed", with(20, 2), "format 2 with 16-bit samples"},
        {"no channels", with(22, 0), "0 channels"},
        {"odd rate", with(24, 100, 4), "a sample rate of 100 Hz"},
        {"64-bit floats",
         with(34, 64, 2).replace(20, 2, std::string("\x03\0", 2)).replace(32, 2, std::string("\x08\0", 2)),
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
            // Reached only when nothing was thrown, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "read without complaint";
        } catch (const mg::ContentError& e) {
            const std::string msg = e.what();
            // A search from position 0 that finds position 0 is a test for a prefix: the message
            // must begin with the file's path.
            EXPECT_EQ(msg.rfind(dir.path() + "/x.wav: not a usable WAV file: ", 0), 0u) << msg;
            // The reason may stand anywhere after that, since some cases give only a part of it.
            EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        }
    }
}

// Subfolders become part of the name, joined by a slash, and files of other types are passed over
// without an error.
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
    // Creates click.wav itself as a directory, not just the folders above it.
    std::filesystem::create_directories(dir.path() + "/assets/clips/ui/click.wav");
    try {
        mg::ClipLibrary::scan(dir.path());
        ADD_FAILURE() << "scanned without complaint";
    } catch (const mg::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), dir.path() + "/assets/clips/ui/click.wav: not a regular file");
    }
}

// Built from the source folder given at compile time, so it does not depend on the directory the
// tests run in.
const std::filesystem::path COMMITTED = std::filesystem::path(MG_SOURCE_DIR) / "content/assets/clips";

// Ogg Vorbis and WAV clips stand side by side, each lasting its own length; one name with a
// file of each kind is a mistake, reported before anything plays.
TEST(ClipFolder, OggAndWavClipsStandTogetherButNotUnderOneName) {
    ContentDir dir;
    dir.write("assets/clips/cup.ogg", readBytes(COMMITTED / "cup.ogg"));
    dir.write("assets/clips/tap.wav", sineWav(0.25, 440, 0.5));
    mg::ClipLibrary lib = mg::ClipLibrary::scan(dir.path());
    ASSERT_TRUE(lib.has("cup") && lib.has("tap"));
    // Exact equality, because the library should take the length from the same header reader.
    EXPECT_DOUBLE_EQ(lib.find("cup")->seconds, mg::readVorbisInfo(dir.path() + "/assets/clips/cup.ogg").seconds());
    // Allows one sample period at 22050 Hz for rounding the length to whole samples.
    EXPECT_NEAR(lib.find("tap")->seconds, 0.25, 1.0 / 22050);

    // The first scan succeeded with these clips, so the added file alone causes the error.
    dir.write("assets/clips/cup.wav", sineWav(0.1, 440, 0.5));
    try {
        mg::ClipLibrary::scan(dir.path());
        ADD_FAILURE() << "two files for the clip cup";
    } catch (const mg::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), dir.path() +
                                             "/assets/clips/cup.wav: a second file for the clip \"cup\", beside " +
                                             dir.path() + "/assets/clips/cup.ogg");
    }
}

// The length is what the stream's last page states, the same count of samples a decoder gives.
TEST(VorbisHeader, ReadsLayoutAndTheExactLength) {
    // Reads the length from the header reader first, then decodes the whole file with
    // libvorbisfile to count the samples independently.
    const std::string file = (COMMITTED / "click.ogg").string();
    mg::VorbisInfo info = mg::readVorbisInfo(file);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 44100);
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(file.c_str(), &vf), 0);
    uint64_t decoded = 0;
    float** pcm = nullptr;
    int section = 0;
    // ov_read_float returns the samples per channel it delivered, 0 at the end and a negative
    // number on an error. Either stops the loop, so a decoding error shows as a count that is too
    // low.
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) decoded += static_cast<uint64_t>(n);
    // Also closes the file that ov_fopen opened.
    ov_clear(&vf);
    EXPECT_EQ(info.frames, decoded);
    // Without this, two counts of zero would agree and pass.
    EXPECT_GT(info.frames, 0u);
}

TEST(VorbisHeader, BrokenFilesAreReportedWithTheReason) {
    const std::string good = readBytes(COMMITTED / "click.ogg");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The last case starts as a real Ogg file but ends before its headers are complete; it gets
    // the same reason as a file that was never Ogg.
    const Case cases[] = {
        {"empty", "", "no Vorbis stream in it"},
        {"not Ogg at all", std::string(200, 'x'), "no Vorbis stream in it"},
        {"a WAV named .ogg", sineWav(0.1, 440, 0.5), "no Vorbis stream in it"},
        {"cut inside its headers", good.substr(0, 100), "no Vorbis stream in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentDir dir;
        dir.write("x.ogg", c.bytes);
        try {
            mg::readVorbisInfo(dir.path() + "/x.ogg");
            ADD_FAILURE() << "accepted";
        } catch (const mg::ContentError& e) {
            // The whole message is compared here, since every case gives its reason in full.
            EXPECT_EQ(std::string(e.what()), dir.path() + "/x.ogg: not a usable Ogg Vorbis file: " + c.reason);
        }
    }
    // A file that cannot be opened gets a message of its own, apart from one that opens but is not
    // Vorbis.
    ContentDir dir;
    try {
        mg::readVorbisInfo(dir.path() + "/missing.ogg");
        ADD_FAILURE() << "a missing file was read";
    } catch (const mg::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), dir.path() + "/missing.ogg: cannot be read");
    }
}

// ---------------------------------------------------------------- the game's sound set

int runTool(const std::string& dir) { return mgtest::runExecutable(MG_MAKE_SOUNDS, {dir}).status; }

// Sorted because a directory is listed in no fixed order, and the lists are compared as wholes.
std::vector<std::string> clipNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".ogg" || e.path().extension() == ".wav")
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Two fresh runs are compared with each other and then with the committed files, which tells a
// tool that varies from run to run apart from clips that are merely out of date.
TEST(SoundSet, TheToolMakesTheCommittedClipsByteForByte) {
    ContentDir a, b;
    ASSERT_EQ(runTool(a.path()), 0);
    ASSERT_EQ(runTool(b.path()), 0);
    const std::vector<std::string> names = clipNames(a.path());
    EXPECT_EQ(names, clipNames(b.path()));
    // Comparing the full lists also catches a committed clip that the tool no longer makes.
    EXPECT_EQ(names, clipNames(COMMITTED)) << "content/assets/clips holds exactly what the tool makes";
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        const std::string made = readBytes(std::filesystem::path(a.path()) / n);
        // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
        EXPECT_TRUE(made == readBytes(std::filesystem::path(b.path()) / n)) << "two runs differ";
        EXPECT_TRUE(made == readBytes(COMMITTED / n))
            << "the committed clip is stale: cmake --build build --target sounds writes it again";
    }
}

// Decodes one channel of a committed clip to samples in -1..1.
std::vector<double> samplesOf(const std::string& name, mg::VorbisInfo& info, int channel = 0) {
    const std::string file = (COMMITTED / (name + ".ogg")).string();
    info = mg::readVorbisInfo(file);
    std::vector<double> out;
    OggVorbis_File vf;
    // A failed open returns no samples but leaves info filled in, so callers notice by comparing
    // the two lengths.
    if (ov_fopen(file.c_str(), &vf) != 0) return out;
    float** pcm = nullptr;
    int section = 0;
    // The decoder hands out one array per channel, so a channel is copied straight through without
    // stepping over the other. The channel must be below the file's channel count.
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        out.insert(out.end(), pcm[channel], pcm[channel] + n);
    ov_clear(&vf);
    return out;
}

TEST(SoundSet, EveryClipTheGameNeedsIsThereAndUsable) {
    // The limits are inclusive, and the channel count must match exactly.
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
        int channels;
    };
    // The music is minutes long, so an hour of play hears each piece only a few dozen times.
    const Case cases[] = {
        {"stroke", 0.1, 1.0, 1}, {"wall", 0.1, 1.0, 1},      {"splash", 0.5, 3.0, 1},   {"cup", 0.3, 2.0, 1},
        {"fail", 0.8, 4.0, 1},   {"holeinone", 1.0, 5.0, 1}, {"underpar", 0.5, 3.0, 1}, {"overpar", 0.5, 3.0, 1},
        {"par", 0.5, 3.0, 1},    {"click", 0.02, 0.2, 1},    {"music", 90.0, 180.0, 2}, {"menumusic", 90.0, 180.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mg::VorbisInfo info;
        // Channel 0, the default; it serves as the left side in the stereo comparison below.
        const std::vector<double> s = samplesOf(c.name, info);
        EXPECT_EQ(info.sampleRate, mg::MIX_RATE) << "played unconverted";
        EXPECT_EQ(info.channels, c.channels);
        // Ties the stated length to the samples actually decoded, which also exposes a failed
        // open.
        EXPECT_EQ(s.size(), info.frames);
        EXPECT_GE(info.seconds(), c.minSeconds);
        EXPECT_LE(info.seconds(), c.maxSeconds);
        for (int ch = 0; ch < info.channels; ++ch) {
            SCOPED_TRACE(ch);
            double peak = 0;
            // Takes the absolute value, so a deep negative swing counts as much as a positive one.
            for (double v : samplesOf(c.name, info, ch)) peak = std::max(peak, std::fabs(v));
            EXPECT_GT(peak, 0.3) << "loud enough to hear";
            EXPECT_LT(peak, 0.99) << "never clipped";
        }
        if (info.channels == 2) {
            // A stereo file with one signal on both sides is mono at twice the size.
            const std::vector<double> right = samplesOf(c.name, info, 1);
            // Sums for the normalised correlation of the two sides. Identical sides give 1, and so
            // does a copy at another volume: with the right at half the left, ll = 1, rr = 0.25
            // and lr = 0.5, and 0.5 / sqrt(0.25) is 1.
            double ll = 0, rr = 0, lr = 0;
            // Stops at the shorter side, so neither vector is read past its end.
            for (size_t i = 0; i < s.size() && i < right.size(); ++i) {
                ll += s[i] * s[i];
                rr += right[i] * right[i];
                lr += s[i] * right[i];
            }
            EXPECT_LT(lr / std::sqrt(ll * rr), 0.95) << "the two sides differ";
        }
    }
}

// A loop point is heard as a click when the wave jumps there; the step from the last sample
// to the first must look like any other step of the music.
TEST(SoundSet, TheMusicJoinsWithoutAClick) {
    // Each channel is checked alone, since a jump on one side could be heard even if the other
    // joins well.
    for (const char* piece : {"music", "menumusic"})
        for (int ch = 0; ch < 2; ++ch) {
            SCOPED_TRACE(std::string(piece) + " channel " + std::to_string(ch));
            mg::VorbisInfo info;
            const std::vector<double> s = samplesOf(piece, info, ch);
            // Makes sure there are first and last samples and enough steps for a percentile; an
            // undecoded file stops here.
            ASSERT_GT(s.size(), 1000u);
            std::vector<double> steps;
            for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
            // The percentile below is picked by index, which only works on sorted steps.
            std::sort(steps.begin(), steps.end());
            // The step that about 99 in 100 others do not exceed; of 1000 steps it is the one at
            // index 990. Multiplying before dividing matters, as 99 / 100 in integers is 0.
            const double typical = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::fabs(s.front() - s.back()), typical);
        }
}

}  // namespace
