// Each hole's best strokes, kept in the preferences store: set by a hole holed out, never by
// one given up, skipped or played by the bot, and only ever lowered against what is stored.
#pragma once

class HoleRecord {
public:
    // The best strokes of the hole; 0 while it has none.
    static int best(int hole);
    // The hole's par as stored when it was last played; 0 for a hole never played.
    static int par(int hole);
    // Offers the strokes of a hole holed out; true when they became its best.
    static bool offer(int hole, int strokes);

    // Set while the autoplay bot plays: its games are no player's records.
    static inline bool botPlaying = false;
};
