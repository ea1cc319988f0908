// mg::AudioSource (declared in core/audio.h): the source keeps its voices and asks the running
// runtime's mixer for them; the trace line is written here, so both mixers trace alike.
#include <algorithm>
#include <cstdio>

#include "core/audio.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "platform/audio/components.h"

namespace mg {

namespace {
float unit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

// Assigning the clip already held changes nothing, so its voice plays on. A different clip stops
// the main voice and starts nothing; one-shots keep sounding.
void AudioSource::setClip(ClipRef clip) {
    if (clip == m_clip) return;
    if (auto* mixer = services().audio; mixer && m_voice) mixer->stop(m_voice);
    m_voice = 0;
    m_clip = std::move(clip);
}

// The clamped volume is stored even without a mixer. With one, the new level goes at once to the
// main voice and to every one-shot, each by its own scale.
void AudioSource::setVolume(float volume) {
    m_volume = unit(volume);
    AudioMixer* mixer = services().audio;
    if (!mixer) return;
    if (m_voice) mixer->setVolume(m_voice, levelFor(1.0f));
    for (const OneShot& s : m_oneShots) mixer->setVolume(s.voice, levelFor(s.scale));
}

void AudioSource::setMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    // Passing the stored volume back changes only what is heard: levelFor now reads the new
    // m_mute, so sounding voices drop to 0 or return to their former level.
    setVolume(m_volume);
}

// "AUDIO <clip> <level>": what is heard of this play, the source's level (scaled, muted) times
// the master volume, with two decimals, so a trace shows a silenced game as such.
void AudioSource::tracePlay(const std::string& clip, float scale) const {
    if (!Trace::enabled()) return;
    const AudioMixer* mixer = services().audio;
    const float heard = levelFor(scale) * (mixer ? mixer->masterVolume() : 1.0f);
    char level[16];
    std::snprintf(level, sizeof level, "%.2f", static_cast<double>(heard));
    Trace::write("AUDIO " + clip + " " + level);
}

// The product is clamped, not the scale: volume 0.4 with scale 2 gives 0.8, and with scale 3 gives
// 1.
float AudioSource::levelFor(float scale) const { return m_mute ? 0.0f : unit(m_volume * scale); }

// A true result also means that a mixer exists, so play and playOneShot use theirs afterwards
// without a null check. A missing mixer is refused without a warning.
bool AudioSource::canPlay(const ClipRef& clip) const {
    if (!isActiveAndEnabled()) {
        DebugLog::warning("cannot play \"" + clip.name + "\" on " + object().path() +
                          ": its audio source is not active");
        return false;
    }
    AudioMixer* mixer = services().audio;
    if (!mixer) return false;
    if (!mixer->hasClip(clip.name)) {
        DebugLog::warning("cannot play \"" + clip.name + "\" on " + object().path() + ": there is no such clip");
        return false;
    }
    return true;
}

void AudioSource::play() {
    AudioMixer* mixer = services().audio;
    // The old voice stops before the checks, so a play that is then refused leaves the source
    // silent.
    if (mixer && m_voice) mixer->stop(m_voice);
    m_voice = 0;
    if (m_clip.empty() || !canPlay(m_clip)) return;
    tracePlay(m_clip.name, 1.0f);
    m_voice = mixer->play(m_clip.name, levelFor(1.0f), m_loop);
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
    if (clip.empty() || !canPlay(clip)) return;
    AudioMixer* mixer = services().audio;
    // Finished one-shots are dropped here, on the next playOneShot, so the list does not grow with
    // every shot fired.
    std::erase_if(m_oneShots, [mixer](const OneShot& s) { return !mixer->playing(s.voice); });
    const float scale = volumeScale < 0.0f ? 0.0f : volumeScale;
    tracePlay(clip.name, scale);
    // A zero voice means nothing started, so it is not kept.
    if (AudioMixer::Voice v = mixer->play(clip.name, levelFor(scale), false)) m_oneShots.push_back({v, scale});
}

void AudioSource::stop() {
    if (AudioMixer* mixer = services().audio) {
        if (m_voice) mixer->stop(m_voice);
        for (const OneShot& s : m_oneShots) mixer->stop(s.voice);
    }
    m_voice = 0;
    m_oneShots.clear();
}

// Only the main voice counts; a source with nothing but one-shots sounding reports false.
bool AudioSource::isPlaying() const {
    AudioMixer* mixer = services().audio;
    return mixer && m_voice && mixer->playing(m_voice);
}

void AudioSource::OnStart() {
    if (m_playOnStart) play();
}

void AudioSource::OnDisabled() { stop(); }

void registerAudioComponents(Registry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::m_clip)
        .field("volume", &AudioSource::m_volume)
        .field("loop", &AudioSource::m_loop)
        .field("mute", &AudioSource::m_mute)
        .field("playOnStart", &AudioSource::m_playOnStart)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
}

}  // namespace mg
