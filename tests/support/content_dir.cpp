/*
 * Makes a uniquely named folder under the system's temporary path, fills it on request and deletes
 * it with the object.
 */
#include "support/content_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mgtest {

ContentDir::ContentDir() {
    // mkdtemp overwrites the six X characters in place, so the string must be writable and
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "mg-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

ContentDir::~ContentDir() {
    // The error code form keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string ContentDir::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

void ContentDir::remove(const std::string& relative) const {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(m_path) / relative, ec);
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace mgtest
