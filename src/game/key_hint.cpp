#include "game/key_hint.h"

#include "core/services.h"

void KeyHint::OnStart() {
    const int hole = mg::Scenes::currentIndex();
    m_asked = hole >= 1 && hole <= firstHoles;
}

void KeyHint::OnFrame() {
    if (mg::Input::buttonDown(buttonName)) m_asked = !m_asked;
    mg::SceneObject* panel = hint.get();
    if (panel && panel->activeSelf() != m_asked) panel->setActive(m_asked);
}
