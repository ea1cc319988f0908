// The card a headless run prints at its end, one line a hole and the total, the same for the
// bot's round and for a recorded round played back, so the two can be compared line by line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mg {

struct CardHole {
    std::string scene;
    int par = 0;
    int strokes = 0;
    bool holed = false;
    bool gameOver = false;
    bool outOfBounds = false;
};

// "<who>: <scene>  par P  strokes S[  (why not holed)]" a hole, then "<who>: total S  par P".
void printCardHoles(std::ostream& out, const std::string& who, const std::vector<CardHole>& holes);

}  // namespace mg
