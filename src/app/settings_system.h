// The desktop settings that outlive a run: whether the window fills the screen, vsync, its size in
// a window, the graphics level (Automatic, or the one chosen) and the player's keys. Stored ones are applied before the first
// scene; a change, by a key, a menu or the command line, is stored in the frame it is made.
#pragma once

#include <optional>

#include "platform/runtime/runtime.h"
#include "platform/window/window.h"

namespace mg {

class SettingsSystem final : public FrameSystem {
public:
    // `fullscreen`: --fullscreen / --windowed, which win over (and replace) the stored choice.
    // `window`: the one to size as it was last left (unless `sizeGiven`), null without one.
    SettingsSystem(Runtime& runtime, std::optional<bool> fullscreen, Window* window, bool sizeGiven);
    ~SettingsSystem() override;

    void render() override { store(); }

private:
    void store();
    int graphicsLevel() const;

    Runtime& m_runtime;
    bool m_fullscreen = false;
    bool m_vsync = true;
    int m_graphicsLevel = -1;
    Window* m_window;
    int m_width = 0, m_height = 0;
};

}  // namespace mg
