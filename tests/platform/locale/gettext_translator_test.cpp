// The gettext translator finds a compiled catalogue among its folders (a region falling back
// to its bare language), shows its phrases, and keeps the source phrase for what it lacks;
// the screen draws and measures texts in the language of the running translator.
#include <gtest/gtest.h>

#include <string>

#include "core/services.h"
#include "platform/locale/gettext_translator.h"
#include "platform/ui/fixture.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// A catalogue of two phrases for `language`, compiled with msgfmt into <dir>/<language>.
void writeCatalogue(const mgtest::ContentDir& dir, const std::string& language) {
    // The header entry with the empty msgid declares the charset.
    const std::string po = dir.write("src/" + language + ".po",
                                     "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                     "msgid \"Options\"\nmsgstr \"Optionen\"\n\n"
                                     "msgid \"Hole %d\"\nmsgstr \"Bahn %d\"\n");
    // The empty file makes the <language>/LC_MESSAGES folder that gettext searches; msgfmt then
    // writes the compiled catalogue over it.
    const std::string mo = dir.write(language + "/LC_MESSAGES/minigolf.mo", "");
    mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"-o", mo, po});
    // A failed ASSERT leaves just this helper, not the test that called it; the test goes on and
    // fails at its own checks.
    ASSERT_EQ(0, r.status) << r.err;
}

TEST(GettextTranslator, ShowsTheCatalogueFoundAmongItsFolders) {
    mgtest::ContentDir empty;
    mgtest::ContentDir locale;
    writeCatalogue(locale, "de");
    // The folder without a catalogue comes first, so the search has to go on to the second one,
    // and catalogueDir tells which folder won.
    mg::GettextTranslator t("de", {empty.path(), locale.path()});
    EXPECT_EQ(locale.path(), t.catalogueDir());
    EXPECT_EQ("de", t.language());
    EXPECT_EQ("Optionen", t.translate("Options"));
    EXPECT_EQ("Bahn %d", t.translate("Hole %d"));
    EXPECT_EQ("Par", t.translate("Par")) << "a phrase the catalogue lacks stays as it is";
    // In a .mo file the empty msgid is the key of the header, so a plain gettext lookup of ""
    // would return the charset line as if it were a text.
    EXPECT_EQ("", t.translate("")) << "never the catalogue's header";
}

TEST(GettextTranslator, ARegionFallsBackToItsLanguage) {
    mgtest::ContentDir locale;
    writeCatalogue(locale, "de");
    // There is no de_AT folder here, so the lookup drops the region and finds de.
    mg::GettextTranslator t("de_AT", {locale.path()});
    EXPECT_EQ(locale.path(), t.catalogueDir());
    EXPECT_EQ("Optionen", t.translate("Options"));
}

TEST(GettextTranslator, ShowsTheSourcePhrasesWithoutACatalogue) {
    mgtest::ContentDir locale;
    writeCatalogue(locale, "de");
    // English is the language of the source phrases and French has no folder here. In both cases
    // catalogueDir is empty and the phrases come back unchanged, even though a German catalogue
    // lies in the same folder.
    for (const char* language : {"en", "fr"}) {
        mg::GettextTranslator t(language, {locale.path()});
        EXPECT_EQ("", t.catalogueDir()) << language;
        EXPECT_EQ("Options", t.translate("Options")) << language;
    }
}

// A catalogue for `language` whose "Options" is `options` and, when `name` is given, that names
// its language.
void writeNamedCatalogue(const mgtest::ContentDir& dir, const std::string& language, const std::string& options,
                         const std::string& name) {
    std::string text =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Options\"\nmsgstr \"" +
        options + "\"\n";
    // The context keeps this entry apart from a plain "English" in the texts. Without a name the
    // entry is left out, which lets a test see what is shown for a catalogue that doesn't name
    // itself.
    if (!name.empty()) text += "\nmsgctxt \"language name\"\nmsgid \"English\"\nmsgstr \"" + name + "\"\n";
    const std::string po = dir.write("src/" + language + ".po", text);
    const std::string mo = dir.write(language + "/LC_MESSAGES/minigolf.mo", "");
    mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"-o", mo, po});
    ASSERT_EQ(0, r.status) << r.err;
}

TEST(GettextTranslator, SwitchesLanguageWhileRunning) {
    mgtest::ContentDir locale;
    writeNamedCatalogue(locale, "de", "Optionen", "Deutsch");
    // The French phrase differs from the source word "Options", so a French catalogue in use can
    // be told from none at all.
    writeNamedCatalogue(locale, "fr", "Options du jeu", "");
    mg::GettextTranslator t("de", {locale.path()});
    const struct {
        const char* language;
        const char* options;
    } steps[] = {{"fr", "Options du jeu"}, {"en", "Options"}, {"it", "Options"}, {"de", "Optionen"}};
    for (const auto& step : steps) {
        t.setLanguage(step.language);
        EXPECT_EQ(step.language, t.language());
        EXPECT_EQ(step.options, t.translate("Options")) << step.language;
    }
}

TEST(GettextTranslator, NamesEachLanguageByItsOwnCatalogueAndKeepsTheOneInUse) {
    mgtest::ContentDir locale;
    writeNamedCatalogue(locale, "de", "Optionen", "Deutsch");
    writeNamedCatalogue(locale, "fr", "Options du jeu", "");
    // Run once with a catalogue in use and once without: reading another language's name must
    // neither replace the German phrases nor leave a catalogue loaded under English.
    for (const char* inUse : {"de", "en"}) {
        mg::GettextTranslator t(inUse, {locale.path()});
        const std::string before = t.translate("Options");
        EXPECT_EQ("Deutsch", t.ownName("de"));
        EXPECT_EQ("fr", t.ownName("fr")) << "a catalogue without its name is named by its code";
        EXPECT_EQ("", t.ownName("it")) << "no catalogue, nothing to offer";
        EXPECT_EQ("English", t.ownName("en"));
        EXPECT_EQ(before, t.translate("Options")) << "still in " << inUse << " after reading the others";
    }
}

// The pointer leads into the given list, so it is good only until that list is rebuilt or changed.
const mg::DrawCommand* drawnBy(const mg::DrawList& list, const std::string& owner) {
    for (const auto& cmd : list)
        if (cmd.owner == owner) return &cmd;
    return nullptr;
}

TEST(GettextTranslator, TextsAreDrawnAndMeasuredInTheLanguage) {
    mgtest::ContentDir locale;
    writeCatalogue(locale, "de");
    mgtest::UiWorld world;
    mg::SceneObject& canvas = world.canvas("Canvas");
    mg::UiText* label = world.element(canvas, "Label", {0, 0}, {400, 100}).add<mg::UiText>();
    label->text = "Options";
    world.runtime->step();
    const mg::DrawCommand* english = drawnBy(world.draws(), "Canvas/Label");
    ASSERT_NE(nullptr, english);
    // Copied out now, because the next step draws again and the English command may be gone by
    // then.
    const float englishWidth = english->textSize.x;

    // Made after the world, which sets up the services as it starts and would replace a translator
    // put in earlier.
    mg::GettextTranslator german("de", {locale.path()});
    mg::Translator* running = mg::services().translator;
    mg::services().translator = &german;
    world.runtime->step();
    const mg::DrawCommand* drawn = drawnBy(world.draws(), "Canvas/Label");
    // Put back before the checks: a failed ASSERT returns at once, and the services would be left
    // pointing at a local translator that is about to be destroyed.
    mg::services().translator = running;
    ASSERT_NE(nullptr, drawn);
    EXPECT_EQ("Optionen", drawn->text);
    // "Optionen" has one letter more than "Options", so a width taken from the source phrase would
    // come out equal and fail here.
    EXPECT_GT(drawn->textSize.x, englishWidth) << "measured as drawn, not as the English phrase";
    EXPECT_EQ("Options", label->text) << "the component keeps its source phrase";
}

}  // namespace
