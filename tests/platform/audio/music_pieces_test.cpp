// The music pieces as a player hears them over a long session: not one short loop, and the
// menu's not the course's.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path CLIPS = std::filesystem::path(MG_SOURCE_DIR) / "content/assets/clips";

// The loudness of the first channel in blocks of a tenth of a second.
std::vector<double> loudness(const std::string& name) {
    std::vector<double> blocks;
    OggVorbis_File vf;
    if (ov_fopen((CLIPS / (name + ".ogg")).string().c_str(), &vf) != 0) return blocks;
    const long block = ov_info(&vf, -1)->rate / 10;
    double sum = 0;
    long in = 0;
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        for (long i = 0; i < n; ++i) {
            sum += pcm[0][i] * pcm[0][i];
            if (++in == block) {
                blocks.push_back(std::sqrt(sum / static_cast<double>(block)));
                sum = 0;
                in = 0;
            }
        }
    ov_clear(&vf);
    return blocks;
}

// How far the loudness at each moment is, on average, from that `shift` blocks later (round the
// loop), relative to the average loudness: near 0 when the music repeats every `shift` blocks.
double unlikeness(const std::vector<double>& a, const std::vector<double>& b, size_t shift) {
    double diff = 0, level = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        diff += std::fabs(a[i] - b[(i + shift) % b.size()]);
        level += a[i];
    }
    return diff / level;
}

// A piece that is one short phrase looped sounds the same every half minute; over a minute
// of shifts the loudness contour must never line up with itself as a loop's does.
TEST(MusicPieces, NeitherRepeatsWithinAMinute) {
    for (const char* piece : {"music", "menumusic"}) {
        SCOPED_TRACE(piece);
        const std::vector<double> l = loudness(piece);
        ASSERT_GT(l.size(), 900u) << "at least a minute and a half";
        double closest = 1e9;
        for (size_t shift = 50; shift <= 600; ++shift) closest = std::min(closest, unlikeness(l, l, shift));
        EXPECT_GT(closest, 0.12);
    }
}

// The menu and the holes name their own pieces: they must not be the same music.
TEST(MusicPieces, TheMenusIsNotTheCourses) {
    const std::vector<double> menu = loudness("menumusic"), course = loudness("music");
    ASSERT_FALSE(menu.empty() || course.empty());
    double closest = 1e9;
    for (size_t shift = 0; shift < course.size(); shift += 5)
        closest = std::min(closest, unlikeness(menu, course, shift));
    EXPECT_GT(closest, 0.12);
}

}  // namespace
