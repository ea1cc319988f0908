// Numbers as each language writes them: the decimal mark, the thousands' mark and from how many
// digits a language groups them; a region reads as its language, an unknown language as English.
#include <gtest/gtest.h>

#include <string>

#include "core/number_format.h"
#include "core/translation.h"

namespace {

// Feeds fixed integers through mg::formatFixed and mg::formatInteger for a table of languages and
// compares the text with the row's strings. The inputs sit in the parameterised test, so a row
// carries just a language and its expected texts. Separate tests cover small values and the
// player's own number formatting.
struct NumberCase {
    const char* language;
    const char* time;       // 4231 hundredths
    const char* tenths;     // 1050 tenths
    const char* thousands;  // 1234
    const char* big;        // -1234567
};

class NumberFormat : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, WritesTheLanguagesMarks) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(c.time, mg::formatFixed(4231, 2, c.language));
    EXPECT_EQ(c.tenths, mg::formatFixed(1050, 1, c.language));
    EXPECT_EQ(c.thousands, mg::formatInteger(1234, c.language));
    EXPECT_EQ(c.big, mg::formatInteger(-1234567, c.language));
}

// UTF-8 for the no-break space. It stays a literal of its own because a hex escape runs on through
// following hex digits: "\xA0234" would be read as one oversized escape.
#define NBSP "\xC2\xA0"
// Spanish and Polish leave 1234 ungrouped yet group 1234567, so both lengths are needed to tell
// their rule from German's.
INSTANTIATE_TEST_SUITE_P(Languages, NumberFormat,
                         testing::Values(NumberCase{"en", "42.31", "105.0", "1,234", "-1,234,567"},
                                         NumberCase{"de", "42,31", "105,0", "1.234", "-1.234.567"},
                                         NumberCase{"de_AT", "42,31", "105,0", "1.234", "-1.234.567"},
                                         NumberCase{"fr", "42,31", "105,0", "1" NBSP "234", "-1" NBSP "234" NBSP "567"},
                                         NumberCase{"es", "42,31", "105,0", "1234", "-1.234.567"},
                                         NumberCase{"it", "42,31", "105,0", "1.234", "-1.234.567"},
                                         NumberCase{"pt_BR", "42,31", "105,0", "1.234", "-1.234.567"},
                                         NumberCase{"pl", "42,31", "105,0", "1234", "-1" NBSP "234" NBSP "567"},
                                         NumberCase{"xx", "42.31", "105.0", "1,234", "-1,234,567"}),
                         [](const testing::TestParamInfo<NumberCase>& p) {
                             std::string name = p.param.language;
                             return name;
                         });
#undef NBSP

TEST(NumberFormat, SmallAndEdgeNumbers) {
    // A value shorter than its decimals is padded: 5 hundredths needs a zero after the mark and
    // another before it.
    EXPECT_EQ("0.05", mg::formatFixed(5, 2, "en"));
    EXPECT_EQ("-0,05", mg::formatFixed(-5, 2, "de"));
    EXPECT_EQ("999", mg::formatInteger(999, "de"));
    EXPECT_EQ("12.345", mg::formatInteger(12345, "es")) << "Spanish groups from five digits";
    // With no decimals the mark must vanish too, giving "7" and not "7,".
    EXPECT_EQ("7", mg::formatFixed(7, 0, "fr"));
}

TEST(NumberFormat, ThePlayersNumbersAreEnglishWithNoTranslatorRunning) {
    EXPECT_EQ("42.31", mg::playerFixed(4231, 2));
    EXPECT_EQ("GAMES 1,234", mg::trf("GAMES {games}", {{"games", 1234}}));
}

}  // namespace
