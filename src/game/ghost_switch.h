// Whether this game may show the ghost of the player's best try at all (the player's option
// aside): a game of several players turns it off for as long as it runs.
#pragma once

struct GhostSwitch {
    static inline bool allowed = true;
};
