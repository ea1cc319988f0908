// The committed catalogue template holds every text a player reads (written again from the
// sources, it comes out the same), and every shipped catalogue is complete and well formed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The template written afresh from the sources by the build's own tool; empty, with the
// tool's complaint in `why`, when it fails.
std::string writtenTemplate(std::string& why) {
    mgtest::ContentDir out;
    const std::string written = out.path() + "/minigolf.pot";
    mgtest::ProgramResult r =
        mgtest::runExecutable(MG_SOURCE_DIR "/tools/make_pot.sh", {MG_SOURCE_DIR, MG_EXTRACT_TEXTS, written});
    why = r.err;
    return r.status == 0 ? mgtest::readText(written) : std::string();
}

TEST(Catalogues, TheTemplateIsCurrent) {
    std::string why;
    const std::string written = writtenTemplate(why);
    ASSERT_FALSE(written.empty()) << why;
    EXPECT_EQ(mgtest::readText(MG_SOURCE_DIR "/po/minigolf.pot"), written)
        << "a text a player reads is not in po/minigolf.pot: run `cmake --build build --target pot`";
}

// One phrase of each way the game marks a text: every one must reach the template xgettext
// and the content extractor write, or a translator never sees it.
TEST(Catalogues, TheTemplateHoldsEveryWayATextIsMarked) {
    std::string why;
    const std::string pot = writtenTemplate(why);
    ASSERT_FALSE(pot.empty()) << why;
    for (const char* entry : {
             "msgid \"NEW BEST ROUND!\"",                                 // tr
             "msgid \"ROUND  {strokes} strokes, par {par}  ({toPar})\"",  // trf
             "#. TRANSLATORS: {toPar} is the round against par",          // its comment
             "msgid \"Birdie\"",                                          // trMark in a field
             "msgid \"hold {Fire}, let go\"",                             // a key hint's template
             "msgid \"Fastest\"",                                         // a graphics level
             "msgid \"HOLE IN ONE\"",                                     // an award's title
             "msgid \"golf;minigolf;putt;\"",                             // the desktop entry's keywords
             "msgid \"Putt a ball around a 3D mini-golf course\"",        // its and the metainfo's summary
         })
        EXPECT_NE(std::string::npos, pot.find(entry)) << entry;
}

// The options offer (and store by its place) each language of po/LINGUAS: a catalogue left
// out of it would be compiled and never offered.
TEST(Catalogues, EveryCatalogueIsListedInLinguas) {
    const std::string linguas = mgtest::readText(MG_SOURCE_DIR "/po/LINGUAS");
    for (const auto& entry : fs::directory_iterator(MG_SOURCE_DIR "/po")) {
        if (entry.path().extension() != ".po") continue;
        const std::string line = "\n" + entry.path().stem().string() + "\n";
        EXPECT_NE(std::string::npos, ("\n" + linguas).find(line)) << entry.path() << " is not in po/LINGUAS";
    }
}

TEST(Catalogues, EveryCatalogueIsCompleteAndChecks) {
    for (const auto& entry : fs::directory_iterator(MG_SOURCE_DIR "/po")) {
        if (entry.path().extension() != ".po") continue;
        mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"--check", "--statistics", "-o",
                                                                            "/dev/null", entry.path().string()});
        EXPECT_EQ(0, r.status) << entry.path() << ": " << r.err;
        EXPECT_EQ(std::string::npos, r.err.find("untranslated")) << entry.path() << ": " << r.err;
        EXPECT_EQ(std::string::npos, r.err.find("fuzzy")) << entry.path() << ": " << r.err;
    }
}

// A catalogue holds a translation of every text of the template: one made from an older
// template, not brought up to date with msgmerge and translated, leaves new texts in English.
TEST(Catalogues, EveryCatalogueTranslatesEveryTextOfTheTemplate) {
    for (const auto& entry : fs::directory_iterator(MG_SOURCE_DIR "/po")) {
        if (entry.path().extension() != ".po") continue;
        mgtest::ProgramResult r =
            mgtest::runExecutable("/usr/bin/msgcmp", {entry.path().string(), MG_SOURCE_DIR "/po/minigolf.pot"});
        EXPECT_EQ(0, r.status) << entry.path() << ": msgmerge -U it with po/minigolf.pot and translate what is new\n"
                               << r.err;
    }
}

}  // namespace
