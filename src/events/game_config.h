// The process-wide pause flag. It also drives the engine's time scale, so pausing stops
// physics and game time alike. Placed in a scene, the component does nothing.
#pragma once

#include <cstdint>

#include "core/component.h"

class GameConfig : public mg::Component {
public:
    static bool getPaused();
    // Stores the flag and sets the time scale to 0 while paused, 1 otherwise.
    static void setPaused(bool paused);
    static void togglePause();

private:
    static inline int32_t m_paused = 0;
};
