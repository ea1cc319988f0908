// The last line-up chosen on the players panel, kept in the preferences store: how many
// seats, who sits in each and the names typed for them.
#pragma once

#include <vector>

#include "events/versus.h"

namespace Tarn {

// The stored line-up; one person, "Player 1", when none is stored. A name that is not there
// (or not text) reads as its seat's default.
std::vector<Versus::Seat> loadLineup();
void saveLineup(const std::vector<Versus::Seat>& seats);

}  // namespace Tarn
