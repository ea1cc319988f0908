/*
 * Settles the menu's position first and then takes the offline path, whose last step destroys the
 * object that carries this component.
 */
#include "shell/network_create.h"

#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui.h"

void NetworkCreate::OnCreate() {
    if (mg::SceneObject* menu = scene().find(mainMenuName, true)) {
        menu->setLocalPosition(mg::Vec3::zero());
        // A screen panel stands where its anchored position puts it.
        if (auto* rect = menu->get<mg::UiRect>()) rect->anchoredPosition = mg::Vec2{0, 0};
    }
    OnFailedToConnect();
}

void NetworkCreate::OnFailedToConnect() {
    if (mg::SceneObject* manager = connectManager.get()) {
        // Held in a static, so other code can reach the manager after this object is gone.
        K_CONNECTMANAGER = manager;
        manager->setActive(true);
    }
    object().destroy();
}
