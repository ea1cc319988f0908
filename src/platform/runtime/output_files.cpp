#include "platform/runtime/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace mg {

namespace {

constexpr mode_t FILE_MODE = 0644;
// How many "-<n>" names are tried before giving up on a free one.
constexpr int MAX_SUFFIX = 10000;

// O_NOFOLLOW refuses a link at the name itself; O_NONBLOCK keeps a FIFO there from holding
// the game until someone reads it.
constexpr int NO_LINK = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// A stream over a descriptor the stream owns.
class FdStream final : public std::ostream {
public:
    explicit FdStream(int fd) : std::ostream(nullptr), m_buffer(fd, std::ios::out) { rdbuf(&m_buffer); }

private:
    __gnu_cxx::stdio_filebuf<char> m_buffer;
};

std::string reasonOf(int error) {
    if (error == ELOOP) return "it is a link, which is not followed";
    if (error == EISDIR) return "it is a folder";
    return std::strerror(error);
}

}  // namespace

std::unique_ptr<std::ostream> openLogFile(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), NO_LINK | O_CREAT, FILE_MODE);
    if (fd < 0) {
        why = reasonOf(errno);
        return nullptr;
    }
    struct stat st {};
    // Emptied only once it is known to be a plain file of its own.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
        why = S_ISREG(st.st_mode) ? std::strerror(errno) : "not a regular file";
        ::close(fd);
        return nullptr;
    }
    // Back to blocking writes, now that it is a plain file.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<FdStream>(fd);
}

int createUnusedFile(const std::string& path, std::string& written, std::string& why) {
    const std::filesystem::path p(path);
    const std::string stem = (p.parent_path() / p.stem()).string();
    const std::string extension = p.extension().string();
    for (int n = 0; n <= MAX_SUFFIX; ++n) {
        written = n == 0 ? path : stem + "-" + std::to_string(n) + extension;
        // O_EXCL: a name with anything at all there, a dangling link too, is taken.
        const int fd = ::open(written.c_str(), NO_LINK | O_CREAT | O_EXCL, FILE_MODE);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != EEXIST) {
            why = reasonOf(errno);
            return -1;
        }
    }
    why = "no free name beside it";
    return -1;
}

ReplacingFile::~ReplacingFile() {
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
}

int ReplacingFile::open(std::string& why) {
    std::string written;
    const int fd = createUnusedFile(m_path + ".partial", written, why);
    if (fd >= 0) m_temporary = written;
    return fd;
}

bool ReplacingFile::commit(std::string& why) {
    if (m_temporary.empty() || std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        why = m_temporary.empty() ? "nothing was written" : reasonOf(errno);
        return false;
    }
    m_temporary.clear();
    return true;
}

}  // namespace mg
