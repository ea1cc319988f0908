// Drawing helpers of the immediate-mode pass: screen fractions to pixels, and a two-texture
// gauge (the ball's power bar).
#pragma once

#include "core/gui.h"
#include "core/math.h"
#include "core/registry.h"

class GUIHelper {
public:
    GUIHelper() = delete;

    // (left, top, width, height) as fractions of the screen, in pixels (origin top left).
    static mg::ScreenRect screenRect(float left, float top, float width, float height);
    // A vertical gauge over `rect`: `t0` stretched over the empty top part, `t1` over the
    // filled bottom part of share `val`. Nothing when either texture is missing.
    static void drawHealthbar(mg::Gui& gui, const mg::ScreenRect& rect, const mg::TextureRef& t0,
                              const mg::TextureRef& t1, float val);
};
