// Fitting a text to its box: a label that is wider or taller than its box is broken into
// lines where the box has height for them, and made smaller, a pixel at a time, down to a
// floor that still reads at the reference resolution. Every text the screen UI draws in a
// box goes through here, measured with the face it is drawn with, so a translation longer
// than the English stays inside its button, badge or cell.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "core/math.h"

namespace mg {

class FontStore;

struct FittedText {
    std::string text;   // "\n" where lines were broken
    int pixelSize = 0;  // the size it is drawn at
    Vec2 size;          // pixels it takes at that size
    bool fits = true;   // false: even at the floor it leaves its box
};

class TextFitter {
public:
    // The smallest text a label is made, in canvas units: 12 pixels at 1280x720.
    static constexpr int FLOOR_SIZE = 12;
    // The room a text keeps at each side of its box, in canvas units (a button's frame).
    static constexpr int SIDE_MARGIN = 6;

    struct Limits {
        int floorPixels = FLOOR_SIZE;
        int marginPixels = SIDE_MARGIN;  // at most a twentieth of the box's width
    };

    explicit TextFitter(const FontStore& fonts) : m_fonts(fonts) {}

    // `text` laid out in a box of `box` pixels at `pixelSize`: as it is when it fits with its
    // margins (or the box has no size), else wrapped and shrunk until it does, never below the
    // floor (nor grown, for a text already smaller than that).
    FittedText fit(std::string_view text, const std::string& font, int pixelSize, Vec2 box, Limits limits) const;

    // `text` broken at spaces so that no line is wider than `width` pixels where a break
    // can help; the lines it already has are kept.
    std::string wrap(std::string_view text, const std::string& font, int pixelSize, float width) const;

private:
    FittedText shrink(std::string_view text, const std::string& font, int pixelSize, Vec2 box, int floorPixels) const;
    bool roomForLines(const std::string& font, int pixelSize, float height) const;

    const FontStore& m_fonts;
    // Labels that did not fit, by text, font, size and box: the same ones come every frame.
    using Key = std::tuple<std::string, std::string, int, int, int, int>;
    mutable std::map<Key, FittedText> m_fitted;
};

}  // namespace mg
