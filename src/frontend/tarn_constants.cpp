#include "frontend/tarn_constants.h"

#include <algorithm>

#include "core/animation.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "persistence/pref_keys.h"

namespace {

const char* const AUDIO_VOLUME_KEY = prefkeys::AUDIO_VOLUME;
constexpr int LEVEL_STEP = 10, LEVEL_FULL = 100;
const char* const MAX_LEVEL_KEY = prefkeys::MAX_LEVEL;
const char* const SLIDE_OUT_PARAMETER = "SlideOut";

}  // namespace

namespace Tarn {

float Constants::getAudioVolume() { return mg::Prefs::getFloat(AUDIO_VOLUME_KEY, 1.0f); }

void Constants::setAudioVolume(float vol) { mg::Prefs::setFloat(AUDIO_VOLUME_KEY, vol); }

int Constants::getVolumeLevel(bool music) {
    // A hand-edited level outside the scale reads as its nearest end.
    const int level = mg::Prefs::getInt(music ? prefkeys::MUSIC_LEVEL : prefkeys::EFFECTS_LEVEL, LEVEL_FULL);
    return std::clamp(level, 0, LEVEL_FULL);
}

void Constants::stepVolumeLevel(bool music, int steps) {
    // Rounded onto the scale first, so an edited 45 steps to 40 or 50.
    const int on = (getVolumeLevel(music) + LEVEL_STEP / 2) / LEVEL_STEP * LEVEL_STEP;
    const int level = std::clamp(on + steps * LEVEL_STEP, 0, LEVEL_FULL);
    mg::Prefs::setInt(music ? prefkeys::MUSIC_LEVEL : prefkeys::EFFECTS_LEVEL, level);
}

// At the full level this is the sound setting exactly, so every level heard stays as it was.
float Constants::getVolumeOf(bool music) {
    return getAudioVolume() * (static_cast<float>(getVolumeLevel(music)) / LEVEL_FULL);
}

int Constants::getMaxLevel() { return mg::Prefs::getInt(MAX_LEVEL_KEY, 1); }

void Constants::setMaxLevel(int val) { mg::Prefs::raiseInt(MAX_LEVEL_KEY, val, 1); }

void Constants::slideOut(mg::SceneObject* go, bool slideOut) {
    if (!go) return;
    if (mg::Animator* animator = go->get<mg::Animator>()) animator->setBool(SLIDE_OUT_PARAMETER, slideOut);
}

// The flag is true for the panel coming in and false for the one leaving. Both are made active
// first, and go2 is left active afterwards: its animator moves it away, not setActive.
void Constants::fadeInFadeOut(mg::SceneObject* go1, mg::SceneObject* go2) {
    if (go1) go1->setActive(true);
    if (go2) go2->setActive(true);
    slideOut(go1, true);
    slideOut(go2, false);
}

}  // namespace Tarn
