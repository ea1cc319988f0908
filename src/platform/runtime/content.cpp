// Reading the game's JSON files: where in a file a value sits (JsonPath), and the readers and
// checks every content file shares. project.json and build.json are read in project.cpp.
#include "platform/runtime/content.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/registry.h"

namespace mg {

using Json = nlohmann::json;

// ---------------------------------------------------------------- JsonPath

JsonPath::JsonPath(std::string file, std::string note) : m_file(std::move(file)), m_note(std::move(note)) {}

JsonPath JsonPath::key(std::string_view key) const {
    JsonPath p = *this;
    if (!p.m_path.empty()) p.m_path += '.';
    p.m_path += key;
    return p;
}

JsonPath JsonPath::index(size_t index) const {
    JsonPath p = *this;
    p.m_path += '[' + std::to_string(index) + ']';
    return p;
}

std::string JsonPath::where() const { return m_path.empty() ? m_file : m_file + ": " + m_path; }

void JsonPath::fail(std::string_view message) const {
    throw ContentError(where() + ": " + std::string(message) + m_note);
}

// ---------------------------------------------------------------- readers

namespace content {

Json readFile(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) throw ContentError(file + ": cannot read the file: it does not exist");
    if (!std::filesystem::is_regular_file(file, ec)) throw ContentError(file + ": cannot read the file: not a regular file");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) throw ContentError(file + ": cannot read the file");
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep its line and column.
        std::string what = e.what();
        if (size_t close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        throw ContentError(file + ": " + what);
    }
}

std::string describe(const Json& value) {
    constexpr size_t MAX = 60;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > MAX) text = text.substr(0, MAX - 3) + "...";
    return text;
}

void expected(const JsonPath& at, std::string_view what, const Json& got) {
    at.fail("expected " + std::string(what) + ", got " + describe(got));
}

std::string suggest(std::string_view name, const std::vector<std::string>& names) {
    // Edits between two names, a swap of neighbours counting as one ("nmae" is one from "name").
    auto distance = [](std::string_view a, std::string_view b) {
        auto same = [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        };
        std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
        for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (size_t i = 1; i <= a.size(); ++i)
            for (size_t j = 1; j <= b.size(); ++j) {
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
                if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    const std::string* best = nullptr;
    size_t bestDistance = SIZE_MAX;
    for (const auto& n : names) {
        size_t d = distance(name, n);
        if (d < bestDistance) {
            bestDistance = d;
            best = &n;
        }
    }
    // Letter case counts as no difference here, so "ballscript" still finds "BallScript".
    const size_t allowed = std::max<size_t>(1, name.size() / 3);
    if (!best || *best == name || bestDistance > allowed) return "";
    return " (did you mean \"" + *best + "\"?)";
}

void checkKeys(const Json& value, const JsonPath& at, std::initializer_list<std::string_view> known) {
    if (!value.is_object()) expected(at, "an object", value);
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::vector<std::string> names(known.begin(), known.end());
        at.fail("unknown key \"" + it.key() + "\"" + suggest(it.key(), names));
    }
}

int readInt(const Json& value, const JsonPath& at) {
    auto outOfRange = [&] {
        at.fail("expected an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ", got " +
                describe(value));
    };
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
            if (d < INT_MIN || d > INT_MAX) outOfRange();
            return static_cast<int>(d);
        }
    }
    expected(at, fieldKindName(FieldKind::Int), value);
}

float readFloat(const Json& value, const JsonPath& at) {
    if (!value.is_number()) expected(at, fieldKindName(FieldKind::Float), value);
    double d = value.get<double>();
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
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) expected(at, what, value);
        c[i] = readFloat(value[i], at.index(i));
        if (c[i] < 0 || c[i] > 1) expected(at.index(i), "a colour channel from 0 to 1", value[i]);
    }
    return {c[0], c[1], c[2], c[3]};
}

bool isWebAddress(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}

bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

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
    if (!fs::is_directory(root, ec)) return assets;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
        const fs::path relative = it->path().lexically_relative(root);
        assets.push_back({fs::path(relative).replace_extension().generic_string(),
                          joinPath(contentDir, std::string(folder) + "/" + relative.generic_string())});
    }
    std::sort(assets.begin(), assets.end(), [](const AssetFile& a, const AssetFile& b) { return a.name < b.name; });
    return assets;
}

int readLayer(const ProjectConfig& config, const Json& v, const JsonPath& at) {
    if (v.is_string()) {
        std::string name = v.get<std::string>();
        int n = config.layerByName(name);
        if (n < 0) {
            std::vector<std::string> names;
            for (const auto& l : config.layers)
                if (!l.empty()) names.push_back(l);
            at.fail("unknown layer \"" + name + "\"" + content::suggest(name, names));
        }
        return n;
    }
    if (!v.is_number()) expected(at, "a layer name or number", v);
    int n = content::readInt(v, at);
    if (n < 0 || n >= ProjectConfig::LAYER_COUNT)
        expected(at, "a layer number 0 to " + std::to_string(ProjectConfig::LAYER_COUNT - 1), v);
    return n;
}

}  // namespace content
}  // namespace mg
