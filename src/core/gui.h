// The two small screen layers beside the UI canvas: legacy screen texts and screen images
// (placed by the object's position in screen fractions plus a pixel offset), and the
// immediate-mode pass, where components draw in OnGui(Gui&) each frame.
//
// Same screen convention as the canvas (core/ui.h): pixels, origin top left, y down. Legacy
// items draw first (in rising position z), then the canvases, then the immediate-mode draws.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"
#include "core/registry.h"
#include "core/ui.h"

namespace mg {

// How the immediate-mode pass draws labels and boxes. Placed on an object and referenced by
// the component that installs it (Gui::setSkin).
class GuiSkin : public Component {
public:
    std::string font;   // "" the default font
    int fontSize = 14;  // pixels
    Rgba textColor = Rgba::white();
    TextureRef boxTexture;  // none: a plain box of boxColor
    Rgba boxColor{0, 0, 0, 0.5f};
};

// The immediate-mode pass of one frame. The skin and colour set by one component stay for the
// rest of the frame's pass; every pass starts with the default skin and white.
class Gui {
public:
    virtual ~Gui() = default;

    virtual Vec2 screenSize() const = 0;
    virtual void setSkin(const GuiSkin* skin) = 0;  // null: the default skin
    virtual const GuiSkin& skin() const = 0;
    virtual void setColor(Rgba tint) = 0;  // multiplies the colour of every later draw
    virtual Rgba color() const = 0;

    // The texture stretched over `rect`; nothing for none.
    virtual void drawTexture(const ScreenRect& rect, const TextureRef& texture) = 0;
    // Text in the skin's font, size and colour, placed in `rect` by `alignment`.
    virtual void label(const ScreenRect& rect, const std::string& text,
                       TextAnchor alignment = TextAnchor::UpperLeft) = 0;
    // The skin's box, with an optional caption centred on it.
    virtual void box(const ScreenRect& rect, const std::string& text = {}) = 0;
    // The size in pixels that `text` takes in the skin's font.
    virtual Vec2 textSize(const std::string& text) const = 0;
};

// A line of text on the screen. Its position is the object's position x, y as fractions of
// the screen (0 left / top, 1 right / bottom) plus pixelOffset; `anchor` says which point of
// the text box stands there.
class ScreenText : public Component {
public:
    static constexpr int DEFAULT_FONT_SIZE = 16;

    std::string text;      // "\n" breaks lines
    std::string font;      // "" the default font
    int fontSize = 0;      // pixels; 0 the default size
    MaterialRef material;  // none: plain text of `color`
    Vec2 pixelOffset;
    Rgba color = Rgba::white();
    TextAnchor anchor = TextAnchor::UpperLeft;

    int pixelSize() const { return fontSize > 0 ? fontSize : DEFAULT_FONT_SIZE; }
    // The text box on the screen, in pixels.
    ScreenRect screenRect() const;
    bool hitTest(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }
};

// A picture on the screen: its pixel inset (a rectangle in pixels) moved by the object's
// position x, y as fractions of the screen.
class ScreenImage : public Component {
public:
    TextureRef texture;
    Rgba color = Rgba::white();
    Vec2 insetPosition;  // the pixel inset's corner and size
    Vec2 insetSize;

    ScreenRect pixelInset() const { return {insetPosition.x, insetPosition.y, insetSize.x, insetSize.y}; }
    void setPixelInset(const ScreenRect& r) {
        insetPosition = {r.x, r.y};
        insetSize = {r.width, r.height};
    }
    ScreenRect screenRect() const;
    bool hitTest(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }
};

}  // namespace mg
