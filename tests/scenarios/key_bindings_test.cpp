// The options' KEYS panel in the shipped menu: reached and used by the pointer, the keys and a
// pad alike; a key another action has is refused, Escape gives up, DEFAULTS undoes, and the
// bound key plays in the hole while the hint names it. Phones have no such panel.
#include <gtest/gtest.h>

#include <string>

#include "core/key_bindings.h"
#include "core/services.h"
#include "frontend/button_toggle.h"
#include "frontend/keys_menu.h"
#include "scenario_fixture.h"

namespace {

using mgtest::click;
using mgtest::Game;
using mgtest::key;
using mgtest::pad;
using mgtest::ScenarioContent;

const char* const PANEL = "Menu/KeysPanel";

// The index of the shooting action, which is also its row in the panel, as the tests compare it
// with both waitingFor() and selectedIndex(). An unknown name gives 0.
size_t fire() { return mg::findKeyAction("Fire").value_or(0); }

// Each way of reaching the KEYS panel and choosing SHOOT (the fourth row), by 2.4 s.
struct Way {
    const char* name;
    // Script lines whose last press comes no later than 2.1 s, so a test can add its own from 2.6
    // s on and look at the waiting panel at 2.5 s.
    std::string choose;
};

// Options is the main panel's second button; KEYS the options' last (Up wraps onto it).
const Way WAYS[] = {
    {"Pointer", click(0.3, "Menu/MainPanel/OptionsButton") + click(1.0, "Menu/OptionsPanel/KeysButton") +
                    click(1.8, "Menu/KeysPanel/Rows/KeyFire")},
    {"Keys", key(0.3, "Down") + key(0.4, "Return") + key(1.0, "Up") + key(1.1, "Return") + key(1.8, "Down") +
                 key(1.9, "Down") + key(2.0, "Down") + key(2.1, "Return")},
    {"Pad", pad(0.3, "dpdown") + pad(0.4, "a") + pad(1.0, "dpup") + pad(1.1, "a") + pad(1.8, "dpdown") +
                pad(1.9, "dpdown") + pad(2.0, "dpdown") + pad(2.1, "a")},
};

class KeysPanelBy : public testing::TestWithParam<Way> {};

// One script holds both tries: H at 2.6 s, which is refused, and F at 2.8 s, which is taken. The
// stops at 2.5, 2.7 and 3.0 s look at the panel before, between and after them.
TEST_P(KeysPanelBy, ChoosingAnActionAndPressingAKeyBindsAndStoresIt) {
    ScenarioContent content({"scenes/menu.json"});
    Game g(content.path(), content.file("in.txt", GetParam().choose + key(2.6, "H") + key(2.8, "F")));
    g.start(0);
    g.playUntil(2.5);
    ASSERT_TRUE(g.slidIn(PANEL));
    auto& menu = g.part<Tarn::KeysMenu>(PANEL);
    EXPECT_EQ(static_cast<int>(fire()), menu.waitingFor());
    EXPECT_TRUE(g.shown("Menu/KeysPanel/Prompt"));
    EXPECT_NE(std::string::npos, g.text("Menu/KeysPanel/Prompt/Line").find("SHOOT"));

    g.playUntil(2.7);
    EXPECT_EQ(static_cast<int>(fire()), menu.waitingFor()) << "H is the hint's: refused, still waiting";
    EXPECT_NE(std::string::npos, g.text("Menu/KeysPanel/Prompt/Line").find("H is the key of KEY HINT"));
    // A default-made KeyBindings holds the default keys, so equality here means the refused key
    // changed nothing for any action.
    EXPECT_EQ(mg::KeyBindings{}, mg::Input::bindings());

    g.playUntil(3.0);
    // -1 means that no action is waiting for a key.
    EXPECT_EQ(-1, menu.waitingFor());
    EXPECT_FALSE(g.shown("Menu/KeysPanel/Prompt"));
    // The whole list is compared: F replaces the default key of the action and is not added beside
    // it.
    EXPECT_EQ(std::vector<mg::Key>{mg::Key::F}, mg::Input::bindings().keysOf(fire()));
    EXPECT_EQ("F", g.text("Menu/KeysPanel/Rows/KeyFire/Keys"));
    EXPECT_EQ(mg::keyCode(mg::Key::F), mg::Prefs::getInt("KeyFire", 0));
    EXPECT_TRUE(g.slidIn(PANEL)) << "the new key did nothing else in the menu";
}

INSTANTIATE_TEST_SUITE_P(Menu, KeysPanelBy, testing::ValuesIn(WAYS),
                         [](const auto& p) { return std::string(p.param.name); });

// Starts from the way by keys, whose three Downs leave the highlight on the shot's row. The Down
// at 2.6 s arrives while the panel waits and is bound; the one at 3.0 s arrives after the wait and
// moves the highlight.
TEST(KeysPanel, ANewKeyTheMenusUseTooIsTakenForTheActionAlone) {
    ScenarioContent content({"scenes/menu.json"});
    // Down becomes the shot's key; pressed again after, it steps the highlight as ever.
    Game g(content.path(), content.file("in.txt", WAYS[1].choose + key(2.6, "Down") + key(3.0, "Down")));
    g.start(0);
    g.playUntil(2.5);
    auto& toggle = g.part<Tarn::ButtonToggle>(PANEL);
    // Read before the Down at 2.6 s, so that both later checks measure from the row that was
    // chosen.
    const int chosen = toggle.selectedIndex();
    EXPECT_EQ(static_cast<int>(fire()), chosen);
    g.playUntil(2.9);
    EXPECT_EQ(std::vector<mg::Key>{mg::Key::Down}, mg::Input::bindings().keysOf(fire()));
    EXPECT_EQ(chosen, toggle.selectedIndex()) << "the key that was bound did not step the highlight";
    EXPECT_EQ(-1, g.part<Tarn::KeysMenu>(PANEL).waitingFor());
    g.playUntil(3.3);
    // One step only, from the fourth row (index 3) to the fifth (index 4): just the second Down
    // moved the highlight.
    EXPECT_EQ(chosen + 1, toggle.selectedIndex());
}

// Escape is pressed twice with different results: at 2.6 s a key is awaited and only the wait
// ends, at 4.0 s nothing is awaited and the panel closes. In between, the hint's key is set to J
// and DEFAULTS puts it back.
TEST(KeysPanel, EscapeGivesUpTheWaitThenGoesBackAndDefaultsUndoEveryKey) {
    ScenarioContent content({"scenes/menu.json"});
    const std::string open = WAYS[0].choose;
    Game g(content.path(),
           content.file("in.txt", open + key(2.6, "Escape") + click(3.0, "Menu/KeysPanel/Rows/KeyHint") +
                                      key(3.2, "J") + click(3.5, "Menu/KeysPanel/DefaultsButton") +
                                      key(4.0, "Escape")));
    g.start(0);
    g.playUntil(2.9);
    auto& menu = g.part<Tarn::KeysMenu>(PANEL);
    EXPECT_EQ(-1, menu.waitingFor());
    EXPECT_TRUE(g.slidIn(PANEL)) << "the Escape that gave up the wait did not go back too";
    EXPECT_EQ(mg::KeyBindings{}, mg::Input::bindings());

    g.playUntil(3.4);
    // Shows that J was really bound, without which the checks after DEFAULTS would pass with
    // nothing to undo.
    EXPECT_EQ("J", g.text("Menu/KeysPanel/Rows/KeyHint/Keys"));
    g.playUntil(3.8);
    EXPECT_EQ(mg::KeyBindings{}, mg::Input::bindings());
    EXPECT_EQ("H", g.text("Menu/KeysPanel/Rows/KeyHint/Keys"));
    // The fallback is -1, so reading 0 proves that a value was written and is not just missing.
    EXPECT_EQ(0, mg::Prefs::getInt("KeyHint", -1)) << "stored as the defaults";
    g.playUntil(4.6);
    EXPECT_FALSE(g.slidIn(PANEL));
    EXPECT_TRUE(g.slidIn("Menu/OptionsPanel"));
}

TEST(KeysPanel, TheHintAndThePausePanelNameTheBoundKeys) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    // START by its key, so the hint names the keys (the device used last).
    Game g(content.path(), content.file("in.txt", mgtest::key(0.3, "Return")));
    // The keys are changed on a local copy, and the game sees them only through setBindings().
    // That happens before start(), so the hole's texts are checked with the new keys in force from
    // its first moment.
    mg::KeyBindings keys;
    // bind() can refuse a key, so its result is asserted before the texts are compared.
    ASSERT_TRUE(keys.bind(fire(), mg::Key::F));
    ASSERT_TRUE(keys.bind(*mg::findKeyAction("RetryHole"), mg::Key::Num1));
    mg::Input::setBindings(keys);
    g.start(1);
    g.playUntil(1.0);
    const std::string hint = g.text("HUD/PlayPanel/DesktopHint/Label");
    EXPECT_NE(std::string::npos, hint.find("Shoot: hold F, let go")) << hint;
    // The hint's own key was not rebound and must still be named by its default.
    EXPECT_NE(std::string::npos, hint.find("Hide: H")) << hint;
    // A brace left in the text would be a placeholder that no key name had replaced.
    EXPECT_EQ(std::string::npos, hint.find('{')) << hint;
    EXPECT_NE(std::string::npos, g.text("HUD/PausePanel/Card/KeyHint").find("1: retry"));
}

// Deleting takes two presses, DeleteDataButton at 1.0 s and YesButton at 1.6 s. The stop at 1.4 s
// falls between them, when the changed keys must still be in force.
TEST(KeysPanel, DeletingAllDataPutsTheKeysBackOnTheirDefaults) {
    ScenarioContent content({"scenes/menu.json"});
    Game g(content.path(), content.file("in.txt", click(0.3, "Menu/MainPanel/OptionsButton") +
                                                      click(1.0, "Menu/OptionsPanel/DeleteDataButton") +
                                                      click(1.6, "Menu/ConfirmDeletePanel/YesButton")));
    mg::KeyBindings keys;
    ASSERT_TRUE(keys.bind(fire(), mg::Key::F));
    mg::Input::setBindings(keys);
    g.start(0);
    g.playUntil(1.4);
    EXPECT_EQ(keys, mg::Input::bindings()) << "asked, not yet deleted";
    g.playUntil(2.2);
    EXPECT_EQ(mg::KeyBindings{}, mg::Input::bindings());
}

TEST(KeysPanel, APhoneHasNone) {
    ScenarioContent content({"scenes/menu.json"});
    Game g(content.path(), content.file("in.txt", ""), mgtest::onAPhone());
    g.start(0);
    g.playUntil(0.2);
    // find() is used and not shown(), since the button and its panel must be absent from the
    // scene, not merely hidden.
    EXPECT_EQ(nullptr, g.find("Menu/OptionsPanel/KeysButton"));
    EXPECT_EQ(nullptr, g.find(PANEL));
}

}  // namespace
