/*
 * Starts background music from a scene's component: OnCreate first makes sure the shared music
 * object exists, then offers its source the component's clip. Later components find that object
 * through the static references and reuse it. The global and Tarn classes run the same steps on
 * separate references.
 */
#include "frontend/music.h"

#include "core/scene.h"
#include "core/scene_object.h"
#include "frontend/audio_volume.h"

namespace {

const char* const MUSIC_OBJECT_NAME = "Music";

void markMusic(AudioVolume& volume) {
    volume.music = true;
    volume.apply();
}

// The volume component's type picks the overload when createMusicObject is instantiated.
void markMusic(Tarn::AudioVolume& volume) { volume.setMusic(true); }

// Both music classes share these steps; each passes its own shared references and the
// volume component its music object carries.
template <class Volume>
void createMusicObject(mg::Scene& scene, mg::Ref<mg::SceneObject>& music, mg::Ref<mg::AudioSource>& audio) {
    if (audio || music) return;
    mg::SceneObject& o = scene.create(MUSIC_OBJECT_NAME);
    music = &o;
    mg::AudioSource* source = o.add<mg::AudioSource>();
    audio = source;
    source->setLoop(true);
    markMusic(*o.add<Volume>());
    o.keepAlive();
}

void playIfChanged(mg::Ref<mg::AudioSource>& audio, const mg::ClipRef& clip) {
    mg::AudioSource* source = audio.get();
    // Returning before setClip leaves the same clip playing from where it is.
    if (!source || source->clip() == clip) return;
    source->setClip(clip);
    source->play();
}

}  // namespace

mg::Ref<mg::SceneObject> Music::K_MUSIC;
mg::Ref<mg::AudioSource> Music::K_AUDIO;

void Music::OnCreate() {
    createMusic();
    playIfChanged(K_AUDIO, musicClip);
}

void Music::createMusic() { createMusicObject<AudioVolume>(scene(), K_MUSIC, K_AUDIO); }

namespace Tarn {

mg::Ref<mg::SceneObject> Music::K_MUSIC;
mg::Ref<mg::AudioSource> Music::K_AUDIO;

void Music::OnCreate() {
    createMusic();
    playIfChanged(K_AUDIO, musicClip);
}

// Inside this namespace the name means Tarn::AudioVolume, not the global class used above.
void Music::createMusic() { createMusicObject<AudioVolume>(scene(), K_MUSIC, K_AUDIO); }

}  // namespace Tarn
