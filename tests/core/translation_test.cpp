// The language a player gets: a stored choice over the environment, the environment read in
// gettext's order, and locale names cut to the catalogue's.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/translation.h"

namespace {

// Checks how the player's language is picked and how translated phrases get their arguments.
// Language cases pass a stored choice and a made-up environment to mg::chooseLanguage, and phrase
// cases run mg::trf with one shared argument list. The remaining tests pin the order of the
// choosable languages and what is returned with no translator running.
struct LanguageCase {
    const char* name;
    // Place in the list of choosable languages: 0 follows the environment, 1 is English, 2 is
    // German. A value outside the list, such as 99 or -1, also falls back to the environment.
    int stored;
    std::map<std::string, std::string> env;
    const char* expected;
};

class ChooseLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(ChooseLanguage, FollowsTheChoiceThenTheEnvironment) {
    const LanguageCase& c = GetParam();
    // Stands in for the process environment, so a case does not depend on the machine's settings.
    // An absent variable gives nullopt while one set to "" gives an empty string, a difference
    // EmptyLanguageSkipped relies on.
    auto env = [&c](const char* name) -> std::optional<std::string> {
        auto it = c.env.find(name);
        if (it == c.env.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(c.expected, mg::chooseLanguage(c.stored, env));
}

// LANGUAGE is a colon list whose first entry wins here, then come LC_ALL, LC_MESSAGES and LANG. In
// CIsEnglish the C locale in LC_ALL settles the matter, so LANG's de_DE is not reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLanguage,
    testing::Values(
        LanguageCase{"NothingSet", 0, {}, "en"}, LanguageCase{"LangAlone", 0, {{"LANG", "de_DE.UTF-8"}}, "de_DE"},
        LanguageCase{"ModifierCut", 0, {{"LANG", "de_DE@euro"}}, "de_DE"},
        LanguageCase{"LanguageFirst", 0, {{"LANGUAGE", "de:fr"}, {"LC_ALL", "fr_FR.UTF-8"}}, "de"},
        LanguageCase{"EmptyLanguageSkipped", 0, {{"LANGUAGE", ""}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, "pl_PL"},
        LanguageCase{"LcAllOverMessages", 0, {{"LC_ALL", "it_IT"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "fr"}}, "it_IT"},
        LanguageCase{"MessagesOverLang", 0, {{"LC_MESSAGES", "es_ES"}, {"LANG", "fr_FR"}}, "es_ES"},
        LanguageCase{"CIsEnglish", 0, {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "en"},
        LanguageCase{"PosixIsEnglish", 0, {{"LANG", "POSIX"}}, "en"},
        LanguageCase{"AnyEnglishIsEnglish", 0, {{"LANG", "en_GB.UTF-8"}}, "en"},
        LanguageCase{"StoredWins", 1, {{"LANGUAGE", "de"}}, "en"},
        LanguageCase{"StoredShippedLanguage", 2, {{"LANG", "fr_FR"}}, "de"},
        LanguageCase{"StoredOutOfRangeFollowsEnvironment", 99, {{"LANG", "de_DE"}}, "de_DE"},
        LanguageCase{"StoredNegativeFollowsEnvironment", -1, {{"LANG", "de_DE"}}, "de_DE"}),
    [](const testing::TestParamInfo<LanguageCase>& p) { return std::string(p.param.name); });

struct FormatCase {
    const char* name;
    const char* phrase;
    const char* expected;
};

class FormatText : public testing::TestWithParam<FormatCase> {};

// The arguments a card line gets; "{Fire}" is a key hint's, filled in later.
TEST_P(FormatText, FillsEachNamedPlaceholder) {
    const FormatCase& c = GetParam();
    // The value of "who" itself contains "{par}", so a second pass over inserted text would show
    // up as "Ann 54".
    EXPECT_EQ(c.expected, mg::trf(c.phrase, {{"strokes", 58}, {"par", 54}, {"who", "Ann {par}"}, {"toPar", "-2"}}));
}

// Braces that match no argument come through unchanged, whether the name is unknown, empty or
// never closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatText,
    testing::Values(FormatCase{"Numbers", "ROUND  {strokes} strokes, par {par}", "ROUND  58 strokes, par 54"},
                    FormatCase{"Repeated", "{par}/{par}", "54/54"}, FormatCase{"Adjacent", "{strokes}{toPar}", "58-2"},
                    FormatCase{"TextArgumentNotReadAgain", "{who}: {strokes}", "Ann {par}: 58"},
                    FormatCase{"UnknownStays", "Press {Fire} at {par}", "Press {Fire} at 54"},
                    FormatCase{"UnclosedStays", "par {par} {stro", "par 54 {stro"},
                    FormatCase{"EmptyBracesStay", "{} {par}", "{} 54"}, FormatCase{"NoPlaceholder", "Par", "Par"}),
    [](const testing::TestParamInfo<FormatCase>& p) { return std::string(p.param.name); });

// A stored choice is a place in this list: the languages shipped so far keep theirs, and a
// new one goes after them (po/LINGUAS is append only).
TEST(Translation, TheChoosableLanguagesKeepTheirPlaces) {
    const std::vector<std::string> shipped = {"", "en", "de", "fr", "es", "it", "pt_BR", "pl"};
    const auto all = mg::choosableLanguages();
    // Stops the test here if the list is too short, since the loop below indexes it by the
    // expected length. A longer list passes, which lets new languages be appended.
    ASSERT_GE(all.size(), shipped.size());
    for (size_t i = 0; i < shipped.size(); ++i) EXPECT_EQ(shipped[i], all[i]) << "place " << i;
}

TEST(Translation, OffersEnglishAloneWithNoTranslator) {
    const std::vector<mg::LanguageOption> options = mg::languageOptions();
    ASSERT_EQ(1u, options.size());
    // The choice is the place of "en" in the list above, not the option's index in this one, which
    // is 0.
    EXPECT_EQ(1, options[0].choice);
    EXPECT_EQ("English", options[0].name);
}

TEST(Translation, GivesThePhraseItselfWithNoTranslator) {
    EXPECT_EQ("Options", mg::tr("Options"));
    EXPECT_EQ("en", mg::playerLanguage());
}

}  // namespace
