#include "frontend/audio_volume.h"

#include "core/audio.h"
#include "core/scene_object.h"
#include "frontend/tarn_constants.h"

void AudioVolume::OnCreate() { apply(); }

void AudioVolume::OnLateFrame() {
    if (useUpdate) apply();
}

void AudioVolume::apply() {
    if (mg::AudioSource* source = object().get<mg::AudioSource>())
        source->setVolume(Tarn::Constants::getVolumeOf(music) * volScalar);
}

namespace Tarn {

void AudioVolume::OnCreate() {
    // Kept even when the setting is 0 now, so switching sound back on restores this level.
    if (mg::AudioSource* source = object().get<mg::AudioSource>()) m_initalVol = source->volume();
    updateVolume();
}

void AudioVolume::updateVolume() {
    if (mg::AudioSource* source = object().get<mg::AudioSource>())
        source->setVolume(Constants::getVolumeOf(m_music) * m_initalVol);
}

void AudioVolume::setMusic(bool music) {
    m_music = music;
    updateVolume();
}

}  // namespace Tarn
