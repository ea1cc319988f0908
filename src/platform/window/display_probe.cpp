#include "platform/window/display_probe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

namespace mg {

namespace {

constexpr int X11_TCP_PORT = 6000;
constexpr const char* X11_SOCKET_DIR = "/tmp/.X11-unix/X";

struct Address {
    std::string host;  // empty: this machine's socket
    int number = 0;
};

// "[host]:n[.screen]"; nothing for other forms.
std::optional<Address> parseDisplay(const std::string& display) {
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    Address a;
    a.host = display.substr(0, colon);
    if (a.host == "unix") a.host.clear();
    if (a.host.find('/') != std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(display).substr(colon + 1);
    rest = rest.substr(0, rest.find('.'));
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), a.number);
    if (ec != std::errc() || end != rest.data() + rest.size() || a.number < 0 || a.number > 65535 - X11_TCP_PORT)
        return std::nullopt;
    return a;
}

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on `fd` until the deadline: 1 ready, 0 timed out, -1 failed or interrupted.
int waitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    int n = poll(&p, 1, msLeft(deadline));
    if (n < 0) return -1;
    return n;
}

// Connects without blocking past the deadline; the socket, or -1 with `why`.
int connectTo(const sockaddr* addr, socklen_t length, int family, Clock::time_point deadline, std::string& why) {
    int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    if (connect(fd, addr, length) == 0) return fd;
    if (errno == EINPROGRESS) {
        int ready = waitFor(fd, POLLOUT, deadline);
        int error = 0;
        socklen_t size = sizeof error;
        if (ready > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
        why = ready == 0 ? "no connection within the time" : ready < 0 ? "interrupted" : std::strerror(error);
    } else {
        why = std::strerror(errno);
    }
    close(fd);
    return -1;
}

int connectLocal(int number, Clock::time_point deadline, std::string& why) {
    const std::string path = X11_SOCKET_DIR + std::to_string(number);
    // Xlib tries the abstract socket first, then the file.
    for (bool abstract : {true, false}) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path + (abstract ? 1 : 0), path.data(), path.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
        int fd = connectTo(reinterpret_cast<sockaddr*>(&addr), length, AF_UNIX, deadline, why);
        if (fd >= 0) return fd;
    }
    why = "nothing listens at " + path + " (" + why + ")";
    return -1;
}

// Connects to the named socket file (no abstract namespace), or -1 with `why`.
int connectPath(const std::string& path, Clock::time_point deadline, std::string& why) {
    sockaddr_un addr{};
    if (path.size() >= sizeof addr.sun_path) {
        why = "the socket's path is too long";
        return -1;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    int fd = connectTo(reinterpret_cast<sockaddr*>(&addr), length, AF_UNIX, deadline, why);
    if (fd < 0) why = "nothing listens at " + path + " (" + why + ")";
    return fd;
}

// Sends `request` and waits for any reply until the deadline; `name` begins what `why` says.
bool answers(int fd, const void* request, size_t size, const std::string& name, int timeoutMs,
             Clock::time_point deadline, std::string& why) {
    bool answered = false;
    if (send(fd, request, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) {
        const int ready = waitFor(fd, POLLIN, deadline);
        answered = ready > 0;
        if (!answered)
            why = name + (ready == 0 ? " does not answer (no reply in " + std::to_string(timeoutMs / 1000) + " s)"
                                     : ": the wait was interrupted");
    } else {
        why = name + ": " + std::strerror(errno);
    }
    close(fd);
    return answered;
}

int connectRemote(const Address& a, Clock::time_point deadline, std::string& why) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(X11_TCP_PORT + a.number);
    if (int rc = getaddrinfo(a.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        why = "cannot find the host " + a.host + " (" + gai_strerror(rc) + ")";
        return -1;
    }
    int fd = -1;
    for (addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next)
        fd = connectTo(ai->ai_addr, ai->ai_addrlen, ai->ai_family, deadline, why);
    freeaddrinfo(found);
    if (fd < 0) why = "nothing answers at " + a.host + ":" + port + " (" + why + ")";
    return fd;
}

}  // namespace

bool DisplayProbe::x11Answers(const std::string& display, int timeoutMs, std::string& why) {
    std::optional<Address> a = parseDisplay(display);
    if (!a) return true;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = a->host.empty() ? connectLocal(a->number, deadline, why) : connectRemote(*a, deadline, why);
    if (fd < 0) {
        why = "DISPLAY=" + display + ": " + why;
        return false;
    }
    // The opening request with no authorisation: little-endian, protocol 11.0. Any reply (a
    // refusal, or closing the connection, as a forwarding ssh does for want of its cookie)
    // shows a display that responds; the window library then connects properly.
    const unsigned char hello[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return answers(fd, hello, sizeof hello, "DISPLAY=" + display, timeoutMs, deadline, why);
}

bool DisplayProbe::waylandAnswers(const std::string& display, const std::string& runtimeDir, int timeoutMs,
                                  std::string& why) {
    if (display.empty()) return true;
    std::string path = display;
    if (display.front() != '/') {
        if (runtimeDir.empty()) return true;
        path = runtimeDir + "/" + display;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::string name = "WAYLAND_DISPLAY=" + display;
    int fd = connectPath(path, deadline, why);
    if (fd < 0) {
        why = name + ": " + why;
        return false;
    }
    // wl_display.sync (object 1, request 0, 12 bytes, a new callback object 2), in the host's
    // byte order as the protocol has it: a compositor answers with the callback's done event.
    const uint32_t sync[3] = {1, 12u << 16, 2};
    return answers(fd, sync, sizeof sync, name, timeoutMs, deadline, why);
}

}  // namespace mg
