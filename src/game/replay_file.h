// A played round as it is kept on disk: each hole's strokes (the frame each was struck on, where
// from, the heading and the power struck) and the ball's path, one position a physics step from
// the first stroke on. `--record` writes a round, `--replay` plays one back, and a hole's best
// try is kept the same way as its ghost. The layout is in docs/formats.md; every read is checked
// and a bad file is refused with one line naming it and what is wrong.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace replay {

// A file that cannot be used; what() is "<file>: <what is wrong>".
struct RunFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Stroke {
    uint32_t frame = 0;  // frames since the hole's scene was loaded, the frame it was struck on
    mg::Vec3 from;       // where the ball stood
    // The heading: the ball's turn as it was struck, kept whole so that the push is the same to
    // the last bit (a heading in degrees, turned back into a rotation, is not).
    mg::Quat heading;
    float power = 0;  // 0 to 1, as struck
};

struct HoleRun {
    int buildIndex = 0;
    std::string scene;
    int par = 0;
    int limit = 0;          // the hole's stroke limit
    int strokes = 0;        // on the card
    bool finished = false;  // the score card came up
    bool holed = false;     // into the cup within the limit
    bool gameOver = false;  // lost: the lives were spent
    bool outOfBounds = false;
    bool gaveUp = false;  // GIVE UP or SKIP: scored at the stroke limit
    // The game's random stream as the hole's scene was loaded: its seed and the draws taken.
    uint64_t randomSeed = 0;
    uint64_t randomDraws = 0;
    std::vector<Stroke> shots;
    // The ball after each physics step from the first stroke to the hole's end.
    std::vector<mg::Vec3> path;
};

struct Round {
    float fixedStep = 0.02f;  // seconds a path sample stands for
    std::vector<HoleRun> holes;
};

// Limits a file is checked against before anything is kept from it.
inline constexpr size_t MAX_FILE_BYTES = 16u << 20;
inline constexpr size_t MAX_HOLES = 255;
inline constexpr size_t MAX_SHOTS = 255;
inline constexpr size_t MAX_NAME = 64;
inline constexpr uint64_t MAX_DRAWS = 1u << 24;  // set up again by drawing them all
inline constexpr size_t MAX_SAMPLES = 90000;     // half an hour at 50 steps a second
// A path sample is kept to this part of a unit, from -32768 to 32767 of them.
inline constexpr float SAMPLE_UNIT = 0.01f;
inline constexpr uint16_t VERSION = 1;

enum class Kind { Round, Ghost };

// The bytes of a file of that kind; a ghost holds exactly one hole. Values beyond what the
// layout holds are clamped to it (a path sample past the edge, a count past its limit).
std::string encode(const Round& round, Kind kind);
// Reads what encode wrote; `file` names the file in the error. Throws RunFileError.
Round decode(std::string_view bytes, Kind kind, const std::string& file);

// The whole file, checked (size first). Throws RunFileError.
Round readFile(const std::string& file, Kind kind);
// Writes through a temporary beside it, so a crash never leaves half a file; false with why.
bool writeFile(const std::string& file, const Round& round, Kind kind, std::string& why);

}  // namespace replay
