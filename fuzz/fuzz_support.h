// What the fuzz targets share: a scratch folder for the files they write, and the rule that
// only a ContentError (or the reader's own error type) may come out of a reader.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mgfuzz {

class Scratch {
public:
    Scratch() {
        std::string pattern = (base() / "mg-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string write(const std::string& relative, std::string_view text) {
        std::filesystem::path file = std::filesystem::path(m_path) / relative;
        // Each input rewrites the same few files: make their folders only once.
        if (m_folders.insert(file.parent_path().string()).second)
            std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return file.string();
    }

private:
    // Memory rather than disk where there is one: rewriting a file on ext4 flushes it at close
    // (its guard for files replaced by truncation), which cost more than the parse itself.
    static std::filesystem::path base() {
        std::error_code ec;
        if (!getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }

    std::string m_path;
    std::set<std::string> m_folders;
};

// One scratch folder for the whole run (removed when the fuzzer exits normally).
inline Scratch& scratch() {
    static Scratch s;
    return s;
}

inline std::string_view asText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// An error message must be one line with no control bytes in it.
inline void checkMessage(const char* what) {
    for (const char* p = what; *p; ++p) {
        auto b = static_cast<unsigned char>(*p);
        if (b < 0x20 || b == 0x7f) __builtin_trap();
    }
}

}  // namespace mgfuzz
