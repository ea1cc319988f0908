// Everything the screen shows above the 3D scene in one frame, in drawing order: legacy
// screen items, then the canvases, then the immediate-mode pass. Headless runs record it for
// tests; the window's renderer draws the same list, so it holds what a renderer needs.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "core/ui.h"

namespace mg {

enum class DrawKind {
    Quad,  // a rectangle of a colour, textured or not
    Text,  // a string laid out in a box
};

enum class DrawLayer { Screen, Canvas, Gui };  // legacy items, canvases, immediate mode

struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    DrawLayer layer = DrawLayer::Canvas;
    int order = 0;               // place in the frame's list; later commands cover earlier ones
    std::string owner;           // path of the object that drew it; "" for none
    ScreenRect rect;             // pixels, origin top left, y down
    Rgba color = Rgba::white();  // final colour: tints and group alpha applied

    // Quads.
    std::string texture;  // "" for a plain colour
    // The part of the texture shown over `rect`, as fractions with v down from the image's
    // top; a partly filled image shows part of its texture over part of its rectangle.
    ScreenRect uv{0, 0, 1, 1};
    float fill = 1;  // the fill amount that cut it

    // Texts.
    std::string text;                              // "\n" breaks lines
    std::string font;                              // a font name of the project settings
    int fontSize = 0;                              // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;  // where the text sits in `rect`
    Vec2 textSize;                                 // pixels the text takes
    std::string material;                          // legacy screen texts: their material, "" for none
};

using DrawList = std::vector<DrawCommand>;

}  // namespace mg
