// The three menus: each turns the command strings bound to its buttons into panel changes,
// scene loads and setting changes. Unknown commands do nothing; case matters.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"
#include "core/translation.h"
#include "core/ui.h"

namespace Tarn {

class PlayersPanel;

// Main screen with its lobby, options, records and credits panels and the exit.
class MainMenu : public mg::Component {
public:
    mg::Ref<mg::SceneObject> mainMenu;
    mg::Ref<mg::SceneObject> lobbyState;
    // PLAY ("Lobby") opens the players panel when there is one, and the lobby through it.
    mg::Ref<PlayersPanel> playersPanel;
    mg::Ref<mg::SceneObject> optionsMenu;
    mg::Ref<mg::SceneObject> creditsMenu;
    mg::Ref<mg::SceneObject> recordsMenu;
    mg::Ref<mg::SceneObject> keysMenu;  // opened from the options ("Keys" / "KeysBack")
    bool useExitButton = true;
    mg::Ref<mg::SceneObject> exitButton;

    void OnCreate() override;
    // Logs "onCommand<str>" first, whatever the command.
    void onCommand(const std::string& str);
};

// Graphics quality, sound on or off, the music and effects levels, the aim guide on or off, night play, the
// language, and the deletion of everything stored.
class OptionsMenu : public mg::Component, public mg::ComposesTexts {
public:
    mg::Ref<mg::UiText> graphicsText;
    std::string graphicsPrefix = mg::trMark("Graphics: ");
    std::string automaticName = mg::trMark("Automatic");
    mg::Ref<mg::UiText> audioText;
    std::string audioPrefix = mg::trMark("Audio: ");
    std::string audioOff = mg::trMark("Off");
    std::string audioOn = mg::trMark("On");
    mg::Ref<mg::UiText> musicText;
    std::string musicPrefix = mg::trMark("Music: ");
    mg::Ref<mg::UiText> effectsText;
    std::string effectsPrefix = mg::trMark("Effects: ");
    mg::Ref<mg::UiText> aimGuideText;
    std::string aimGuidePrefix = mg::trMark("Aim guide: ");
    std::string aimGuideOff = mg::trMark("Off");
    std::string aimGuideOn = mg::trMark("On");
    // The translucent ball of the player's best try on a hole finished before.
    mg::Ref<mg::UiText> ghostText;
    std::string ghostPrefix = mg::trMark("Ghost: ");
    // Every hole played at night (the stored "Night" flag), from the next hole started.
    mg::Ref<mg::UiText> nightText;
    std::string nightPrefix = mg::trMark("Night: ");
    // The desktop's own: the window filling the screen, aiming turned the other way, and vsync.
    mg::Ref<mg::UiText> fullscreenText;
    std::string fullscreenPrefix = mg::trMark("Fullscreen: ");
    mg::Ref<mg::UiText> invertAimText;
    std::string invertAimPrefix = mg::trMark("Invert aim: ");
    mg::Ref<mg::UiText> vsyncText;
    std::string vsyncPrefix = mg::trMark("Vsync: ");
    // "Automatic" (the environment's language), then English and each language with a
    // catalogue, by its own name.
    mg::Ref<mg::UiText> languageText;
    std::string languagePrefix = mg::trMark("Language: ");
    std::string onWord = mg::trMark("On");
    std::string offWord = mg::trMark("Off");

    void OnCreate() override;
    void onCommand(const std::string& str);
    void updateAudioText();
    void updateAimGuideText();
    void updateGhostText();
    void updateNightText();
    void updateDesktopTexts();
    void updateLanguageText();
    // Every text of the options, in the language now in use.
    void composeTexts() override;

private:
    void updateGraphicsText();
    // Every option's text but the graphics level's.
    void updateTexts();
    void nextLanguage();
    void stepQuality(int by);
    void stepVolume(bool music, int steps);
};

// Pause, resume, restart, next level and back to the main menu inside a level. Every command
// that leaves the scene first puts the time scale back to 1.
class GameMenu : public mg::Component {
public:
    mg::Ref<mg::SceneObject> pauseMenu;
    mg::Ref<mg::SceneObject> gameMenu;
    mg::Ref<mg::SceneObject> resultMenu;

    void OnFrame() override;
    void onCommand(const std::string& str);
    // Loads a scene at time scale 1; for a button or an animation to call.
    void useFadeOut(int sceneToLoad);

    bool gameover() const { return m_gameover; }

private:
    bool m_gameover = false;
};

// One panel change a button can bind to: brings `panelIn` in and sends `panelOut` away
// (either may be unset), for the panels no menu command covers (the delete confirmation).
class PanelSwitch : public mg::Component {
public:
    mg::Ref<mg::SceneObject> panelIn;
    mg::Ref<mg::SceneObject> panelOut;

    void switchPanels();
};

}  // namespace Tarn
