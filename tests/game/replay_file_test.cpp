// Recorded rounds and ghosts on disk: what is written is read back as it was, and every kind of
// damage is refused with one line naming the file and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/replay_file.h"
#include "support/content_dir.h"

using replay::Kind;
using replay::Round;
using replay::RunFileError;

namespace {

// Two holes that between them reach the format's corners: the second copies the first, then turns
// finished and holed off and the other three flags on, and has an empty path. The empty path also
// puts that hole's point count at the very end of the encoded bytes, which the truncation case
// below relies on.
Round sampleRound() {
    Round r;
    r.fixedStep = 0.02f;
    replay::HoleRun h;
    h.buildIndex = 17;
    h.scene = "hole17";
    h.par = 3;
    h.limit = 8;
    h.strokes = 2;
    h.finished = true;
    h.holed = true;
    // Every byte of the seed differs from the others, so a swapped or dropped byte cannot go
    // unnoticed.
    h.randomSeed = 0x1234567890abcdefULL;
    h.randomDraws = 42;
    h.shots = {{153, {0.5f, 0.2f, -1.25f}, mg::Quat::euler(0, -14.88f, 0), 0.99f},
               {568, {-1.4f, 0.2f, 18.1f}, mg::Quat::euler(0, 116.7f, 0), 0.0117f}};
    h.path = {{0.5f, 0.2f, -1.25f}, {0.45f, 0.2f, 0.1f}, {-1.1f, 0.1f, 18.0f}};
    r.holes.push_back(h);
    replay::HoleRun lost = h;
    lost.buildIndex = 18;
    lost.scene = "hole18";
    lost.finished = lost.holed = false;
    lost.gameOver = lost.outOfBounds = lost.gaveUp = true;
    lost.path.clear();
    r.holes.push_back(lost);
    return r;
}

// Gives the refusal's text, or an empty string when decode() accepts the bytes, so a damaged file
// that slips through fails the comparison with its expected message. Another exception type is not
// caught here and fails the test by itself.
std::string messageOf(std::string_view bytes, Kind kind) {
    try {
        replay::decode(bytes, kind, "run.mgr");
    } catch (const RunFileError& e) {
        return e.what();
    }
    return "";
}

// Bytes of the sample with `at` overwritten by `with`.
std::string patched(size_t at, std::string_view with) {
    // Replaces exactly as many bytes as it puts in, so the length and all later offsets stay as
    // they were.
    std::string b = replay::encode(sampleRound(), Kind::Round);
    b.replace(at, with.size(), with);
    return b;
}

// Offsets in the sample's bytes: the header is magic (8), tag (4), version (2), step (4), holes (2).
constexpr size_t VERSION_AT = 12, HOLES_AT = 18, FIRST_HOLE = 20;
// Hole 1: index (2), name length (1) and "hole17" (6), par, limit, strokes, flags, seed (8), draws (4).
constexpr size_t FLAGS_AT = FIRST_HOLE + 2 + 1 + 6 + 3;
// Worked out, FLAGS_AT is 20 + 12 = 32 and the stroke count sits at 32 + 13 = 45. A change to the
// sample's scene name moves both, since its six letters are counted in.
constexpr size_t SHOTS_AT = FLAGS_AT + 1 + 8 + 4;
// The count takes two bytes, so stroke 1 starts at 47. Each stroke takes 36: frame (4), position
// (12), heading (16), power (4). That puts the heading at +16 and the power at +32.
constexpr size_t FIRST_SHOT = SHOTS_AT + 2;

}  // namespace

TEST(ReplayFile, WhatIsWrittenIsReadBackAsItWas) {
    const Round in = sampleRound();
    const Round out = replay::decode(replay::encode(in, Kind::Round), Kind::Round, "run.mgr");
    // Fatal, because the loop below indexes both holes; the size checks on shots and paths stop
    // the test for the same reason.
    ASSERT_EQ(out.holes.size(), 2u);
    EXPECT_EQ(out.fixedStep, in.fixedStep);
    for (size_t i = 0; i < 2; ++i) {
        const replay::HoleRun& a = in.holes[i];
        const replay::HoleRun& b = out.holes[i];
        EXPECT_EQ(b.buildIndex, a.buildIndex);
        EXPECT_EQ(b.scene, a.scene);
        EXPECT_EQ(b.par, a.par);
        EXPECT_EQ(b.limit, a.limit);
        EXPECT_EQ(b.strokes, a.strokes);
        EXPECT_EQ(b.finished, a.finished);
        EXPECT_EQ(b.holed, a.holed);
        EXPECT_EQ(b.gameOver, a.gameOver);
        EXPECT_EQ(b.outOfBounds, a.outOfBounds);
        EXPECT_EQ(b.gaveUp, a.gaveUp);
        EXPECT_EQ(b.randomSeed, a.randomSeed);
        EXPECT_EQ(b.randomDraws, a.randomDraws);
        ASSERT_EQ(b.shots.size(), a.shots.size());
        for (size_t s = 0; s < a.shots.size(); ++s) {
            // Strokes are kept exactly: a replay strikes them again.
            EXPECT_EQ(b.shots[s].frame, a.shots[s].frame);
            EXPECT_EQ(b.shots[s].from, a.shots[s].from);
            EXPECT_EQ(b.shots[s].heading.x, a.shots[s].heading.x);
            EXPECT_EQ(b.shots[s].heading.y, a.shots[s].heading.y);
            EXPECT_EQ(b.shots[s].heading.z, a.shots[s].heading.z);
            EXPECT_EQ(b.shots[s].heading.w, a.shots[s].heading.w);
            EXPECT_EQ(b.shots[s].power, a.shots[s].power);
        }
        ASSERT_EQ(b.path.size(), a.path.size());
        // The path is only shown: a centimetre is close enough.
        for (size_t p = 0; p < a.path.size(); ++p) EXPECT_LE((b.path[p] - a.path[p]).length(), 0.01f);
    }
}

// Encoding the two-hole sample as a ghost keeps a single hole. The kind is part of the file, so
// reading it as the other kind is refused with both kinds named.
TEST(ReplayFile, AGhostHoldsOneHoleAndIsNoRound) {
    const std::string ghost = replay::encode(sampleRound(), Kind::Ghost);
    EXPECT_EQ(replay::decode(ghost, Kind::Ghost, "g").holes.size(), 1u);
    EXPECT_EQ(messageOf(ghost, Kind::Round), "run.mgr: not a round file (it holds a ghost)");
    EXPECT_EQ(messageOf(replay::encode(sampleRound(), Kind::Round), Kind::Ghost),
              "run.mgr: not a ghost file (it holds a round)");
}

TEST(ReplayFile, DamagedFilesAreRefusedNamingWhatIsWrong) {
    const std::string good = replay::encode(sampleRound(), Kind::Round);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The explicit length of 4 matters: 1.5f and 2.0f contain zero bytes, which would end a plain
    // C string early.
    auto bytesOf = [](float f) { return std::string(reinterpret_cast<const char*>(&f), 4); };
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // Each row damages one thing and leaves the rest valid, so the message can only come from that
    // check. Counts are little-endian: ff 7f is 32767 strokes, ff ff 00 00 is 65535 path points.
    // Flags 0x23 is 32 + 2 + 1, and the message reports the whole byte, 35. A heading component of
    // 2 cannot belong to a unit quaternion. Cutting 3 bytes off the end leaves one byte of hole
    // 2's four-byte point count.
    const std::vector<Case> cases = {
        {"empty", "", "run.mgr: not a minigolf recording (it does not start with MINIGOLF)"},
        {"another file", "{\"scenes\": []}", "run.mgr: not a minigolf recording (it does not start with MINIGOLF)"},
        {"foreign tag", patched(8, "SAVE"), "run.mgr: not a round file"},
        {"newer version", patched(VERSION_AT, std::string("\x02\x00", 2)),
         "run.mgr: version 2; this game reads version 1"},
        {"no holes", patched(HOLES_AT, std::string("\x00\x00", 2)), "run.mgr: no holes in it"},
        {"truncated in a stroke", good.substr(0, FIRST_SHOT + 10),
         "run.mgr: the file ends inside hole 1, stroke 1 (truncated?)"},
        {"truncated in the path", good.substr(0, good.size() - 3),
         "run.mgr: the file ends inside hole 2's path (truncated?)"},
        {"bytes after the end", good + "xyz", "run.mgr: 3 bytes after the last hole"},
        {"unknown flags", patched(FLAGS_AT, "\x40"), "run.mgr: hole 1: unknown flags 64"},
        {"flags beyond the known", patched(FLAGS_AT, "\x23"), "run.mgr: hole 1: unknown flags 35"},
        {"power not a number", patched(FIRST_SHOT + 32, bytesOf(nan)),
         "run.mgr: hole 1, stroke 1: the power is not a finite number"},
        {"power above full", patched(FIRST_SHOT + 32, bytesOf(1.5f)),
         "run.mgr: hole 1, stroke 1: a power outside 0 to 1"},
        {"heading no rotation", patched(FIRST_SHOT + 16, bytesOf(2.0f)),
         "run.mgr: hole 1, stroke 1: a heading that is no rotation"},
        {"too many shots", patched(SHOTS_AT, std::string("\xff\x7f", 2)),
         "run.mgr: hole 1: 32767 strokes; a hole has at most 255"},
        {"a path longer than the file", patched(FIRST_SHOT + 2 * 36, std::string("\xff\xff\x00\x00", 4)),
         "run.mgr: the file ends inside hole 1's path (truncated?)"},
    };
    for (const Case& c : cases) EXPECT_EQ(messageOf(c.bytes, Kind::Round), c.message) << c.name;
}

// Writing reports failure by returning false and filling `why`, while reading throws RunFileError;
// both ways are covered. A successful write must also leave no ".part" file beside the finished
// one.
TEST(ReplayFile, FilesAreCheckedBeforeTheyAreRead) {
    mgtest::ContentDir dir;
    const std::string good = dir.path() + "/good.run";
    std::string why;
    ASSERT_TRUE(replay::writeFile(good, sampleRound(), Kind::Round, why)) << why;
    EXPECT_EQ(replay::readFile(good, Kind::Round).holes.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(good + ".part"));

    const std::string big = dir.path() + "/big.run";
    // Stretches a file with the right opening bytes to one byte over the limit, 16777216 + 1, so
    // its size is what gets reported.
    std::filesystem::resize_file(dir.write("big.run", "MINIGOLF"), replay::MAX_FILE_BYTES + 1);
    struct Case {
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {dir.path() + "/none.run", dir.path() + "/none.run: cannot open"},
        {dir.path(), dir.path() + ": cannot open: it is a folder"},
        {big, big + ": 16777217 bytes; a recording is at most 16777216 bytes"},
    };
    // Reaching the line after readFile() means nothing was thrown, which is a failure in itself;
    // without it an accepted file would pass silently.
    for (const Case& c : cases) {
        try {
            replay::readFile(c.file, Kind::Round);
            ADD_FAILURE() << c.file << " was read";
        } catch (const RunFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The parent folders do not exist, so there is nowhere to create the file.
    EXPECT_FALSE(replay::writeFile(dir.path() + "/no/such/folder/x.run", sampleRound(), Kind::Round, why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}
