/*
 * Builds the ghost file paths under a data folder and deletes the ghosts folder as a whole.
 */
#include "persistence/ghost_files.h"

#include <filesystem>
#include <system_error>

namespace ghostfiles {

std::string folder(const std::string& dataDir) { return dataDir + "/ghosts"; }

std::string fileFor(const std::string& dataDir, int hole) {
    return folder(dataDir) + "/hole" + std::to_string(hole) + ".ghost";
}

bool removeAll(const std::string& dataDir, std::string& why) {
    // With an empty dataDir the path would be /ghosts, at the root of the file system.
    if (dataDir.empty()) return true;
    std::error_code ec;
    std::filesystem::remove_all(folder(dataDir), ec);
    if (ec) why = folder(dataDir) + ": " + ec.message();
    return !ec;
}

}  // namespace ghostfiles
