#include "platform/ui/text_script.h"

#include <array>

namespace mg {

namespace {

struct ScriptRange {
    char32_t first;
    char32_t last;
    TextScript script;
};

constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* LOHIT_DEVANAGARI = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

// The scripts whose letters change shape, order or direction as they are written. Extend it
// with a script's blocks, its direction and a Debian font of it.
constexpr std::array<ScriptRange, 9> SCRIPTS = {{
    {0x0590, 0x05ff, {"Hebr", true, DEJAVU}},
    {0xfb1d, 0xfb4f, {"Hebr", true, DEJAVU}},
    {0x0600, 0x06ff, {"Arab", true, DEJAVU}},
    {0x0750, 0x077f, {"Arab", true, DEJAVU}},
    {0x08a0, 0x08ff, {"Arab", true, DEJAVU}},
    {0xfb50, 0xfdff, {"Arab", true, DEJAVU}},
    {0xfe70, 0xfeff, {"Arab", true, DEJAVU}},
    {0x0900, 0x097f, {"Deva", false, LOHIT_DEVANAGARI}},
    {0xa8e0, 0xa8ff, {"Deva", false, LOHIT_DEVANAGARI}},
}};

}  // namespace

char32_t nextCodepoint(std::string_view text, size_t& at, char32_t broken) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++at;
        return broken;
    }
    char32_t cp = extra == 0 ? lead : (lead & (0x3fU >> extra));
    for (size_t k = 1; k <= static_cast<size_t>(extra); ++k) {
        if (at + k >= text.size() || (byte(at + k) & 0xc0) != 0x80) {
            ++at;
            return broken;
        }
        cp = (cp << 6) | (byte(at + k) & 0x3fU);
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}

TextScript scriptOf(std::string_view line) {
    for (size_t at = 0; at < line.size();) {
        // Every such script lies above U+0590: plain ASCII and Latin-1 go by at a glance.
        if (static_cast<unsigned char>(line[at]) < 0xd6) {
            ++at;
            continue;
        }
        const char32_t cp = nextCodepoint(line, at);
        for (const ScriptRange& r : SCRIPTS)
            if (cp >= r.first && cp <= r.last) return r.script;
    }
    return {};
}

}  // namespace mg
