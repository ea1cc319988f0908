// SIGINT and SIGTERM end the game at any point. The first one asks the frame loop to stop, so
// that the run ends as it would at its last frame (the bot prints its card, --stats is
// written) and the program exits with 128 plus the signal's number; a second one ends the
// process at once, for a run stuck where no frame comes.
#pragma once

namespace mg {

// Installs the handlers, and keeps the window library from putting its own in their place
// (it would turn them into a quit event that only a running frame loop reads).
void installStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace mg
