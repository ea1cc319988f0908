// Where each hole's ghost (the player's best try of it) is kept: a file a hole in a folder of
// the data folder, beside the preferences, and deleted with them.
#pragma once

#include <string>

namespace ghostfiles {

// <data>/ghosts
std::string folder(const std::string& dataDir);
// <data>/ghosts/hole<N>.ghost
std::string fileFor(const std::string& dataDir, int hole);
// Removes every ghost; true when none is left (a folder that was never made counts).
bool removeAll(const std::string& dataDir, std::string& why);

}  // namespace ghostfiles
