/*
 * Plays nothing but keeps time: play() notes when a voice will run out, and the queries compare
 * that with the clock. Ended voices stay in the map until a later play() sweeps them out, so being
 * in the map does not mean sounding. The master volume is multiplied in only on reading, so
 * changing it affects voices already running.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mg {

namespace {
float unit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

AudioMixer::Voice SilentMixer::play(const std::string& clip, float volume, bool loop) {
    const ClipInfo* info = m_clips.find(clip);
    if (!info) return 0;
    const double now = m_clock.unscaledTime();
    std::erase_if(m_voices, [now](const auto& v) { return v.second.end <= now; });
    // At time 12.0 a 1.5 s clip ends at 13.5; a loop's infinite end is never reached.
    const double end = loop ? std::numeric_limits<double>::infinity() : now + info->seconds;
    Voice voice = m_next++;
    m_voices.emplace(voice, State{clip, end, unit(volume)});
    return voice;
}

void SilentMixer::setVolume(Voice voice, float volume) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.volume = unit(volume);
}

bool SilentMixer::playing(Voice voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && m_clock.unscaledTime() < it->second.end;
}

float SilentMixer::heardVolume(Voice voice) const {
    return playing(voice) ? m_voices.at(voice).volume * m_master : 0.0f;
}

void SilentMixer::setMasterVolume(float volume) { m_master = unit(volume); }

std::vector<SilentMixer::Sounding> SilentMixer::sounding() const {
    std::vector<Sounding> out;
    const double now = m_clock.unscaledTime();
    // Voice numbers only grow and the map is sorted by them, which gives oldest first.
    for (const auto& [voice, s] : m_voices)
        if (now < s.end) out.push_back(Sounding{s.clip, s.volume * m_master, std::isinf(s.end)});
    return out;
}

}  // namespace mg
