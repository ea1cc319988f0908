#include "frontend/tarn_constants.h"

#include "core/animation.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "persistence/pref_keys.h"

namespace {

const char* const AUDIO_VOLUME_KEY = prefkeys::AUDIO_VOLUME;
const char* const MAX_LEVEL_KEY = prefkeys::MAX_LEVEL;
const char* const SLIDE_OUT_PARAMETER = "SlideOut";

}  // namespace

namespace Tarn {

float Constants::getAudioVolume() { return mg::Prefs::getFloat(AUDIO_VOLUME_KEY, 1.0f); }

void Constants::setAudioVolume(float vol) { mg::Prefs::setFloat(AUDIO_VOLUME_KEY, vol); }

int Constants::getMaxLevel() { return mg::Prefs::getInt(MAX_LEVEL_KEY, 1); }

void Constants::setMaxLevel(int val) { mg::Prefs::raiseInt(MAX_LEVEL_KEY, val, 1); }

void Constants::slideOut(mg::SceneObject* go, bool slideOut) {
    if (!go) return;
    if (mg::Animator* animator = go->get<mg::Animator>()) animator->setBool(SLIDE_OUT_PARAMETER, slideOut);
}

void Constants::fadeInFadeOut(mg::SceneObject* go1, mg::SceneObject* go2) {
    if (go1) go1->setActive(true);
    if (go2) go2->setActive(true);
    slideOut(go1, true);
    slideOut(go2, false);
}

}  // namespace Tarn
