/*
 * Builds the data folder and controller mapping paths from the environment, falling back to the
 * account's home folder. Both functions only compose text; neither creates or checks a folder.
 */
#include "app/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace mg {

namespace {

constexpr const char* FOLDER = "minigolf";

// Unset, empty and relative values all come back as "", so callers need one test: "/data" is kept,
// "data" is not.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// The home folder the system keeps for the account the game runs as.
std::string accountHome() {
    // sysconf gives -1 when it knows no limit; 16384 bytes are used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero return with found still null means the account has no entry.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
    const std::string home = found->pw_dir;
    return home.starts_with('/') ? home : std::string();
}

}  // namespace

std::string defaultDataDir(std::string& why) {
    if (std::string xdg = absoluteVariable("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/" + FOLDER;
    std::string home = absoluteVariable("HOME");
    if (home.empty()) home = accountHome();
    if (home.empty()) {
        why = "HOME is not set to a folder and the account has no home folder";
        return {};
    }
    return home + "/.local/share/" + FOLDER;
}

std::string controllerMappingFile() {
    const char* const NAME = "/gamecontrollerdb.txt";
    if (std::string xdg = absoluteVariable("XDG_CONFIG_HOME"); !xdg.empty()) return xdg + "/" + FOLDER + NAME;
    std::string home = absoluteVariable("HOME");
    if (home.empty()) home = accountHome();
    if (home.empty()) return {};
    return home + "/.config/" + FOLDER + NAME;
}

}  // namespace mg
