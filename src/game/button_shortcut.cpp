#include "game/button_shortcut.h"

#include "core/animation.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/ui.h"

void ButtonShortcut::OnFrame() {
    if (mg::Input::buttonDown(buttonName) && isReachable()) mg::Ui::click(object());
}

bool ButtonShortcut::isReachable() const {
    const mg::UiButton* button = object().get<mg::UiButton>();
    if (!button || !button->interactable || !object().activeInHierarchy()) return false;
    // Hidden panels stay active off the screen, so their buttons must not answer a key.
    for (const mg::SceneObject* o = &object(); o; o = o->parent())
        if (const mg::PanelAnimation* panel = o->get<mg::PanelAnimation>(); panel && !panel->shown()) return false;
    return true;
}
