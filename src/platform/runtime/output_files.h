// The files the game writes (its log, screenshots): never written through a link planted at
// their name, never into a folder, FIFO or device, and never over an earlier file unless the
// caller asks for it to be replaced as a whole.
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace mg {

// A new log at `path`: a plain file there is emptied; a link, a folder or anything else that
// is not a plain file is left alone. Null, with the reason, when it cannot be opened.
std::unique_ptr<std::ostream> openLogFile(const std::string& path, std::string& why);

// A file made new at `path` or, when that name is taken, at "<stem>-<n><extension>" for the
// first free n; `written` is the name used. Returns its descriptor, or -1 with the reason.
int createUnusedFile(const std::string& path, std::string& written, std::string& why);

// A file that takes the place of `path` only once it is complete: written under a fresh name
// beside it, then renamed over it, so a link at `path` is replaced and never followed. What
// was not committed is removed.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string path) : m_path(std::move(path)) {}
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The descriptor to write to, or -1 with the reason. The caller closes it.
    int open(std::string& why);
    // Puts the written file in place; false with the reason.
    bool commit(std::string& why);

private:
    std::string m_path;
    std::string m_temporary;
};

}  // namespace mg
