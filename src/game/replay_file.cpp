/*
 * Turns a round or a ghost into one byte string and back, and moves that string to and from disk.
 * The writing side appends fields with the low byte first, and the reading side takes them off in
 * the same order through one checked cursor, so writeHole and readHole must change together.
 * Encoding silently clamps or cuts what does not fit; decoding throws at the first bad value.
 * Reading a file checks its size before decoding, and writing one encodes everything before the
 * disk is touched.
 */
#include "game/replay_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace replay {

namespace {

constexpr std::string_view MAGIC = "MINIGOLF";
// Both tags must stay four bytes long, as decode takes exactly four bytes to compare with them.
constexpr std::string_view ROUND_TAG = "ROUN";
constexpr std::string_view GHOST_TAG = "GHST";
// Bits of one stored byte: 3 means finished and holed. A new bit must also join KNOWN_FLAGS, or
// readHole refuses files that carry it.
constexpr uint8_t FINISHED = 1, HOLED = 2, GAME_OVER = 4, OUT_OF_BOUNDS = 8, GAVE_UP = 16;
constexpr uint8_t KNOWN_FLAGS = FINISHED | HOLED | GAME_OVER | OUT_OF_BOUNDS | GAVE_UP;
// Far beyond any course; a larger coordinate is a damaged file, not a shot.
constexpr float MAX_COORDINATE = 100000.0f;
// A heading's length may stray from 1 by rounding, not more.
constexpr float UNIT_SLACK = 1e-3f;

std::string_view tagOf(Kind kind) { return kind == Kind::Round ? ROUND_TAG : GHOST_TAG; }
const char* nameOf(Kind kind) { return kind == Kind::Round ? "round" : "ghost"; }

// ---- writing -------------------------------------------------------------------------------

class Writer {
public:
    void bytes(std::string_view b) { m_out.append(b); }
    // Keeps the low eight bits only. The wider writers rely on this and pass whole values down:
    // u16(0x1234) puts out 34, then 12.
    void u8(uint32_t v) { m_out.push_back(static_cast<char>(v & 0xff)); }
    void u16(uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void i16(int v) { u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    // The float's bits are stored unchanged, so a heading comes back exactly as it was struck.
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
};

// Negative values become 0 before the callers cast to unsigned, where -1 would turn into a huge
// number. With a most of 255, 300 is kept as 255.
int small(int v, int most) { return std::clamp(v, 0, most); }

void writeHole(Writer& w, const HoleRun& h) {
    w.u16(static_cast<uint32_t>(small(h.buildIndex, 0xffff)));
    const std::string name = h.scene.substr(0, MAX_NAME);
    w.u8(static_cast<uint32_t>(name.size()));
    w.bytes(name);
    w.u8(static_cast<uint32_t>(small(h.par, 255)));
    w.u8(static_cast<uint32_t>(small(h.limit, 255)));
    w.u8(static_cast<uint32_t>(small(h.strokes, 255)));
    w.u8((h.finished ? FINISHED : 0) | (h.holed ? HOLED : 0) | (h.gameOver ? GAME_OVER : 0) |
         (h.outOfBounds ? OUT_OF_BOUNDS : 0) | (h.gaveUp ? GAVE_UP : 0));
    w.u32(static_cast<uint32_t>(h.randomSeed));
    w.u32(static_cast<uint32_t>(h.randomSeed >> 32));
    // The limit is applied in 64 bits, before the cast, so no high bits are lost by narrowing.
    w.u32(static_cast<uint32_t>(std::min(h.randomDraws, MAX_DRAWS)));
    // Strokes past the limit are dropped from the end. The count written is the reduced one, which
    // keeps the reader in step with the bytes.
    const size_t shots = std::min(h.shots.size(), MAX_SHOTS);
    w.u16(static_cast<uint32_t>(shots));
    for (size_t i = 0; i < shots; ++i) {
        const Stroke& s = h.shots[i];
        w.u32(s.frame);
        w.f32(s.from.x);
        w.f32(s.from.y);
        w.f32(s.from.z);
        w.f32(s.heading.x);
        w.f32(s.heading.y);
        w.f32(s.heading.z);
        w.f32(s.heading.w);
        w.f32(s.power);
    }
    const size_t samples = std::min(h.path.size(), MAX_SAMPLES);
    w.u32(static_cast<uint32_t>(samples));
    // A coordinate of 1.234 is 123.4 units, stored as 123 and read back as 1.23. Clamping comes
    // before rounding, so a far-off ball sticks at the edge, -327.68 or 327.67, instead of
    // wrapping to the other side.
    for (size_t i = 0; i < samples; ++i)
        for (float c : {h.path[i].x, h.path[i].y, h.path[i].z})
            w.i16(static_cast<int>(std::lround(std::clamp(c / SAMPLE_UNIT, -32768.0f, 32767.0f))));
}

// ---- reading -------------------------------------------------------------------------------

class Reader {
public:
    // Keeps a view of the bytes and a reference to the file name, so both must outlive the reader.
    Reader(std::string_view bytes, const std::string& file) : m_in(bytes), m_file(file) {}

    [[noreturn]] void fail(const std::string& what) const { throw RunFileError(m_file + ": " + what); }
    // Everything that follows is read under this name, for the message of a short file.
    void place(std::string where) { m_where = std::move(where); }
    size_t left() const { return m_in.size() - m_at; }

    // The one place the cursor moves. The length is tested first, so m_at never passes the end and
    // left() cannot wrap below zero. The result is a view into the input, not a copy.
    std::string_view bytes(size_t n) {
        if (left() < n) fail("the file ends inside " + m_where + " (truncated?)");
        std::string_view b = m_in.substr(m_at, n);
        m_at += n;
        return b;
    }
    // Goes through uint8_t because char may be signed: byte FF must give 255, not a number with
    // all its upper bits set.
    uint32_t u8() { return static_cast<uint8_t>(bytes(1)[0]); }
    uint32_t u16() {
        // The low half is read in its own statement, since C++ does not fix which side of | is
        // evaluated first.
        const uint32_t lo = u8();
        return lo | (u8() << 8);
    }
    uint32_t u32() {
        const uint32_t lo = u16();
        return lo | (u16() << 16);
    }
    // Refusing NaN here matters to the range checks that follow: each comparison with NaN is
    // false, so it would slip through them.
    float f32(const char* what) {
        const float v = std::bit_cast<float>(u32());
        if (!std::isfinite(v)) fail(m_where + ": " + what + " is not a finite number");
        return v;
    }

private:
    std::string_view m_in;
    size_t m_at = 0;
    const std::string& m_file;
    std::string m_where = "the header";
};

std::string holeName(size_t i) { return "hole " + std::to_string(i + 1); }

void readShots(Reader& r, HoleRun& h, const std::string& where) {
    const uint32_t count = r.u16();
    if (count > MAX_SHOTS)
        r.fail(where + ": " + std::to_string(count) + " strokes; a hole has at most " + std::to_string(MAX_SHOTS));
    // Starting at 0 lets the first stroke fall on any frame. Equal frames pass; only a step
    // backwards is refused.
    uint32_t lastFrame = 0;
    for (uint32_t i = 0; i < count; ++i) {
        r.place(where + ", stroke " + std::to_string(i + 1));
        Stroke s;
        s.frame = r.u32();
        if (s.frame < lastFrame)
            r.fail(where + ", stroke " + std::to_string(i + 1) + ": struck before the stroke before it");
        lastFrame = s.frame;
        // One read after another: the order of a call's arguments is not the order they are read in.
        s.from.x = r.f32("x");
        s.from.y = r.f32("y");
        s.from.z = r.f32("z");
        for (float c : {s.from.x, s.from.y, s.from.z})
            if (std::fabs(c) > MAX_COORDINATE)
                r.fail(where + ", stroke " + std::to_string(i + 1) + ": struck from far off the course");
        s.heading.x = r.f32("the heading");
        s.heading.y = r.f32("the heading");
        s.heading.z = r.f32("the heading");
        s.heading.w = r.f32("the heading");
        s.power = r.f32("the power");
        const mg::Quat& q = s.heading;
        // Compares the squared length, which saves a root. Four parts of 0.5 give 1 and pass; all
        // zeros give 0 and are refused.
        if (std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) > UNIT_SLACK)
            r.fail(where + ", stroke " + std::to_string(i + 1) + ": a heading that is no rotation");
        if (s.power < 0.0f || s.power > 1.0f)
            r.fail(where + ", stroke " + std::to_string(i + 1) + ": a power outside 0 to 1");
        h.shots.push_back(s);
    }
}

void readPath(Reader& r, HoleRun& h, const std::string& where) {
    r.place(where + "'s path");
    const uint32_t count = r.u32();
    if (count > MAX_SAMPLES)
        r.fail(where + ": a path of " + std::to_string(count) + " steps; at most " + std::to_string(MAX_SAMPLES));
    // Checked before it is read, so a false count cannot make a large allocation.
    if (r.left() / 6 < count) r.fail("the file ends inside " + where + "'s path (truncated?)");
    h.path.reserve(count);
    // A sample takes six bytes, three 16-bit coordinates, so the check above guarantees that the
    // reads in this loop do not run short.
    for (uint32_t i = 0; i < count; ++i) {
        float c[3];
        // The int16_t cast brings the sign back: 65534 becomes -2, and so -0.02.
        for (float& v : c) v = static_cast<float>(static_cast<int16_t>(r.u16())) * SAMPLE_UNIT;
        h.path.emplace_back(c[0], c[1], c[2]);
    }
}

HoleRun readHole(Reader& r, size_t index) {
    const std::string where = holeName(index);
    r.place(where);
    HoleRun h;
    h.buildIndex = static_cast<int>(r.u16());
    const uint32_t nameLength = r.u8();
    if (nameLength == 0 || nameLength > MAX_NAME)
        r.fail(where + ": a scene name of " + std::to_string(nameLength) + " bytes");
    h.scene = std::string(r.bytes(nameLength));
    // The unsigned cast lets bytes from 0x80 up through, so UTF-8 names are accepted; as signed
    // chars they would count as below 0x20.
    if (std::any_of(h.scene.begin(), h.scene.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        r.fail(where + ": a control character in the scene name");
    h.par = static_cast<int>(r.u8());
    h.limit = static_cast<int>(r.u8());
    h.strokes = static_cast<int>(r.u8());
    const uint32_t flags = r.u8();
    if (flags & ~KNOWN_FLAGS) r.fail(where + ": unknown flags " + std::to_string(flags));
    h.finished = flags & FINISHED;
    h.holed = flags & HOLED;
    h.gameOver = flags & GAME_OVER;
    h.outOfBounds = flags & OUT_OF_BOUNDS;
    h.gaveUp = flags & GAVE_UP;
    h.randomSeed = r.u32();
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. The low half comes
    // first, as writeHole puts it.
    h.randomSeed |= static_cast<uint64_t>(r.u32()) << 32;
    h.randomDraws = r.u32();
    if (h.randomDraws > MAX_DRAWS)
        r.fail(where + ": " + std::to_string(h.randomDraws) + " random draws; at most " + std::to_string(MAX_DRAWS));
    readShots(r, h, where);
    readPath(r, h, where);
    return h;
}

}  // namespace

std::string encode(const Round& round, Kind kind) {
    Writer w;
    w.bytes(MAGIC);
    w.bytes(tagOf(kind));
    w.u16(VERSION);
    w.f32(round.fixedStep);
    // A ghost keeps just the first hole of the round it is given.
    const size_t holes =
        kind == Kind::Ghost ? std::min<size_t>(round.holes.size(), 1) : std::min(round.holes.size(), MAX_HOLES);
    w.u16(static_cast<uint32_t>(holes));
    for (size_t i = 0; i < holes; ++i) writeHole(w, round.holes[i]);
    return w.take();
}

Round decode(std::string_view bytes, Kind kind, const std::string& file) {
    Reader r(bytes, file);
    // Taking the substring from 0 cannot throw, so an empty or very short file gets this message
    // and not the one about truncation.
    if (bytes.substr(0, MAGIC.size()) != MAGIC) r.fail("not a minigolf recording (it does not start with MINIGOLF)");
    r.bytes(MAGIC.size());
    const std::string_view tag = r.bytes(4);
    if (tag != tagOf(kind)) {
        // Tells a recording of the other kind from an unknown tag, so the message can say what the
        // file holds.
        const bool other = tag == tagOf(kind == Kind::Round ? Kind::Ghost : Kind::Round);
        r.fail(std::string("not a ") + nameOf(kind) + " file" +
               (other ? std::string(" (it holds a ") + nameOf(kind == Kind::Round ? Kind::Ghost : Kind::Round) + ")"
                      : ""));
    }
    // Checked before the fields after it, whose layout is only known for this version.
    const uint32_t version = r.u16();
    if (version != VERSION)
        r.fail("version " + std::to_string(version) + "; this game reads version " + std::to_string(VERSION));
    Round round;
    round.fixedStep = r.f32("the physics step");
    if (round.fixedStep < 0.0001f || round.fixedStep > 1.0f) r.fail("a physics step outside 0.0001 to 1 seconds");
    const uint32_t holes = r.u16();
    if (holes == 0) r.fail("no holes in it");
    if (kind == Kind::Ghost && holes != 1) r.fail(std::to_string(holes) + " holes; a ghost is one hole");
    if (holes > MAX_HOLES) r.fail(std::to_string(holes) + " holes; at most " + std::to_string(MAX_HOLES));
    for (uint32_t i = 0; i < holes; ++i) round.holes.push_back(readHole(r, i));
    // Leftover bytes are an error, so an accepted file has been used up exactly.
    if (r.left() > 0) r.fail(std::to_string(r.left()) + " bytes after the last hole");
    return round;
}

Round readFile(const std::string& file, Kind kind) {
    std::error_code ec;
    // Asked first because on some systems a folder opens as a stream and fails only later. With ec
    // the call does not throw; if it fails, the open below decides.
    if (std::filesystem::is_directory(file, ec)) throw RunFileError(file + ": cannot open: it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RunFileError(file + ": cannot open");
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the next line catches before the size is cast to unsigned.
    const std::streamoff size = in.tellg();
    if (size < 0) throw RunFileError(file + ": cannot read");
    if (static_cast<uint64_t>(size) > MAX_FILE_BYTES)
        throw RunFileError(file + ": " + std::to_string(size) + " bytes; a recording is at most " +
                           std::to_string(MAX_FILE_BYTES) + " bytes");
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), size);
    // A short read, as when the file shrank after it was measured, is refused here rather than
    // decoded with zeros at its end.
    if (in.gcount() != size) throw RunFileError(file + ": cannot read");
    return decode(bytes, kind, file);
}

bool writeFile(const std::string& file, const Round& round, Kind kind, std::string& why) {
    const std::string bytes = encode(round, kind);
    // Sits in the target's own folder, so the rename normally stays within one file system.
    const std::string temporary = file + ".part";
    {
        // The stream lives in this inner block so that it is closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = "cannot write " + temporary;
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a failed write shows in the test below; the destructor
        // would swallow it.
        out.flush();
        if (!out) {
            why = "cannot write " + temporary + " (disk full?)";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        why = "cannot put " + file + " in place: " + ec.message();
        // The message has been built by now, so ec can be reused; a failed removal changes nothing
        // in the result.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace replay
