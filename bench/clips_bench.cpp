// Knowing the shipped clips at start-up: the clip folder's scan, which reads each Ogg Vorbis
// file's headers and the length its last page states, against decoding every clip in full,
// which is what knowing the lengths would cost without that.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <string>

#include "platform/audio/clips.h"

namespace {

const std::string CONTENT = std::string(MG_SOURCE_DIR) + "/content";

void ClipScan_ours(benchmark::State& state) {
    for (auto _ : state) {
        mg::ClipLibrary lib = mg::ClipLibrary::scan(CONTENT);
        benchmark::DoNotOptimize(lib);
    }
}
BENCHMARK(ClipScan_ours)->Name("ClipScan/ours")->Unit(benchmark::kMillisecond);

void ClipScan_baseline(benchmark::State& state) {
    const mg::ClipLibrary lib = mg::ClipLibrary::scan(CONTENT);
    for (auto _ : state) {
        long frames = 0;
        for (const auto& [name, info] : lib.all()) {
            OggVorbis_File vf;
            if (ov_fopen(info.file.c_str(), &vf) != 0) continue;
            float** pcm = nullptr;
            int section = 0;
            for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) frames += n;
            ov_clear(&vf);
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(ClipScan_baseline)->Name("ClipScan/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
