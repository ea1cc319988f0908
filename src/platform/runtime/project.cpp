// The project's own files: project.json (physics, time, layers, tags, input, quality, UI and
// the sections other subsystems read) and build.json, the list of scenes in play order. The
// readers they use are in content.cpp.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/registry.h"
#include "platform/runtime/content.h"

namespace mg {

using Json = nlohmann::json;

// ---------------------------------------------------------------- project.json

namespace {

using content::checkKeys;
using content::expected;

// The state handed to every section parser: the folder that relative names are resolved against,
// the settings being filled in, and the checks put off until all sections are read. The two
// references point at the argument and the local of loadProject, so a reader must not outlive that
// call. A parser reports a mistake by throwing, which abandons the half-filled config, so none of
// them has to undo what it stored.
struct ProjectReader {
    const std::string& contentDir;
    ProjectConfig& config;
    // Checks that need another section read first (whatever the order of the file).
    std::vector<std::function<void()>> afterAll;
};

// Fills in the step, gravity and trigger settings at once, but leaves the layer pairs to a check
// that loadProject runs after the last section. A key the file leaves out keeps the default from
// ProjectConfig.
void parsePhysics(const Json& v, const JsonPath& at, ProjectReader& r) {
    checkKeys(v, at, {"fixedStep", "gravity", "raysHitTriggers", "ignoreCollisions"});
    // The contains() test has to come first here and in the parsers below: operator[] on a const
    // Json does not add a missing key, and using it for one is undefined.
    if (v.contains("fixedStep")) {
        float step = content::readFloat(v["fixedStep"], at.key("fixedStep"));
        // Written as a negated comparison so that a NaN, for which each comparison is false, would
        // be refused too. Zero and negative steps get this message; a positive step that is merely
        // too short, such as 0.00005, passes here and is refused by the range test below.
        if (!(step > 0)) expected(at.key("fixedStep"), "a step longer than 0 seconds", v["fixedStep"]);
        if (!(step >= ProjectConfig::MIN_FIXED_STEP && step <= ProjectConfig::MAX_FIXED_STEP))
            expected(at.key("fixedStep"), "a step from 0.0001 to 1 seconds", v["fixedStep"]);
        r.config.fixedStep = step;
    }
    if (v.contains("gravity")) r.config.gravity = content::readVec3(v["gravity"], at.key("gravity"));
    if (v.contains("raysHitTriggers"))
        r.config.raysHitTriggers = content::readBool(v["raysHitTriggers"], at.key("raysHitTriggers"));
    if (v.contains("ignoreCollisions")) {
        // Layer names are known once the "layers" section is read.
        r.afterAll.push_back([&v, at, &config = r.config] {
            // Runs from loadProject's loop over afterAll. The section is captured by reference,
            // which holds because it lies in the JSON tree that loadProject keeps until the checks
            // are done; the path is captured by value because the caller's is a temporary, gone
            // once the parser returns.
            const Json& pairs = v["ignoreCollisions"];
            JsonPath pAt = at.key("ignoreCollisions");
            if (!pairs.is_array()) expected(pAt, "an array of layer pairs", pairs);
            for (size_t i = 0; i < pairs.size(); ++i) {
                if (!pairs[i].is_array() || pairs[i].size() != 2)
                    expected(pAt.index(i), "a pair of layers [\"A\", \"B\"]", pairs[i]);
                int a = content::readLayer(config, pairs[i][0], pAt.index(i).index(0));
                int b = content::readLayer(config, pairs[i][1], pAt.index(i).index(1));
                // Pairs are stored in file order and as written: neither the order inside a pair
                // nor repeats are normalised, so [8, 9] followed by [9, 8] gives two entries.
                config.ignoredCollisions.emplace_back(a, b);
            }
        });
    }
}

void parseTime(const Json& v, const JsonPath& at, ProjectReader& r) {
    checkKeys(v, at, {"targetFrameRate"});
    if (v.contains("targetFrameRate")) {
        int fps = content::readInt(v["targetFrameRate"], at.key("targetFrameRate"));
        // -1 is the one negative value let through, so 0 and -2 both fail here while -1 and 60 are
        // stored.
        if (fps == 0 || fps < -1)
            expected(at.key("targetFrameRate"), "frames per second above 0, or -1 for no limit", v["targetFrameRate"]);
        r.config.targetFrameRate = fps;
    }
}

// Both forms of the "layers" section end here, one call per entry. The caller must have checked
// that the number is 0 to 31, since it indexes the array unchecked. An empty name changes nothing,
// so an array starting with "" still leaves layer 0 as "Default".
void setLayer(ProjectConfig& config, int number, const std::string& name, const JsonPath& at) {
    if (name.empty()) return;
    // Layers 0 and 2 mean something to the engine itself; a file may restate them, not rename them.
    const std::string& fixed = config.layers[static_cast<size_t>(number)];
    // The stored name can serve as the fixed one because this test stops any other name from
    // replacing it. Restating "Default" for layer 0 passes; "Ground" for layer 0 fails.
    if ((number == ProjectConfig::DEFAULT_LAYER || number == ProjectConfig::IGNORE_RAYCAST_LAYER) && name != fixed)
        at.fail("layer " + std::to_string(number) + " is always \"" + fixed + "\"");
    // Finding the name at the same number is no clash, which is what lets a file restate layers 0
    // and 2. Naming layer 8 "Default" fails, because the lookup returns 0.
    int other = config.layerByName(name);
    if (other >= 0 && other != number)
        at.fail("the layer name " + content::quoteName(name) + " is already layer " + std::to_string(other));
    config.layers[static_cast<size_t>(number)] = name;
}

void parseLayers(const Json& v, const JsonPath& at, ProjectReader& r) {
    if (v.is_array()) {
        // Must come before the loop: setLayer trusts the number it is given, and a 33rd entry
        // would index past the end of the layer array.
        if (v.size() > ProjectConfig::LAYER_COUNT)
            at.fail("there are only " + std::to_string(ProjectConfig::LAYER_COUNT) + " layers, got " +
                    std::to_string(v.size()));
        for (size_t i = 0; i < v.size(); ++i)
            setLayer(r.config, static_cast<int>(i), content::readString(v[i], at.index(i)), at.index(i));
        return;
    }
    if (!v.is_object()) expected(at, "an object of layer numbers to names, or an array of names", v);
    // The JSON library walks an object in sorted key order, not file order, and "10" sorts before
    // "8". If both carry the same name, layer 10 is set first and the error is reported at "8".
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        JsonPath here = at.key(key);
        // Two digits at most keep std::stoi from overflowing, and digits alone rule out signs and
        // spaces, so it cannot throw. "99" passes this test and is stopped by the range check;
        // "-1" or "Wall" becomes -1 and fails there with the same message.
        bool digits = !key.empty() && key.size() <= 2 &&
                      std::all_of(key.begin(), key.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
        int number = digits ? std::stoi(key) : -1;
        if (number < 0 || number >= ProjectConfig::LAYER_COUNT)
            here.fail("a layer number is 0 to " + std::to_string(ProjectConfig::LAYER_COUNT - 1) + ", got \"" + key +
                      "\"");
        std::string name = content::readString(it.value(), here);
        // Unlike the array form, where "" holds the place of an unused number, an entry here
        // exists only to name a layer, so an empty name is an error.
        if (name.empty()) expected(here, "a layer name", it.value());
        setLayer(r.config, number, name, here);
    }
}

void parseTags(const Json& v, const JsonPath& at, ProjectReader& r) {
    if (!v.is_array()) expected(at, "an array of tag names", v);
    // A copy made before the loop, since the list itself grows as tags are added. It separates two
    // kinds of repeat: in ["Player", "MainCamera", "Player"] the built-in second entry is skipped
    // quietly, while the third is an error because the file itself listed it before.
    const std::vector<std::string> builtIn = r.config.tags;
    for (size_t i = 0; i < v.size(); ++i) {
        std::string tag = content::readString(v[i], at.index(i));
        if (tag.empty()) expected(at.index(i), "a tag name", v[i]);
        if (std::find(builtIn.begin(), builtIn.end(), tag) != builtIn.end()) continue;
        if (r.config.hasTag(tag)) at.index(i).fail("the tag " + content::quoteName(tag) + " is listed twice");
        r.config.tags.push_back(tag);
    }
}

// Shared by buttons and both directions of an axis. The keys come back in file order, and an empty
// array gives an empty list.
std::vector<Key> readKeys(const Json& v, const JsonPath& at) {
    if (!v.is_array()) expected(at, "an array of key names", v);
    std::vector<Key> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        std::string name = content::readString(v[i], at.index(i));
        auto key = keyFromName(name);
        // Key::None is refused along with unknown names, because a binding to it would name no key
        // at all. The empty result has to be tested first, before it is dereferenced.
        if (!key || *key == Key::None)
            at.index(i).fail("unknown key name " + content::quoteName(name) +
                             " (names are like \"A\", \"0\", \"Space\", \"Return\", "
                             "\"Escape\", \"Up\", \"LeftShift\", \"F9\")");
        keys.push_back(*key);
    }
    return keys;
}

// Each of the three sources is optional. Names and numbers are checked while loading, so a typo is
// reported with its place in the file instead of leaving a button that does not respond.
void parseButton(const Json& v, const JsonPath& at, ButtonBinding& b) {
    const std::vector<std::string>& PAD_BUTTONS = padButtonNames();
    checkKeys(v, at, {"keys", "mouse", "pad"});
    if (v.contains("keys")) b.keys = readKeys(v["keys"], at.key("keys"));
    if (v.contains("mouse")) {
        const Json& m = v["mouse"];
        JsonPath mAt = at.key("mouse");
        if (!m.is_array()) expected(mAt, "an array of mouse buttons", m);
        for (size_t i = 0; i < m.size(); ++i) {
            int button = content::readInt(m[i], mAt.index(i));
            if (button < 0 || button >= InputState::MOUSE_BUTTONS)
                expected(mAt.index(i), "a mouse button 0 to " + std::to_string(InputState::MOUSE_BUTTONS - 1), m[i]);
            b.mouseButtons.push_back(button);
        }
    }
    if (v.contains("pad")) {
        const Json& p = v["pad"];
        JsonPath pAt = at.key("pad");
        if (!p.is_array()) expected(pAt, "an array of game-pad button names", p);
        for (size_t i = 0; i < p.size(); ++i) {
            std::string name = content::readString(p[i], pAt.index(i));
            if (std::find(PAD_BUTTONS.begin(), PAD_BUTTONS.end(), name) == PAD_BUTTONS.end())
                pAt.index(i).fail("unknown game-pad button " + content::quoteName(name) +
                                  content::suggest(name, PAD_BUTTONS));
            b.padButtons.push_back(name);
        }
    }
}

// Directions, mouse and pad are independent, so one axis may combine them. A source the file
// leaves out keeps the value the binding already had.
void parseAxis(const Json& v, const JsonPath& at, AxisBinding& a) {
    checkKeys(v, at, {"positive", "negative", "mouse", "sensitivity", "pad"});
    if (v.contains("positive")) a.positive = readKeys(v["positive"], at.key("positive"));
    if (v.contains("negative")) a.negative = readKeys(v["negative"], at.key("negative"));
    if (v.contains("mouse")) {
        std::string m = content::readString(v["mouse"], at.key("mouse"));
        if (m == "x") a.mouse = AxisBinding::Mouse::X;
        else if (m == "y") a.mouse = AxisBinding::Mouse::Y;
        else expected(at.key("mouse"), "\"x\" or \"y\"", v["mouse"]);
    }
    if (v.contains("pad")) {
        // Stored before it is checked, which does no harm: a bad name throws, and the config
        // holding it is dropped.
        a.pad = content::readString(v["pad"], at.key("pad"));
        const std::vector<std::string>& axes = padAxisNames();
        if (std::find(axes.begin(), axes.end(), a.pad) == axes.end())
            at.key("pad").fail("unknown game-pad axis " + content::quoteName(a.pad) + content::suggest(a.pad, axes));
    }
    if (v.contains("sensitivity")) a.sensitivity = content::readFloat(v["sensitivity"], at.key("sensitivity"));
}

void parseInput(const Json& v, const JsonPath& at, ProjectReader& r) {
    checkKeys(v, at, {"buttons", "axes"});
    if (v.contains("buttons")) {
        JsonPath bAt = at.key("buttons");
        if (!v["buttons"].is_object()) expected(bAt, "an object of button names to their sources", v["buttons"]);
        for (auto it = v["buttons"].begin(); it != v["buttons"].end(); ++it)
            parseButton(it.value(), bAt.key(it.key()), r.config.input.buttons[it.key()]);
    }
    if (v.contains("axes")) {
        JsonPath aAt = at.key("axes");
        if (!v["axes"].is_object()) expected(aAt, "an object of axis names to their sources", v["axes"]);
        for (auto it = v["axes"].begin(); it != v["axes"].end(); ++it)
            parseAxis(it.value(), aAt.key(it.key()), r.config.input.axes[it.key()]);
    }
}

// Builds two lists that belong together: entry i of qualityLevels and entry i of qualityNames
// describe the same level, and defaultQuality is an index into both. Each pass must therefore add
// exactly one entry to each list or throw.
void parseQuality(const Json& v, const JsonPath& at, ProjectReader& r) {
    if (!v.is_array()) expected(at, "an array of quality levels", v);
    for (size_t i = 0; i < v.size(); ++i) {
        JsonPath here = at.index(i);
        checkKeys(v[i], here, {"name", "antiAliasing", "resolutionScale", "shadows", "default"});
        // Checked first because the name is read further down without another contains() test.
        if (!v[i].contains("name")) here.fail("a quality level needs a \"name\"");
        ProjectConfig::QualityLevel level;
        if (v[i].contains("antiAliasing")) {
            level.antiAliasing = content::readInt(v[i]["antiAliasing"], here.key("antiAliasing"));
            int aa = level.antiAliasing;
            if (aa != 0 && aa != 2 && aa != 4 && aa != 8)
                expected(here.key("antiAliasing"), "0, 2, 4 or 8 samples", v[i]["antiAliasing"]);
        }
        if (v[i].contains("resolutionScale")) {
            level.resolutionScale = content::readFloat(v[i]["resolutionScale"], here.key("resolutionScale"));
            if (!(level.resolutionScale >= 0.25f && level.resolutionScale <= 1))
                expected(here.key("resolutionScale"), "a scale from 0.25 to 1", v[i]["resolutionScale"]);
        }
        if (v[i].contains("shadows")) level.shadows = content::readBool(v[i]["shadows"], here.key("shadows"));
        // "default": false counts the same as leaving the key out. With levels Low and High,
        // marking High stores 1; marking neither leaves -1.
        if (v[i].contains("default") && content::readBool(v[i]["default"], here.key("default"))) {
            if (r.config.defaultQuality >= 0) here.key("default").fail("only one quality level can be the default");
            r.config.defaultQuality = static_cast<int>(i);
        }
        r.config.qualityLevels.push_back(level);
        std::string name = content::readString(v[i]["name"], here.key("name"));
        if (name.empty()) expected(here.key("name"), "a quality name", v[i]["name"]);
        auto& names = r.config.qualityNames;
        if (std::find(names.begin(), names.end(), name) != names.end())
            here.key("name").fail("the quality level " + content::quoteName(name) + " is listed twice");
        names.push_back(name);
    }
}

// Only checks that the template can be read and keeps its name; the template is not built here. An
// empty problem text means it was found.
void parseKeptAlive(const Json& v, const JsonPath& at, ProjectReader& r) {
    std::string name = content::readString(v, at);
    if (std::string problem = content::templateProblem(r.contentDir, name); !problem.empty()) at.fail(problem);
    r.config.keptAliveTemplate = name;
}

void parseUi(const Json& v, const JsonPath& at, ProjectReader& r) {
    checkKeys(v, at, {"referenceResolution", "match", "fonts"});
    UiSettings& ui = r.config.ui;
    if (v.contains("referenceResolution")) {
        JsonPath rAt = at.key("referenceResolution");
        Vec2 size = content::readVec2(v["referenceResolution"], rAt);
        if (!(size.x > 0) || !(size.y > 0)) expected(rAt, "a width and a height above 0", v["referenceResolution"]);
        ui.referenceResolution = size;
    }
    if (v.contains("match")) {
        float match = content::readFloat(v["match"], at.key("match"));
        if (!(match >= 0 && match <= 1)) expected(at.key("match"), "a number from 0 (width) to 1 (height)", v["match"]);
        ui.match = match;
    }
    if (v.contains("fonts")) {
        JsonPath fAt = at.key("fonts");
        if (!v["fonts"].is_object()) expected(fAt, "an object of font names to font files", v["fonts"]);
        for (auto it = v["fonts"].begin(); it != v["fonts"].end(); ++it) {
            JsonPath here = fAt.key(it.key());
            // Reported at "fonts" and not at the entry, since an empty key would add nothing
            // useful to the path.
            if (it.key().empty()) fAt.fail("a font needs a name");
            std::string file = content::readString(it.value(), here);
            if (file.empty()) expected(here, "a font file", it.value());
            // System fonts are named by absolute path; the project's own sit in the content folder.
            if (file.front() != '/') {
                if (!content::isSafeRelativePath(file))
                    here.fail(content::quoteName(file) + " is not a file inside the content folder");
                file = content::joinPath(r.contentDir, file);
            }
            // With an error code, is_regular_file returns false when the lookup itself fails
            // instead of throwing a filesystem error, so every failure reaches the user as a
            // ContentError with its place in the file.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) here.fail("no font file " + file);
            // Relative names are stored already joined, so "fonts/MyBold.ttf" becomes
            // "<contentDir>/fonts/MyBold.ttf" and users of the map need not know the content
            // folder.
            ui.fonts[it.key()] = file;
        }
    }
}

// Addresses are checked for form only, when the project loads; nothing is opened or fetched here.
void parseUrls(const Json& v, const JsonPath& at, ProjectReader& r) {
    if (!v.is_object()) expected(at, "an object of page names to web addresses", v);
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key().empty()) at.fail("a web page needs a name");
        JsonPath here = at.key(it.key());
        std::string url = content::readString(it.value(), here);
        if (!content::isWebAddress(url)) expected(here, "an http or https address without spaces", it.value());
        r.config.urls[it.key()] = url;
    }
}

// Every section project.json may hold. A subsystem with settings of its own adds its section
// here (or its keys to the section's parser) and reads it through ProjectConfig::section().
struct Section {
    std::string_view name;
    void (*parse)(const Json& value, const JsonPath& at, ProjectReader& reader);
};
// Looked up by name in loadProject, so the order of the rows does not matter, but each name may
// appear only once. The same table supplies the suggestions for a misspelt section.
const Section SECTIONS[] = {
    {"physics", parsePhysics},     {"time", parseTime},   {"layers", parseLayers},
    {"tags", parseTags},           {"input", parseInput}, {"quality", parseQuality},
    {"keptAlive", parseKeptAlive}, {"ui", parseUi},       {"urls", parseUrls},
};

}  // namespace

// Unused layers hold an empty string, so without the first test a lookup of "" would return 1 in a
// default config instead of -1. setLayer relies on -1 meaning that the name is free.
int ProjectConfig::layerByName(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

bool ProjectConfig::hasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Returns a reference, so the null value is a static that outlives the call. A section found lies
// in the tree that m_raw shares between copies of the config, and stays valid while one of them
// lives. Until loadProject has finished, m_raw is empty and every section reads as null.
const Json& ProjectConfig::section(std::string_view name) const {
    static const Json NONE;
    if (!m_raw) return NONE;
    auto it = m_raw->find(name);
    return it == m_raw->end() ? NONE : *it;
}

// Reads the file, sends each section to its parser through SECTIONS, then runs the postponed
// checks. The first mistake throws, so a returned config has passed all of them.
ProjectConfig loadProject(const std::string& contentDir) {
    ProjectConfig config;
    config.m_file = content::joinPath(contentDir, "project.json");
    auto raw = std::make_shared<Json>(content::readFile(config.m_file));
    JsonPath top(config.m_file);
    if (!raw->is_object()) expected(top, "an object of sections", *raw);
    ProjectReader reader{contentDir, config, {}};
    for (auto it = raw->begin(); it != raw->end(); ++it) {
        const Section* section = nullptr;
        for (const auto& s : SECTIONS)
            if (s.name == it.key()) section = &s;
        if (!section) {
            std::vector<std::string> names;
            for (const auto& s : SECTIONS) names.emplace_back(s.name);
            top.fail("unknown section " + content::quoteName(it.key()) + content::suggest(it.key(), names));
        }
        section->parse(it.value(), top.key(it.key()), reader);
    }
    // Has to follow the section loop, as the checks look up layer names. A check must not add
    // another one to the list, since that could invalidate the iteration.
    for (auto& check : reader.afterAll) check();
    // Moves only the pointer and not the tree. It is kept so that section() can hand subsystems
    // the JSON as the file had it.
    config.m_raw = std::move(raw);
    return config;
}

// ---------------------------------------------------------------- build.json

std::vector<SceneEntry> loadBuildList(const std::string& contentDir) {
    const std::string file = content::joinPath(contentDir, "build.json");
    Json doc = content::readFile(file);
    JsonPath top(file);
    // Also makes sure that the document is an object, which the key lookups below depend on.
    checkKeys(doc, top, {"scenes"});
    if (!doc.contains("scenes")) top.fail("expected the key \"scenes\", the list of scene files");
    const Json& scenes = doc["scenes"];
    JsonPath at = top.key("scenes");
    if (!scenes.is_array()) expected(at, "an array of scene files", scenes);
    if (scenes.empty()) at.fail("the build lists no scenes");

    std::vector<SceneEntry> out;
    for (size_t i = 0; i < scenes.size(); ++i) {
        JsonPath here = at.index(i);
        const Json& e = scenes[i];
        SceneEntry entry;
        // Where file mistakes are reported: at the entry itself when it is a plain string, or at
        // its "file" key when it is an object.
        JsonPath fileAt = here;
        if (e.is_string()) {
            entry.file = e.get<std::string>();
        } else if (e.is_object()) {
            checkKeys(e, here, {"name", "file"});
            if (!e.contains("file")) here.fail("expected the key \"file\"");
            fileAt = here.key("file");
            entry.file = content::readString(e["file"], fileAt);
            if (e.contains("name")) {
                entry.name = content::readString(e["name"], here.key("name"));
                if (entry.name.empty()) expected(here.key("name"), "a scene name", e["name"]);
            }
        } else {
            expected(here, "a scene file or {\"name\": ..., \"file\": ...}", e);
        }
        // Has to come before the path is joined and looked up, so that a name such as
        // "../other.json" is refused without touching the disk.
        if (!content::isSafeRelativePath(entry.file))
            fileAt.fail(content::quoteName(entry.file) + " is not a file inside the content folder");
        std::string full = content::joinPath(contentDir, entry.file);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(full, ec)) fileAt.fail("no scene file " + full);
        // An entry without a name takes the stem: "scenes/hole01.json" becomes "hole01". This must
        // precede the duplicate test, because derived names have to be unique as well.
        if (entry.name.empty()) entry.name = std::filesystem::path(entry.file).stem().string();
        // Each earlier entry added exactly one scene, so j is also its place in the file. With
        // "a/hole.json" and "b/hole.json", the second fails at scenes[1] and the message points to
        // scenes[0].
        for (size_t j = 0; j < out.size(); ++j)
            if (out[j].name == entry.name)
                here.fail("the scene name " + content::quoteName(entry.name) + " is already used by scenes[" +
                          std::to_string(j) + "]");
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace mg
