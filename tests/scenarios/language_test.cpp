// The language row of the shipped options: Automatic, English and each language with a
// catalogue by its own name, in turn; the choice is stored, shown at once (texts the menu
// composed included) and kept for the next start.
#include <gtest/gtest.h>

#include <string>

#include "core/translation.h"
#include "scenario_fixture.h"
#include "support/run_program.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

const char* const HEADER = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

// Two small catalogues of the shipped languages: German names itself, French does not.
void writeCatalogues(const mgtest::ContentDir& dir) {
    const struct {
        const char* language;
        const char* entries;
    } catalogues[] = {
        {"de",
         "msgctxt \"language name\"\nmsgid \"English\"\nmsgstr \"Deutsch\"\n\n"
         "msgid \"Language: \"\nmsgstr \"Sprache: \"\n\n"
         "msgid \"Music: \"\nmsgstr \"Musik: \"\n\n"
         "msgid \"Automatic\"\nmsgstr \"Automatisch\"\n\n"
         "msgid \"COURSE {course}  HOLES {first}-{last}\"\nmsgstr \"PLATZ {course}  BAHNEN {first} bis {last}\"\n"},
        {"fr", "msgid \"Language: \"\nmsgstr \"Langue : \"\n"},
    };
    for (const auto& c : catalogues) {
        const std::string po = dir.write(std::string("src/") + c.language + ".po", std::string(HEADER) + c.entries);
        const std::string mo = dir.write(std::string(c.language) + "/LC_MESSAGES/minigolf.mo", "");
        mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"-o", mo, po});
        ASSERT_EQ(0, r.status) << r.err;
    }
}

std::string clicksOnTheLanguage(int times) {
    std::string script = "0.3 click Menu/MainPanel/OptionsButton\n";
    for (int i = 0; i < times; ++i) script += mgtest::at(1.0 + 0.2 * i) + " click Menu/OptionsPanel/LanguageButton\n";
    return script;
}

struct RowCase {
    const char* name;
    int clicks;
    int stored;
    const char* row;    // the language row as drawn
    const char* music;  // a line the options composed, as drawn
};

class LanguageRow : public testing::TestWithParam<RowCase> {};

TEST_P(LanguageRow, StepsThroughTheLanguagesAndShowsEachAtOnce) {
    const RowCase& c = GetParam();
    mgtest::ContentDir locale;
    writeCatalogues(locale);
    ScenarioContent content({"scenes/menu.json"});
    Game::Setup setup;
    setup.localeDirs = {locale.path()};
    Game g(content.path(), content.file("in.txt", clicksOnTheLanguage(c.clicks)), setup);
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.rt().prefs().setInt(mg::LANGUAGE_PREF_KEY, 1);  // English, whatever the test's environment
    g.start(0);
    g.playUntil(1.0 + 0.2 * c.clicks + 0.3);
    EXPECT_EQ(c.stored, g.rt().prefs().getInt(mg::LANGUAGE_PREF_KEY, -1));
    EXPECT_EQ(c.row, mg::tr(g.text("Menu/OptionsPanel/LanguageButton")));
    EXPECT_EQ(c.music, mg::tr(g.text("Menu/OptionsPanel/MusicLevel")));
}

// From English: German, then French (shown by its code: its catalogue gives no name), then
// the environment's again, then English.
INSTANTIATE_TEST_SUITE_P(Clicks, LanguageRow,
                         testing::Values(RowCase{"None", 0, 1, "Language: English", "Music: 100%"},
                                         RowCase{"German", 1, 2, "Sprache: Deutsch", "Musik: 100%"},
                                         RowCase{"FrenchByItsCode", 2, 3, "Langue : fr", "Music: 100%"},
                                         RowCase{"EnglishAgain", 4, 1, "Language: English", "Music: 100%"}),
                         [](const testing::TestParamInfo<RowCase>& p) { return std::string(p.param.name); });

// A phone's options have the row too (its options lose only the desktop's window settings).
TEST(LanguageRow, IsOnAPhoneToo) {
    ScenarioContent content({"scenes/menu.json"});
    Game::Setup setup = mgtest::onAPhone();
    Game g(content.path(), content.file("in.txt", clicksOnTheLanguage(1)), setup);
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    g.start(0);
    g.playUntil(1.5);
    EXPECT_EQ(1, g.rt().prefs().getInt(mg::LANGUAGE_PREF_KEY, -1)) << "Automatic, then English";
    EXPECT_EQ("Language: English", g.text("Menu/OptionsPanel/LanguageButton"));
}

TEST(LanguageRow, TheChoiceIsKeptAndTextsComposedBeforeItAreWrittenAgain) {
    mgtest::ContentDir locale;
    writeCatalogues(locale);
    mgtest::ContentDir data;
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game::Setup setup;
    setup.localeDirs = {locale.path()};
    setup.dataDir = data.path();
    const std::string toTheHoles = "0.3 click Menu/MainPanel/PlayButton\n1.0 click Menu/PlayersPanel/StartButton\n";
    {
        // The level select is built in English, left, and the language changed in the options.
        Game g(content.path(),
               content.file("in.txt", toTheHoles + "1.8 click Menu/LevelSelectPanel/BackButton\n"
                                                   "2.5 click Menu/MainPanel/OptionsButton\n"
                                                   "3.2 click Menu/OptionsPanel/LanguageButton\n"
                                                   "3.4 click Menu/OptionsPanel/LanguageButton\n"),
               setup);
        g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
        g.start(0);
        g.playUntil(1.6);
        EXPECT_EQ("COURSE 1  HOLES 1-1", g.text("Menu/LevelSelectPanel/Title"));
        g.playUntil(3.6);
        ASSERT_EQ(2, g.rt().prefs().getInt(mg::LANGUAGE_PREF_KEY, -1)) << "Automatic, English, Deutsch";
        EXPECT_EQ("PLATZ 1  BAHNEN 1 bis 1", g.text("Menu/LevelSelectPanel/Title"));
    }
    Game again(content.path(), content.file("again.txt", toTheHoles), setup);
    again.start(0);
    again.playUntil(1.6);
    EXPECT_EQ("de", mg::playerLanguage());
    EXPECT_EQ("PLATZ 1  BAHNEN 1 bis 1", again.text("Menu/LevelSelectPanel/Title"));
}

}  // namespace
