/*
 * Measures each clip by its header alone and builds the map from clip name to file and playing
 * time. The scan takes the .ogg files first, then the .wav files, whose headers are walked chunk
 * by chunk up to the sample data. Anything unusable throws ContentError, so a scan yields either a
 * complete library or none.
 */
#include "platform/audio/clips.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "platform/audio/vorbis.h"
#include "platform/runtime/content.h"

namespace mg {

namespace {

// Each byte is widened to unsigned before shifting, since a top byte of 128 or more shifted by 24
// would not fit a signed int. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

[[noreturn]] void bad(const std::string& file, const std::string& what) {
    throw ContentError(file + ": not a usable WAV file: " + what);
}

}  // namespace

WavInfo readWavInfo(const std::string& file) {
    content::requireReadable(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot be read");
    in.seekg(0, std::ios::end);
    const uint64_t size = static_cast<uint64_t>(in.tellg());
    in.seekg(0);

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        !std::equal(riff.begin(), riff.begin() + 4, "RIFF") || !std::equal(riff.begin() + 8, riff.end(), "WAVE"))
        bad(file, "no RIFF WAVE header");

    WavInfo info;
    int blockAlign = 0;
    bool haveFormat = false;
    uint64_t at = 12;
    // Chunks may come in varied order with unknown ones between, so each is stepped over by its
    // length. Fewer than 8 bytes left cannot hold a chunk header and end the walk.
    while (at + 8 <= size) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        // Held in 64 bits so that adding a length near 4 GiB to an offset cannot wrap round and
        // slip past the bounds check.
        const uint64_t length = le32(head.data() + 4);
        const uint64_t body = at + 8;
        if (std::equal(head.begin(), head.begin() + 4, "fmt ")) {
            if (length < 16) bad(file, "format chunk too short");
            std::array<unsigned char, 40> fmt{};
            // At most 40 bytes are read, however long the chunk claims to be; a shorter chunk
            // leaves the rest of the buffer zero.
            in.read(reinterpret_cast<char*>(fmt.data()), static_cast<std::streamsize>(std::min<uint64_t>(length, 40)));
            if (!in) bad(file, "format chunk cut short");
            info.format = le16(fmt.data());
            info.channels = le16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(le32(fmt.data() + 4));
            blockAlign = le16(fmt.data() + 12);
            info.bitsPerSample = le16(fmt.data() + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format's first two bytes.
            if (info.format == 0xFFFE && length >= 26) info.format = le16(fmt.data() + 24);
            haveFormat = true;
        } else if (std::equal(head.begin(), head.begin() + 4, "data")) {
            if (!haveFormat) bad(file, "samples before the format chunk");
            if (body + length > size) bad(file, "the sample data runs past the end of the file");
            info.dataOffset = body;
            info.dataBytes = length;
            break;
        }
        // A 5-byte chunk whose body starts at 44 puts the next header at 50, not 49.
        at = body + length + (length & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) bad(file, "no format chunk");
    // Offset 0 can stand for "not found" because a real body lies beyond the 12-byte RIFF header.
    if (info.dataOffset == 0) bad(file, "no sample data");
    const bool pcm = info.format == 1 && (info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                                          info.bitsPerSample == 24 || info.bitsPerSample == 32);
    // The mixer converts 32-bit floats; 64-bit ones it cannot play at all.
    const bool floats = info.format == 3 && info.bitsPerSample == 32;
    if (!pcm && !floats)
        bad(file, "format " + std::to_string(info.format) + " with " + std::to_string(info.bitsPerSample) +
                      "-bit samples (integer PCM of 8 to 32 bits or 32-bit floating point are played)");
    if (info.channels < 1 || info.channels > 8) bad(file, std::to_string(info.channels) + " channels");
    // A frame is one sample of each channel; the mixer refuses a file that says otherwise.
    const int frameBytes = info.channels * (info.bitsPerSample / 8);
    if (blockAlign != frameBytes)
        bad(file, "a block alignment of " + std::to_string(blockAlign) + " bytes (" + std::to_string(info.channels) +
                      " channels of " + std::to_string(info.bitsPerSample) + "-bit samples take " +
                      std::to_string(frameBytes) + ")");
    if (info.sampleRate < 1000 || info.sampleRate > 192000)
        bad(file, "a sample rate of " + std::to_string(info.sampleRate) + " Hz");
    // The checks above leave channels, sample size and rate nonzero, which frames() and seconds()
    // rely on when they divide.
    return info;
}

ClipLibrary ClipLibrary::scan(const std::string& contentDir) {
    ClipLibrary lib;
    auto add = [&lib](const content::AssetFile& asset, double seconds) {
        // On a duplicate name emplace keeps the earlier entry, so `at` leads to the file already
        // taken and the message can name both.
        auto [at, added] = lib.m_clips.emplace(asset.name, ClipInfo{asset.file, seconds});
        if (!added)
            throw ContentError(asset.file + ": a second file for the clip \"" + asset.name + "\", beside " +
                               at->second.file);
    };
    for (const auto& asset : content::listAssets(contentDir, FOLDER, ".ogg"))
        add(asset, readVorbisInfo(asset.file).seconds());
    for (const auto& asset : content::listAssets(contentDir, FOLDER, ".wav"))
        add(asset, readWavInfo(asset.file).seconds());
    return lib;
}

// The pointer leads into the map and must not outlive the library; an unknown name gives null.
const ClipInfo* ClipLibrary::find(const std::string& name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : &it->second;
}

}  // namespace mg
