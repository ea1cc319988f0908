// The two-line key hint over a hole: shown on the first holes of the game and whenever the
// player asks for it (the "Hint" button: H, a pad's Back, which also puts it away again);
// otherwise it leaves the course clear. The pause panel lists the keys as well.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"
#include "core/scene_object.h"

class KeyHint : public mg::Component {
public:
    mg::Ref<mg::SceneObject> hint;  // the hint panel (not this component's own object)
    int firstHoles = 3;             // holes up to this build index start with it shown
    std::string buttonName = "Hint";

    void OnStart() override;
    void OnFrame() override;

    bool isAsked() const { return m_asked; }

private:
    bool m_asked = false;  // shown by the player's choice (or as one of the first holes)
};
