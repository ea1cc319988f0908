// A throw-away content folder for tests: write build.json, project.json, scenes/*.json and
// templates/*.json into it, point a loader or a Runtime at path(), and it is gone afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace mgtest {

class ContentDir {
public:
    ContentDir();
    ~ContentDir();
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    const std::string& path() const { return m_path; }

    // Writes `text` to <path>/<relative>, making folders on the way; returns the file's path.
    std::string write(const std::string& relative, const std::string& text) const;
    void scene(const std::string& name, const std::string& text) const { write("scenes/" + name + ".json", text); }
    void tmpl(const std::string& name, const std::string& text) const { write("templates/" + name + ".json", text); }
    void remove(const std::string& relative) const;

private:
    std::string m_path;
};

// The whole of a file as bytes; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace mgtest
