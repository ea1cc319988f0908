// Shared by the preference tests: a store installed as the running one, captured log and
// trace lines, and a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/services.h"
#include "platform/prefs/store.h"

namespace prefs_test {

// Installs itself as the log for its lifetime and keeps every line.
class CapturedLog final : public mg::Logger {
public:
    struct Line {
        mg::LogLevel level;
        std::string text;
    };
    CapturedLog() : m_previous(mg::services().log) { mg::services().log = this; }
    ~CapturedLog() override { mg::services().log = m_previous; }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    void log(mg::LogLevel level, std::string_view line) override { lines.push_back({level, std::string(line)}); }

    std::vector<Line> lines;

private:
    mg::Logger* m_previous;
};

// Installs itself as the trace for its lifetime; lines are kept without the frame prefix.
class CapturedTrace final : public mg::TraceSink {
public:
    explicit CapturedTrace(bool enabled = true) : m_enabled(enabled), m_previous(mg::services().trace) {
        mg::services().trace = this;
    }
    ~CapturedTrace() override { mg::services().trace = m_previous; }
    CapturedTrace(const CapturedTrace&) = delete;
    CapturedTrace& operator=(const CapturedTrace&) = delete;

    bool enabled() const override { return m_enabled; }
    void write(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;

private:
    bool m_enabled;
    mg::TraceSink* m_previous;
};

// A fresh in-memory store as the one the game's accessors reach, for each test.
class InstalledPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = mg::services().prefs;
        mg::services().prefs = &m_store;
    }
    void TearDown() override { mg::services().prefs = m_previous; }

    mg::SqlitePrefsStore m_store;

private:
    mg::PrefsStore* m_previous = nullptr;
};

// A folder of its own under the test temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "minigolf-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names in `dir` that start with `prefix`.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    return out;
}

}  // namespace prefs_test
