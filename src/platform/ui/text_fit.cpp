#include "platform/ui/text_fit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/assets.h"

namespace mg {

namespace {

// A text that needs fitting comes back every frame; past this many kinds the store starts
// afresh rather than grow with every composed text a long run shows.
constexpr size_t MAX_REMEMBERED = 512;
// The most of its box's width a text's side margins take, in a narrow box.
constexpr float MAX_MARGIN_SHARE = 0.05f;

bool inside(Vec2 size, Vec2 box) { return size.x <= box.x && size.y <= box.y; }

int pixelsOf(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

FittedText TextFitter::fit(std::string_view text, const std::string& font, int pixelSize, Vec2 box,
                           Limits limits) const {
    FittedText as{std::string(text), pixelSize, m_fonts.measure(text, font, pixelSize), true};
    // A box of no size is a point the text is placed at, not a box it must keep inside.
    if (box.x <= 0 || box.y <= 0) return as;
    // A text keeps a little off its box's sides, where a button's frame is drawn.
    const float margin = std::min(static_cast<float>(limits.marginPixels), MAX_MARGIN_SHARE * box.x);
    const Vec2 room{box.x - 2 * margin, box.y};
    if (inside(as.size, room)) return as;
    Key key{as.text, font, pixelSize, pixelsOf(box.x), pixelsOf(box.y), limits.floorPixels};
    if (auto it = m_fitted.find(key); it != m_fitted.end()) return it->second;
    if (m_fitted.size() >= MAX_REMEMBERED) m_fitted.clear();
    return m_fitted[key] = shrink(text, font, pixelSize, room, limits.floorPixels);
}

FittedText TextFitter::shrink(std::string_view text, const std::string& font, int pixelSize, Vec2 box,
                              int floorPixels) const {
    const int floor = std::min(pixelSize, floorPixels);
    FittedText best;
    for (int size = pixelSize; size >= floor; --size) {
        best = {std::string(text), size, m_fonts.measure(text, font, size), true};
        if (inside(best.size, box)) return best;
        if (!roomForLines(font, size, box.y)) continue;
        std::string wrapped = wrap(text, font, size, box.x);
        Vec2 wrappedSize = m_fonts.measure(wrapped, font, size);
        // Wrapped lines that are still too tall for the box are no better than one long line.
        if (wrappedSize.y <= box.y) {
            best = {std::move(wrapped), size, wrappedSize, true};
            if (inside(best.size, box)) return best;
        }
    }
    best.fits = false;
    return best;
}

bool TextFitter::roomForLines(const std::string& font, int pixelSize, float height) const {
    TTF_Font* f = m_fonts.font(font, pixelSize);
    return f && static_cast<float>(TTF_FontHeight(f) + TTF_FontLineSkip(f)) <= height;
}

std::string TextFitter::wrap(std::string_view text, const std::string& font, int pixelSize, float width) const {
    std::string out;
    std::string line;
    auto widthOf = [&](const std::string& s) { return m_fonts.measure(s, font, pixelSize).x; };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        const std::string_view word = text.substr(start, end == std::string_view::npos ? end : end - start);
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && widthOf(longer) > width) {
            out += line + "\n";
            line = std::string(word);
        } else {
            line = std::move(longer);
        }
        if (end == std::string_view::npos) break;
        if (text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        start = end + 1;
    }
    return out + line;
}

}  // namespace mg
