// Writes the player-facing texts of the content (every "text" field, and every award's
// "title", of the scenes and templates that holds a letter, and the names of the graphics
// levels in project.json) as
// catalogue template entries on standard output, each with the files it comes from.
// Usage: extract_texts <content folder>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Found {
    std::vector<std::string> order;                      // texts as first met
    std::map<std::string, std::set<std::string>> files;  // text -> files naming it
};

// The fields whose strings a player reads: a UiText's text, an award's title.
bool isShownField(const std::string& key) { return key == "text" || key == "title"; }

bool hasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (static_cast<unsigned char>(c) & 0x80);
    });
}

void collect(const nlohmann::json& node, const std::string& file, Found& found) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (isShownField(key) && value.is_string() && hasLetter(value.get<std::string>())) {
                const std::string text = value.get<std::string>();
                if (!found.files.count(text)) found.order.push_back(text);
                found.files[text].insert(file);
            } else {
                collect(value, file, found);
            }
        }
    } else if (node.is_array()) {
        for (const auto& item : node) collect(item, file, found);
    }
}

// A PO string: quotes, backslashes and line breaks escaped, a long text split at its breaks.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n\"\n\"";
            continue;
        }
        out += c;
    }
    out += '"';
    if (text.find('\n') != std::string::npos) out = "\"\"\n" + out;
    const std::string dangling = "\n\"\"";
    if (out.size() >= dangling.size() && out.compare(out.size() - dangling.size(), dangling.size(), dangling) == 0)
        out.resize(out.size() - dangling.size());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: extract_texts <content folder>\n";
        return 2;
    }
    const fs::path content = argv[1];
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "templates"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(content / folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        if (ec) {
            std::cerr << "extract_texts: cannot read " << (content / folder).string() << ": " << ec.message() << "\n";
            return 1;
        }
    }
    std::sort(files.begin(), files.end());
    Found found;
    for (const fs::path& path : files) {
        std::ifstream in(path);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            std::cerr << "extract_texts: " << path.string() << " is not JSON\n";
            return 1;
        }
        collect(doc, "content/" + path.parent_path().filename().string() + "/" + path.filename().string(), found);
    }
    // The graphics levels' names: the options show them after "Graphics: ".
    std::ifstream projectFile(content / "project.json");
    const nlohmann::json project = nlohmann::json::parse(projectFile, nullptr, false);
    if (project.is_object() && project.contains("quality") && project["quality"].is_array())
        for (const nlohmann::json& level : project["quality"])
            if (level.is_object() && level.contains("name") && level["name"].is_string()) {
                const std::string name = level["name"].get<std::string>();
                if (!found.files.count(name)) found.order.push_back(name);
                found.files[name].insert("content/project.json");
            }
    for (const std::string& text : found.order) {
        std::cout << "#:";
        for (const std::string& file : found.files[text]) std::cout << " " << file;
        std::cout << "\nmsgid " << quoted(text) << "\nmsgstr \"\"\n\n";
    }
    return 0;
}
