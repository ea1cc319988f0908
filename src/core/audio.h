// Sound as game code sees it: an audio source component on a scene object, the mixer that
// plays what sources ask for, and the Audio facade for the level of everything at once.
// Clips are named assets, content/assets/clips/<name>.ogg or .wav (see docs/engine.md, "Sound").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/registry.h"

namespace mg {

// ---- backend (the platform implements it: silent, or a real sound device) ----

class AudioMixer {
public:
    // One playing sound; 0 is none. Never reused within a run.
    using Voice = uint64_t;

    virtual ~AudioMixer() = default;
    virtual bool hasClip(const std::string& clip) const = 0;
    // Starts `clip` at `volume` (0..1, before the master volume), once or looping until
    // stopped; 0 when it cannot play.
    virtual Voice play(const std::string& clip, float volume, bool loop) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void stop(Voice voice) = 0;
    // True until a sound that plays once has ended, or until it is stopped.
    virtual bool playing(Voice voice) const = 0;
    // What the voice is heard at: its volume times the master volume (0 when not playing).
    virtual float heardVolume(Voice voice) const = 0;
    // A factor over every voice, 0..1.
    virtual float masterVolume() const = 0;
    virtual void setMasterVolume(float volume) = 0;
};

// ---- the component ----

// Plays its own clip (play, stop, isPlaying) and any number of sounds once on top
// (playOneShot). Sounds follow the source's volume and mute while they play, and stop when the
// source is disabled, its object deactivated or destroyed, or the scene unloaded.
class AudioSource : public Component {
public:
    const ClipRef& clip() const { return m_clip; }
    // Changing the clip stops the old one; the new one plays at the next play().
    void setClip(ClipRef clip);
    float volume() const { return m_volume; }
    void setVolume(float volume);  // clamped to 0..1
    // Whether play() repeats the clip until stopped; takes effect at the next play().
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void setMute(bool mute);
    bool playOnStart() const { return m_playOnStart; }
    void setPlayOnStart(bool playOnStart) { m_playOnStart = playOnStart; }

    // Plays the clip from its start, replacing what play() started before. Without a clip it
    // only stops.
    void play();
    // Plays `clip` once at volume × `volumeScale`, beside whatever else this source plays.
    void playOneShot(const ClipRef& clip, float volumeScale = 1.0f);
    // Stops the clip and every sound played once.
    void stop();
    // The clip started by play() is still sounding (sounds played once do not count).
    bool isPlaying() const;

    void OnStart() override;
    void OnDisabled() override;

private:
    friend void registerAudioComponents(Registry& registry);

    struct OneShot {
        AudioMixer::Voice voice;
        float scale;
    };
    float levelFor(float scale) const;
    void tracePlay(const std::string& clip, float scale) const;
    bool canPlay(const ClipRef& clip) const;

    ClipRef m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnStart = false;
    AudioMixer::Voice m_voice = 0;
    std::vector<OneShot> m_oneShots;
};

// ---- facade ----

class Audio {
public:
    // The level over every source, 0..1 (1 with no runtime).
    static float masterVolume();
    static void setMasterVolume(float volume);
};

}  // namespace mg
