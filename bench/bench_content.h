// A throw-away content folder for a benchmark: files written into it by their path inside,
// gone when the benchmark is done with it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace benchsupport {

class BenchContent {
public:
    BenchContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mg-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~BenchContent() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    BenchContent(const BenchContent&) = delete;
    BenchContent& operator=(const BenchContent&) = delete;

    const std::string& path() const { return m_path; }
    void write(const std::string& relative, const std::string& text) const {
        auto file = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::string m_path;
};

}  // namespace benchsupport
