// Whether a display answers at all, asked before the window library connects: Xlib and the
// Wayland client library both wait for a server's reply without end, so a socket that accepts
// and never replies would hang the game at start-up. The probe sends the protocol's first
// request and waits a few seconds for any reply.
#pragma once

#include <string>

namespace mg {

struct DisplayProbe {
    // How long a display may take to answer before the game runs without it.
    static constexpr int TIMEOUT_MS = 3000;

    // True when the X server named by `display` (the DISPLAY variable: "[host]:n[.screen]")
    // answers within `timeoutMs`, or when `display` is of a form the probe does not know (the
    // window library then decides). Otherwise false, with `why` saying what happened. A signal
    // ends the wait at once.
    static bool x11Answers(const std::string& display, int timeoutMs, std::string& why);

    // The same for the Wayland compositor named by `display` (WAYLAND_DISPLAY: a socket's name
    // in `runtimeDir`, XDG_RUNTIME_DIR, or an absolute path). True as well when the socket
    // cannot be named (no runtime folder): the window library then says why.
    static bool waylandAnswers(const std::string& display, const std::string& runtimeDir, int timeoutMs,
                               std::string& why);
};

}  // namespace mg
