#include "app/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace mg {

namespace {

volatile sig_atomic_t g_signal = 0;

void onStopSignal(int signal) {
    if (g_signal != 0) _exit(128 + signal);
    g_signal = signal;
}

}  // namespace

void installStopSignals() {
    // SDL reads this before it starts; with it set, SDL leaves both signals alone.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in progress (for a display, say) returns, and sees the stop.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return g_signal; }

}  // namespace mg
