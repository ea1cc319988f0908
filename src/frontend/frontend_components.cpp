#include "frontend/frontend_components.h"

#include "core/registry.h"
#include "frontend/audio_volume.h"
#include "frontend/level_unlocker.h"
#include "frontend/music.h"
#include "frontend/rotator.h"
#include "frontend/tarn_constants.h"

void registerFrontendComponents(mg::Registry& registry) {
    registry.add<Tarn::Constants>("Tarn::Constants");
    registry.add<Tarn::Rotator>("Tarn::Rotator")
        .field("rotationSpeed", &Tarn::Rotator::rotationSpeed)
        .field("direction", &Tarn::Rotator::direction)
        .field("upVec", &Tarn::Rotator::upVec);

    registry.add<Music>("Music").field("musicClip", &Music::musicClip).op("createMusic", &Music::createMusic);
    registry.add<Tarn::Music>("Tarn::Music")
        .field("musicClip", &Tarn::Music::musicClip)
        .op("createMusic", &Tarn::Music::createMusic);
    registry.add<AudioVolume>("AudioVolume")
        .field("volScalar", &AudioVolume::volScalar)
        .field("useUpdate", &AudioVolume::useUpdate);
    registry.add<Tarn::AudioVolume>("Tarn::AudioVolume").op("updateVolume", &Tarn::AudioVolume::updateVolume);

    registry.add<Tarn::LevelUnlocker>("Tarn::LevelUnlocker")
        .field("levelText", &Tarn::LevelUnlocker::levelText)
        .op("unlock", &Tarn::LevelUnlocker::unlock);
    registry.add<DisableIfNoNextLevel>("DisableIfNoNextLevel");
}
