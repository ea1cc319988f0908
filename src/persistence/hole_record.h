// Each hole's records, kept in the preferences store: its best strokes and its best time in
// the time trial. Set by a hole holed out, never by one given up, skipped, out of time or
// played by the bot, and only ever improved against what is stored.
#pragma once

#include <string>

class HoleRecord {
public:
    // The best strokes of the hole; 0 while it has none.
    static int best(int hole);
    // The hole's par as stored when it was last played; 0 for a hole never played.
    static int par(int hole);
    // Offers the strokes of a hole holed out; true when they became its best.
    static bool offer(int hole, int strokes);

    // The fastest time trial of the hole in hundredths of a second; 0 while it has none.
    static int bestTime(int hole);
    // Offers the time (hundredths) of a time trial holed out; true when it became the best.
    static bool offerTime(int hole, int hundredths);
    // The time trial's seconds for a hole of this par, one rule for every hole so the level
    // select can show it before the hole loads: 20 for each stroke of par and 10 to look.
    static int timeAllowed(int par);
    // A time in seconds with two decimals, as the player's language writes it: 4231 reads
    // "42.31" ("42,31" in German).
    static std::string timeText(int hundredths);

    // Set while the autoplay bot plays: its games are no player's records.
    static inline bool botPlaying = false;
};
