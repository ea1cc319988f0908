// The two-line key hint over a hole: shown on the first holes of the game and whenever the
// player asks for it (the "Hint" button: H, a pad's Back, which also puts it away again);
// otherwise it leaves the course clear. It names the controls of the device used last: keys,
// the mouse, a pad's buttons, or the on-screen controls. The pause panel lists the keys as well.
#pragma once

#include <cstdint>
#include <string>

#include "core/component.h"
#include "core/input.h"
#include "core/ref.h"
#include "core/scene_object.h"
#include "core/ui.h"

class KeyHint : public mg::Component {
public:
    // What the hint tells the player how to do.
    enum class Action : uint8_t { Aim, FineAim, Shoot, Zoom, Overview, Pause, Start, Hint };

    mg::Ref<mg::SceneObject> hint;  // the hint panel (not this component's own object)
    mg::Ref<mg::UiText> label;      // its text, rewritten when another device is used
    int firstHoles = 3;             // holes up to this build index start with it shown
    std::string buttonName = "Hint";

    void OnStart() override;
    void OnFrame() override;

    bool isAsked() const { return m_asked; }

    // The words for the keys that do `action` as they are bound ("" for none): the one place
    // that names them.
    static std::string keyWords(Action action);
    // The words for `action` on `device`; where the device has no control of its own for it,
    // the keys' words.
    static std::string words(mg::Device device, Action action);
    // The hint's two lines for `device`.
    static std::string text(mg::Device device);

private:
    bool m_asked = false;  // shown by the player's choice (or as one of the first holes)
    bool m_written = false;
    mg::Device m_device = mg::Device::Keyboard;  // the device the label names
};
