// Ending the game from outside: a display that accepts and never answers is given up after a
// few seconds, and SIGINT / SIGTERM end a run at any point, the bot's and --stats included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/content_dir.h"
#include "support/run_program.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A display that takes connections into its queue and never says a word: X11's socket of a
// free display number, or a TCP port on this machine (display n listens at 6000 + n).
class SilentDisplay {
public:
    explicit SilentDisplay(bool tcp) {
        if (tcp) openTcp();
        else openLocal();
    }
    ~SilentDisplay() {
        // The -1 in m_fd and the empty m_path mark what was never opened, so a display that could
        // not be made closes and removes nothing. The TCP form has no path, so only its descriptor
        // is closed.
        if (m_fd >= 0) close(m_fd);
        if (!m_path.empty()) unlink(m_path.c_str());
    }
    const std::string& display() const { return m_display; }

private:
    // Tries display numbers upwards until one can be bound. The start depends on the process id,
    // so tests running at once tend to begin apart: pid 12345 gives 700 + 145, display :845. If
    // none is free, m_display stays empty, which the tests check before they run the program.
    void openLocal() {
        // The result is ignored because the folder usually exists already; if it cannot be made,
        // the binds below fail and no display is set.
        mkdir("/tmp/.X11-unix", 01777);
        for (int n = 700 + static_cast<int>(getpid() % 200); n < 1700 && m_fd < 0; ++n) {
            std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
            // An existing path counts as taken even if nobody listens there any more, and is left
            // alone.
            if (access(path.c_str(), F_OK) == 0) continue;
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
            // Nothing ever calls accept. The kernel completes connections into the queue of 8 by
            // itself, so a client connects and then waits for a reply that never comes.
            if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(fd, 8) == 0) {
                m_fd = fd;
                m_path = path;
                m_display = ":" + std::to_string(n);
            } else {
                // Another process can take the path after the check above; the loop then goes on
                // with the next number.
                close(fd);
            }
        }
    }
    void openTcp() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0 || ntohs(addr.sin_port) < 6000) {
            close(fd);
            return;
        }
        m_fd = fd;
        m_display = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port) - 6000);
    }
    int m_fd = -1;
    std::string m_path;
    std::string m_display;
};

// The returned list points into the static string, which keeps the pointer valid after the return.
// The next call overwrites it, so use one list before asking for another.
std::vector<mgtest::EnvChange> onDisplay(const std::string& display) {
    static std::string value;
    value = display;
    return {{"SDL_VIDEODRIVER", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", value.c_str()}};
}

// A file that cannot be opened reads as an empty text, so a missing stats file fails the caller's
// match.
std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parameter is the `tcp` flag of SilentDisplay.
class SilentDisplays : public ::testing::TestWithParam<bool> {};

TEST_P(SilentDisplays, AreGivenUpAndTheRunGoesOnAsWithNoDisplay) {
    SilentDisplay silent(GetParam());
    ASSERT_FALSE(silent.display().empty()) << "no free display to make";
    mgtest::ContentDir scratch;
    auto r = mgtest::runProgram({"--frames", "3", "--data-dir", scratch.path() + "/data"}, onDisplay(silent.display()));
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole of standard error is compared, so any further message fails the test too.
    EXPECT_EQ(r.err, "minigolf: no display (x11: DISPLAY=" + silent.display() +
                         " does not answer (no reply in 3 s)); running headless\n");
    EXPECT_THAT(r.out, StartsWith("minigolf: the bot plays the course\n"));
}

INSTANTIATE_TEST_SUITE_P(Sockets, SilentDisplays, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Tcp" : "Local"; });

// A Wayland compositor's socket in a runtime folder of its own that never says a word.
class SilentCompositor {
public:
    explicit SilentCompositor(const std::string& runtimeDir) : m_path(runtimeDir + "/wayland-mg") {
        m_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address is zeroed and one byte is held back, so the path always ends in a null.
        std::strncpy(addr.sun_path, m_path.c_str(), sizeof addr.sun_path - 1);
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_fd, 8) != 0) {
            // Back to -1, so that listening() reports the failure and the destructor does not
            // close the descriptor again.
            close(m_fd);
            m_fd = -1;
        }
    }
    ~SilentCompositor() {
        if (m_fd >= 0) close(m_fd);
        unlink(m_path.c_str());
    }
    bool listening() const { return m_fd >= 0; }

private:
    std::string m_path;
    int m_fd = -1;
};

TEST(SilentCompositors, AreGivenUpAndSoIsASilentX11Display) {
    mgtest::ContentDir scratch;
    // Declared after `scratch`, so its socket is removed before the folder that holds it goes.
    SilentCompositor wayland(scratch.path());
    ASSERT_TRUE(wayland.listening());
    SilentDisplay x11(false);
    ASSERT_FALSE(x11.display().empty()) << "no free display to make";
    static std::string runtimeDir, display;
    runtimeDir = scratch.path();
    display = x11.display();
    // WAYLAND_DISPLAY is a bare name looked up in XDG_RUNTIME_DIR, so it has to match the file
    // name SilentCompositor binds there. The expected message lists Wayland before X11.
    auto r = mgtest::runProgram({"--frames", "3", "--data-dir", scratch.path() + "/data"},
                                {{"SDL_VIDEODRIVER", nullptr},
                                 {"WAYLAND_DISPLAY", "wayland-mg"},
                                 {"XDG_RUNTIME_DIR", runtimeDir.c_str()},
                                 {"DISPLAY", display.c_str()}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "minigolf: no display (wayland: WAYLAND_DISPLAY=wayland-mg does not answer (no reply in 3 s); "
              "x11: DISPLAY=" +
                  display + " does not answer (no reply in 3 s)); running headless\n");
}

TEST(StopSignals, EndTheWaitForADisplayAndWriteTheStats) {
    SilentDisplay silent(false);
    ASSERT_FALSE(silent.display().empty()) << "no free display to make";
    mgtest::ContentDir scratch;
    const std::string stats = scratch.path() + "/stats.json";
    auto r = mgtest::runProgram({"--data-dir", scratch.path() + "/data", "--stats", stats}, onDisplay(silent.display()),
                                {SIGTERM, 300});
    // 128 plus the signal's number, as shells report it: 143 for SIGTERM.
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    EXPECT_THAT(readText(stats), HasSubstr("\"frames\""));
}

TEST(StopSignals, StopTheHeadlessBotWithItsCardAndTheStats) {
    mgtest::ContentDir scratch;
    const std::string stats = scratch.path() + "/stats.json";
    // No limit: the bot would play the whole course. The signal comes once hole 2 loads.
    auto r = mgtest::runProgram({"--headless", "--autoplay", "--trace", "--data-dir", scratch.path() + "/data",
                                 "--stats", stats},
                                {}, {SIGINT, 0, " SCENE 2 "});
    EXPECT_EQ(r.status, 128 + SIGINT) << r.err;
    // The leading line break ties the match to the start of a line, so the card's row cannot be
    // found inside another line.
    EXPECT_THAT(r.out, HasSubstr("\nautoplay: hole01  par 3  strokes "));
    EXPECT_THAT(r.out, HasSubstr("\nautoplay: total "));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("hole18"))) << "stopped well before the course's end";
    // The output must not break off in the middle of a line when the signal ends the run.
    EXPECT_THAT(r.out, EndsWith("\n"));
    EXPECT_THAT(readText(stats), HasSubstr("\"peakRssKiB\""));
}

}  // namespace
