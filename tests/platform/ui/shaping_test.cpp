// Scripts whose letters join, reorder or run right to left are shaped: an Arabic word is drawn
// joined and from right to left, a Hindi syllable with its vowel sign before the consonant,
// each as HarfBuzz lays the same string out in the same font (the reference here is drawn
// from HarfBuzz's glyphs and FreeType's bitmaps directly). Drawing the same letters one after
// another, as Latin text is drawn, gives a picture far from it, so the comparison has teeth.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/content.h"
#include "platform/ui/assets.h"
#include "platform/ui/text_script.h"

namespace {

constexpr int PIXELS = 40;
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const LOHIT = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

// How much ink each column of a picture holds, from its first inked column to its last.
using Profile = std::vector<double>;

Profile trimmed(const std::vector<double>& columns) {
    auto inked = [](double v) { return v > 0.5; };
    auto first = std::find_if(columns.begin(), columns.end(), inked);
    auto last = std::find_if(columns.rbegin(), columns.rend(), inked).base();
    return first < last ? Profile(first, last) : Profile{};
}

// The ink of each column of a surface, all of its columns.
std::vector<double> columnsOf(SDL_Surface* s) {
    std::vector<double> columns(static_cast<size_t>(s->w), 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * s->format->BytesPerPixel, sizeof pixel);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
            columns[static_cast<size_t>(x)] += a / 255.0;
        }
    SDL_UnlockSurface(s);
    return columns;
}

// How far apart two profiles are: 0 the same, 1 nothing in common.
double distance(const Profile& a, const Profile& b) {
    const size_t n = std::max(a.size(), b.size());
    double apart = 0, total = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        apart += std::abs(x - y);
        total += x + y;
    }
    return total > 0 ? apart / total : 1;
}

// The reference: HarfBuzz shapes the string in the font, FreeType draws each glyph it chose
// where HarfBuzz put it.
Profile referenceOf(const char* file, const std::string& text, hb_direction_t direction, const char* script) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, file, 0, &face)) return {};
    FT_Set_Pixel_Sizes(face, 0, PIXELS);
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    hb_buffer_set_direction(buffer, direction);
    hb_buffer_set_script(buffer, hb_script_from_string(script, -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, &count);
    const int margin = PIXELS;
    std::vector<double> columns(static_cast<size_t>(PIXELS * 2 * (count + 2)), 0);
    long pen = 0;  // 26.6
    for (unsigned i = 0; i < count; ++i) {
        if (FT_Load_Glyph(face, glyphs[i].codepoint, FT_LOAD_RENDER) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            const long left = margin + (pen + places[i].x_offset) / 64 + face->glyph->bitmap_left;
            for (unsigned y = 0; y < bitmap.rows; ++y)
                for (unsigned x = 0; x < bitmap.width; ++x) {
                    const long column = left + static_cast<long>(x);
                    if (column >= 0 && column < static_cast<long>(columns.size()))
                        columns[static_cast<size_t>(column)] +=
                            bitmap.buffer[static_cast<ptrdiff_t>(y) * bitmap.pitch + x] / 255.0;
                }
        }
        pen += places[i].x_advance;
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    FT_Done_FreeType(library);
    return trimmed(columns);
}

// The letters drawn one after another from left to right, unshaped: what a renderer that
// knows no scripts would show.
Profile oneByOne(const char* file, const std::string& text) {
    TTF_Font* font = TTF_OpenFont(file, PIXELS);
    if (!font) return {};
    std::vector<double> columns;
    for (size_t at = 0; at < text.size();) {
        const char32_t cp = mg::nextCodepoint(text, at);
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        int advance = 0;
        TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance);
        if (glyph) {
            const std::vector<double> own = columnsOf(glyph);
            const size_t origin = columns.size();
            columns.resize(origin + static_cast<size_t>(std::max(advance, glyph->w)), 0);
            for (size_t x = 0; x < own.size(); ++x) columns[origin + x] += own[x];
            columns.resize(origin + static_cast<size_t>(advance));
            SDL_FreeSurface(glyph);
        }
    }
    TTF_CloseFont(font);
    return trimmed(columns);
}

struct ShapedCase {
    const char* name;
    const char* text;
    const char* script;
    hb_direction_t direction;
    const char* fontFile;  // the face it must be drawn in
    const char* family;    // that face's family name
};

void PrintTo(const ShapedCase& c, std::ostream* os) { *os << c.name; }

class Shaping : public ::testing::TestWithParam<ShapedCase> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(GetParam().fontFile))
            GTEST_SKIP() << GetParam().fontFile << " is not installed (tools/setup.sh installs it)";
    }
    mg::UiSettings m_settings;
    mg::FontStore m_fonts{m_settings, "project.json"};
};

TEST_P(Shaping, DrawsTheStringAsHarfBuzzLaysItOut) {
    const ShapedCase& c = GetParam();
    const mg::TextScript script = mg::scriptOf(c.text);
    ASSERT_TRUE(script.shaped());
    EXPECT_STREQ(c.script, script.name);
    EXPECT_EQ(c.direction == HB_DIRECTION_RTL, script.rightToLeft);
    TTF_Font* face = m_fonts.face(c.text, "", PIXELS);
    ASSERT_NE(nullptr, face);
    EXPECT_STREQ(c.family, TTF_FontFaceFamilyName(face)) << "drawn in the wrong font";

    SDL_Surface* drawn = m_fonts.renderShaped(c.text, "", PIXELS);
    ASSERT_NE(nullptr, drawn);
    const Profile ours = trimmed(columnsOf(drawn));
    EXPECT_EQ(drawn->w, static_cast<int>(m_fonts.measure(c.text, "", PIXELS).x)) << "measured as it is drawn";
    SDL_FreeSurface(drawn);

    const Profile reference = referenceOf(c.fontFile, c.text, c.direction, c.script);
    const Profile naive = oneByOne(c.fontFile, c.text);
    ASSERT_FALSE(reference.empty());
    ASSERT_FALSE(naive.empty());
    EXPECT_LT(distance(ours, reference), 0.05) << "not drawn as shaped";
    EXPECT_GT(distance(naive, reference), 0.25) << "the string shows no shaping";
    if (c.direction == HB_DIRECTION_RTL) {
        // Joined but laid out from the left: the letters in the wrong order.
        const Profile leftToRight = referenceOf(c.fontFile, c.text, HB_DIRECTION_LTR, c.script);
        EXPECT_GT(distance(ours, leftToRight), 0.25) << "not drawn from right to left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Shaping,
    ::testing::Values(
        // "salaam": seen, lam, alef, meem, joined and read from the right.
        ShapedCase{"ArabicJoinedRightToLeft", "سلام", "Arab", HB_DIRECTION_RTL, DEJAVU, "DejaVu Sans"},
        // "kitab": the vowel sign i (U+093F) follows ka in the text and stands before it.
        ShapedCase{"HindiVowelSignBeforeItsConsonant", "कि", "Deva", HB_DIRECTION_LTR, LOHIT, "Lohit Devanagari"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ScriptCase {
    const char* text;
    const char* script;  // null: none
    bool rightToLeft;
};

TEST(TextScripts, ComeFromTheLettersOfTheLine) {
    const ScriptCase cases[] = {
        {"HOLE 12", nullptr, false},
        {"Żółw · Schläger · naïve", nullptr, false},
        {"ΓΚΟΛΦ ГОЛЬФ", nullptr, false},
        {"الحفرة 3", "Arab", true},
        {"חור", "Hebr", true},
        {"छेद 3", "Deva", false},
        {"HOLE \xff broken", nullptr, false},
    };
    for (const ScriptCase& c : cases) {
        const mg::TextScript s = mg::scriptOf(c.text);
        if (!c.script) {
            EXPECT_FALSE(s.shaped()) << c.text;
            continue;
        }
        ASSERT_TRUE(s.shaped()) << c.text;
        EXPECT_STREQ(c.script, s.name) << c.text;
        EXPECT_EQ(c.rightToLeft, s.rightToLeft) << c.text;
    }
}

// The one UTF-8 reader of the screen: whole letters, and a broken byte as one stand-in (the
// drawn text's '?', U+FFFD otherwise) that moves on by a byte, so the text after it still reads.
TEST(TextScripts, UtfEightReadsLettersAndStepsOverBrokenBytes) {
    struct Case {
        const char* text;
        char32_t broken;
        std::u32string read;
    };
    const Case cases[] = {
        {"Ab", 0xfffd, U"Ab"},
        {"\xc3\xa4\xe2\x80\x93\xf0\x9f\x8f\x8c", 0xfffd, U"\u00e4\u2013\U0001f3cc"},
        {"a\xff"
         "b",
         0xfffd, U"a\ufffdb"},
        {"a\xff"
         "b",
         U'?', U"a?b"},
        {"\xe2\x80", U'?', U"??"},
        {"\xc3"
         "A",
         U'?', U"?A"},
    };
    for (const Case& c : cases) {
        const std::string_view text = c.text;
        std::u32string read;
        for (size_t at = 0; at < text.size();) read += mg::nextCodepoint(text, at, c.broken);
        EXPECT_EQ(c.read, read) << c.text;
    }
}

TEST(TextScripts, LatinTextIsNotShapedAndKeepsTheGamesFont) {
    mg::UiSettings settings;
    mg::FontStore fonts(settings, "project.json");
    EXPECT_EQ(nullptr, fonts.renderShaped("HOLE 12", "", PIXELS));
    EXPECT_EQ(fonts.font("", PIXELS), fonts.face("Schläger", "", PIXELS));
}

}  // namespace
