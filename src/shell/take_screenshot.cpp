#include "shell/take_screenshot.h"

#include "core/services.h"

void TakeScreenshot::OnFrame() {
    if (!mg::Input::keyDown(key)) return;
    const std::string path = screenshotPath(screenNom);
    mg::DebugLog::info("captureScreenshot:" + path);
    mg::App::captureScreenshot(path);
    ++screenNom;
}

std::string TakeScreenshot::screenshotPath(int number) {
    // The scene name becomes part of a file name, so nothing in it may lead to another folder.
    std::string name = mg::Scenes::currentName();
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    if (name.empty()) name = "screenshot";
    const std::string folder = mg::App::dataFolder();
    const std::string prefix = folder.empty() ? std::string() : (folder.back() == '/' ? folder : folder + "/");
    return prefix + name + std::to_string(number) + ".png";
}
