// The clips of a content folder: every content/assets/clips/<name>.ogg (Ogg Vorbis, what the
// game ships) or <name>.wav, named by its path below that folder without the extension ("cup",
// "ui/click"). Headers are read when the folder is scanned, so a broken file is reported at
// start-up, not at its first play.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mg {

struct WavInfo {
    int format = 0;  // 1 integer PCM, 3 floating point
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint64_t dataOffset = 0;  // where the samples start in the file
    uint64_t dataBytes = 0;
    uint64_t frames() const { return dataBytes / static_cast<uint64_t>(channels * (bitsPerSample / 8)); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

// Reads a RIFF WAVE header (integer or float PCM); throws ContentError naming `file`.
WavInfo readWavInfo(const std::string& file);

struct ClipInfo {
    std::string file;
    double seconds = 0;  // how long it sounds, played once
};

class ClipLibrary {
public:
    static constexpr const char* FOLDER = "assets/clips";

    ClipLibrary() = default;
    // Scans <contentDir>/assets/clips (absent: no clips); a bad file, or two files for one
    // name ("cup.ogg" and "cup.wav"), throws ContentError.
    static ClipLibrary scan(const std::string& contentDir);

    bool has(const std::string& name) const { return m_clips.count(name) != 0; }
    const ClipInfo* find(const std::string& name) const;
    const std::map<std::string, ClipInfo>& all() const { return m_clips; }

private:
    std::map<std::string, ClipInfo> m_clips;
};

}  // namespace mg
