// The SDL_mixer device, on SDL's "disk" driver: what the game plays is mixed into a file of
// raw samples, which these tests read back. And with no device at all, the game goes on silent.
// The device opens on a thread of its own; what is played before it is open waits for it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/fixture.h"
#include "platform/audio/mixer.h"
#include "platform/audio/vorbis.h"

using mg::AudioOutput;
using mg::Runtime;
using mgtest::AudioScene;

namespace {

class AudioDeviceTest : public ::testing::Test, public AudioScene {
protected:
    void SetUp() override {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
            if (const char* v = getenv(name)) saved.emplace_back(name, v);
        disk = content.path() + "/mixed.raw";
        // SDL reads these when its audio starts, which is when the runtime opens the device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", disk.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }
    mg::RuntimeOptions deviceOptions() const {
        mg::RuntimeOptions o = options();
        o.audio = AudioOutput::Device;
        return o;
    }
    // Steps frames until the driver has written `seconds` of sound after the play (it writes in
    // real time), then closes the device.
    void runFor(std::unique_ptr<Runtime>& rt, double seconds) {
        const auto want = static_cast<std::uintmax_t>(seconds * mg::MIX_RATE * FRAME_BYTES);
        const std::uintmax_t before = fileSize();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fileSize() < before + want && std::chrono::steady_clock::now() < giveUp) {
            rt->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        rt.reset();
    }
    std::uintmax_t fileSize() const {
        std::error_code ec;
        auto n = std::filesystem::file_size(disk, ec);
        return ec ? 0 : n;
    }
    // The loudest stretch of the mix from byte `from` on: RMS over windows of 1024 stereo
    // frames, the largest.
    double loudestRms(std::uintmax_t from = 0) const {
        std::ifstream in(disk, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from - from % FRAME_BYTES));
        std::ostringstream raw;
        raw << in.rdbuf();
        const std::string bytes = raw.str();
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        constexpr size_t WINDOW = 2048;
        double best = 0;
        for (size_t at = 0; at + WINDOW <= samples.size(); at += WINDOW) {
            double sum = 0;
            for (size_t i = at; i < at + WINDOW; ++i) sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
            best = std::max(best, std::sqrt(sum / WINDOW));
        }
        return best;
    }

    static constexpr int FRAME_BYTES = 4;  // 16-bit stereo
    std::string disk;
    std::vector<std::pair<std::string, std::string>> saved;
};

// The clips are a 440 Hz tone at half level: an RMS of 0.5/sqrt(2) when heard in full.
constexpr double FULL_RMS = 0.35355;

TEST_F(AudioDeviceTest, WhatIsPlayedIsHeardAtSourceVolumeTimesMaster) {
    struct Case {
        const char* what;
        float volume, master;
        bool mute;
        double heard;
    };
    const Case cases[] = {
        {"in full", 1.0f, 1.0f, false, 1.0},
        {"source at a quarter", 0.25f, 1.0f, false, 0.25},
        {"half of half", 0.5f, 0.5f, false, 0.25},
        {"muted", 1.0f, 1.0f, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(disk);
        auto rt = std::make_unique<Runtime>(registry, deviceOptions());
        ASSERT_EQ(rt->audioOutput(), AudioOutput::Device) << (rt->logLines().empty() ? "" : rt->logLines()[0].text);
        rt->start(0);
        mg::AudioSource& music = source(*rt, "Music");  // the tune, looping, from the first frame
        music.setVolume(c.volume);
        music.setMute(c.mute);
        mg::Audio::setMasterVolume(c.master);
        rt->step();
        EXPECT_TRUE(music.isPlaying());
        EXPECT_FLOAT_EQ(rt->audio().heardVolume(1), c.mute ? 0.0f : c.volume * c.master);
        runFor(rt, 0.5);
        EXPECT_NEAR(loudestRms(), FULL_RMS * c.heard, 0.01);
    }
}

TEST_F(AudioDeviceTest, ASoundPlayedOnceEndsAndTheTraceIsTheSameAsSilent) {
    auto rt = std::make_unique<Runtime>(registry, deviceOptions());
    ASSERT_EQ(rt->audioOutput(), AudioOutput::Device);
    rt->start(0);
    rt->step();
    source(*rt, "Music").stop();
    mg::AudioSource& ball = source(*rt, "Ball");
    ball.play();
    ball.playOneShot({"chime"});
    EXPECT_TRUE(ball.isPlaying());
    // The tap lasts 0.25 s; in real time it runs out while frames go by.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ball.isPlaying() && std::chrono::steady_clock::now() < giveUp) {
        rt->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(ball.isPlaying());
    EXPECT_EQ(audioLines(*rt),
              (std::vector<std::string>{"F0 AUDIO tune 1.00", "F1 AUDIO tap 1.00", "F1 AUDIO chime 1.00"}));
    rt.reset();
    EXPECT_GT(loudestRms(), 0.3) << "the clips were mixed into the output";
}

// The game's own clips are Ogg Vorbis: SDL_mixer decodes them when the device opens (a clip it
// cannot read is logged and stays silent).
TEST_F(AudioDeviceTest, AnOggVorbisClipIsDecodedAndHeard) {
    std::ifstream in(std::string(MG_SOURCE_DIR) + "/content/assets/clips/cup.ogg", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    content.write("assets/clips/cup.ogg", bytes.str());
    auto rt = std::make_unique<Runtime>(registry, deviceOptions());
    ASSERT_EQ(rt->audioOutput(), AudioOutput::Device);
    rt->start(0);
    rt->step();
    source(*rt, "Music").stop();
    source(*rt, "Ball").playOneShot({"cup"});
    // Until the driver has written the clip's length of sound, then what the opening logged.
    const double seconds = mg::readVorbisInfo(content.path() + "/assets/clips/cup.ogg").seconds();
    const auto want = static_cast<std::uintmax_t>(seconds * mg::MIX_RATE * FRAME_BYTES);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fileSize() < want && std::chrono::steady_clock::now() < giveUp) {
        rt->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    rt->step();
    for (const auto& line : rt->logLines()) ADD_FAILURE() << line.text;
    rt.reset();
    EXPECT_GT(loudestRms(), 0.05) << "the clip was mixed into the output";
}

// A clip past the streaming bound (the music) is not decoded when the device opens: it plays
// from its file, at the same level, looping, and stops when asked.
TEST_F(AudioDeviceTest, ALongClipIsStreamedNotHeldDecoded) {
    const std::string music = std::string(MG_SOURCE_DIR) + "/content/assets/clips/music.ogg";
    EXPECT_GT(mg::readVorbisInfo(music).seconds(), mg::STREAMED_CLIP_SECONDS) << "the game's music is streamed";
    const double songSeconds = mg::STREAMED_CLIP_SECONDS + 1;
    content.write("assets/clips/song.wav", mgtest::sineWav(songSeconds, 440, 0.5, 8000));
    // What the short clips (1.75 s in all) and the song would take decoded at the mixing rate.
    const double decodedPerSecond = mg::MIX_RATE * FRAME_BYTES;
    struct Case {
        const char* what;
        float volume, master;
        bool stop;
        double heard;
    };
    const Case cases[] = {
        {"in full", 1.0f, 1.0f, false, 1.0},
        {"half of half", 0.5f, 0.5f, false, 0.25},
        {"stopped", 1.0f, 1.0f, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(disk);
        auto rt = std::make_unique<Runtime>(registry, deviceOptions());
        ASSERT_EQ(rt->audioOutput(), AudioOutput::Device);
        rt->start(0);
        mg::AudioSource& source = AudioScene::source(*rt, "Music");
        source.setClip({"song"});
        source.setVolume(c.volume);
        mg::Audio::setMasterVolume(c.master);
        source.play();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!mg::deviceDecodedBytes(rt->audio()) && std::chrono::steady_clock::now() < giveUp) {
            rt->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::optional<size_t> decoded = mg::deviceDecodedBytes(rt->audio());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_GT(*decoded, 1.5 * decodedPerSecond) << "the short clips are decoded";
        EXPECT_LT(*decoded, 2.0 * decodedPerSecond) << "the song is not";
        EXPECT_TRUE(source.isPlaying());
        // The song has sounded since the device opened; a stop is judged by what follows it,
        // past a buffer the driver may have mixed before it.
        std::uintmax_t from = 0;
        if (c.stop) {
            source.stop();
            EXPECT_FALSE(source.isPlaying());
            from = fileSize() + 4096 * FRAME_BYTES;
        }
        runFor(rt, 0.5);
        EXPECT_NEAR(loudestRms(from), FULL_RMS * c.heard, 0.01);
    }
}

TEST_F(AudioDeviceTest, WithNoDeviceTheGamePlaysSilentlyAfterOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Runtime rt(registry, deviceOptions());
    // The device is looked for beside the game, which starts (and plays) meanwhile; the
    // warning comes with the first frame after the search has ended.
    rt.start(0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rt.logLines().empty() && std::chrono::steady_clock::now() < giveUp) {
        rt.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(rt.logLines().size(), 1u);
    EXPECT_EQ(rt.logLines()[0].level, mg::LogLevel::Warning);
    EXPECT_EQ(rt.logLines()[0].text.rfind("no sound device (", 0), 0u) << rt.logLines()[0].text;
    // The tune asked for before the search ended goes on in the silent mixer.
    EXPECT_TRUE(source(rt, "Music").isPlaying());
    rt.step();
    EXPECT_EQ(rt.logLines().size(), 1u);
    EXPECT_EQ(audioLines(rt), (std::vector<std::string>{"F0 AUDIO tune 1.00"}));
}

}  // namespace
