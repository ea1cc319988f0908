// The panel transition every screen of the game uses, and the front end's sound and level preferences.
// Scenes may also place it as a component, which does nothing by itself.
#pragma once

#include "core/component.h"

namespace mg {
class SceneObject;
}

namespace Tarn {

class Constants : public mg::Component {
public:
    static float getAudioVolume();
    static void setAudioVolume(float vol);
    // The music's or the effects' level in percent (0 to 100, steps of 10), and what a source
    // of that kind plays at: the sound setting times the level.
    static int getVolumeLevel(bool music);
    static void stepVolumeLevel(bool music, int steps);
    static float getVolumeOf(bool music);
    static int getMaxLevel();
    // Only ever raises the stored level.
    static void setMaxLevel(int val);
    static void slideOut(mg::SceneObject* go, bool slideOut);
    // Brings in go1 and sends away go2; either may be null.
    static void fadeInFadeOut(mg::SceneObject* go1, mg::SceneObject* go2);
};

}  // namespace Tarn
