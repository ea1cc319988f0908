/*
 * Turns screen fractions into pixels and draws a gauge that fills from the bottom.
 */
#include "ball/gui_helper.h"

#include "core/services.h"

mg::ScreenRect GUIHelper::screenRect(float left, float top, float width, float height) {
    const mg::Vec2 screen = mg::App::screenSize();
    return {left * screen.x, top * screen.y, width * screen.x, height * screen.y};
}

void GUIHelper::drawHealthbar(mg::Gui& gui, const mg::ScreenRect& rect, const mg::TextureRef& t0,
                              const mg::TextureRef& t1, float val) {
    if (t0.empty() || t1.empty()) return;
    // val has to lie in 0..1. At 0.25 and a height of 80, t0 covers the top 60 pixels and t1 the
    // bottom 20.
    const float empty = 1.0f - val;
    if (empty > 0.0f) gui.drawTexture({rect.x, rect.y, rect.width, empty * rect.height}, t0);
    if (val > 0.0f) gui.drawTexture({rect.x, rect.y + empty * rect.height, rect.width, val * rect.height}, t1);
}
