// The screenshot key: each press writes the next frame to "<data folder>/<scene name><n>.png",
// n counting up from screenNom.
#pragma once

#include <string>

#include "core/component.h"
#include "core/input.h"

class TakeScreenshot : public mg::Component {
public:
    int screenNom = 0;             // number of the next file
    mg::Key key = mg::Key::Space;  // the shipped scenes use F12: Space is taken in menus and play

    void OnFrame() override;

    // Where screenshot `number` of the loaded scene goes.
    static std::string screenshotPath(int number);
};
