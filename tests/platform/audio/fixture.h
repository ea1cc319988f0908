// A content folder with a few small clips and a scene of audio sources, for the sound tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/audio.h"
#include "platform/audio/components.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"

namespace mgtest {

// A 16-bit mono WAV of a sine (or silence at hz 0), as bytes.
inline std::string sineWav(double seconds, double hz, double amplitude, int rate = 22050) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
    std::string out;
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    put(36 + frames * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate);
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))), 2);
    }
    return out;
}

class AudioScene {
public:
    // Clips: "tap" 0.25 s, "chime" 0.5 s, "tune" 1 s (all a 440 Hz tone at half level).
    // Scene "sounds": Music (tune, looping, plays on start), Ball (tap), Game (chime, volume 0.5)
    // and Panel/Button, an inactive object with a source of its own. Scene "other": empty.
    AudioScene() {
        mg::registerAudioComponents(registry);
        content.write("project.json", "{}");
        content.write("build.json", R"({"scenes": ["scenes/sounds.json", "scenes/other.json"]})");
        content.write("assets/clips/tap.wav", sineWav(0.25, 440, 0.5));
        content.write("assets/clips/chime.wav", sineWav(0.5, 440, 0.5));
        content.write("assets/clips/tune.wav", sineWav(1.0, 440, 0.5));
        content.scene("sounds", R"({"objects": [
            {"name": "Music", "components": [{"type": "AudioSource", "clip": {"clip": "tune"}, "loop": true,
                                              "playOnStart": true}]},
            {"name": "Ball", "components": [{"type": "AudioSource", "clip": {"clip": "tap"}}]},
            {"name": "Game", "components": [{"type": "AudioSource", "clip": {"clip": "chime"}, "volume": 0.5}]},
            {"name": "Panel", "active": false, "children": [
                {"name": "Button", "components": [{"type": "AudioSource", "clip": {"clip": "tap"}}]}]}]})");
        content.scene("other", R"({"objects": []})");
    }

    mg::RuntimeOptions options() const {
        mg::RuntimeOptions o;
        o.contentDir = content.path();
        o.recordTrace = true;
        o.seed = 1;
        return o;
    }

    static mg::AudioSource& source(mg::Runtime& rt, const std::string& path) {
        mg::SceneObject* o = rt.scene().find(path, true);
        mg::AudioSource* s = o ? o->get<mg::AudioSource>() : nullptr;
        if (!s) throw std::runtime_error("no audio source on " + path);
        return *s;
    }

    static std::vector<std::string> audioLines(const mg::Runtime& rt) {
        std::vector<std::string> out;
        for (const std::string& line : rt.traceLines())
            if (line.find(" AUDIO ") != std::string::npos) out.push_back(line);
        return out;
    }

    mg::Registry registry;
    ContentDir content;
};

}  // namespace mgtest
