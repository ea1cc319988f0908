// A finished round judged by its course's awards, and the awards a player has earned, kept per
// course. Each award is a bit of its course's key, at the award's place among that course's
// records: new awards go at the end of the list, and none is reordered.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "persistence/achivement_ex.h"

namespace Awards {

// What an award can measure of one round of one course (0 the first).
struct Round {
    int course = 0;
    int toPar = 0;       // strokes less the course's par
    int holesInOne = 0;  // holes holed with the first stroke
    int waterBalls = 0;  // times the ball went into the water
};

// The round's measure for an award of `kind` ("", "holesInOne", "water"); an unknown kind
// measures nothing an award's range can hold.
int measure(const std::string& kind, const Round& round);

// The records of the round's course that the round earns, in the order given.
std::vector<const AchivementEx*> earned(std::span<const AchivementEx* const> records, const Round& round);

// Stores `won` for the round's course; true when one of them was not stored before.
bool store(std::span<const AchivementEx* const> records, std::span<const AchivementEx* const> won, int course);

// The stored awards of `course`, in the order of its records.
std::vector<const AchivementEx*> stored(std::span<const AchivementEx* const> records, int course);

// The titles joined for one line: "UNDER PAR · HOLE IN ONE"; "" for none.
std::string titles(std::span<const AchivementEx* const> awards);

}  // namespace Awards
