// The screenshot key: each press writes the next frame to "<folder>/<scene name><n>.png", n the
// first number from screenNom whose file is not there yet, so shots of earlier runs are kept.
// The folder is "minigolf" in the player's pictures folder, or the data folder when that
// cannot be made.
#pragma once

#include <string>

#include "core/component.h"
#include "core/input.h"

class TakeScreenshot : public mg::Component {
public:
    int screenNom = 0;             // first number tried for the next file
    mg::Key key = mg::Key::Space;  // Space is taken in menus and play: the shipped scenes name a button
    // A named input button that takes the shots instead of `key` (the shipped scenes: the
    // player's "Screenshot" key, F12 unless rebound); "" reads `key`.
    std::string buttonName;

    void OnFrame() override;

    // Where screenshot `number` of the loaded scene goes.
    static std::string screenshotPath(int number);
    // The folder screenshots go to, made if need be: "minigolf" in the pictures folder, else
    // the data folder.
    static std::string screenshotFolder();
    // The pictures folder as `xdg-user-dir PICTURES` finds it: XDG_PICTURES_DIR in the text of
    // user-dirs.dirs ("$HOME/..." or an absolute path), else "<home>/Pictures". Empty without
    // a home.
    static std::string picturesFolder(const std::string& home, const std::string& userDirs);
};
