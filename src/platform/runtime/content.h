// The content folder: project.json (project settings), build.json (the scene list), and the
// small JSON readers that every content file shares, so that all of them report mistakes the
// same way: "<file>: <json path>: <what was expected>, got <what was there>".
//
// build.json
//   {"scenes": ["scenes/menu.json", {"name": "Hole 1", "file": "scenes/hole01.json"}, ...]}
//   The build index of a scene is its place in the list. A plain string names the file and the
//   scene takes the file's stem as its name. Files are relative to the content folder, must
//   stay inside it (no "..", no absolute paths) and must exist; scene names are unique.
//
// project.json (every section optional; unknown sections and keys are errors)
//   "physics":  {"fixedStep": 0.02,                      seconds per physics step, 0.0001..1
//                "gravity": [0, -9.81, 0],               world units per second squared
//                "raysHitTriggers": true,                whether ray casts hit trigger colliders
//                "ignoreCollisions": [["Ball", "Water"]]} layer pairs (names or numbers) that pass
//                                                        through each other
//   "time":     {"targetFrameRate": 60}                  frames per second, or -1 for no limit
//   "layers":   {"8": "Wall", "9": "triangle"}           number (0..31) -> name; or an array
//               ["Default", "", "Ignore Raycast", ...]   where the place is the number, "" unused.
//               0 is always "Default" and 2 always "Ignore Raycast"; names are unique.
//   "tags":     ["Player", "Hole", "Game"]               "Untagged" and "MainCamera" always exist
//   "input":    {"buttons": {"SelectButton": {"keys": ["Return", "Space"], "mouse": [0],
//                                             "pad": ["a"]}},
//                "axes": {"Horizontal": {"positive": ["Right", "D"], "negative": ["Left", "A"]},
//                         "Mouse X": {"mouse": "x", "sensitivity": 0.1}}}
//               key names as mg::keyFromName spells them, mouse buttons 0..2, pad buttons by
//               their game-controller names ("a", "start", "dpup", ...).
//   "quality":  [{"name": "Low", "antiAliasing": 0,     quality levels, lowest first; samples of
//                 "resolutionScale": 0.5}, ...]          multisampling (0, 2, 4 or 8) and the 3D
//                                                        scene's resolution (0.25..1), both optional;
//                                                        "shadows": true for sun shadows
//   "keptAlive": "Ads"                                   a template built once at start-up and
//                                                        kept alive for the whole run
//   "ui":       {"referenceResolution": [1280, 720], "match": 0.5,
//                "fonts": {"Default": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
//                          "Bold": "fonts/MyBold.ttf"}}
//               the canvas's design size (both > 0) and how its scale follows the screen: 0 by
//               width, 1 by height, between them a blend; fonts by name, absolute or relative
//               to the content folder ("Default" replaces the default font).
//   "urls":     {"storePage": "https://...", "privacyPage": "https://..."}
//               web pages the game may open, by name; each an http or https address
//
// A subsystem that needs settings of its own adds its section (or its keys) to the table of
// known sections in project.cpp and reads them through ProjectConfig::section() with the
// readers below; nothing else has to change.
#pragma once

#include <array>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/input.h"
#include "core/math.h"

namespace mg {

// A mistake in a content file; what() is the whole one-line message, with any control bytes
// quoted from the file escaped so that none reaches a terminal.
struct ContentError : std::runtime_error {
    explicit ContentError(const std::string& message);
};

// Screen UI settings ("ui" in project.json).
struct UiSettings {
    static constexpr const char* DEFAULT_FONT = "Default";
    static constexpr const char* DEFAULT_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Vec2 referenceResolution{1280, 720};
    float match = 0.5f;
    // Font name -> file, relative paths already joined to the content folder.
    std::map<std::string, std::string> fonts;
};

struct ProjectConfig {
    static constexpr int LAYER_COUNT = 32;
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

    // The physics step may be from a ten-thousandth of a second to one second: shorter steps
    // would take the whole frame (or forever) to simulate, longer ones are not a simulation.
    static constexpr float MIN_FIXED_STEP = 0.0001f;
    static constexpr float MAX_FIXED_STEP = 1.0f;
    float fixedStep = 0.02f;
    Vec3 gravity{0, -9.81f, 0};
    bool raysHitTriggers = true;
    std::vector<std::pair<int, int>> ignoredCollisions;  // layer pairs that do not collide
    int targetFrameRate = 60;
    std::array<std::string, LAYER_COUNT> layers{{"Default", "", "Ignore Raycast"}};
    std::vector<std::string> tags{"Untagged", "MainCamera"};
    InputMap input;
    std::vector<std::string> qualityNames;
    int defaultQuality = -1;  // the level marked "default", or -1 for the first
    // What each quality level costs the renderer, beside its name.
    struct QualityLevel {
        int antiAliasing = 0;       // multisampling samples, 0 for none
        float resolutionScale = 1;  // the 3D scene's pixels per window pixel, 0.25..1
        bool shadows = false;       // the sun casts shadows
    };
    std::vector<QualityLevel> qualityLevels;
    std::string keptAliveTemplate;
    UiSettings ui;
    std::map<std::string, std::string> urls;  // web pages by name

    // -1 when no layer has that name.
    int layerByName(std::string_view name) const;
    bool hasTag(std::string_view tag) const;
    // The section as the file wrote it (a null value when absent), for subsystems that read
    // their own settings. Only sections listed as known ever get this far.
    const nlohmann::json& section(std::string_view name) const;
    // Where the file was read from ("<contentDir>/project.json"), for messages about it.
    const std::string& file() const { return m_file; }

private:
    friend ProjectConfig loadProject(const std::string& contentDir);
    std::shared_ptr<const nlohmann::json> m_raw;
    std::string m_file;
};

// Reads and checks <contentDir>/project.json; throws ContentError.
ProjectConfig loadProject(const std::string& contentDir);

struct SceneEntry {
    std::string name;
    std::string file;  // relative to the content folder
};
// Reads and checks <contentDir>/build.json; throws ContentError.
std::vector<SceneEntry> loadBuildList(const std::string& contentDir);

// Where a value sits in a content file. Messages read "<file>: <path>: <message><note>", the
// note saying, for a template, where the copy was asked for.
class JsonPath {
public:
    explicit JsonPath(std::string file, std::string note = {});
    JsonPath key(std::string_view key) const;
    JsonPath index(size_t index) const;
    const std::string& file() const { return m_file; }
    const std::string& note() const { return m_note; }
    // "<file>: <path>", or just the file at the top.
    std::string where() const;
    [[noreturn]] void fail(std::string_view message) const;

private:
    std::string m_file;
    std::string m_path;
    std::string m_note;
};

namespace content {

// Content files are small; anything larger is refused before it is read into memory.
constexpr size_t MAX_FILE_BYTES = size_t{16} * 1024 * 1024;
// Arrays and objects nested deeper than this are refused while parsing, so that no later
// walk over a value can run out of stack.
constexpr int MAX_NESTING = 1000;

// Parses a whole file, the one way every JSON file of the game is read. A file that cannot
// be read, is too large, is not JSON, nests too deep or holds a number no double can hold
// throws ContentError naming `file` (and, for bad JSON, the line and column).
nlohmann::json readFile(const std::string& file);
// Reads `in` to its end into `out`, but stops, returning false, once it has more than
// `limit` bytes (a file may grow while it is read, or be no file at all).
bool readAtMost(std::istream& in, size_t limit, std::string& out);
// The same for text already in memory, named `file` in messages.
nlohmann::json parseText(std::string_view text, const std::string& file);

// The JSON library's message without its "[json.exception.parse_error.101] " prefix.
std::string withoutLibraryPrefix(std::string what);

// Text fit to quote in a one-line message: control bytes (and C1 controls) written as
// \n, \t or \xNN, everything else kept.
std::string escapeControls(std::string_view text);

// A short rendering of a value for "got ..." in messages: its first few dozen characters
// only, however large or deep the value is.
std::string describe(const nlohmann::json& value);
// "expected <what>, got <value>"
[[noreturn]] void expected(const JsonPath& at, std::string_view what, const nlohmann::json& got);
// The value must be an object whose keys are all among `known`.
void checkKeys(const nlohmann::json& value, const JsonPath& at, std::initializer_list<std::string_view> known);
// The closest of `names` to `name` when it is a likely typo, as ` (did you mean "x"?)`, else "".
// Names longer than any a designer types get no suggestion: comparing costs their length
// times each candidate's.
constexpr size_t MAX_SUGGESTED_NAME = 64;
std::string suggest(std::string_view name, const std::vector<std::string>& names);
// A name from a file in double quotes for a message: at most MAX_QUOTED characters of it, the
// rest cut to "...", so that a megabyte of name still makes a one-line error.
constexpr size_t MAX_QUOTED = 60;
std::string quoteName(std::string_view name);
// The first `limit` bytes of `text` (whole characters), with "..." when there was more.
std::string clipped(std::string_view text, size_t limit);
// Paths made from a name in a file are shown up to this many bytes.
constexpr size_t MAX_SHOWN_PATH = 240;

// Typed readers; a value of another kind throws ContentError at `at`.
int readInt(const nlohmann::json& value, const JsonPath& at);  // integers, or numbers with no fraction
float readFloat(const nlohmann::json& value, const JsonPath& at);
bool readBool(const nlohmann::json& value, const JsonPath& at);
std::string readString(const nlohmann::json& value, const JsonPath& at);
Vec2 readVec2(const nlohmann::json& value, const JsonPath& at);
Vec3 readVec3(const nlohmann::json& value, const JsonPath& at);
Vec4 readVec4(const nlohmann::json& value, const JsonPath& at);
Rgba readRgba(const nlohmann::json& value, const JsonPath& at);  // 3 or 4 channels, each 0..1

// A file or template name from a content file: plain names joined by "/", so it stays inside
// the content folder ("scenes/hole01.json", "ui/Button"); no "..", no absolute paths.
bool isSafeRelativePath(std::string_view path);
// A web page's address as the game may hand it to the desktop: http or https, with no spaces
// or control characters.
bool isWebAddress(std::string_view url);
// "<dir>/<relative>", as shown in messages.
std::string joinPath(const std::string& dir, std::string_view relative);

// A layer given by name (one of project.json's) or by number 0..31.
int readLayer(const ProjectConfig& config, const nlohmann::json& v, const JsonPath& at);

// Why `file` cannot be read as a regular file, or "" when it can: "it does not exist",
// "not a regular file" (a folder, a FIFO; a link to nothing or a loop of links say so too),
// "permission denied", or the system's word for another failure.
std::string unreadableReason(const std::string& file);
// Throws ContentError "<file>: <reason>" unless the file can be read.
void requireReadable(const std::string& file);

// Where template `name` lives: <contentDir>/templates/<name>.json.
std::string templateFile(const std::string& contentDir, std::string_view name);
// "" when template `name` can be read, else the message: `no template "x": not a name inside
// templates/` for a path that leaves the folder, else `no template "x" (<file> <reason>)`.
std::string templateProblem(const std::string& contentDir, std::string_view name);

// A named asset: the file's path below its asset folder without the extension ("ui/click"),
// and the file as messages show it ("<contentDir>/assets/clips/ui/click.ogg").
struct AssetFile {
    std::string name;
    std::string file;
};
// Every entry named with `extension` (".ogg") under <contentDir>/<folder>, sorted by name so
// that a bad one is reported the same way on every run; none when the folder does not exist.
// Entries that are not regular files are listed too, so that the library reading them says
// what is wrong with them rather than leaving the asset unknown.
std::vector<AssetFile> listAssets(const std::string& contentDir, std::string_view folder, std::string_view extension);

}  // namespace content
}  // namespace mg
