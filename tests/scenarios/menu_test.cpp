// The shipped menu played headless, by the pointer, by keys and by a game pad: the consent
// panel of a first start, the way into a hole and back, the level select's pages and locks,
// the sound switch, the confirmed deletion of everything stored and the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation.h"
#include "core/audio.h"
#include "core/clock.h"
#include "core/ui.h"
#include "frontend/button_toggle.h"
#include "frontend/level_select.h"
#include "frontend/music.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::onAPhone;
using mgtest::ScenarioContent;

// True only once the panel has come to rest: an animation that is still moving, or a panel without
// a PanelAnimation, gives false. Tests that call it must therefore leave the slide time to end
// before they look.
bool slidIn(Game& g, const std::string& panel) {
    const auto* anim = g.object(panel).get<mg::PanelAnimation>();
    return g.shown(panel) && anim && anim->shown() && !anim->moving();
}

// Reads only whether the button can be pressed, not whether it is on screen. An object without a
// UiButton counts as locked, so a wrong component shows up as a failed expectation and not as a
// crash.
bool open(Game& g, const std::string& levelButton) {
    const auto* b = g.object(levelButton).get<mg::UiButton>();
    return b && b->interactable;
}

// The menu followed by `holes` small holes (the first one with its cup straight ahead).
std::vector<std::string> build(int holes) {
    // The menu comes first, so it has scene index 0 and hole i has index i. The checks on
    // currentIndex() below count on that.
    std::vector<std::string> scenes = {"scenes/menu.json"};
    // Holes after the first share one file and differ only in name: build(3) lists hole1 on
    // cup_ahead, then hole2 and hole3 both on water_ahead. Only hole 1 is meant to be played out.
    for (int i = 1; i <= holes; ++i)
        scenes.push_back(R"({"name": "hole)" + std::to_string(i) + R"(", "file": "test/)" +
                         (i == 1 ? "cup_ahead" : "water_ahead") + R"(.json"})");
    return scenes;
}

// Seeds the store as a returning player's: the consent panel seen, `maxLevel` open.
void returning(Game& g, int maxLevel = 1) {
    // Call this before start(), as the tests here do, so that the menu finds the values when it
    // loads.
    g.rt().prefs().setInt("GDPR_PANEL_ACTIVE", 1);
    // With the default of 1 the key is not written at all, which leaves the store like that of a
    // player who has finished no hole.
    if (maxLevel > 1) g.rt().prefs().setInt("MAX_LEVEL", maxLevel);
}

const char* LEVELS = "Menu/LevelSelectPanel";

// Looks once at 0.5 s, before the click on YES at 0.6 s, and once well after it, so the panel is
// seen both up and answered.
TEST(MenuScenario, AFirstStartOnAPhoneShowsTheConsentPanelOverTheMainMenuOnce) {
    ScenarioContent content(build(2));
    Game g(content.path(), content.file("in.txt", "0.6 click Menu/ConsentPanel/YesButton\n"), onAPhone());
    g.start(0);
    g.playUntil(0.5);
    EXPECT_TRUE(g.shown("Menu/ConsentPanel"));
    EXPECT_TRUE(g.shown("Menu/MainPanel"));
    // The key is already stored here, 0.1 s before YES is clicked: showing the panel marks it as
    // seen, not answering it. A player who leaves without an answer still has the key set.
    EXPECT_TRUE(g.traced("PREF GDPR_PANEL_ACTIVE 1"));
    EXPECT_TRUE(g.traced("AUDIO menumusic 1.00")) << "the menu's music starts with the menu";
    EXPECT_EQ("PLAY", g.text("Menu/MainPanel/PlayButton"));
    g.playUntil(1.0);
    EXPECT_FALSE(g.shown("Menu/ConsentPanel"));
    EXPECT_TRUE(g.traced("AUDIO click 1.00")) << "every button clicks";
}

// The click must be the only input: with YES never pressed, a panel that is gone at 1.0 s could
// only have been closed by the privacy button.
TEST(MenuScenario, ThePrivacyButtonOpensThePolicyAndLeavesThePanelUp) {
    ScenarioContent content(build(2));
    Game g(content.path(), content.file("in.txt", "0.5 click Menu/ConsentPanel/PrivacyButton\n"), onAPhone());
    g.start(0);
    g.playUntil(1.0);
    EXPECT_TRUE(g.shown("Menu/ConsentPanel"));
    EXPECT_TRUE(g.logged("open URL https://minigolf.example.org/privacy"));
}

// The desktop shows no ads, so it asks for no consent to them, and has no phone store to link
// to; the web site link shows only for a real address, and the shipped ones are placeholders.
struct FirstStartCase {
    const char* name;
    mg::RunPlatform platform;
    // Whether the consent panel is expected on a first start.
    bool consent;
    // Expected state of the LIKE and MORE APPS buttons. Its opposite is also used for the window
    // and mouse settings, so a platform with both or neither would need a field of its own.
    bool storeLinks;
};

class FirstStart : public ::testing::TestWithParam<FirstStartCase> {};

TEST_P(FirstStart, ShowsWhatThePlatformHas) {
    const FirstStartCase& c = GetParam();
    ScenarioContent content(build(2));
    Game::Setup setup;
    setup.platform = c.platform;
    Game g(content.path(), "", setup);
    g.start(0);
    g.playUntil(0.5);
    EXPECT_EQ(c.consent, g.shown("Menu/ConsentPanel"));
    EXPECT_EQ(c.storeLinks, g.shown("Menu/MainPanel/LikeButton"));
    EXPECT_EQ(c.storeLinks, g.shown("Menu/MainPanel/MoreAppsButton"));
    // Asks for the object itself and not just its visibility, and expects none on all three
    // platforms.
    EXPECT_EQ(nullptr, g.find("Menu/MainPanel/WebsiteButton"));
    // A window's and a mouse player's settings: a phone has neither.
    EXPECT_EQ(!c.storeLinks, g.find("Menu/OptionsPanel/FullscreenButton") != nullptr);
    EXPECT_EQ(!c.storeLinks, g.find("Menu/OptionsPanel/InvertAimButton") != nullptr);
    EXPECT_EQ(!c.storeLinks, g.find("Menu/OptionsPanel/VsyncButton") != nullptr);
    // Holds with the consent panel up too: on the phones the main panel finishes its slide
    // underneath it.
    EXPECT_TRUE(slidIn(g, "Menu/MainPanel"));
}

INSTANTIATE_TEST_SUITE_P(Platforms, FirstStart,
                         ::testing::Values(FirstStartCase{"Desktop", mg::RunPlatform::Desktop, false, false},
                                           FirstStartCase{"Android", mg::RunPlatform::Android, true, true},
                                           FirstStartCase{"IPhone", mg::RunPlatform::IPhone, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Down from EXIT wraps round to PLAY at once: the store links the desktop took out are not
// stood on unseen.
TEST(MenuScenario, TheKeysStepOverButtonsTheDesktopTookOut) {
    // The highlight starts on PLAY and the desktop's main panel has five buttons left, so five
    // presses of Down make exactly one round. A button added to that panel needs one more press
    // here, and a hidden one that still took the highlight would leave it short of PLAY.
    ScenarioContent content(build(2));
    std::string script;
    for (int i = 0; i < 5; ++i) {
        const double at = 0.5 + 0.2 * i;
        // Presses fall at 0.5, 0.7, 0.9, 1.1 and 1.3 s, each let go 0.05 s later, so every one is
        // a new press and not a key held down. The last release, at 1.35 s, is well before the
        // look at 1.6 s.
        script += std::to_string(at) + " key_down Down\n" + std::to_string(at + 0.05) + " key_up Down\n";
    }
    Game g(content.path(), content.file("in.txt", script));
    g.start(0);
    g.playUntil(1.6);
    const mg::UiButton* highlighted = g.part<Tarn::ButtonToggle>("Menu/MainPanel").selectedButton.get();
    // Has to be an ASSERT: the next line goes through the pointer, and an EXPECT would carry on
    // with a null one.
    ASSERT_NE(nullptr, highlighted);
    EXPECT_EQ("PlayButton", highlighted->object().name());
}

// A mouse moving onto a button takes the highlight there; the keys then go on from it.
TEST(MenuScenario, TheHighlightFollowsThePointer) {
    // The pointer is moved to a screen position, not to a named button, so this test depends on
    // the layout: if OPTIONS is moved away from (640, 360), the script must follow.
    ScenarioContent content(build(2));
    Game g(content.path(), content.file("in.txt",
                                        "0.5 mouse_move 640 360\n"
                                        "0.8 key_down Down\n0.85 key_up Down\n"));
    g.start(0);
    g.playUntil(0.7);
    // Looks the highlight up anew at each call. With nothing highlighted it gives an empty name,
    // which fails the comparison without following a null pointer.
    const auto highlighted = [&] {
        const mg::UiButton* b = g.part<Tarn::ButtonToggle>("Menu/MainPanel").selectedButton.get();
        return b ? b->object().name() : std::string();
    };
    EXPECT_EQ("OptionsButton", highlighted()) << "hovering OPTIONS highlights OPTIONS";
    g.playUntil(1.0);
    // RECORDS comes after OPTIONS, while a Down counted from PLAY would have ended on OPTIONS. The
    // pointer still rests on OPTIONS, so this also shows that a mouse at rest does not take the
    // highlight back.
    EXPECT_EQ("RecordsButton", highlighted());
}

TEST(MenuScenario, PlayChoosesTheFirstHoleAndItsMenuButtonComesBackWithTheNextOneOpen) {
    // Three holes are needed: the first is played, the second must open, and the third must be
    // seen to stay locked.
    ScenarioContent content(build(3));
    // Consent, Play, the players panel's START, hole 1; start, one shot into the cup; MENU; Play again.
    Game g(content.path(), content.file("in.txt",
                                        "0.5 click Menu/ConsentPanel/YesButton\n"
                                        "1.0 click Menu/MainPanel/PlayButton\n"
                                        "1.3 click Menu/PlayersPanel/StartButton\n"
                                        "1.8 click Menu/LevelSelectPanel/Page1/Level1\n"
                                        "2.3 click HUD/IntroPanel/StartButton\n"
                                        "3.5 mouse_down 1\n4.32 mouse_up 1\n"
                                        "11.72 click HUD/ScorePanel/MainMenuButton\n"
                                        "12.22 click Menu/MainPanel/PlayButton\n"
                                        "12.62 click Menu/PlayersPanel/StartButton\n"));
    g.start(0);
    // Between START at 1.3 s and the click on level 1 at 1.8 s, the only stretch in which the
    // level select is at rest and hole 1 not yet loading.
    g.playUntil(1.7);
    EXPECT_TRUE(slidIn(g, LEVELS));
    EXPECT_FALSE(g.part<mg::PanelAnimation>("Menu/MainPanel").shown()) << "the main panel slid away";
    EXPECT_TRUE(open(g, "Menu/LevelSelectPanel/Page1/Level1"));
    EXPECT_FALSE(open(g, "Menu/LevelSelectPanel/Page1/Level2"));
    EXPECT_TRUE(g.shown("Menu/LevelSelectPanel/Page1/Level2/Lock")) << "a locked level looks it";

    g.playUntil(2.0);
    EXPECT_EQ(1, g.rt().currentIndex());
    EXPECT_EQ(1, g.count("AUDIO music 1.00")) << "the hole plays the course's music";
    // Counts run over the whole game, so 1 here means that the menu's music was not started a
    // second time on the way into the hole.
    EXPECT_EQ(1, g.count("AUDIO menumusic 1.00"));

    // The shot, held from 3.5 to 4.32 s, has about seven seconds to reach the cup and bring up the
    // score. This stop is 0.1 s before the click on the score panel's MENU button; a longer roll
    // would need the later script lines moved too.
    g.playUntil(11.62);
    EXPECT_TRUE(g.traced("GameManager::enterState SHOWSCORE"));
    EXPECT_TRUE(g.traced("PREF MAX_LEVEL 2")) << "finishing hole 1 opens hole 2";
    g.playUntil(13.02);
    EXPECT_EQ(0, g.rt().currentIndex());
    // The time scale belongs to the clock and not to a scene, so the menu has to find it back at
    // normal speed after a hole.
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
    EXPECT_FALSE(g.shown("Menu/ConsentPanel")) << "only on the first start";
    EXPECT_TRUE(slidIn(g, LEVELS));
    EXPECT_TRUE(open(g, "Menu/LevelSelectPanel/Page1/Level2"));
    // One finished hole opens one more: MAX_LEVEL is 2, so level 3 stays shut.
    EXPECT_FALSE(open(g, "Menu/LevelSelectPanel/Page1/Level3"));
    // Still the single start from hole 1; the menu's count below has gone up by one for the second
    // visit.
    EXPECT_EQ(1, g.count("AUDIO music 1.00"));
    EXPECT_EQ(2, g.count("AUDIO menumusic 1.00")) << "back in the menu, the menu's music again";
}

TEST(MenuScenario, KeysAloneReachTheFirstHole) {
    ScenarioContent content(build(2));
    Game g(content.path(), content.file("in.txt",
                                        "0.8 key_down Return\n0.85 key_up Return\n"  // Play
                                        "1.3 key_down Return\n1.35 key_up Return\n"  // START, highlighted first
                                        "2.1 key_down Right\n2.15 key_up Right\n"    // onto level 2
                                        "2.3 key_down Return\n2.35 key_up Return\n"  // locked: nothing
                                        "2.5 key_down Left\n2.55 key_up Left\n"
                                        "2.7 key_down Space\n2.75 key_up Space\n"));  // level 1
    g.start(0);
    // After Right has moved the highlight at 2.1 s and before Return is pressed on the locked
    // level at 2.3 s.
    g.playUntil(2.2);
    EXPECT_FALSE(g.shown("Menu/ConsentPanel"));
    EXPECT_TRUE(slidIn(g, LEVELS));
    const mg::UiButton* highlighted = g.part<Tarn::ButtonToggle>(LEVELS).selectedButton.get();
    ASSERT_NE(nullptr, highlighted);
    // The highlight may stand on a locked level; it is the press that has no effect there.
    EXPECT_EQ("Level2", highlighted->object().name());
    g.playUntil(2.6);
    EXPECT_EQ(0, g.rt().currentIndex()) << "a locked level does not load";
    g.playUntil(3.0);
    EXPECT_EQ(1, g.rt().currentIndex());
    // Return on PLAY, on START and on locked level 2, then Space on level 1. The press on the
    // locked level is logged as well, so the count is 4 although only three presses did something.
    EXPECT_EQ(4, g.count("LOG info ButtonToggle:PRESS"));
}

TEST(MenuScenario, APadGoesInAndBackOutAndBOnTheMainMenuAsksToQuit) {
    ScenarioContent content(build(2));
    Game g(content.path(), content.file("in.txt",
                                        "0.5 pad_down dpdown\n0.55 pad_up dpdown\n"  // onto OPTIONS
                                        "0.7 pad_down a\n0.75 pad_up a\n"            // options
                                        "1.4 pad_down b\n1.45 pad_up b\n"            // back
                                        "2.0 pad_down b\n2.05 pad_up b\n"            // exit panel
                                        "2.5 pad_down b\n2.55 pad_up b\n"            // stay
                                        "3.0 pad_down b\n3.05 pad_up b\n"            // exit panel again
                                        "3.5 pad_down a\n3.55 pad_up a\n"));         // quit
    returning(g);
    g.start(0);
    g.playUntil(1.3);
    EXPECT_TRUE(slidIn(g, "Menu/OptionsPanel"));
    g.playUntil(1.9);
    EXPECT_TRUE(slidIn(g, "Menu/MainPanel"));
    EXPECT_FALSE(g.part<mg::PanelAnimation>("Menu/OptionsPanel").shown());
    // The same button B that left the options now opens the exit panel, because the main panel has
    // no panel before it.
    g.playUntil(2.4);
    EXPECT_TRUE(g.shown("Menu/ExitPanel"));
    g.playUntil(2.9);
    EXPECT_FALSE(g.shown("Menu/ExitPanel"));
    EXPECT_FALSE(g.rt().quitRequested());
    // A is pressed without moving the highlight first, so the exit panel must open with its
    // quitting button highlighted.
    g.playUntil(4.0);
    EXPECT_TRUE(g.rt().quitRequested());
}

TEST(MenuScenario, APhoneHasNoExitButton) {
    ScenarioContent content(build(2));
    Game::Setup phone;
    phone.platform = mg::RunPlatform::Android;
    Game g(content.path(), content.file("in.txt", "0.5 key_down Escape\n0.55 key_up Escape\n"), phone);
    returning(g);
    g.start(0);
    g.playUntil(1.0);
    EXPECT_EQ(nullptr, g.find("Menu/MainPanel/ExitButton"));
    // Escape is the way back on the keys, and on the main menu of a phone it must not offer to
    // quit.
    EXPECT_FALSE(g.shown("Menu/ExitPanel")) << "nothing to go back to";
    EXPECT_TRUE(g.shown("Menu/MainPanel/PlayButton"));
}

TEST(MenuScenario, SoundOffSilencesEverySourceAtOnceAndOnRestoresThem) {
    ScenarioContent content(build(2));
    Game g(content.path(), content.file("in.txt",
                                        "0.4 click Menu/MainPanel/OptionsButton\n"
                                        "1.0 click Menu/OptionsPanel/AudioButton\n"
                                        "1.5 click Menu/OptionsPanel/AudioButton\n"));
    returning(g);
    g.start(0);
    g.playUntil(1.1);
    EXPECT_EQ("Audio: Off", g.text("Menu/OptionsPanel/AudioButton"));
    EXPECT_TRUE(g.traced("PREF AudioVolume 0"));
    // The pointer is kept over both switches. That holds because the script stays in the menu
    // scene, where the music's source lives on.
    mg::AudioSource* music = Music::K_AUDIO.get();
    ASSERT_NE(nullptr, music);
    EXPECT_EQ(0.0f, music->volume()) << "the music falls silent in the frame of the click";
    // BACK is never clicked in this script, so this shows that sources which are not playing are
    // turned down too, and not only the music.
    EXPECT_EQ(0.0f, g.part<mg::AudioSource>("Menu/OptionsPanel/BackButton").volume());
    EXPECT_TRUE(g.traced("AUDIO click 0.00")) << "the switch's own click, after the switch";
    g.playUntil(1.6);
    EXPECT_EQ("Audio: On", g.text("Menu/OptionsPanel/AudioButton"));
    EXPECT_EQ(1.0f, music->volume());
    EXPECT_EQ(1.0f, g.part<mg::AudioSource>("Menu/OptionsPanel/BackButton").volume());
}

TEST(MenuScenario, QualityArrowsNameTheLevel) {
    ScenarioContent content(build(2));
    Game g(content.path(), content.file("in.txt",
                                        "0.4 click Menu/MainPanel/OptionsButton\n"
                                        "1.0 click Menu/OptionsPanel/QualityNextButton\n"
                                        "1.3 click Menu/OptionsPanel/QualityPrevButton\n"
                                        "1.5 click Menu/OptionsPanel/QualityPrevButton\n"));
    returning(g);
    g.start(0);
    // Before the first arrow, which is pressed at 1.0 s.
    g.playUntil(0.9);
    EXPECT_EQ("Graphics: Automatic", g.text("Menu/OptionsPanel/Graphics"))
        << "the game chooses until an arrow is pressed";
    g.playUntil(1.1);
    EXPECT_EQ("Graphics: Beautiful", g.text("Menu/OptionsPanel/Graphics"));
    // Both presses of the previous arrow, at 1.3 and 1.5 s, have been taken by now; the name shown
    // between them is not checked.
    g.playUntil(1.7);
    EXPECT_EQ("Graphics: Simple", g.text("Menu/OptionsPanel/Graphics"));
}

TEST(MenuScenario, DeletingAllDataAsksFirstThenLocksTheLevelsAndGreetsLikeAFirstStart) {
    ScenarioContent content(build(4));
    Game g(content.path(), content.file("in.txt",
                                        "0.4 click Menu/MainPanel/OptionsButton\n"
                                        "1.0 click Menu/OptionsPanel/DeleteDataButton\n"
                                        "1.4 click Menu/ConfirmDeletePanel/NoButton\n"
                                        "1.8 click Menu/OptionsPanel/DeleteDataButton\n"
                                        "2.2 click Menu/ConfirmDeletePanel/YesButton\n"
                                        "3.0 click Menu/MainPanel/PlayButton\n"
                                        "3.4 click Menu/PlayersPanel/StartButton\n"));
    // Three of the four levels start open, so the locks seen at the end can only come from the
    // deletion.
    returning(g, 3);
    g.start(0);
    g.playUntil(1.3);
    EXPECT_TRUE(g.shown("Menu/ConfirmDeletePanel")) << "users expect to be asked";
    g.playUntil(1.7);
    // The default of 0 differs from the stored 3, so a key lost by answering NO would fail here.
    EXPECT_EQ(3, g.rt().prefs().getInt("MAX_LEVEL", 0)) << "no: nothing goes";
    EXPECT_FALSE(g.part<mg::PanelAnimation>("Menu/ConfirmDeletePanel").shown());
    g.playUntil(2.5);
    // Tests for the key and not its value: the deletion has to remove it, not write it back as 1.
    EXPECT_FALSE(g.rt().prefs().hasKey("MAX_LEVEL"));
    // The deletion was confirmed from the options and BACK was never clicked, so it is the
    // deletion that brings the main panel up.
    EXPECT_TRUE(slidIn(g, "Menu/MainPanel")) << "the menu starts over as on a first start";
    g.playUntil(3.8);
    EXPECT_TRUE(slidIn(g, LEVELS));
    EXPECT_TRUE(open(g, "Menu/LevelSelectPanel/Page1/Level1"));
    // Level 2 was open before with MAX_LEVEL at 3, so the level select must have gone by the
    // emptied store and not by what it knew earlier.
    EXPECT_FALSE(open(g, "Menu/LevelSelectPanel/Page1/Level2"));
}

TEST(MenuScenario, PagesTurnOverEighteenHoles) {
    ScenarioContent content(build(18));
    Game g(content.path(), content.file("in.txt",
                                        "0.4 click Menu/MainPanel/PlayButton\n"
                                        "0.8 click Menu/PlayersPanel/StartButton\n"
                                        "1.5 click Menu/LevelSelectPanel/NextPageButton\n"
                                        "1.8 click Menu/LevelSelectPanel/NextPageButton\n"
                                        "2.1 click Menu/LevelSelectPanel/PrevPageButton\n"));
    // Puts the border between open and locked levels inside page 2, which holds levels 10 to 18.
    returning(g, 12);
    g.start(0);
    g.playUntil(1.4);
    auto& select = g.part<Tarn::LevelSelect>(LEVELS);
    // Nine levels to a page, so 18 holes fill two pages exactly, with no empty third.
    EXPECT_EQ(2, select.pageCount());
    EXPECT_TRUE(g.shown("Menu/LevelSelectPanel/Page1/Level9"));
    EXPECT_FALSE(g.shown("Menu/LevelSelectPanel/Page2/Level10"));
    g.playUntil(1.6);
    // The logged index counts from 0, so the second page is 1, while the object names count from
    // Page1.
    EXPECT_TRUE(g.traced("LOG info levelIndex 1"));
    EXPECT_FALSE(g.shown("Menu/LevelSelectPanel/Page1"));
    EXPECT_EQ("18", g.text("Menu/LevelSelectPanel/Page2/Level18/Number"));
    EXPECT_TRUE(open(g, "Menu/LevelSelectPanel/Page2/Level12"));
    // Level 12 is the stored maximum and still open; 13 is the first beyond it.
    EXPECT_FALSE(open(g, "Menu/LevelSelectPanel/Page2/Level13"));
    // The click at 1.8 s asks for a page after the last of two.
    g.playUntil(1.9);
    EXPECT_TRUE(g.shown("Menu/LevelSelectPanel/Page1")) << "round to the first page";
    // The click at 2.1 s goes back from the first page.
    g.playUntil(2.2);
    EXPECT_TRUE(g.shown("Menu/LevelSelectPanel/Page2")) << "and back round to the last";
}

// The shipped level select names each page's course: the shore (course 2) is on pages 3 and 4,
// locked while the first course's last hole is unplayed and open, from hole 19, once it is.
struct CourseCase {
    const char* name;
    // The highest open level, handed to returning(). The cases take the two values on either side
    // of a course's border, such as 18 and 19.
    int maxLevel;
    bool open;  // the course's first hole
};

// Both course suites use it. The names become part of the test names, where gtest takes only
// letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<CourseCase>& param) { return param.param.name; }

// PLAY, START, then the next page `pages` times, 0.3 s apart from 1.5 s; then `then`.
std::string toTheCoursePages(int pages, const std::string& then = "") {
    std::string script = "0.4 click Menu/MainPanel/PlayButton\n0.7 click Menu/PlayersPanel/StartButton\n";
    // Counts in whole tenths of a second so that the times come out exact: three pages give 15, 18
    // and 21, written as 1.5, 1.8 and 2.1.
    for (int tenths = 15; tenths < 15 + 3 * pages; tenths += 3)
        script += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
                  " click Menu/LevelSelectPanel/NextPageButton\n";
    // Lines in `then` should be timed after the last page turn, at 1.5 + 0.3 * (pages - 1) s,
    // which is 2.4 s for four pages.
    return script + then;
}

class CoursePages : public testing::TestWithParam<CourseCase> {};

TEST_P(CoursePages, NameTheCourseAndOpenTheShoreAfterTheFirst) {
    // Holds only the input script, as the scenes are the shipped ones. Declared before the game,
    // it is destroyed after it, so the script outlasts the run.
    mgtest::ContentDir scratch;
    Game g(mgtest::GAME_CONTENT, scratch.write("in.txt", toTheCoursePages(3)));
    returning(g, GetParam().maxLevel);
    g.start(0);
    // Before the first turn at 1.5 s; each later stop comes 0.1 s after a turn, so one page is
    // read at a time.
    g.playUntil(1.4);
    EXPECT_EQ("COURSE 1  HOLES 1-9", g.text("Menu/LevelSelectPanel/Title"));
    g.playUntil(1.6);
    EXPECT_EQ("COURSE 1  HOLES 10-18", g.text("Menu/LevelSelectPanel/Title"));
    g.playUntil(1.9);
    EXPECT_EQ("COURSE 2  HOLES 19-27", g.text("Menu/LevelSelectPanel/Title"));
    EXPECT_EQ("19", g.text("Menu/LevelSelectPanel/Page3/Level19/Number"));
    // Hole 19 is the first of page 3, since two pages of nine come before it. It is locked with 18
    // stored and open with 19.
    EXPECT_EQ(GetParam().open, open(g, "Menu/LevelSelectPanel/Page3/Level19"));
    EXPECT_EQ(!GetParam().open, g.shown("Menu/LevelSelectPanel/Page3/Level19/Lock"));
    EXPECT_FALSE(open(g, "Menu/LevelSelectPanel/Page3/Level20")) << "the shore opens hole by hole";
    g.playUntil(2.2);
    EXPECT_EQ("COURSE 2  HOLES 28-36", g.text("Menu/LevelSelectPanel/Title"));
}

INSTANTIATE_TEST_SUITE_P(Shore, CoursePages,
                         testing::Values(CourseCase{"WhileHole18IsUnplayed", 18, false},
                                         CourseCase{"OnceHole18IsPlayed", 19, true}),
                         caseName);

// The peaks (course 3) come after the shore's last page, their page named for the course. They
// open, from hole 37, once the shore's last hole is played out, and a tile loads its hole.
class PeaksPage : public testing::TestWithParam<CourseCase> {};

TEST_P(PeaksPage, NamesTheCourseAndOpensAfterTheShore) {
    mgtest::ContentDir scratch;
    Game g(mgtest::GAME_CONTENT,
           scratch.write("in.txt", toTheCoursePages(4, "2.9 click Menu/LevelSelectPanel/Page5/Level37\n")));
    returning(g, GetParam().maxLevel);
    g.start(0);
    // Four turns lead from page 1 to page 5, the last at 2.4 s. The tile is clicked at 2.9 s, so
    // the page is read before any loading starts.
    g.playUntil(2.7);
    EXPECT_EQ("THE PEAKS  HOLES 37-45", g.text("Menu/LevelSelectPanel/Title"));
    EXPECT_EQ("37", g.text("Menu/LevelSelectPanel/Page5/Level37/Number"));
    EXPECT_EQ(GetParam().open, open(g, "Menu/LevelSelectPanel/Page5/Level37"));
    EXPECT_FALSE(open(g, "Menu/LevelSelectPanel/Page5/Level38")) << "the peaks open hole by hole";
    g.playUntil(3.8);
    // Checks both ways: with 37 stored the click loads the hole, and with 36 the same click on the
    // locked tile must leave no such trace.
    EXPECT_EQ(GetParam().open, g.traced("SCENE 37 hole37"));
}

INSTANTIATE_TEST_SUITE_P(Peaks, PeaksPage,
                         testing::Values(CourseCase{"WhileHole36IsUnplayed", 36, false},
                                         CourseCase{"OnceHole36IsPlayed", 37, true}),
                         caseName);

TEST(MenuScenario, EveryHoleOfTheShippedBuildHasItsButton) {
    mgtest::ContentDir scratch;
    Game g(mgtest::GAME_CONTENT, scratch.write("in.txt",
                                               "0.4 click Menu/MainPanel/PlayButton\n"
                                               "0.8 click Menu/PlayersPanel/StartButton\n"));
    returning(g);
    g.start(0);
    g.playUntil(1.4);
    // Leaves out the menu, which is a scene of the build but not a hole.
    const int holes = g.rt().sceneCount() - 1;
    auto& select = g.part<Tarn::LevelSelect>(LEVELS);
    // Rounds up, so that a part-filled page counts: 45 holes give 53 / 9 = 5 pages, and 46 give 54
    // / 9 = 6.
    EXPECT_EQ((holes + 8) / 9, select.pageCount());
    const std::string last =
        "Menu/LevelSelectPanel/Page" + std::to_string(select.pageCount()) + "/Level" + std::to_string(holes);
    // The script never turns to the last page, and with only level 1 open its tile is locked; the
    // number must be there all the same.
    EXPECT_EQ(std::to_string(holes), g.text(last + "/Number"));
}

}  // namespace
