#include "frontend/menus.h"

#include <algorithm>
#include <vector>

#include "core/key_bindings.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "frontend/audio_volume.h"
#include "frontend/players_panel.h"
#include "frontend/tarn_constants.h"
#include "persistence/constants.h"
#include "persistence/ghost_files.h"

namespace {

const char* const PAUSE_BUTTON = "PauseGame";

// An unset text reference is skipped, so a scene may leave a label out.
void setText(const mg::Ref<mg::UiText>& ref, const std::string& text) {
    if (mg::UiText* t = ref.get()) t->text = text;
}

// An option's line: its label ("Music: ") in the player's language, then its value, already so.
void setOption(const mg::Ref<mg::UiText>& ref, const std::string& label, const std::string& value) {
    setText(ref, mg::tr(label) + value);
}

// TRANSLATORS: a sound level in the options, {percent} from 0 to 100.
std::string percentText(int percent) { return mg::trf("{percent}%", {{"percent", percent}}); }

// The scale is reset before the load because a pause leaves it at 0 and nothing else on this path
// restores it.
void leaveFor(int buildIndex) {
    mg::Clock::setTimeScale(1);
    mg::Scenes::load(buildIndex);
}

}  // namespace

namespace Tarn {

// ---- main menu ----

void MainMenu::OnCreate() {
    if (!useExitButton)
        if (mg::SceneObject* exit = exitButton.get()) exit->setActive(false);
}

void MainMenu::onCommand(const std::string& str) {
    mg::DebugLog::info("onCommand" + str);
    if (str == "Start") return;
    if (str == "Lobby") {
        if (PlayersPanel* players = playersPanel.get()) players->onCommand("Open");
        else Constants::fadeInFadeOut(lobbyState.get(), mainMenu.get());
    } else if (str == "LobbyBack") Constants::fadeInFadeOut(mainMenu.get(), lobbyState.get());
    else if (str == "Exit") mg::App::quit();
    else if (str == "Credits") Constants::fadeInFadeOut(creditsMenu.get(), mainMenu.get());
    else if (str == "CreditsBack") Constants::fadeInFadeOut(mainMenu.get(), creditsMenu.get());
    else if (str == "Records") Constants::fadeInFadeOut(recordsMenu.get(), mainMenu.get());
    else if (str == "RecordsBack") Constants::fadeInFadeOut(mainMenu.get(), recordsMenu.get());
    else if (str == "OptionsBack") Constants::fadeInFadeOut(mainMenu.get(), optionsMenu.get());
    else if (str == "Options") Constants::fadeInFadeOut(optionsMenu.get(), mainMenu.get());
    else if (str == "Keys") Constants::fadeInFadeOut(keysMenu.get(), optionsMenu.get());
    else if (str == "KeysBack") Constants::fadeInFadeOut(optionsMenu.get(), keysMenu.get());
}

// ---- options ----

void OptionsMenu::OnCreate() {
    // Automatic is the scene's own text until the texts are written in another language.
    if (!mg::App::qualityAutomatic()) updateGraphicsText();
    updateTexts();
}

void OptionsMenu::composeTexts() {
    updateGraphicsText();
    updateTexts();
}

void OptionsMenu::updateTexts() {
    updateAudioText();
    updateAimGuideText();
    updateGhostText();
    updateNightText();
    updateDesktopTexts();
    updateLanguageText();
}

void OptionsMenu::updateGraphicsText() {
    // A level kept from an earlier start is named, as the level stepped to is.
    const std::vector<std::string> names = mg::App::qualityNames();
    const int level = mg::App::qualityLevel();
    if (!mg::App::qualityAutomatic() && level >= 0 && level < static_cast<int>(names.size()))
        setOption(graphicsText, graphicsPrefix, mg::tr(names[static_cast<size_t>(level)]));
    else if (mg::App::qualityAutomatic()) setOption(graphicsText, graphicsPrefix, mg::tr(automaticName));
}

void OptionsMenu::updateLanguageText() {
    const int choice = mg::languageChoice();
    std::string name = mg::tr(automaticName);
    for (const mg::LanguageOption& option : mg::languageOptions())
        if (option.choice == choice) name = option.name;
    setOption(languageText, languagePrefix, name);
}

void OptionsMenu::nextLanguage() {
    // Automatic, then each language offered, and round again; a stored choice no longer
    // offered (its catalogue gone) steps to the first.
    std::vector<int> choices = {0};
    for (const mg::LanguageOption& option : mg::languageOptions()) choices.push_back(option.choice);
    const auto at = std::find(choices.begin(), choices.end(), mg::languageChoice());
    const size_t next = at == choices.end() ? 0 : (static_cast<size_t>(at - choices.begin()) + 1) % choices.size();
    // Every composed text of the scene, these options' own among them, is written again.
    mg::setLanguageChoice(choices[next]);
}

void OptionsMenu::onCommand(const std::string& str) {
    if (str == "DeleteData") {
        mg::Prefs::deleteAll();
        // The keys are kept in the store too: gone, every action has its defaults again.
        mg::Input::setBindings(mg::KeyBindings{});
        // The holes' ghosts are kept beside the preferences and go with them.
        std::string why;
        if (!ghostfiles::removeAll(mg::App::dataFolder(), why)) mg::DebugLog::warning("Ghosts not deleted: " + why);
    } else if (str == "QualityNext") {
        stepQuality(+1);
    } else if (str == "QualityPrev") {
        stepQuality(-1);
    } else if (str == "AudioToggle") {
        Constants::setAudioVolume(Constants::getAudioVolume() == 0 ? 1.0f : 0.0f);
        for (AudioVolume* v : scene().findObjectsOfType<AudioVolume>()) v->updateVolume();
        updateAudioText();
    } else if (str == "MusicDown" || str == "MusicUp") {
        stepVolume(true, str == "MusicUp" ? 1 : -1);
    } else if (str == "EffectsDown" || str == "EffectsUp") {
        stepVolume(false, str == "EffectsUp" ? 1 : -1);
    } else if (str == "AimGuideToggle") {
        // Kept with the stored settings the ball reads, not the menu's own.
        ::Constants::setAimGuideOn(!::Constants::isAimGuideOn());
        updateAimGuideText();
    } else if (str == "GhostToggle") {
        ::Constants::setGhostOn(!::Constants::isGhostOn());
        updateGhostText();
    } else if (str == "NightToggle") {
        ::Constants::toggleDayNight();
        updateNightText();
    } else if (str == "FullscreenToggle") {
        // Stored with the other window settings at the end of the frame.
        mg::App::setFullscreen(!mg::App::fullscreen());
        updateDesktopTexts();
    } else if (str == "VsyncToggle") {
        // Applied by the window and stored as fullscreen is.
        mg::App::setVsync(!mg::App::vsync());
        updateDesktopTexts();
    } else if (str == "LanguageNext") {
        nextLanguage();
    } else if (str == "InvertAimToggle") {
        ::Constants::setAimInverted(!::Constants::isAimInverted());
        updateDesktopTexts();
    }
}

void OptionsMenu::stepQuality(int by) {
    const std::vector<std::string> names = mg::App::qualityNames();
    if (names.empty()) return;
    int level = mg::App::qualityLevel() + by;
    // Below the lowest chosen level the game chooses again.
    if (level < 0 && !mg::App::qualityAutomatic()) {
        mg::App::setQualityLevel(-1);
        setOption(graphicsText, graphicsPrefix, mg::tr(automaticName));
        return;
    }
    if (level < 0) level = 0;
    if (level >= static_cast<int>(names.size())) level = static_cast<int>(names.size()) - 1;
    mg::App::setQualityLevel(level);
    setOption(graphicsText, graphicsPrefix, mg::tr(names[static_cast<size_t>(mg::App::qualityLevel())]));
}

void OptionsMenu::stepVolume(bool music, int steps) {
    Constants::stepVolumeLevel(music, steps);
    // Heard at once, as the sound toggle is; the every-frame kind follows by itself.
    for (AudioVolume* v : scene().findObjectsOfType<AudioVolume>()) v->updateVolume();
    updateAudioText();
}

void OptionsMenu::updateAudioText() {
    setOption(audioText, audioPrefix, mg::tr(Constants::getAudioVolume() == 0 ? audioOff : audioOn));
    setOption(musicText, musicPrefix, percentText(Constants::getVolumeLevel(true)));
    setOption(effectsText, effectsPrefix, percentText(Constants::getVolumeLevel(false)));
}

void OptionsMenu::updateDesktopTexts() {
    setOption(fullscreenText, fullscreenPrefix, mg::tr(mg::App::fullscreen() ? onWord : offWord));
    setOption(invertAimText, invertAimPrefix, mg::tr(::Constants::isAimInverted() ? onWord : offWord));
    setOption(vsyncText, vsyncPrefix, mg::tr(mg::App::vsync() ? onWord : offWord));
}

void OptionsMenu::updateAimGuideText() {
    setOption(aimGuideText, aimGuidePrefix, mg::tr(::Constants::isAimGuideOn() ? aimGuideOn : aimGuideOff));
}

void OptionsMenu::updateGhostText() {
    setOption(ghostText, ghostPrefix, mg::tr(::Constants::isGhostOn() ? onWord : offWord));
}
void OptionsMenu::updateNightText() {
    setOption(nightText, nightPrefix, mg::tr(::Constants::isNight() ? onWord : offWord));
}

// ---- in-game menu ----

void GameMenu::OnFrame() {
    // The button only pauses; resuming takes a command. After "unlock" has set m_gameover it is
    // ignored, so the pause panel cannot come up over the result.
    if (!mg::Input::buttonDown(PAUSE_BUTTON) || m_gameover) return;
    mg::Clock::setTimeScale(0);
    Constants::fadeInFadeOut(pauseMenu.get(), gameMenu.get());
    if (mg::SceneObject* pause = pauseMenu.get()) pause->setActive(true);
}

void GameMenu::onCommand(const std::string& str) {
    if (str == "Restart") {
        leaveFor(mg::Scenes::currentIndex());
    } else if (str == "Unapuse") {
        // The command string is matched exactly as spelled here, so the button's binding must use
        // the same spelling.
        mg::Clock::setTimeScale(1);
        Constants::fadeInFadeOut(gameMenu.get(), pauseMenu.get());
    } else if (str == "unlock") {
        m_gameover = true;
        mg::Clock::setTimeScale(1);
        Constants::fadeInFadeOut(resultMenu.get(), gameMenu.get());
    } else if (str == "MainMenu") {
        leaveFor(1);
    } else if (str == "Next") {
        const int next = mg::Scenes::currentIndex() + 1;
        mg::DebugLog::info("next " + std::to_string(next));
        mg::Clock::setTimeScale(1);
        // Past the last scene there is nothing to load and the level keeps running.
        if (next < mg::Scenes::count()) mg::Scenes::load(next);
    }
}

void GameMenu::useFadeOut(int sceneToLoad) { leaveFor(sceneToLoad); }

// ---- a bound panel change ----

void PanelSwitch::switchPanels() { Constants::fadeInFadeOut(panelIn.get(), panelOut.get()); }

}  // namespace Tarn
