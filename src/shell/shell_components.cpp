/*
 * Ties the shell's component classes to the names that scene data uses for them. Each registration
 * gives a type name, then chains the fields that data can set and the operations that can be
 * called by name. The one public function runs two groups in turn, the app shell and the lobby,
 * both writing to the registry passed in. The strings are the contract with the scene files:
 * renaming a C++ member leaves scenes working as long as its string stays the same.
 */
#include "shell/shell_components.h"

#include <string>
#include <vector>

#include "core/input.h"
#include "persistence/achivement_ex.h"
#include "shell/button_click_events.h"
#include "shell/destroy_on_failed_to_connect.h"
#include "shell/dummy.h"
#include "shell/font_resizer.h"
#include "shell/game_manager.h"
#include "shell/gdpr_panel.h"
#include "shell/level_selection.h"
#include "shell/network_create.h"
#include "shell/network_events.h"
#include "shell/take_screenshot.h"
#include "shell/website_link.h"

namespace {

// Keys by the names scene files and input scripts use, in value order.
std::vector<std::string> keyNames() {
    // The position in the list must equal the enum value, so the loop runs from 0 up to Count
    // without skipping a key. A key added before Count is picked up without a change here.
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(mg::Key::Count));
    for (int k = 0; k < static_cast<int>(mg::Key::Count); ++k) names.emplace_back(mg::keyName(static_cast<mg::Key>(k)));
    return names;
}

void registerAppShell(mg::Registry& registry) {
    registry.add<ButtonClickEvents>("ButtonClickEvents")
        .field("Exitpanel", &ButtonClickEvents::Exitpanel)
        .op("OnNextButtonClick", &ButtonClickEvents::OnNextButtonClick)
        .op("OnHomeButtonClick", &ButtonClickEvents::OnHomeButtonClick)
        .op("OnRestartButtonClick", &ButtonClickEvents::OnRestartButtonClick)
        .op("OnExitButtonClick", &ButtonClickEvents::OnExitButtonClick)
        .op("OK", &ButtonClickEvents::OK)
        .op("no", &ButtonClickEvents::no)
        .op("OnLikeUsButtonClick", &ButtonClickEvents::OnLikeUsButtonClick)
        .op("OnMoreAppsButtonClick", &ButtonClickEvents::OnMoreAppsButtonClick);
    // A scene that leaves out urlName gets the member's default, "website".
    registry.add<WebsiteLink>("WebsiteLink").field("urlName", &WebsiteLink::urlName).op("open", &WebsiteLink::open);
    registry.add<GDPRPanel>("GDPRPanel")
        .op("OnYesButtonClick", &GDPRPanel::OnYesButtonClick)
        .op("OnDeclineButtonClick", &GDPRPanel::OnDeclineButtonClick)
        .op("OnNoButtonClick", &GDPRPanel::OnNoButtonClick);
    // The leading underscore is part of the registered name though the class has none.
    // level_selection.cpp passes the same string to chunkProgress, so the two should change
    // together. OnLevelSelectionButtonClicked is the one operation here that takes an argument,
    // the level number.
    registry.add<LevelSelection>("_LevelSelection")
        .field("LoadingScreen", &LevelSelection::LoadingScreen)
        .field("loadingBar", &LevelSelection::loadingBar)
        .field("level_Buttons", &LevelSelection::level_Buttons)
        .field("isLoading", &LevelSelection::isLoading)
        .field("currentIndex", &LevelSelection::currentIndex)
        .op("OnLevelSelectionButtonClicked", &LevelSelection::OnLevelSelectionButtonClicked)
        .op("OnNextButtonClick", &LevelSelection::OnNextButtonClick)
        .op("OnBackButtonClick", &LevelSelection::OnBackButtonClick)
        .op("NextLevel", &LevelSelection::NextLevel)
        .op("PreviousLevel", &LevelSelection::PreviousLevel);
    // The registered name differs from the class name, ChunkGameManager; scene files know the one
    // in the string.
    registry.add<ChunkGameManager>("_GameManager")
        .field("chunks", &ChunkGameManager::chunks)
        .field("currentLevel", &ChunkGameManager::currentLevel)
        .op("UpdateLevel", &ChunkGameManager::UpdateLevel);
    registry.add<FontResizer>("FontResizer");
    // The key field also receives the list of key names, which lets data write a key as a name
    // instead of a number. A non-empty buttonName makes the component ignore key.
    registry.add<TakeScreenshot>("TakeScreenshot")
        .field("screenNom", &TakeScreenshot::screenNom)
        .field("key", &TakeScreenshot::key, keyNames())
        .field("buttonName", &TakeScreenshot::buttonName);
    registry.add<Dummy>("Dummy");
    // The spelling "achivement" is part of both the type name and the achivementID field name, so
    // correcting it here alone would break data that uses it.
    registry.add<AchivementEx>("AchivementEx")
        .field("courseIndex", &AchivementEx::courseIndex)
        .field("minScore", &AchivementEx::minScore)
        .field("maxScore", &AchivementEx::maxScore)
        .field("achivementID", &AchivementEx::achivementID)
        .field("kind", &AchivementEx::kind)
        .field("title", &AchivementEx::title);
}

void registerLobby(mg::Registry& registry) {
    registry.add<NetworkCreate>("NetworkCreate")
        .field("gameVersion", &NetworkCreate::gameVersion)
        .field("mainMenu", &NetworkCreate::mainMenu)
        .field("connectManager", &NetworkCreate::connectManager)
        .field("mainMenuName", &NetworkCreate::mainMenuName)
        .op("OnFailedToConnect", &NetworkCreate::OnFailedToConnect);
    registry.add<ConnectManager>("ConnectManager");
    // NetworkCreate registers an operation under this same name; the component type tells the two
    // apart.
    registry.add<DestroyOnFailedToConnect>("DestroyOnFailedToConnect")
        .op("OnFailedToConnect", &DestroyOnFailedToConnect::OnFailedToConnect);
    // The operation takes the id of the pressed button as a string.
    registry.add<NetworkEvents>("NetworkEvents").op("onButtonPress", &NetworkEvents::onButtonPress);
}

}  // namespace

void registerShellComponents(mg::Registry& registry) {
    registerAppShell(registry);
    registerLobby(registry);
}
