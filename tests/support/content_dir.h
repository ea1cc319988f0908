// A throw-away content folder for tests: write build.json, project.json, scenes/*.json and
// templates/*.json into it, point a loader or a Runtime at path(), and it is gone afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace mgtest {

class ContentDir {
public:
    ContentDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mg-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    const std::string& path() const { return m_path; }

    // Writes `text` to <path>/<relative>, making folders on the way; returns the file's path.
    std::string write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + file.string());
        return file.string();
    }
    void scene(const std::string& name, const std::string& text) const { write("scenes/" + name + ".json", text); }
    void tmpl(const std::string& name, const std::string& text) const { write("templates/" + name + ".json", text); }
    void remove(const std::string& relative) const {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(m_path) / relative, ec);
    }

private:
    std::string m_path;
};

}  // namespace mgtest
