// The players panel between PLAY and the level select, on the shipped menu: seats set by the
// keys (a name typed), by a pad and by the pointer; START makes and remembers the line-up,
// BACK leaves it as it was, and the panel opens with the line-up last started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation.h"
#include "events/versus.h"
#include "frontend/button_toggle.h"
#include "frontend/players_panel.h"
#include "scenario_fixture.h"

namespace {

using mgtest::click;
using mgtest::Game;
using mgtest::key;
using mgtest::pad;
using mgtest::ScenarioContent;
using H = Versus::Hands;

const char* const PANEL = "Menu/PlayersPanel";
const char* const LEVELS = "Menu/LevelSelectPanel";

// The game alone again after each test.
struct Afresh {
    ~Afresh() { Versus::reset(); }
};

// A returning player's menu, with the consent given before.
struct Menu {
    ScenarioContent content{{"scenes/menu.json", "test/cup_ahead.json"}};
    Afresh afresh;
};

void returning(Game& g) { g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1); }

std::string down(double t, const std::string& k) { return mgtest::at(t) + " key_down " + k + "\n"; }
std::string up(double t, const std::string& k) { return mgtest::at(t) + " key_up " + k + "\n"; }

std::string highlighted(Game& g) {
    const mg::UiButton* b = g.part<Tarn::ButtonToggle>(PANEL).selectedButton.get();
    return b ? b->object().name() : "";
}

TEST(PlayersPanel, KeysTypeANameSeatABotAndStart) {
    Menu m;
    Game g(m.content.path(),
           m.content.file("in.txt", key(0.8, "Return") +                         // PLAY
                                        key(1.3, "Down") + key(1.5, "Return") +  // seat 1's name
                                        down(1.7, "LeftShift") + key(1.75, "A") + up(1.85, "LeftShift") +
                                        key(1.9, "N") + key(2.0, "N") + key(2.1, "Space") + key(2.2, "B") +
                                        key(2.3, "Backspace") + key(2.4, "Backspace") +           // "Ann"
                                        key(2.6, "Return") +                                      // done
                                        key(2.9, "Down") + key(3.1, "Down") + key(3.3, "Down") +  // seat 2's kind
                                        key(3.5, "Return") + key(3.7, "Return") + key(3.9, "Return") +
                                        key(4.1, "Return") +  // person, easy, medium, hard
                                        key(4.3, "Up") + key(4.5, "Up") + key(4.7, "Up") + key(4.9, "Up") +
                                        key(5.1, "Return")));  // START
    returning(g);
    g.start(0);
    g.playUntil(1.25);
    EXPECT_TRUE(g.shown(PANEL)) << "PLAY opens the players panel";
    EXPECT_FALSE(g.shown(LEVELS));
    EXPECT_EQ("StartButton", highlighted(g)) << "START first: Return, Return plays as before";
    EXPECT_EQ("Player 1", g.text("Menu/PlayersPanel/Seat1Name"));
    EXPECT_EQ("OFF", g.text("Menu/PlayersPanel/Seat2Kind"));
    g.playUntil(1.8);
    EXPECT_EQ(0, g.part<Tarn::PlayersPanel>("Menu").editing());
    EXPECT_EQ("A_", g.text("Menu/PlayersPanel/Seat1Name")) << "a default name starts empty";
    g.playUntil(2.5);
    EXPECT_EQ("Ann_", g.text("Menu/PlayersPanel/Seat1Name"));
    EXPECT_EQ("Seat1Name", highlighted(g)) << "the panel's keys were the name's";
    g.playUntil(2.8);
    EXPECT_EQ(-1, g.part<Tarn::PlayersPanel>("Menu").editing());
    EXPECT_EQ("Ann", g.text("Menu/PlayersPanel/Seat1Name"));
    g.playUntil(4.2);
    EXPECT_EQ("BOT: HARD", g.text("Menu/PlayersPanel/Seat2Kind"));
    EXPECT_EQ("Hard bot", g.text("Menu/PlayersPanel/Seat2Name"));
    g.playUntil(5.8);
    EXPECT_TRUE(g.shown(LEVELS)) << "START opens the level select";
    EXPECT_EQ((std::vector<Versus::Seat>{{"Ann", H::Person}, {"Hard bot", H::Hard}}), Versus::seats());
    EXPECT_EQ(2, g.rt().prefs().getInt("VersusSeats", 0)) << "remembered";
    EXPECT_EQ(3, g.rt().prefs().getInt("VersusHands1", 0));
}

TEST(PlayersPanel, APadStepsTheKindsAndBackLeavesTheLineUpAsItWas) {
    Menu m;
    Game g(m.content.path(),
           m.content.file("in.txt", pad(0.8, "a") +                                             // PLAY
                                        pad(1.3, "dpdown") + pad(1.5, "dpdown") +               // seat 1's kind
                                        pad(1.7, "a") +                                         // the bot, Easy
                                        pad(1.9, "b") +                                         // BACK
                                        pad(2.6, "a") +                                         // PLAY again
                                        pad(3.1, "a") + pad(3.3, "a") +                         // Easy, Medium
                                        pad(3.5, "dpup") + pad(3.7, "dpup") + pad(3.9, "a")));  // START
    returning(g);
    g.start(0);
    g.playUntil(1.85);
    EXPECT_EQ("BOT: EASY", g.text("Menu/PlayersPanel/Seat1Kind"));
    EXPECT_EQ("Easy bot", g.text("Menu/PlayersPanel/Seat1Name"));
    g.playUntil(2.5);
    EXPECT_TRUE(g.part<mg::PanelAnimation>("Menu/MainPanel").shown()) << "B went back to the main menu";
    EXPECT_FALSE(g.rt().prefs().hasKey("VersusSeats")) << "BACK stores nothing";
    EXPECT_EQ(1u, Versus::seats().size());
    g.playUntil(3.0);
    EXPECT_EQ("PERSON", g.text("Menu/PlayersPanel/Seat1Kind")) << "opened afresh from the stored line-up";
    EXPECT_EQ("Seat1Kind", highlighted(g)) << "the highlight where it was left";
    g.playUntil(4.5);
    EXPECT_TRUE(g.shown(LEVELS));
    EXPECT_EQ((std::vector<Versus::Seat>{{"Medium bot", H::Medium}}), Versus::seats());
    EXPECT_EQ(2, g.rt().prefs().getInt("VersusHands0", 0));
}

TEST(PlayersPanel, OpensWithTheLineUpLastStartedAndThePointerWorksIt) {
    Menu m;
    Game g(m.content.path(),
           m.content.file("in.txt",
                          click(0.5, "Menu/MainPanel/PlayButton") + click(1.0, "Menu/PlayersPanel/Seat3Kind") +
                              click(1.1, "Menu/PlayersPanel/Seat2Kind") + click(1.2, "Menu/PlayersPanel/Seat4Kind") +
                              click(1.3, "Menu/PlayersPanel/StartButton")));
    returning(g);
    // Stored by an earlier game: "Zoë" and a hard bot. The name is four bytes a key, low first.
    g.rt().prefs().setInt("VersusSeats", 2);
    g.rt().prefs().setInt("VersusName0", 'Z' | ('o' << 8) | (0xc3 << 16) | (0xab << 24));
    g.rt().prefs().setInt("VersusHands1", 3);
    g.start(0);
    g.playUntil(0.95);
    EXPECT_EQ("Zoë", g.text("Menu/PlayersPanel/Seat1Name"));
    EXPECT_EQ("BOT: HARD", g.text("Menu/PlayersPanel/Seat2Kind"));
    EXPECT_EQ("OFF", g.text("Menu/PlayersPanel/Seat3Kind"));
    g.playUntil(1.9);
    // Seat 3 a person, seat 2 round from Hard to off, seat 4 a person: the seats in use, in order.
    EXPECT_EQ((std::vector<Versus::Seat>{{"Zoë", H::Person}, {"Player 3", H::Person}, {"Player 4", H::Person}}),
              Versus::seats());
    EXPECT_EQ(3, g.rt().prefs().getInt("VersusSeats", 0));
    EXPECT_EQ(0, g.rt().prefs().getInt("VersusHands1", -1)) << "seat 2 is now Player 3, a person";
}

}  // namespace
