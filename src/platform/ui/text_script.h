// Which writing system a line of text is in, as far as drawing it goes: scripts whose letters
// join, reorder or run right to left are shaped whole by HarfBuzz (through SDL_ttf), in their
// direction; every other line is drawn glyph after glyph. A catalogue in such a script needs
// nothing more than its texts: the script and direction come from the letters themselves.
#pragma once

#include <cstddef>
#include <string_view>

namespace mg {

struct TextScript {
    const char* name = nullptr;  // ISO 15924 ("Arab", "Deva"); null: no shaping needed
    bool rightToLeft = false;
    // A font of the script for where the game's font lacks its letters (a Debian package's
    // file, used only where it is installed); null when none is known.
    const char* fallbackFont = nullptr;

    bool shaped() const { return name != nullptr; }
};

// The first script of `line` that needs shaping; none for Latin, Greek, Cyrillic and the like.
TextScript scriptOf(std::string_view line);

// The code point of UTF-8 text at `at`, which moves past it; a broken sequence reads as one
// `broken` (U+FFFD unless asked otherwise) and moves on by a byte.
char32_t nextCodepoint(std::string_view text, size_t& at, char32_t broken = 0xfffd);

}  // namespace mg
