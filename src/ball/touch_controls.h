// The on-screen stick and fire control are a touch screen's: on a desktop they are not drawn
// until a finger touches the screen, and from then on they are, for the rest of the run. Hidden,
// they still answer the pointer, so a click on their place does what it always did.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/ref.h"
#include "core/scene_object.h"

namespace mg {
class UiGraphic;
}

class TouchControls : public mg::Component {
public:
    std::vector<mg::Ref<mg::SceneObject>> controls;

    void OnStart() override;
    void OnFrame() override;

    bool hidden() const { return !m_hidden.empty(); }
    // Forgets that a touch was seen (a new run, or a test).
    static void reset() { s_touchSeen = false; }

private:
    struct Hidden {
        mg::Ref<mg::UiGraphic> graphic;
        float alpha;
    };
    std::vector<Hidden> m_hidden;
    static inline bool s_touchSeen = false;

    void hide(mg::SceneObject& o);
    void show();
};
