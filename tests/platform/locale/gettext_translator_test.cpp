// The gettext translator finds a compiled catalogue among its folders (a region falling back
// to its bare language), shows its phrases, and keeps the source phrase for what it lacks.
#include <gtest/gtest.h>

#include <string>

#include "platform/locale/gettext_translator.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// A catalogue of two phrases for `language`, compiled with msgfmt into <dir>/<language>.
void writeCatalogue(const mgtest::ContentDir& dir, const std::string& language) {
    const std::string po = dir.write("src/" + language + ".po",
                                     "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                     "msgid \"Options\"\nmsgstr \"Optionen\"\n\n"
                                     "msgid \"Hole %d\"\nmsgstr \"Bahn %d\"\n");
    const std::string mo = dir.write(language + "/LC_MESSAGES/minigolf.mo", "");
    mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"-o", mo, po});
    ASSERT_EQ(0, r.status) << r.err;
}

TEST(GettextTranslator, ShowsTheCatalogueFoundAmongItsFolders) {
    mgtest::ContentDir empty;
    mgtest::ContentDir locale;
    writeCatalogue(locale, "de");
    mg::GettextTranslator t("de", {empty.path(), locale.path()});
    EXPECT_EQ(locale.path(), t.catalogueDir());
    EXPECT_EQ("de", t.language());
    EXPECT_EQ("Optionen", t.translate("Options"));
    EXPECT_EQ("Bahn %d", t.translate("Hole %d"));
    EXPECT_EQ("Par", t.translate("Par")) << "a phrase the catalogue lacks stays as it is";
    EXPECT_EQ("", t.translate("")) << "never the catalogue's header";
}

TEST(GettextTranslator, ARegionFallsBackToItsLanguage) {
    mgtest::ContentDir locale;
    writeCatalogue(locale, "de");
    mg::GettextTranslator t("de_AT", {locale.path()});
    EXPECT_EQ(locale.path(), t.catalogueDir());
    EXPECT_EQ("Optionen", t.translate("Options"));
}

TEST(GettextTranslator, ShowsTheSourcePhrasesWithoutACatalogue) {
    mgtest::ContentDir locale;
    writeCatalogue(locale, "de");
    for (const char* language : {"en", "fr"}) {
        mg::GettextTranslator t(language, {locale.path()});
        EXPECT_EQ("", t.catalogueDir()) << language;
        EXPECT_EQ("Options", t.translate("Options")) << language;
    }
}

}  // namespace
