/*
 * Saves a numbered picture of the running scene when the chosen key or button goes down. OnFrame
 * looks for a free number, builds the path and hands it to the platform. The path joins the scene
 * name to a folder worked out afresh for each path from the environment and the desktop's
 * user-dirs.dirs file.
 */
#include "shell/take_screenshot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/services.h"

namespace {

// An unset variable and an empty one both come back as "", and the null check matters because a
// std::string must not be built from a null pointer.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A file that cannot be opened gives "", which picturesFolder treats as having no entry.
std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

void TakeScreenshot::OnFrame() {
    if (!(buttonName.empty() ? mg::Input::keyDown(key) : mg::Input::buttonDown(buttonName))) return;
    // A name counts as taken by anything there, a dangling link too.
    std::error_code ec;
    // With screenNom at 0 and files 0 and 1 on disk, the loop stops at 2.
    while (std::filesystem::symlink_status(screenshotPath(screenNom), ec).type() !=
           std::filesystem::file_type::not_found)
        ++screenNom;
    const std::string path = screenshotPath(screenNom);
    mg::DebugLog::info("captureScreenshot:" + path);
    mg::App::captureScreenshot(path);
    // The picture is written with the next frame, so the number is used up now rather than left
    // for the disk check to discover.
    ++screenNom;
}

std::string TakeScreenshot::screenshotPath(int number) {
    // The scene name becomes part of a file name, so nothing in it may lead to another folder.
    std::string name = mg::Scenes::currentName();
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    if (name.empty()) name = "screenshot";
    const std::string folder = screenshotFolder();
    // Adds a slash just where one is lacking: "shots" and "shots/" both give "shots/", and an
    // empty folder leaves a relative path.
    const std::string prefix = folder.empty() ? std::string() : (folder.back() == '/' ? folder : folder + "/");
    return prefix + name + std::to_string(number) + ".png";
}

std::string TakeScreenshot::screenshotFolder() {
    const std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    const std::string userDirs = config.empty() ? std::string() : readText(config + "/user-dirs.dirs");
    const std::string pictures = picturesFolder(home, userDirs);
    if (!pictures.empty()) {
        const std::filesystem::path folder = std::filesystem::path(pictures) / "minigolf";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // create_directories returns false for a folder that already exists, so success is judged
        // by the error code and the directory test instead.
        if (!ec && std::filesystem::is_directory(folder, ec)) return folder.string();
    }
    return mg::App::dataFolder();
}

std::string TakeScreenshot::picturesFolder(const std::string& home, const std::string& userDirs) {
    std::istringstream lines(userDirs);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        const size_t start = line.find_first_not_of(" \t");
        // The key must be the first thing after any blanks, so a line commented out with # does
        // not count.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        const size_t end = line.rfind('"');
        // When the opening quote is the last one on the line, end equals start + key.size() - 1:
        // there is no closing quote, and the line is passed over.
        if (end <= start + key.size() - 1) continue;
        std::string value = line.substr(start + key.size(), end - start - key.size());
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            // Drops the five characters of "$HOME": with home "/home/ann", "$HOME/Pics" becomes
            // "/home/ann/Pics".
            return home + value.substr(5);
        }
        if (!value.empty() && value[0] == '/') return value;
    }
    return home.empty() ? std::string() : home + "/Pictures";
}
