// The three menus' commands: panel changes through the shared transition, the sound and
// quality settings, the deletion of everything stored, and the in-game pause and scene loads,
// each always back at time scale 1 when it leaves the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation.h"
#include "core/audio.h"
#include "core/services.h"
#include "core/ui.h"
#include "frontend/menus.h"
#include "frontend/tarn_constants.h"
#include "frontend_world.h"

namespace {

using fetest::World;

// Four panels with animators and the main menu naming them; only Main is active at first.
const std::string MAIN_MENU = R"({"objects": [
    {"name": "Main", "components": [{"type": "Animator"}]},
    {"name": "Lobby", "active": false, "components": [{"type": "Animator"}]},
    {"name": "Options", "active": false, "components": [{"type": "Animator"}]},
    {"name": "Credits", "active": false, "components": [{"type": "Animator"}]},
    {"name": "Exit"},
    {"name": "Menu", "components": [{"type": "Tarn::MainMenu", "mainMenu": {"object": "Main"},
        "lobbyState": {"object": "Lobby"}, "optionsMenu": {"object": "Options"},
        "creditsMenu": {"object": "Credits"}, "exitButton": {"object": "Exit"}}]}]})";

// Reads the flag the transition leaves on a panel's animator. Despite the name, true marks the
// panel that was brought in and false the one sent away. A panel without an animator also gives
// false.
bool slideOut(World& w, const std::string& panel) {
    const mg::Animator* a = w.object(panel).get<mg::Animator>();
    return a && a->getBool("SlideOut");
}
// Tells whether the transition has touched a panel at all, which slideOut cannot show, as it is
// false for a panel sent away as well as for one without an animator.
bool flagged(World& w, const std::string& panel) {
    const mg::Animator* a = w.object(panel).get<mg::Animator>();
    return a && a->hasParameter("SlideOut");
}

// `brought` and `sent` are panel names as laid out in MAIN_MENU. An empty string equals none of
// the four names, so such a case expects every panel to be left alone.
struct CommandCase {
    const char* name;
    const char* command;
    const char* brought;  // "" for none
    const char* sent;
};

class MainMenuCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(MainMenuCommand, BringsOnePanelInAndSendsTheOtherAway) {
    const CommandCase& c = GetParam();
    World w(fetest::withScenes({MAIN_MENU}));
    w.step();
    w.component<Tarn::MainMenu>("Menu").onCommand(c.command);
    EXPECT_EQ(1, w.logged(std::string("onCommand") + c.command)) << "every command is logged";
    for (const char* p : {"Main", "Lobby", "Options", "Credits"}) {
        const bool brought = std::string(p) == c.brought, sent = std::string(p) == c.sent;
        // A panel sent away stays active, since it is only flagged to slide. Main is active from
        // the layout, and a panel that starts inactive must be active after either role: LobbyBack
        // expects Lobby to be active although it is the one leaving.
        EXPECT_EQ(brought || sent || std::string(p) == "Main", w.object(p).activeSelf()) << p;
        EXPECT_EQ(brought || sent, flagged(w, p)) << p;
        // The direction is checked only on the two panels of the change; the others carry no flag
        // to read.
        if (brought || sent) {
            EXPECT_EQ(brought, slideOut(w, p)) << p;
        }
    }
    EXPECT_FALSE(w.runtime->quitRequested());
}

// Each case starts from the layout as loaded, with Main showing, so the Back commands run without
// their panel having been opened first.
INSTANTIATE_TEST_SUITE_P(Commands, MainMenuCommand,
                         ::testing::Values(CommandCase{"Lobby", "Lobby", "Lobby", "Main"},
                                           CommandCase{"LobbyBack", "LobbyBack", "Main", "Lobby"},
                                           CommandCase{"Credits", "Credits", "Credits", "Main"},
                                           CommandCase{"CreditsBack", "CreditsBack", "Main", "Credits"},
                                           CommandCase{"Options", "Options", "Options", "Main"},
                                           CommandCase{"OptionsBack", "OptionsBack", "Main", "Options"},
                                           CommandCase{"StartChangesNothingHere", "Start", "", ""},
                                           CommandCase{"CaseMatters", "options", "", ""},
                                           CommandCase{"Unknown", "Play", "", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MainMenu, ExitQuitsAndTheExitButtonCanBeLeftOut) {
    {
        // The inner block ends this World before the second one is built.
        World w(fetest::withScenes({MAIN_MENU}));
        w.step();
        EXPECT_TRUE(w.object("Exit").activeSelf());
        w.component<Tarn::MainMenu>("Menu").onCommand("Exit");
        EXPECT_TRUE(w.runtime->quitRequested());
    }
    std::string noExit = MAIN_MENU;
    // Puts the new member in front of "exitButton", with its own trailing comma so the JSON stays
    // valid. The key must be in the text: a failed find would give npos, and replace would throw.
    noExit.replace(noExit.find(R"("exitButton")"), 0, R"("useExitButton": false, )");
    World w(fetest::withScenes({noExit}));
    w.step();
    EXPECT_FALSE(w.object("Exit").activeSelf());
}

// ---- options ----

const std::string OPTIONS = R"({"objects": [
    {"name": "Graphics", "components": [{"type": "UiText", "text": "as laid out"}]},
    {"name": "Audio", "components": [{"type": "UiText"}]},
    {"name": "Music", "components": [{"type": "UiText"}]},
    {"name": "Effects", "components": [{"type": "UiText"}]},
    {"name": "Click", "components": [{"type": "AudioSource", "volume": 0.4}, {"type": "Tarn::AudioVolume"}]},
    {"name": "Options", "components": [{"type": "Tarn::OptionsMenu",
        "graphicsText": {"component": "Graphics", "type": "UiText"},
        "musicText": {"component": "Music", "type": "UiText"},
        "effectsText": {"component": "Effects", "type": "UiText"},
        "audioText": {"component": "Audio", "type": "UiText"}}]}]})";
// Three levels with indices 0 to 2; the quality text shows these names.
const std::string QUALITY = R"({"quality": [{"name": "Low"}, {"name": "Mid", "default": true}, {"name": "High"}]})";

// `clickVolume` is the source's own 0.4 times the setting after the toggle, so it is 0 or 0.4.
struct ToggleCase {
    const char* name;
    float stored;  // < 0 absent
    float after;
    const char* text;
    float clickVolume;
};

class AudioToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(AudioToggle, FlipsTheSettingAndEverySourceFollowsAtOnce) {
    const ToggleCase& c = GetParam();
    fetest::WorldOptions o = fetest::withScenes({OPTIONS});
    // A negative value leaves the key out, which stands for a store that was never written.
    if (c.stored >= 0) o.pref("AudioVolume", c.stored);
    World w(o);
    w.step();
    w.component<Tarn::OptionsMenu>("Options").onCommand("AudioToggle");
    EXPECT_FLOAT_EQ(c.after, Tarn::Constants::getAudioVolume());
    EXPECT_EQ(c.text, w.component<mg::UiText>("Audio").text);
    // No step runs after the command, so the command itself must push the new volume to the
    // source.
    EXPECT_FLOAT_EQ(c.clickVolume, w.component<mg::AudioSource>("Click").volume()) << "in the same frame";
}

// The toggle does not keep a middle value: 0.5 goes to 0, and 0 goes to 1. An absent key counts as
// on, so the first press turns the sound off.
INSTANTIATE_TEST_SUITE_P(Settings, AudioToggle,
                         ::testing::Values(ToggleCase{"FreshInstallGoesOff", -1, 0, "Audio: Off", 0},
                                           ToggleCase{"HalfGoesOff", 0.5f, 0, "Audio: Off", 0},
                                           ToggleCase{"OffGoesOnAtTheSourcesOwnLevel", 0, 1, "Audio: On", 0.4f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The level lines: each press moves its own level one step of 10, within 0 and 100.
struct LevelStepCase {
    const char* name;
    // The stored key that is preset and then read back; the other level stays absent and must show
    // as 100%.
    const char* key;
    int stored;  // < 0 absent
    // Sent one after another within one frame, so each press must start from the value the one
    // before it stored.
    std::vector<const char*> commands;
    int after;
    const char* musicText;
    const char* effectsText;
    float clickVolume;  // the effect source at 0.4
};

class LevelStep : public ::testing::TestWithParam<LevelStepCase> {};

TEST_P(LevelStep, MovesItsLevelAndTheEffectsAreHeardAtOnce) {
    const LevelStepCase& c = GetParam();
    fetest::WorldOptions o = fetest::withScenes({OPTIONS});
    if (c.stored >= 0) o.pref(c.key, c.stored);
    World w(o);
    w.step();
    for (const char* command : c.commands) w.component<Tarn::OptionsMenu>("Options").onCommand(command);
    // The default of -1 lies outside 0 to 100, so a key that was never written cannot pass for a
    // level.
    EXPECT_EQ(c.after, mg::Prefs::getInt(c.key, -1));
    EXPECT_EQ(c.musicText, w.component<mg::UiText>("Music").text);
    EXPECT_EQ(c.effectsText, w.component<mg::UiText>("Effects").text);
    EXPECT_FLOAT_EQ(c.clickVolume, w.component<mg::AudioSource>("Click").volume()) << "in the same frame";
}

// The click source follows the effects level only: at 50 it plays at 0.4 * 0.5 = 0.2, while the
// music cases leave it at 0.4. A second press at either end changes nothing: 90 goes to 100 and
// stays, 10 goes to 0 and stays. An uneven 47 goes up to 60, not 57 or 50, as if it were first
// rounded to 50.
INSTANTIATE_TEST_SUITE_P(
    Settings, LevelStep,
    ::testing::Values(
        LevelStepCase{"MusicDownFromFull", "MusicLevel", -1, {"MusicDown"}, 90, "Music: 90%", "Effects: 100%", 0.4f},
        LevelStepCase{
            "MusicUpStopsAtFull", "MusicLevel", 90, {"MusicUp", "MusicUp"}, 100, "Music: 100%", "Effects: 100%", 0.4f},
        LevelStepCase{"EffectsDownToHalf",
                      "EffectsLevel",
                      70,
                      {"EffectsDown", "EffectsDown"},
                      50,
                      "Music: 100%",
                      "Effects: 50%",
                      0.2f},
        LevelStepCase{"EffectsDownStopsAtZero",
                      "EffectsLevel",
                      10,
                      {"EffectsDown", "EffectsDown"},
                      0,
                      "Music: 100%",
                      "Effects: 0%",
                      0},
        LevelStepCase{"AnEditedLevelStepsOntoTheScale",
                      "EffectsLevel",
                      47,
                      {"EffectsUp"},
                      60,
                      "Music: 100%",
                      "Effects: 60%",
                      0.24f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OptionsMenu, TheAudioTextShowsTheSettingFromTheStart) {
    World w(fetest::withScenes({OPTIONS}).pref("AudioVolume", 0.0f));
    // The step lets the menu start, and that is when the stored 0 replaces the empty audio text.
    w.step();
    EXPECT_EQ("Audio: Off", w.component<mg::UiText>("Audio").text);
    EXPECT_EQ("as laid out", w.component<mg::UiText>("Graphics").text) << "untouched until a quality command";
}

TEST(OptionsMenu, DeleteDataErasesEveryKeyButTheTextKeepsItsStateUntilTheNextToggle) {
    World w(fetest::withScenes({OPTIONS}).pref("AudioVolume", 0.0f).pref("MAX_LEVEL", 7).pref("GDPR_PANEL_ACTIVE", 1));
    w.step();
    auto& options = w.component<Tarn::OptionsMenu>("Options");
    options.onCommand("DeleteData");
    for (const char* key : {"AudioVolume", "MAX_LEVEL", "GDPR_PANEL_ACTIVE"})
        EXPECT_FALSE(mg::Prefs::hasKey(key)) << key;
    // The text is now out of date: the key is gone and would read as on, but DeleteData does not
    // write the line again.
    EXPECT_EQ("Audio: Off", w.component<mg::UiText>("Audio").text);
    // This toggle goes from on to off, so the line reads the same before and after although the
    // setting did change.
    options.onCommand("AudioToggle");
    EXPECT_EQ("Audio: Off", w.component<mg::UiText>("Audio").text) << "the absent key read as on, so it goes off";
}

// `startLevel` is an index into QUALITY, or -1 to start with the automatic choice. `level` is the
// level in use afterwards, which is a real index even when the choice is automatic.
struct QualityCase {
    const char* name;
    int startLevel;
    const char* command;
    int level;
    const char* text;
};

class Quality : public ::testing::TestWithParam<QualityCase> {};

TEST_P(Quality, StepsWithinTheLevelsAndNamesTheCurrentOne) {
    const QualityCase& c = GetParam();
    fetest::WorldOptions o = fetest::withScenes({OPTIONS});
    o.project = QUALITY;
    World w(o);
    // Set before the first step, so that the menu starts with this level and not with the
    // project's default.
    mg::App::setQualityLevel(c.startLevel);
    w.step();
    w.component<Tarn::OptionsMenu>("Options").onCommand(c.command);
    EXPECT_EQ(c.level, mg::App::qualityLevel());
    EXPECT_EQ(c.text, w.component<mg::UiText>("Graphics").text);
    // The level alone cannot show the automatic state: stepping down from 0 leaves the level at 0,
    // and only this flag and the text change.
    EXPECT_EQ(std::string(c.text) == "Graphics: Automatic", mg::App::qualityAutomatic());
}

// The top end stops, 2 staying at 2, while the bottom end goes on to automatic. A command in the
// wrong case leaves even the text as it was laid out.
INSTANTIATE_TEST_SUITE_P(Levels, Quality,
                         ::testing::Values(QualityCase{"Next", 1, "QualityNext", 2, "Graphics: High"},
                                           QualityCase{"Prev", 1, "QualityPrev", 0, "Graphics: Low"},
                                           QualityCase{"NextAtTheTop", 2, "QualityNext", 2, "Graphics: High"},
                                           // Below the lowest chosen level the game chooses again;
                                           // from there the arrows step from the level in use.
                                           QualityCase{"PrevAtTheBottomIsAutomatic", 0, "QualityPrev", 0,
                                                       "Graphics: Automatic"},
                                           QualityCase{"PrevFromAutomatic", -1, "QualityPrev", 0, "Graphics: Low"},
                                           QualityCase{"CaseMatters", 1, "qualitynext", 1, "as laid out"}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- in-game menu ----

const std::string LEVEL = R"({"objects": [
    {"name": "Pause", "active": false, "components": [{"type": "Animator"}]},
    {"name": "Play", "components": [{"type": "Animator"}]},
    {"name": "Result", "active": false, "components": [{"type": "Animator"}]},
    {"name": "Menu", "components": [{"type": "Tarn::GameMenu", "pauseMenu": {"object": "Pause"},
        "gameMenu": {"object": "Play"}, "resultMenu": {"object": "Result"}}]}]})";
// Fills build index 0, so that the level scenes start at index 1 and at(1) opens the first of
// them.
const std::string EMPTY = R"({"objects": []})";

TEST(GameMenu, ThePauseKeyFreezesTheLevelAndOnlyUnapuseResumes) {
    World w(fetest::withScenes({EMPTY, LEVEL}).at(1));
    w.step();
    w.press.button("PauseGame");
    w.step();
    // Pausing works through the time scale, so whatever leaves the pause has to set it back to 1.
    EXPECT_EQ(0, mg::Clock::timeScale());
    EXPECT_TRUE(w.object("Pause").activeSelf());
    EXPECT_TRUE(slideOut(w, "Pause"));
    EXPECT_FALSE(slideOut(w, "Play"));

    auto& menu = w.component<Tarn::GameMenu>("Menu");
    // The spelling the menu accepts is "Unapuse". Layouts hold it as the argument of a click, so
    // correcting it in the code alone would leave their resume buttons without effect.
    menu.onCommand("Unpause");
    menu.onCommand("unapuse");
    EXPECT_EQ(0, mg::Clock::timeScale()) << "only the exact command resumes";
    menu.onCommand("Unapuse");
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_TRUE(slideOut(w, "Play"));
    EXPECT_FALSE(slideOut(w, "Pause"));
}

TEST(GameMenu, AfterTheLevelEndsThePauseKeyIsIgnored) {
    World w(fetest::withScenes({EMPTY, LEVEL}).at(1));
    w.step();
    auto& menu = w.component<Tarn::GameMenu>("Menu");
    menu.onCommand("Unlock");
    EXPECT_FALSE(menu.gameover()) << "case matters";
    // Ends the level: the result panel comes in, and from then on the pause key has no effect.
    menu.onCommand("unlock");
    EXPECT_TRUE(menu.gameover());
    EXPECT_TRUE(slideOut(w, "Result"));
    w.press.button("PauseGame");
    w.step();
    // Had the key still worked, the time scale would be 0 and the pause panel would lie over the
    // result.
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_FALSE(w.object("Pause").activeSelf());
}

// `from` and `lands` are build indices among four scenes, 0 to 3, of which 0 has no menu.
struct LeaveCase {
    const char* name;
    const char* command;
    int from;
    int lands;
};

class GameMenuLeaves : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GameMenuLeaves, AtTimeScaleOne) {
    const LeaveCase& c = GetParam();
    World w(fetest::withScenes({EMPTY, LEVEL, LEVEL, LEVEL}).at(c.from));
    w.step();
    w.press.button("PauseGame");
    w.step();
    // Needed for the last check to mean anything: without a pause in force, a time scale of 1 at
    // the end would prove nothing.
    ASSERT_EQ(0, mg::Clock::timeScale());
    w.component<Tarn::GameMenu>("Menu").onCommand(c.command);
    // The scene is read only after two more steps, which give the requested load time to happen.
    w.step(2);
    EXPECT_EQ(c.lands, w.scene().index());
    EXPECT_EQ(1, mg::Clock::timeScale());
    // Matters for Next in scene 3: there is no scene 4, so the menu must find that out before
    // asking for a load.
    EXPECT_EQ(0, w.tracedStarting("LOG error")) << "nothing that cannot be loaded is asked for";
}

// MainMenu goes to index 1, not 0. Next in the last scene loads nothing and still has to end the
// pause.
INSTANTIATE_TEST_SUITE_P(Commands, GameMenuLeaves,
                         ::testing::Values(LeaveCase{"Restart", "Restart", 2, 2},
                                           LeaveCase{"MainMenuIsBuildIndexOne", "MainMenu", 3, 1},
                                           LeaveCase{"Next", "Next", 2, 3},
                                           LeaveCase{"NextInTheLastSceneStays", "Next", 3, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GameMenu, NextNamesTheSceneItLoadsAndUseFadeOutLoadsAnyScene) {
    World w(fetest::withScenes({EMPTY, LEVEL, LEVEL}).at(1));
    w.step();
    w.component<Tarn::GameMenu>("Menu").onCommand("Next");
    // The number logged is the index of the scene to be loaded, one above the current 1.
    EXPECT_EQ(1, w.logged("next 2"));
    w.step(2);
    // Frozen by hand, as no pause has happened in this scene; useFadeOut has to restore the time
    // scale by itself.
    mg::Clock::setTimeScale(0);
    // The menu is looked up again because the steps above replaced scene 1, and its menu with it.
    w.component<Tarn::GameMenu>("Menu").useFadeOut(0);
    w.step(2);
    EXPECT_EQ(0, w.scene().index());
    EXPECT_EQ(1, mg::Clock::timeScale());
}

}  // namespace
