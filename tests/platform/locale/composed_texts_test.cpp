// Texts the game composes reach the screen in the player's language: a card's term looked up
// where it is shown, and numbers placed where the translated phrase puts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/key_bindings.h"
#include "core/registry.h"
#include "core/services.h"
#include "events/versus.h"
#include "frontend/level_select.h"
#include "frontend/records_panel.h"
#include "game/key_hint.h"
#include "game/key_text.h"
#include "game/score_state.h"
#include "persistence/achivement_ex.h"
#include "persistence/awards.h"
#include "persistence/hole_record.h"
#include "platform/locale/gettext_translator.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/fixture.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// A German catalogue whose phrases move their numbers about.
const char* const CATALOGUE = R"po(msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid "Eagle"
msgstr "Adler"

msgid "hold {Fire}, let go"
msgstr "{Fire} gedrückt halten, loslassen"

msgid "Shoot"
msgstr "Schlagen"

msgid "COURSE {course}  HOLES {first}-{last}"
msgstr "PLATZ {course}  BAHNEN {first} bis {last}"

msgid "Player {number}"
msgstr "Spieler {number}"

msgid "Hard bot"
msgstr "Schwerer Bot"

msgid "{bot} {seat}"
msgstr "{bot} (Platz {seat})"

msgid "HOLE"
msgstr "BAHN"

msgid "BEST"
msgstr "BESTWERT"

msgid "TIME"
msgstr "ZÄHLZEIT"

msgid "HOLE {strokes}"
msgstr "BAHN {strokes}"

msgid "HOLE IN ONE"
msgstr "ASS"

msgid "Esc: resume  ·  {RetryHole}: retry"
msgstr "Esc: weiter  ·  {RetryHole}: nochmal"

msgid "Space"
msgstr "Leertaste"

msgid "Could not open {url}"
msgstr "{url} lässt sich nicht öffnen"
)po";

// Gives the text of the first draw command whose owner path matches, so what is checked is the
// text after translation and not the component's own field. The placeholder for a missing command
// tells an undrawn label from one drawn with an empty text.
std::string drawnText(mgtest::UiWorld& world, const std::string& owner) {
    for (const auto& cmd : world.draws())
        if (cmd.owner == owner) return cmd.text;
    return "(not drawn)";
}

// Compiles the catalogue above to a real .mo file and swaps a German translator into the shared
// services for the length of one test.
class TranslatedTexts : public testing::Test {
protected:
    void SetUp() override {
        const std::string po = m_dir.write("src/de.po", CATALOGUE);
        // Written empty first so that the nested language folder is there; msgfmt then overwrites
        // the file with the compiled catalogue.
        const std::string mo = m_dir.write("de/LC_MESSAGES/minigolf.mo", "");
        mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"-o", mo, po});
        ASSERT_EQ(0, r.status) << r.err;
        m_german = std::make_unique<mg::GettextTranslator>("de", std::vector<std::string>{m_dir.path()});
        // The services hold a bare pointer, so the translator that was running is kept here to be
        // put back, while the fixture goes on owning the German one.
        m_running = mg::services().translator;
        mg::services().translator = m_german.get();
    }
    // Runs before the members are destroyed: m_german goes before m_world does, and the services
    // must not still point at it by then.
    void TearDown() override { mg::services().translator = m_running; }
    // For a test that starts a runtime of its own, which replaces the services' translator, and so
    // has to put the German one in again.
    mg::Translator* german() { return m_german.get(); }

    // Made before the translator goes in: a world starts the services afresh.
    mgtest::UiWorld m_world;

private:
    mgtest::ContentDir m_dir;
    std::unique_ptr<mg::GettextTranslator> m_german;
    mg::Translator* m_running = nullptr;
};

TEST_F(TranslatedTexts, ComposedTextsAreDrawnInTheLanguage) {
    ScoreState card;
    mgtest::UiWorld& world = m_world;
    mg::SceneObject& canvas = world.canvas("Canvas");
    mg::UiText* label = world.element(canvas, "Label", {0, 0}, {800, 100}).add<mg::UiText>();
    // Two under par is an eagle. getTerm hands back the English word, and the lookup happens when
    // the label is drawn.
    label->text = card.getTerm(3, -2);
    world.runtime->step();
    EXPECT_EQ("Adler", drawnText(world, "Canvas/Label")) << "the term kept in English, looked up as shown";

    // With 18 holes to a course, hole 19 opens course 2. This title comes back already translated
    // and filled in; it is no phrase of the catalogue, so drawing leaves it as it is.
    label->text = Tarn::LevelSelect::pageTitle(19, 27, 18);
    world.runtime->step();
    EXPECT_EQ("PLATZ 2  BAHNEN 19 bis 27", drawnText(world, "Canvas/Label"));
}

TEST_F(TranslatedTexts, AKeyHintIsTranslatedBeforeTheKeysGoIn) {
    // The key's name is taken from the bindings, so the test doesn't depend on which key fires.
    const std::string fire = mg::Input::bindings().fill("{Fire}");
    // Had the placeholder come back unfilled, the comparisons below would match a hint that still
    // shows {Fire}.
    ASSERT_NE("{Fire}", fire);
    const std::string words = fire + " gedrückt halten, loslassen";
    EXPECT_EQ(words, KeyHint::words(mg::Device::Keyboard, KeyHint::Action::Shoot));
    EXPECT_NE(std::string::npos, KeyHint::text(mg::Device::Keyboard).find("Schlagen: " + words));
}

// The catalogue knows the line by its form with {RetryHole} in it. Were the key's name put in
// first, the lookup would miss and the line would stay English.
TEST_F(TranslatedTexts, ATextNamingKeysIsTranslatedBeforeTheKeysGoIn) {
    mgtest::UiWorld& world = m_world;
    mg::SceneObject& canvas = world.canvas("Canvas");
    mg::SceneObject& line = world.element(canvas, "Line", {0, 0}, {800, 100});
    // The escaped bytes are the UTF-8 middle dot of the catalogue's msgid; the two must agree byte
    // for byte for the phrase to be found.
    line.add<mg::UiText>()->text = "Esc: resume  \xC2\xB7  {RetryHole}: retry";
    line.add<KeyText>();
    world.runtime->step();
    const std::string retry = mg::Input::bindings().fill("{RetryHole}");
    EXPECT_EQ("Esc: weiter  \xC2\xB7  " + retry + ": nochmal", drawnText(world, "Canvas/Line"));
}

// Space has an entry in the catalogue and Return has none, so one changes and the other stays; a
// letter and an arrow need no words.
TEST_F(TranslatedTexts, KeysNamedByWordsAreShownInTheLanguage) {
    for (const auto& [key, shown] : {std::pair{mg::Key::Space, "Leertaste"}, std::pair{mg::Key::Return, "Return"},
                                     std::pair{mg::Key::F, "F"}, std::pair{mg::Key::Left, "\u2190"}})
        EXPECT_EQ(shown, mg::keyLabel(key));
}

TEST_F(TranslatedTexts, APhraseTheCatalogueLacksStaysEnglish) {
    ScoreState card;
    EXPECT_EQ("Bogey", card.getTerm(4, 1)) << "a term the catalogue lacks stays English";
}

}  // namespace

namespace {

// Characters of UTF-8 text.
size_t glyphs(const std::string& text) {
    size_t n = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped. Ä is two bytes but
    // counts once, so ZÄHLZEIT is 9 bytes and 8 glyphs.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

TEST_F(TranslatedTexts, DefaultAndBotNamesAreShownInTheLanguage) {
    using Hands = Versus::Hands;
    struct Case {
        Versus::Seat seat;
        const char* shown;
    };
    // A name is translated when it has the exact form of a default one and, for a bot, fits the
    // seat's hands. "Player 2x" has something after its number, and "Hard bot 3" in an Easy seat
    // doesn't match, so both are shown as written.
    for (const Case& c :
         {Case{{"Player 2", Hands::Person}, "Spieler 2"}, Case{{"Hard bot", Hands::Hard}, "Schwerer Bot"},
          Case{{"Hard bot 3", Hands::Hard}, "Schwerer Bot (Platz 3)"}, Case{{"Ann", Hands::Person}, "Ann"},
          Case{{"Player 2x", Hands::Person}, "Player 2x"}, Case{{"Player 9", Hands::Person}, "Player 9"},
          Case{{"Hard bot 3", Hands::Easy}, "Hard bot 3"}}) {
        EXPECT_EQ(c.shown, Versus::shownName(c.seat)) << c.seat.name;
    }
    Versus::setLineup({{"Player 1", Hands::Person}, {"Hard bot", Hands::Hard}});
    EXPECT_EQ("Spieler 1", Versus::shownName(0));
    EXPECT_EQ("Hard bot", Versus::seats()[1].name) << "the line-up keeps the English name it stores and traces";
    // The line-up is static and outlives the test, so it is reset for those that follow.
    Versus::reset();
}

TEST_F(TranslatedTexts, TheRecordsGridKeepsItsColumnsWithTranslatedHeadings) {
    const std::string grid = Tarn::RecordsPanel::holesGrid(1, 3);
    std::vector<std::string> rows;
    // The last row has no newline after it: find gives npos, min cuts that to the grid's size, and
    // the next start lies past the end, which stops the loop. A trailing newline would add an
    // empty fifth row.
    for (size_t at = 0; at <= grid.size();) {
        const size_t end = std::min(grid.find('\n', at), grid.size());
        rows.push_back(grid.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(4u, rows.size()) << grid;
    // PAR isn't in the catalogue and stays English. The two longest headings are 8 glyphs each but
    // differ in bytes, so padding counted in bytes would put the TIME row out of line.
    const char* const starts[] = {"BAHN ", "PAR ", "BESTWERT", "ZÄHLZEIT"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].starts_with(starts[i])) << rows[i];
        EXPECT_EQ(glyphs(rows[0]), glyphs(rows[i])) << "every row as wide in the fixed-width font: " << rows[i];
    }
}

TEST_F(TranslatedTexts, TimesAndNumbersAreWrittenAsTheLanguageWritesThem) {
    // The time is in hundredths of a second: 4231 is 42 seconds and 31 hundredths, with a decimal
    // comma in German. In the next check a dot groups the thousands.
    EXPECT_EQ("42,31", HoleRecord::timeText(4231)) << "a best time on a tile, the card and the records";
    EXPECT_EQ("BAHN 1.234", mg::trf("HOLE {strokes}", {{"strokes", 1234}})) << "a number put into a phrase";
    // Without a translator the time falls back to the decimal point. TearDown puts the running
    // translator back afterwards.
    mg::services().translator = nullptr;
    EXPECT_EQ("42.31", HoleRecord::timeText(4231));
}

TEST_F(TranslatedTexts, AwardTitlesAreShownInTheLanguage) {
    AchivementEx ace;
    ace.title = "HOLE IN ONE";
    AchivementEx clean;
    clean.title = "CLEAN ROUND";
    // The titles are joined in the order of this array, each looked up by itself, so a translated
    // and an untranslated one can stand side by side.
    const AchivementEx* const both[] = {&ace, &clean};
    EXPECT_EQ("ASS \xC2\xB7 CLEAN ROUND", Awards::titles(both)) << "a title the catalogue lacks stays English";
}

TEST_F(TranslatedTexts, ALinkThatDoesNotOpenIsToldInTheLanguageAndLoggedInEnglish) {
    mgtest::ContentDir content;
    content.write("project.json", "{}");
    content.write("build.json", R"({"scenes": ["scenes/menu.json"]})");
    content.scene("menu", R"({"objects": []})");
    mg::Registry registry;
    mg::RuntimeOptions o;
    o.contentDir = content.path();
    mg::Runtime rt(registry, o);
    rt.start(0);
    // Set after the runtime is made and started, since that sets the services up afresh and would
    // drop the fixture's translator.
    mg::services().translator = german();
    mg::App::openUrl("file:///etc/passwd");
    bool logged = false;
    // The log line keeps the English phrase with the address filled in, so logs read the same
    // whatever language the player has chosen.
    for (const auto& l : rt.logLines()) logged = logged || l.text == "TOAST Could not open file:///etc/passwd";
    EXPECT_TRUE(logged);
    mg::SceneObject* text = rt.scene().find("Toast/Notice/Text", true);
    ASSERT_NE(nullptr, text);
    ASSERT_NE(nullptr, text->get<mg::UiText>());
    // The German phrase puts {url} first where the English one has it last, so the address must be
    // placed by name and not appended.
    EXPECT_EQ("file:///etc/passwd lässt sich nicht öffnen", text->get<mg::UiText>()->text);
}

}  // namespace
