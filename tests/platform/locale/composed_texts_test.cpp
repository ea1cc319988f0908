// Texts the game composes reach the screen in the player's language: a card's term looked up
// where it is shown, and numbers placed where the translated phrase puts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/key_bindings.h"
#include "core/services.h"
#include "frontend/level_select.h"
#include "game/key_hint.h"
#include "game/key_text.h"
#include "game/score_state.h"
#include "platform/locale/gettext_translator.h"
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
)po";

std::string drawnText(mgtest::UiWorld& world, const std::string& owner) {
    for (const auto& cmd : world.draws())
        if (cmd.owner == owner) return cmd.text;
    return "(not drawn)";
}

class TranslatedTexts : public testing::Test {
protected:
    void SetUp() override {
        const std::string po = m_dir.write("src/de.po", CATALOGUE);
        const std::string mo = m_dir.write("de/LC_MESSAGES/minigolf.mo", "");
        mgtest::ProgramResult r = mgtest::runExecutable("/usr/bin/msgfmt", {"-o", mo, po});
        ASSERT_EQ(0, r.status) << r.err;
        m_german = std::make_unique<mg::GettextTranslator>("de", std::vector<std::string>{m_dir.path()});
        m_running = mg::services().translator;
        mg::services().translator = m_german.get();
    }
    void TearDown() override { mg::services().translator = m_running; }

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
    label->text = card.getTerm(3, -2);
    world.runtime->step();
    EXPECT_EQ("Adler", drawnText(world, "Canvas/Label")) << "the term kept in English, looked up as shown";

    label->text = Tarn::LevelSelect::pageTitle(19, 27, 18);
    world.runtime->step();
    EXPECT_EQ("PLATZ 2  BAHNEN 19 bis 27", drawnText(world, "Canvas/Label"));
}

TEST_F(TranslatedTexts, AKeyHintIsTranslatedBeforeTheKeysGoIn) {
    const std::string fire = mg::Input::bindings().fill("{Fire}");
    ASSERT_NE("{Fire}", fire);
    const std::string words = fire + " gedrückt halten, loslassen";
    EXPECT_EQ(words, KeyHint::words(mg::Device::Keyboard, KeyHint::Action::Shoot));
    EXPECT_NE(std::string::npos, KeyHint::text(mg::Device::Keyboard).find("Schlagen: " + words));
}

TEST_F(TranslatedTexts, AContentTextNamingKeysIsTranslatedBeforeTheKeysGoIn) {
    mgtest::UiWorld& world = m_world;
    mg::SceneObject& canvas = world.canvas("Canvas");
    mg::SceneObject& hint = world.element(canvas, "Hint", {0, 0}, {800, 100});
    hint.add<mg::UiText>()->text = "hold {Fire}, let go";
    hint.add<KeyText>();
    world.runtime->step();
    EXPECT_EQ(mg::Input::bindings().fill("{Fire}") + " gedrückt halten, loslassen", drawnText(world, "Canvas/Hint"));
}

TEST_F(TranslatedTexts, APhraseTheCatalogueLacksStaysEnglish) {
    ScoreState card;
    EXPECT_EQ("Bogey", card.getTerm(4, 1)) << "a term the catalogue lacks stays English";
}

}  // namespace
