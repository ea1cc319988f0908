/*
 * Fades the controls' graphics to alpha 0 at start and restores their own alphas on the first
 * touch.
 */
#include "ball/touch_controls.h"

#include "core/services.h"
#include "core/ui.h"
#include "persistence/misc.h"

void TouchControls::OnStart() {
    if (Misc::isMobilePlatform() || s_touchSeen) return;
    for (const auto& ref : controls)
        if (mg::SceneObject* o = ref.get()) hide(*o);
}

void TouchControls::OnFrame() {
    if (!hidden() || mg::Input::touchCount() == 0) return;
    // Static, so controls started in a later scene skip the hiding.
    s_touchSeen = true;
    show();
}

void TouchControls::hide(mg::SceneObject& o) {
    for (mg::UiGraphic* g : o.getAll<mg::UiGraphic>()) {
        // Saved before the zeroing below, or show() would restore 0.
        m_hidden.push_back({g, g->color.a});
        g->color.a = 0;
    }
    for (mg::SceneObject* child : o.children()) hide(*child);
}

void TouchControls::show() {
    for (Hidden& h : m_hidden)
        if (mg::UiGraphic* g = h.graphic.get()) g->color.a = h.alpha;
    m_hidden.clear();
}
