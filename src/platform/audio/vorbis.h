// What the game needs to know of an Ogg Vorbis clip before any device plays it: its layout and
// exact length, which the silent mixer uses as the time the clip sounds. The samples themselves
// are decoded by SDL_mixer when a device opens.
#pragma once

#include <cstdint>
#include <string>

namespace mg {

struct VorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    uint64_t frames = 0;  // samples per channel, as the stream's last page counts them
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Reads the stream's headers and the length its last page states, decoding no audio; throws
// ContentError naming `file` and what is wrong.
VorbisInfo readVorbisInfo(const std::string& file);

}  // namespace mg
