// Whether an X display answers at all, asked before the window library connects: Xlib waits
// for a server's reply without end, so a socket that accepts and never replies would hang the
// game at start-up. The probe sends the protocol's opening request and waits a few seconds
// for any reply.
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
};

}  // namespace mg
