// The remains of an online lobby in the menu scene. There is no networking service, so on
// creation NetworkCreate takes the offline path at once: it places the main menu at the origin,
// switches the connect manager on and removes its own object.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"

// Marks the connect manager object.
class ConnectManager : public mg::Component {};

class NetworkCreate : public mg::Component {
public:
    inline static const std::string MAIN_MENU = "TheMainMenu";

    std::string gameVersion = "2.5";          // meant for a networking service; not used
    mg::Ref<mg::SceneObject> mainMenu;        // not used
    mg::Ref<mg::SceneObject> connectManager;  // switched on when no connection is made
    // The object placed at the origin, by name or path; a menu whose panel has another name
    // gives it here.
    std::string mainMenuName = MAIN_MENU;
    // The last connect manager switched on; empty once its scene is gone.
    inline static mg::Ref<mg::SceneObject> K_CONNECTMANAGER;

    void OnCreate() override;

    // The offline path: switch the connect manager on (when set) and remove this object.
    void OnFailedToConnect();
};
