// Reading the game's JSON files: where in a file a value sits (JsonPath), and the readers and
// checks every content file shares. project.json and build.json are read in project.cpp.
#include "platform/runtime/content.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/registry.h"

namespace mg {

using Json = nlohmann::json;

// ---------------------------------------------------------------- JsonPath

JsonPath::JsonPath(std::string file, std::string note) : m_file(std::move(file)), m_note(std::move(note)) {}

// Returns a longer copy and leaves this path as it is, so one parent can serve many children. The
// dot goes only between keys: key("a").key("b") gives "a.b".
JsonPath JsonPath::key(std::string_view key) const {
    JsonPath p = *this;
    if (!p.m_path.empty()) p.m_path += '.';
    p.m_path += key;
    return p;
}

// No dot before the bracket, so key("color").index(2) reads "color[2]".
JsonPath JsonPath::index(size_t index) const {
    JsonPath p = *this;
    p.m_path += '[' + std::to_string(index) + ']';
    return p;
}

std::string JsonPath::where() const { return m_path.empty() ? m_file : m_file + ": " + m_path; }

// Messages quote text from the files, so the escaping sits here, where every ContentError passes
// through it.
ContentError::ContentError(const std::string& message) : std::runtime_error(content::escapeControls(message)) {}

// Always throws. The readers below count on this: code after a failed check may assume that the
// check held.
void JsonPath::fail(std::string_view message) const {
    throw ContentError(where() + ": " + std::string(message) + m_note);
}

// ---------------------------------------------------------------- readers

namespace content {

namespace {

// "line L, column C" of a byte offset, counted the way the library counts them.
std::string placeOf(std::string_view text, size_t offset) {
    // An offset past the end counts as the end, which keeps the loop inside the text.
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart);
}

// Where nesting first goes past MAX_NESTING, looking only outside strings.
size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // i + 1 counts the bracket itself as read, which is how placeOf() takes offsets.
            if (++depth > MAX_NESTING) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The library's own document builder, with a limit on nesting and the failure kept rather
// than thrown, so that every kind of failure (an overflowing number too) comes out the same.
class LimitedReader : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // The false turns off the base builder's own throwing.
    explicit LimitedReader(Json& document) : Base(document, false) {}

    // deeper() runs first, so a level past the limit is never built; returning false makes the
    // parser stop.
    bool start_object(size_t n) { return deeper() && Base::start_object(n); }
    bool start_array(size_t n) { return deeper() && Base::start_array(n); }
    bool end_object() {
        // Undoes the step in deeper(), so the depth counts open levels and siblings do not add up.
        --m_depth;
        return Base::end_object();
    }
    bool end_array() {
        --m_depth;
        return Base::end_array();
    }
    // The parser calls this for syntax errors and for numbers that overflow. The details are
    // copied because the exception belongs to the parser, and false ends the parse.
    bool parse_error(size_t offset, const std::string& token, const nlohmann::detail::exception& e) {
        m_failed = true;
        m_offset = offset;
        m_token = token;
        m_id = e.id;
        m_what = e.what();
        return false;
    }

    bool tooDeep() const { return m_tooDeep; }
    bool failed() const { return m_failed; }
    size_t offset() const { return m_offset; }
    const std::string& token() const { return m_token; }
    int id() const { return m_id; }
    const std::string& what() const { return m_what; }

private:
    bool deeper() {
        if (++m_depth <= MAX_NESTING) return true;
        m_tooDeep = true;
        return false;
    }
    int m_depth = 0;
    bool m_tooDeep = false;
    bool m_failed = false;
    size_t m_offset = 0;
    std::string m_token;
    int m_id = 0;
    std::string m_what;
};

// What the library's error for a number too large for a double is numbered.
constexpr int NUMBER_OVERFLOW = 406;

}  // namespace

// Turns "[json.exception.parse_error.101] parse error at ..." into "parse error at ...". The + 2
// covers the bracket and the space; text without the prefix comes back unchanged.
std::string withoutLibraryPrefix(std::string what) {
    if (size_t close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return what;
}

Json parseText(std::string_view text, const std::string& file) {
    Json root;
    LimitedReader reader(root);
    bool ok = false;
    try {
        // The parser is a template over the handler's type and the base methods are not virtual,
        // so it has to get a LimitedReader pointer for the methods above to be called.
        ok = Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const Json::exception& e) {
        throw ContentError(file + ": " + withoutLibraryPrefix(e.what()));
    }
    if (ok && !reader.failed() && !reader.tooDeep()) return root;
    // Passing the depth limit stops the parse without a call to parse_error(), so the reader has
    // no offset for it. tooDeepAt() scans the text again to find the place.
    if (reader.tooDeep())
        throw ContentError(file + ": parse error at " + placeOf(text, tooDeepAt(text)) + ": values nest more than " +
                           std::to_string(MAX_NESTING) + " levels deep");
    // The place is added here because this error does not carry one in its text. The token is cut
    // to 40 characters, as a number in a file can be of any length.
    if (reader.id() == NUMBER_OVERFLOW)
        throw ContentError(file + ": parse error at " + placeOf(text, reader.offset()) + ": the number " +
                           reader.token().substr(0, 40) + " is too large");
    // Syntax errors already say the line and column; keep the library's wording of them.
    if (reader.failed()) throw ContentError(file + ": " + withoutLibraryPrefix(reader.what()));
    throw ContentError(file + ": not JSON");
}

// Gives the reason as text, or "" when the file can be read. lstat() looks at the name itself and
// stat() follows links, so a file that passes the first and fails the second is a link that leads
// nowhere usable.
std::string unreadableReason(const std::string& file) {
    struct stat link {};
    if (lstat(file.c_str(), &link) != 0) {
        // templateProblem() compares with this exact wording, so the two have to change together.
        if (errno == ENOENT || errno == ENOTDIR) return "it does not exist";
        return errno == EACCES ? "permission denied" : std::strerror(errno);
    }
    struct stat target {};
    if (stat(file.c_str(), &target) != 0) {
        if (errno == ENOENT) return "not a regular file (a link to nothing)";
        if (errno == ELOOP) return "not a regular file (a loop of symbolic links)";
        return errno == EACCES ? "permission denied" : std::strerror(errno);
    }
    // Directories, devices and pipes end here, before anything opens them; opening a pipe could
    // block until a writer turns up.
    if (!S_ISREG(target.st_mode)) return "not a regular file";
    if (access(file.c_str(), R_OK) != 0) return errno == EACCES ? "permission denied" : std::strerror(errno);
    return "";
}

void requireReadable(const std::string& file) {
    if (std::string why = unreadableReason(file); !why.empty()) throw ContentError(file + ": " + why);
}

// Joins the name as given; templateProblem() is where it is checked to stay inside templates/.
std::string templateFile(const std::string& contentDir, std::string_view name) {
    return joinPath(contentDir, "templates/" + std::string(name) + ".json");
}

// Returns "" when the template can be used. The name is checked before a path is built from it, so
// "../x" is refused without touching the disk.
std::string templateProblem(const std::string& contentDir, std::string_view name) {
    if (!isSafeRelativePath(name)) return "no template " + quoteName(name) + ": not a name inside templates/";
    const std::string file = templateFile(contentDir, name);
    const std::string why = unreadableReason(file);
    if (why.empty()) return "";
    // A missing file reads as "(path does not exist)"; other reasons follow a colon, as in "(path:
    // permission denied)".
    return "no template " + quoteName(name) + " (" + clipped(file, MAX_SHOWN_PATH) +
           (why == "it does not exist" ? " does not exist" : ": " + why) + ")";
}

Json readFile(const std::string& file) {
    std::error_code ec;
    if (std::string why = unreadableReason(file); !why.empty())
        throw ContentError(file + ": cannot read the file: " + why);
    const auto size = std::filesystem::file_size(file, ec);
    // An early check that can name the exact size. If the size could not be had, ec is set and the
    // limit in readAtMost() decides alone.
    if (!ec && size > MAX_FILE_BYTES)
        throw ContentError(file + ": the file is too large (" + std::to_string(size) + " bytes; at most " +
                           std::to_string(MAX_FILE_BYTES) + ")");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot read the file");
    std::string text;
    if (!ec) text.reserve(static_cast<size_t>(size));
    // Counted again while reading, since the file may have grown after its size was asked.
    if (!readAtMost(in, MAX_FILE_BYTES, text))
        throw ContentError(file + ": the file is too large (at most " + std::to_string(MAX_FILE_BYTES) + " bytes)");
    // Reaching the end sets eof and fail but not bad, so bad() here means that reading broke off
    // midway.
    if (in.bad()) throw ContentError(file + ": cannot read the file");
    return parseText(text, file);
}

// Exactly `limit` bytes are still accepted. On false, `out` already holds the chunk that went
// over, so it can be longer than the limit. A read error also ends the loop with true, and the
// caller has to look at the stream.
bool readAtMost(std::istream& in, size_t limit, std::string& out) {
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        // The last read usually comes up short and fails the stream, but gcount() still tells how
        // many bytes arrived.
        out.append(chunk, static_cast<size_t>(in.gcount()));
        if (out.size() > limit) return false;
    }
    return true;
}

namespace {

// Writes the high four bits, then the low four: byte 27 gives 1 and 11, so "\x1b". The parameter
// is unsigned because a negative char would index outside the table.
void appendHex(unsigned char b, std::string& out) {
    static const char HEX[] = "0123456789abcdef";
    out += "\\x";
    out += HEX[b >> 4];
    out += HEX[b & 15];
}

void appendAscii(unsigned char b, std::string& out) {
    if (b == '\n') out += "\\n";
    else if (b == '\t') out += "\\t";
    else if (b == '\r') out += "\\r";
    else if (b < 0x20 || b == 0x7f) appendHex(b, out);
    else out += static_cast<char>(b);
}

// The length of the whole UTF-8 sequence whose lead byte (0x80 or more) is text[i], or 0 when
// the byte leads none or the sequence is cut short, overlong, a surrogate or past U+10FFFF.
size_t utf8Length(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    // 0xc0 and 0xc1 could only begin overlong forms, and bytes above 0xf4 only values past
    // U+10FFFF, so they get length 0, as continuation bytes do.
    const size_t length = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 && b < 0xf0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    // Comes before the later bytes are read, so that byte(i + k) stays inside the text.
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    const unsigned second = byte(i + 1);
    // After 0xe0, a second byte below 0xa0 would encode something that fits in two bytes; after
    // 0xed, one from 0xa0 up gives the surrogates U+D800 to U+DFFF.
    if (length == 3 && ((b == 0xe0 && second < 0xa0) || (b == 0xed && second >= 0xa0))) return 0;
    // After 0xf0, a second byte below 0x90 would fit in three bytes; after 0xf4, one from 0x90 up
    // starts at U+110000.
    if (length == 4 && ((b == 0xf0 && second < 0x90) || (b == 0xf4 && second >= 0x90))) return 0;
    return length;
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            appendAscii(b, out);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence is kept; a stray byte (which an 8-bit terminal may take
        // for a control) and the C1 controls U+0080..U+009F are written as bytes.
        const size_t length = utf8Length(text, i);
        // U+0080 to U+009F are encoded as 0xc2 followed by 0x80 to 0x9f; from 0xc2 0xa0 on, the
        // pair is ordinary text and is kept.
        const bool c1 = length == 2 && b == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (length == 0 || c1) {
            // A C1 control is used up whole. For a stray byte the step is one, so the next byte
            // can still lead a sequence of its own.
            const size_t n = c1 ? 2 : 1;
            for (size_t k = 0; k < n; ++k) appendHex(static_cast<unsigned char>(text[i + k]), out);
            i += n;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

namespace {

// The value as dump() writes it, stopping once `out` is past `limit`; each level adds a
// character, so this never goes deeper than the limit either.
void brief(const Json& value, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            // Wrapping the key in a Json value gets it quoted and escaped like any string; cutting
            // it first keeps a huge key cheap.
            brief(Json(it.key().substr(0, limit)), out, limit);
            out += ':';
            brief(it.value(), out, limit);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            brief(*it, out, limit);
        }
        out += ']';
    } else if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // The cut may split a UTF-8 character, and dump() throws on invalid UTF-8 by default;
        // `replace` writes a substitute character instead.
        out += Json(s.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

std::string describe(const Json& value) {
    constexpr size_t MAX = 60;
    std::string text;
    brief(value, text, MAX);
    // brief() may run past the limit, so the final cut is made here: 75 bytes become 57 and three
    // dots, 60 in all.
    if (text.size() > MAX) text = text.substr(0, MAX - 3) + "...";
    return text;
}

void expected(const JsonPath& at, std::string_view what, const Json& got) {
    at.fail("expected " + std::string(what) + ", got " + describe(got));
}

// With a limit of 10, a 12-byte ASCII text keeps 7 bytes and gets three dots. A limit below 3
// leaves just the dots.
std::string clipped(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Cut before a UTF-8 continuation byte, so that no character is split.
    size_t cut = limit < 3 ? 0 : limit - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string quoteName(std::string_view name) { return "\"" + clipped(name, MAX_QUOTED) + "\""; }

// Returns a phrase ready to append to a message, or "" when no name is near enough, so callers can
// add the result without testing it.
std::string suggest(std::string_view name, const std::vector<std::string>& names) {
    // The distance takes time and memory in proportion to the product of both lengths, so overlong
    // names are not compared.
    if (name.size() > MAX_SUGGESTED_NAME) return "";
    // Edits between two names, a swap of neighbours counting as one ("nmae" is one from "name").
    auto distance = [](std::string_view a, std::string_view b) {
        auto same = [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        };
        // d[i][j] is the distance between the first i characters of a and the first j of b. Row
        // and column 0 compare with an empty name, which costs one edit per character.
        std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
        for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (size_t i = 1; i <= a.size(); ++i)
            for (size_t j = 1; j <= b.size(); ++j) {
                // The cheapest of dropping a character of a, adding one of b, or replacing one by
                // the other, which is free when they are the same.
                d[i][j] =
                    std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
                // For "nmae" and "name" this applies at i = j = 3: d[1][1] is 0, so the swap costs
                // 1, where two replacements would cost 2.
                if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    // Letter case counts as no difference here, so "ballscript" still finds "BallScript".
    const size_t allowed = std::max<size_t>(1, name.size() / 3);
    const std::string* best = nullptr;
    size_t bestDistance = SIZE_MAX;
    for (const auto& n : names) {
        // A candidate whose length alone differs by more than the allowed edits is no typo.
        if (n.size() > name.size() + allowed || name.size() > n.size() + allowed) continue;
        size_t d = distance(name, n);
        // Strictly less, so of equally near names the first in the list wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = &n;
        }
    }
    // A name equal to the input is not offered back, but one that differs only in case has
    // distance 0 and is.
    if (!best || *best == name || bestDistance > allowed) return "";
    return " (did you mean \"" + *best + "\"?)";
}

// Stops at the first unknown key. Missing keys are not reported, so callers test for the ones they
// need; after this call they may rely on the value being an object.
void checkKeys(const Json& value, const JsonPath& at, std::initializer_list<std::string_view> known) {
    if (!value.is_object()) expected(at, "an object", value);
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::vector<std::string> names(known.begin(), known.end());
        at.fail("unknown key " + quoteName(it.key()) + suggest(it.key(), names));
    }
}

int readInt(const Json& value, const JsonPath& at) {
    auto outOfRange = [&] {
        at.fail("expected an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ", got " +
                describe(value));
    };
    // The library keeps non-negative integers as unsigned, and is_number_integer() is true for
    // those too. Testing unsigned first keeps a value above the int64_t range from turning
    // negative and slipping past the check below.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) outOfRange();
        return static_cast<int>(value.get<uint64_t>());
    }
    if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) outOfRange();
        return static_cast<int>(v);
    }
    // 8.0 is plainly the integer 8; 8.5 is not.
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isfinite(d) && d == std::trunc(d)) {
            // Must come before the cast, because converting a double outside the range of int is
            // undefined.
            if (d < INT_MIN || d > INT_MAX) outOfRange();
            return static_cast<int>(d);
        }
    }
    expected(at, fieldKindName(FieldKind::Int), value);
}

float readFloat(const Json& value, const JsonPath& at) {
    if (!value.is_number()) expected(at, fieldKindName(FieldKind::Float), value);
    double d = value.get<double>();
    // Written as a negation so that NaN, for which every comparison is false, fails as well. The
    // check also has to precede the narrowing cast.
    if (!(std::fabs(d) <= FLT_MAX)) at.fail("expected a number that fits a float, got " + describe(value));
    return static_cast<float>(d);
}

bool readBool(const Json& value, const JsonPath& at) {
    if (!value.is_boolean()) expected(at, fieldKindName(FieldKind::Bool), value);
    return value.get<bool>();
}

std::string readString(const Json& value, const JsonPath& at) {
    if (!value.is_string()) expected(at, fieldKindName(FieldKind::String), value);
    return value.get<std::string>();
}

namespace {
template <size_t N>
std::array<float, N> readNumbers(const Json& value, const JsonPath& at, FieldKind kind) {
    if (!value.is_array() || value.size() != N) expected(at, fieldKindName(kind), value);
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        // A non-number is reported against the whole array, naming the kind wanted; a number too
        // large for a float is reported by readFloat() at its own index.
        if (!value[i].is_number()) expected(at, fieldKindName(kind), value);
        out[i] = readFloat(value[i], at.index(i));
    }
    return out;
}
}  // namespace

Vec2 readVec2(const Json& value, const JsonPath& at) {
    auto v = readNumbers<2>(value, at, FieldKind::Vec2);
    return {v[0], v[1]};
}

Vec3 readVec3(const Json& value, const JsonPath& at) {
    auto v = readNumbers<3>(value, at, FieldKind::Vec3);
    return {v[0], v[1], v[2]};
}

Vec4 readVec4(const Json& value, const JsonPath& at) {
    auto v = readNumbers<4>(value, at, FieldKind::Vec4);
    return {v[0], v[1], v[2], v[3]};
}

Rgba readRgba(const Json& value, const JsonPath& at) {
    const char* what = fieldKindName(FieldKind::Rgba);
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) expected(at, what, value);
    // Alpha stays 1 when just three numbers are given, so [1, 0, 0] reads as opaque red.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) expected(at, what, value);
        c[i] = readFloat(value[i], at.index(i));
        // Both ends are allowed; 1.5 fails and is reported at its own place, such as "color[0]".
        if (c[i] < 0 || c[i] > 1) expected(at.index(i), "a colour channel from 0 to 1", value[i]);
    }
    return {c[0], c[1], c[2], c[3]};
}

// Looks at the scheme, in lower case, and at single bytes; the rest of the address is not parsed.
bool isWebAddress(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    // As unsigned char, bytes from 0x80 up compare above 0x20 and pass; as signed char they would
    // be negative and be refused.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}

bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // A backslash separates folders on Windows, and a zero byte would end the path early in C
    // calls.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= gives a trailing slash its empty last part: for "a/", start becomes 2, equal to the
    // size, and the empty part is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        // Judged part by part, without resolving, so "a/../b" is refused although it would stay
        // inside.
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// "a" and "a/" both give "a/b" for "b". An empty dir adds nothing, so that the result does not
// become an absolute path.
std::string joinPath(const std::string& dir, std::string_view relative) {
    if (dir.empty()) return std::string(relative);
    if (dir.back() == '/') return dir + std::string(relative);
    return dir + "/" + std::string(relative);
}

std::vector<AssetFile> listAssets(const std::string& contentDir, std::string_view folder, std::string_view extension) {
    namespace fs = std::filesystem;
    std::vector<AssetFile> assets;
    const fs::path root = fs::path(contentDir) / folder;
    std::error_code ec;
    // A folder that is missing or cannot be examined counts as having no assets.
    if (!fs::is_directory(root, ec)) return assets;
    // The error_code forms are used so that a failure during the walk ends the loop instead of
    // throwing.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != extension) continue;
        const fs::path relative = it->path().lexically_relative(root);
        // For course/wall.json below the folder, the name is "course/wall" and the file keeps its
        // extension. generic_string() writes forward slashes on every platform.
        assets.push_back({fs::path(relative).replace_extension().generic_string(),
                          joinPath(contentDir, std::string(folder) + "/" + relative.generic_string())});
    }
    // Directory order is unspecified; sorting gives callers the same order on each run.
    std::sort(assets.begin(), assets.end(), [](const AssetFile& a, const AssetFile& b) { return a.name < b.name; });
    return assets;
}

int readLayer(const ProjectConfig& config, const Json& v, const JsonPath& at) {
    if (v.is_string()) {
        std::string name = v.get<std::string>();
        int n = config.layerByName(name);
        if (n < 0) {
            std::vector<std::string> names;
            // Layers without a name are left out, so an empty name is not suggested.
            for (const auto& l : config.layers)
                if (!l.empty()) names.push_back(l);
            at.fail("unknown layer " + quoteName(name) + suggest(name, names));
        }
        return n;
    }
    // Tested here so that the message asks for a layer name or number; readInt() would ask for an
    // integer. It still accepts 3.0 and refuses 3.5.
    if (!v.is_number()) expected(at, "a layer name or number", v);
    int n = content::readInt(v, at);
    if (n < 0 || n >= ProjectConfig::LAYER_COUNT)
        expected(at, "a layer number 0 to " + std::to_string(ProjectConfig::LAYER_COUNT - 1), v);
    return n;
}

}  // namespace content
}  // namespace mg
