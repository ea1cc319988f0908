/*
 * Passes the master volume to the audio service; without one, reads give 1 and writes are dropped.
 */
#include "core/audio.h"

#include "core/services.h"

namespace mg {

float Audio::masterVolume() {
    auto* a = services().audio;
    return a ? a->masterVolume() : 1.0f;
}

void Audio::setMasterVolume(float volume) {
    if (auto* a = services().audio) a->setMasterVolume(volume);
}

}  // namespace mg
