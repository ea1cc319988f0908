/*
 * Binds the frontend's component types to the names that scene files use for them. Each entry
 * pairs a type name with the fields a scene can fill and the operations it can call by name. The
 * work is split into one helper per area, and the public function at the end runs them all on the
 * same registry. The compiler checks the member pointers but not the strings, so a misspelled
 * string builds without complaint, and changing one breaks the scenes that use it.
 */
#include "frontend/frontend_components.h"

#include "core/registry.h"
#include "frontend/audio_volume.h"
#include "frontend/button_toggle.h"
#include "frontend/keys_menu.h"
#include "frontend/level_select.h"
#include "frontend/level_unlocker.h"
#include "frontend/menus.h"
#include "frontend/music.h"
#include "frontend/play_mode_switch.h"
#include "frontend/players_panel.h"
#include "frontend/records_panel.h"
#include "frontend/rotator.h"
#include "frontend/tarn_constants.h"

namespace {

// The panel transition's constants and the turning decoration.
void registerConstants(mg::Registry& registry) {
    // Registered by name alone, with nothing for a scene to set. The volume components call
    // getVolumeOf on the class itself, so they need no instance of it.
    registry.add<Tarn::Constants>("Tarn::Constants");
    registry.add<Tarn::Rotator>("Tarn::Rotator")
        .field("rotationSpeed", &Tarn::Rotator::rotationSpeed)
        .field("direction", &Tarn::Rotator::direction)
        .field("upVec", &Tarn::Rotator::upVec);
}

// Music that runs on across scenes, and the volume of what plays.
void registerSound(mg::Registry& registry) {
    // Two classes are called Music, one global and one in Tarn. The namespace is part of the
    // registered name, which keeps their entries apart.
    registry.add<Music>("Music").field("musicClip", &Music::musicClip).op("createMusic", &Music::createMusic);
    registry.add<Tarn::Music>("Tarn::Music")
        .field("musicClip", &Tarn::Music::musicClip)
        .op("createMusic", &Tarn::Music::createMusic);
    // With useUpdate off, the volume is set on creation and then only when code calls apply. A
    // sound level of 0.5 and a volScalar of 0.8 give the source 0.4.
    registry.add<AudioVolume>("AudioVolume")
        .field("volScalar", &AudioVolume::volScalar)
        .field("useUpdate", &AudioVolume::useUpdate)
        .field("music", &AudioVolume::music);
    // Has no fields because its base level is read from the sound source beside it on creation; if
    // there is no source at that moment, the base stays 1. The operation is needed because this
    // type does not follow the setting every frame, unlike the global AudioVolume.
    registry.add<Tarn::AudioVolume>("Tarn::AudioVolume").op("updateVolume", &Tarn::AudioVolume::updateVolume);
}

// Menu input: the keys' highlight and the buttons' clicks.
void registerMenuInput(mg::Registry& registry) {
    // The order of buttons is the order in which the keys step through them, wrapping at both
    // ends. At the start the first entry takes the highlight, replacing the scene's
    // selectedButton; that one is kept if the list is empty or its first entry is. With
    // useButtonToggle off the component disables itself at the start and the other fields have no
    // effect.
    registry.add<Tarn::ButtonToggle>("Tarn::ButtonToggle")
        .field("buttons", &Tarn::ButtonToggle::buttons)
        .field("selectedButton", &Tarn::ButtonToggle::selectedButton)
        .field("unselectedColor", &Tarn::ButtonToggle::unselectedColor)
        .field("selectedColor", &Tarn::ButtonToggle::selectedColor)
        .field("useButtonToggle", &Tarn::ButtonToggle::useButtonToggle)
        .field("backButton", &Tarn::ButtonToggle::backButton)
        .field("blockedBy", &Tarn::ButtonToggle::blockedBy)
        .op("init", &Tarn::ButtonToggle::init)
        .op("selectIndex", &Tarn::ButtonToggle::selectIndex);
    // One clip serves the whole panel: at the start it is set on a new sound source on each
    // enabled button below this object.
    registry.add<Tarn::ClickEvents>("Tarn::ClickEvents").field("ac", &Tarn::ClickEvents::ac);
    // Needs no clip field, since it plays the source on its own object. ClickEvents adds this
    // component to the buttons it finds, so a scene need not place it on those itself.
    registry.add<Tarn::ClickEvent>("Tarn::ClickEvent");
}

// The main, options and in-game menus and the panel switch between them.
void registerMenus(mg::Registry& registry) {
    // The operation name onCommand recurs on several menus and panels below. It is looked up
    // together with the type, so the entries do not clash.
    registry.add<Tarn::MainMenu>("Tarn::MainMenu")
        .field("mainMenu", &Tarn::MainMenu::mainMenu)
        .field("lobbyState", &Tarn::MainMenu::lobbyState)
        .field("optionsMenu", &Tarn::MainMenu::optionsMenu)
        .field("creditsMenu", &Tarn::MainMenu::creditsMenu)
        .field("recordsMenu", &Tarn::MainMenu::recordsMenu)
        .field("keysMenu", &Tarn::MainMenu::keysMenu)
        .field("useExitButton", &Tarn::MainMenu::useExitButton)
        .field("exitButton", &Tarn::MainMenu::exitButton)
        .field("playersPanel", &Tarn::MainMenu::playersPanel)
        .op("onCommand", &Tarn::MainMenu::onCommand);
    // Settings shown here have a text field and a prefix field of their own. The audio and aim
    // guide entries also carry their own off and on words, beside the general onWord and offWord.
    // Adding a setting means adding its fields here too, or a scene cannot fill them.
    registry.add<Tarn::OptionsMenu>("Tarn::OptionsMenu")
        .field("graphicsText", &Tarn::OptionsMenu::graphicsText)
        .field("graphicsPrefix", &Tarn::OptionsMenu::graphicsPrefix)
        .field("automaticName", &Tarn::OptionsMenu::automaticName)
        .field("fullscreenText", &Tarn::OptionsMenu::fullscreenText)
        .field("fullscreenPrefix", &Tarn::OptionsMenu::fullscreenPrefix)
        .field("musicText", &Tarn::OptionsMenu::musicText)
        .field("musicPrefix", &Tarn::OptionsMenu::musicPrefix)
        .field("effectsText", &Tarn::OptionsMenu::effectsText)
        .field("effectsPrefix", &Tarn::OptionsMenu::effectsPrefix)
        .field("invertAimText", &Tarn::OptionsMenu::invertAimText)
        .field("invertAimPrefix", &Tarn::OptionsMenu::invertAimPrefix)
        .field("vsyncText", &Tarn::OptionsMenu::vsyncText)
        .field("vsyncPrefix", &Tarn::OptionsMenu::vsyncPrefix)
        .field("onWord", &Tarn::OptionsMenu::onWord)
        .field("offWord", &Tarn::OptionsMenu::offWord)
        .field("audioText", &Tarn::OptionsMenu::audioText)
        .field("audioPrefix", &Tarn::OptionsMenu::audioPrefix)
        .field("audioOff", &Tarn::OptionsMenu::audioOff)
        .field("audioOn", &Tarn::OptionsMenu::audioOn)
        .field("aimGuideText", &Tarn::OptionsMenu::aimGuideText)
        .field("aimGuidePrefix", &Tarn::OptionsMenu::aimGuidePrefix)
        .field("aimGuideOff", &Tarn::OptionsMenu::aimGuideOff)
        .field("aimGuideOn", &Tarn::OptionsMenu::aimGuideOn)
        .field("ghostText", &Tarn::OptionsMenu::ghostText)
        .field("ghostPrefix", &Tarn::OptionsMenu::ghostPrefix)
        .field("nightText", &Tarn::OptionsMenu::nightText)
        .field("nightPrefix", &Tarn::OptionsMenu::nightPrefix)
        .field("languageText", &Tarn::OptionsMenu::languageText)
        .field("languagePrefix", &Tarn::OptionsMenu::languagePrefix)
        .op("onCommand", &Tarn::OptionsMenu::onCommand)
        .op("updateAudioText", &Tarn::OptionsMenu::updateAudioText)
        .op("updateAimGuideText", &Tarn::OptionsMenu::updateAimGuideText)
        .op("updateGhostText", &Tarn::OptionsMenu::updateGhostText)
        .op("updateNightText", &Tarn::OptionsMenu::updateNightText);
    // Besides onCommand, useFadeOut is exposed as an operation, so a scene can call it by name
    // like any other.
    registry.add<Tarn::GameMenu>("Tarn::GameMenu")
        .field("pauseMenu", &Tarn::GameMenu::pauseMenu)
        .field("gameMenu", &Tarn::GameMenu::gameMenu)
        .field("resultMenu", &Tarn::GameMenu::resultMenu)
        .op("onCommand", &Tarn::GameMenu::onCommand)
        .op("useFadeOut", &Tarn::GameMenu::useFadeOut);
    // Both panels are fields and the switch is an operation, so one class serves any pair of
    // panels a scene names.
    registry.add<Tarn::PanelSwitch>("Tarn::PanelSwitch")
        .field("panelIn", &Tarn::PanelSwitch::panelIn)
        .field("panelOut", &Tarn::PanelSwitch::panelOut)
        .op("switchPanels", &Tarn::PanelSwitch::switchPanels);
}

// The menu's panels of their own: records, keys and players.
void registerPanels(mg::Registry& registry) {
    // courseNames and holesPerCourse are registered here and again on LevelSelect. The two entries
    // are separate, so a change to the courses has to be made in both places in a scene.
    registry.add<Tarn::RecordsPanel>("Tarn::RecordsPanel")
        .field("gamesText", &Tarn::RecordsPanel::gamesText)
        .field("courseText", &Tarn::RecordsPanel::courseText)
        .field("nextCourseButton", &Tarn::RecordsPanel::nextCourseButton)
        .field("courseNames", &Tarn::RecordsPanel::courseNames)
        .field("bestRoundText", &Tarn::RecordsPanel::bestRoundText)
        .field("holesText", &Tarn::RecordsPanel::holesText)
        .field("noRoundLine", &Tarn::RecordsPanel::noRoundLine)
        .field("holesPerCourse", &Tarn::RecordsPanel::holesPerCourse)
        .field("awardsText", &Tarn::RecordsPanel::awardsText)
        .field("courseLabel", &Tarn::RecordsPanel::courseLabel)
        .field("noAwardsLine", &Tarn::RecordsPanel::noAwardsLine)
        .op("refresh", &Tarn::RecordsPanel::refresh)
        .op("nextCourse", &Tarn::RecordsPanel::nextCourse);
    registry.add<Tarn::KeysMenu>("Tarn::KeysMenu")
        .field("rowButton", &Tarn::KeysMenu::rowButton)
        .field("rowParent", &Tarn::KeysMenu::rowParent)
        .field("startPos", &Tarn::KeysMenu::startPos)
        .field("offset", &Tarn::KeysMenu::offset)
        .field("rowsPerColumn", &Tarn::KeysMenu::rowsPerColumn)
        .field("prompt", &Tarn::KeysMenu::prompt)
        .field("promptText", &Tarn::KeysMenu::promptText)
        .field("messageText", &Tarn::KeysMenu::messageText)
        .field("askLine", &Tarn::KeysMenu::askLine)
        .field("takenLine", &Tarn::KeysMenu::takenLine)
        .field("boundLine", &Tarn::KeysMenu::boundLine)
        .field("defaultsLine", &Tarn::KeysMenu::defaultsLine)
        .op("onCommand", &Tarn::KeysMenu::onCommand)
        .op("choose", &Tarn::KeysMenu::choose);
    // A row has fields but no operation of its own; choose is registered on KeysMenu instead.
    registry.add<Tarn::KeyRow>("Tarn::KeyRow")
        .field("action", &Tarn::KeyRow::action)
        .field("labelText", &Tarn::KeyRow::labelText)
        .field("keysText", &Tarn::KeyRow::keysText);
    registry.add<Tarn::PlayersPanel>("Tarn::PlayersPanel")
        .field("panel", &Tarn::PlayersPanel::panel)
        .field("mainMenu", &Tarn::PlayersPanel::mainMenu)
        .field("levelSelect", &Tarn::PlayersPanel::levelSelect)
        .field("nameTexts", &Tarn::PlayersPanel::nameTexts)
        .field("kindTexts", &Tarn::PlayersPanel::kindTexts)
        .field("kindWords", &Tarn::PlayersPanel::kindWords)
        .field("offName", &Tarn::PlayersPanel::offName)
        .field("caret", &Tarn::PlayersPanel::caret)
        .op("onCommand", &Tarn::PlayersPanel::onCommand);
}

// The level select, its buttons, and unlocking the next level.
void registerLevelSelect(mg::Registry& registry) {
    // The strings nomPerRow and nomPerCol follow the members' spelling. Respelling them here would
    // also require changing each scene that sets them.
    registry.add<Tarn::LevelSelect>("Tarn::LevelSelect")
        .field("levelButton", &Tarn::LevelSelect::levelButton)
        .field("startPos", &Tarn::LevelSelect::startPos)
        .field("offset", &Tarn::LevelSelect::offset)
        .field("nomPerRow", &Tarn::LevelSelect::nomPerRow)
        .field("nomPerCol", &Tarn::LevelSelect::nomPerCol)
        .field("levelIndex", &Tarn::LevelSelect::levelIndex)
        .field("useLockedButtons", &Tarn::LevelSelect::useLockedButtons)
        .field("holesPerCourse", &Tarn::LevelSelect::holesPerCourse)
        .field("titleText", &Tarn::LevelSelect::titleText)
        .field("courseNames", &Tarn::LevelSelect::courseNames)
        .op("onCommand", &Tarn::LevelSelect::onCommand);
    // levelIndex is also a field of LevelSelect. Fields belong to the type they are chained to, so
    // setting one does not touch the other.
    registry.add<Tarn::LevelButton>("Tarn::LevelButton")
        .field("levelIndex", &Tarn::LevelButton::levelIndex)
        .field("lockedMark", &Tarn::LevelButton::lockedMark)
        .field("recordText", &Tarn::LevelButton::recordText)
        .op("onClick", &Tarn::LevelButton::onClick);
    registry.add<Tarn::PlayModeSwitch>("Tarn::PlayModeSwitch")
        .field("label", &Tarn::PlayModeSwitch::label)
        .field("levelSelect", &Tarn::PlayModeSwitch::levelSelect)
        .field("strokesSTR", &Tarn::PlayModeSwitch::strokesSTR)
        .field("timeTrialSTR", &Tarn::PlayModeSwitch::timeTrialSTR)
        .op("toggle", &Tarn::PlayModeSwitch::toggle);
    registry.add<Tarn::LevelUnlocker>("Tarn::LevelUnlocker")
        .field("levelText", &Tarn::LevelUnlocker::levelText)
        .op("unlock", &Tarn::LevelUnlocker::unlock);
    // This class is in the global namespace, so its registered name has no Tarn prefix.
    registry.add<DisableIfNoNextLevel>("DisableIfNoNextLevel");
}

}  // namespace

// A new frontend component needs its header included above and an entry in one of these groups; a
// new group also needs a call here. Each type is added by one group only, so a single run of this
// function registers no name twice.
void registerFrontendComponents(mg::Registry& registry) {
    registerConstants(registry);
    registerSound(registry);
    registerMenuInput(registry);
    registerMenus(registry);
    registerPanels(registry);
    registerLevelSelect(registry);
}
