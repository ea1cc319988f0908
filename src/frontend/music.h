// Background music that runs on across scene loads. The first scene with a music component
// makes one music object that lives for the rest of the run; each later scene's component
// only changes the clip when it differs, so the same music never restarts at a scene change.
//
// Music and Tarn::Music keep separate music objects (a run that uses both plays both, though a
// sound device streams one long clip at a time: the later one is heard); the music object
// follows the sound setting through the matching volume component.
#pragma once

#include "core/audio.h"
#include "core/component.h"
#include "core/ref.h"
#include "core/registry.h"

class Music : public mg::Component {
public:
    // The music object and its source, for the whole run.
    static mg::Ref<mg::SceneObject> K_MUSIC;
    static mg::Ref<mg::AudioSource> K_AUDIO;

    mg::ClipRef musicClip;  // none: the music stops

    void OnCreate() override;
    // Makes the music object unless there is one.
    void createMusic();
};

namespace Tarn {

class Music : public mg::Component {
public:
    static mg::Ref<mg::SceneObject> K_MUSIC;
    static mg::Ref<mg::AudioSource> K_AUDIO;

    mg::ClipRef musicClip;

    void OnCreate() override;
    void createMusic();
};

}  // namespace Tarn
