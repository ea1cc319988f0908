/*
 * Opens a clip with vorbisfile, copies out its layout and length, closes it and only then judges
 * the values. Each failure, from a file that does not open to an odd sample rate, leaves as a
 * ContentError that starts with the file's name.
 */
#include "platform/audio/vorbis.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "platform/runtime/content.h"

namespace mg {

namespace {

[[noreturn]] void bad(const std::string& file, const std::string& what) {
    throw ContentError(file + ": not a usable Ogg Vorbis file: " + what);
}

std::string openError(int code) {
    switch (code) {
        case OV_EREAD: return "it cannot be read";
        case OV_ENOTVORBIS: return "no Vorbis stream in it";
        case OV_EVERSION: return "a Vorbis version this game does not play";
        case OV_EBADHEADER: return "a broken Vorbis header";
        default: return "it ends before its headers do";
    }
}

}  // namespace

VorbisInfo readVorbisInfo(const std::string& file) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) throw ContentError(file + ": cannot be read");
    OggVorbis_File vf;
    // On success vorbisfile owns the FILE and closes it in ov_clear; on failure it is still ours.
    if (const int code = ov_open_callbacks(in, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT); code != 0) {
        std::fclose(in);
        bad(file, openError(code));
    }
    const vorbis_info* info = ov_info(&vf, -1);
    // Link -1 asks for the total over all chained streams, which is why the stream count is
    // checked as well.
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    const int streams = static_cast<int>(ov_streams(&vf));
    VorbisInfo out;
    if (info) {
        out.channels = info->channels;
        out.sampleRate = static_cast<int>(info->rate);
    }
    // info points into vf, so its values are copied before this call. Clearing ahead of the checks
    // also closes the file on every path that throws below.
    ov_clear(&vf);
    if (!info || frames < 0) bad(file, "its length cannot be read");
    if (streams != 1) bad(file, std::to_string(streams) + " streams one after another (a clip is one)");
    if (out.channels < 1 || out.channels > 8) bad(file, std::to_string(out.channels) + " channels");
    if (out.sampleRate < 1000 || out.sampleRate > 192000)
        bad(file, "a sample rate of " + std::to_string(out.sampleRate) + " Hz");
    // A negative total was refused above, so the cast keeps the value.
    out.frames = static_cast<uint64_t>(frames);
    return out;
}

}  // namespace mg
