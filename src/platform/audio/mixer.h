// The two mixers behind mg::AudioMixer. Headless runs use the silent one: nothing is heard,
// but every voice lasts as long as its clip, so game code sees the same playing flags as with
// sound. The device mixer plays through SDL_mixer (any SDL audio driver, "disk" and "dummy"
// included). Either way the trace gets "AUDIO <clip> <level heard>" for each play, from the source.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/clock.h"
#include "core/services.h"
#include "platform/audio/clips.h"

namespace mg {

enum class AudioOutput { Silent, Device };

class SilentMixer final : public AudioMixer {
public:
    // Time is the clock's unscaled time: sound runs on while the game is paused.
    SilentMixer(const ClipLibrary& clips, const FrameClock& clock) : m_clips(clips), m_clock(clock) {}

    bool hasClip(const std::string& clip) const override { return m_clips.has(clip); }
    Voice play(const std::string& clip, float volume, bool loop) override;
    void setVolume(Voice voice, float volume) override;
    void stop(Voice voice) override { m_voices.erase(voice); }
    bool playing(Voice voice) const override;
    float heardVolume(Voice voice) const override;
    float masterVolume() const override { return m_master; }
    void setMasterVolume(float volume) override;

    // What would be heard now, oldest first: for tests and tools that check what plays.
    struct Sounding {
        std::string clip;
        float heard;  // volume times the master volume
        bool loop;
    };
    std::vector<Sounding> sounding() const;

private:
    struct State {
        std::string clip;
        double end;  // unscaled time the clip runs out; infinity while looping
        float volume;
    };
    const ClipLibrary& m_clips;
    const FrameClock& m_clock;
    std::map<Voice, State> m_voices;
    Voice m_next = 1;
    float m_master = 1.0f;
};

// The sound device through SDL_mixer, opened on a thread of its own so the game does not wait
// for it: sounds played before it opens start when it does (a sound played once only if it
// waited under 0.3 s). Should no device open, one warning is logged and the mixer goes on as a
// silent one over `clock`. Null, with the reason in `why`, when another runtime owns the
// device. Clips that SDL_mixer cannot read are logged and stay silent.
std::unique_ptr<AudioMixer> openDeviceMixer(const ClipLibrary& clips, const FrameClock& clock, Logger& log,
                                            std::string& why);
// Once a frame on the game's thread: logs what the device's opening had to say, once it has
// ended. Nothing for any other mixer.
void reportDeviceOpening(AudioMixer& mixer);
// The bytes of samples the open device holds decoded; none while it opens, for another mixer,
// or when no device opened.
std::optional<size_t> deviceDecodedBytes(const AudioMixer& mixer);

// The device decodes clips up to this long whole when it opens; longer ones (the music, two
// minutes of stereo, 20 MB decoded) are streamed from their files as they play, one at a time:
// a long clip started while another plays takes its place.
constexpr double STREAMED_CLIP_SECONDS = 20.0;

// The one rate of the game's own clips; the device mixes at it too, so they play unconverted
// and the music's loop point stays sample-exact.
constexpr int MIX_RATE = 44100;

}  // namespace mg
