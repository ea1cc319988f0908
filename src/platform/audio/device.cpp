// The sound device through SDL_mixer: one mixer channel per voice, the clips loaded once when
// the device opens. SDL is included here only, so its headers' C idioms stay out of the rest.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>

#include "platform/audio/mixer.h"

namespace mg {

namespace {

constexpr int STEREO = 2;
constexpr int CHUNK_FRAMES = 512;  // about 23 ms at the mixing rate: clicks land on time
constexpr int FIRST_CHANNELS = 32;
constexpr int MAX_CHANNELS = 256;

float unit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libasound prints every failed step of finding a card on stderr; with no card that is a
// screenful before our own one line. Its printer is replaced through the library SDL itself
// loads, so the game does not link it, and the handle stays open so the handler stays set.
void quietAlsa() {
    static void* library = [] {
        void* handle = dlopen("libasound.so.2", RTLD_LAZY);
        if (!handle) return handle;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(handle, "snd_lib_error_set_handler")))
            set(&ignoreAlsaError);
        return handle;
    }();
    (void)library;
}

// SDL_mixer has one output per process, so only one runtime at a time may own it.
bool g_deviceOwned = false;

class DeviceMixer final : public AudioMixer {
public:
    DeviceMixer(const ClipLibrary& clips, Logger& log) : m_clips(clips) {
        g_deviceOwned = true;
        Mix_AllocateChannels(FIRST_CHANNELS);
        m_owner.assign(FIRST_CHANNELS, 0);
        for (const auto& [name, info] : clips.all()) {
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(info.file.c_str(), "rb"), 1);
            if (!chunk) {
                log.log(LogLevel::Error, info.file + ": the sound device cannot read it (" + SDL_GetError() + ")");
                continue;
            }
            m_chunks.emplace(name, chunk);
        }
    }

    ~DeviceMixer() override {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : m_chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceOwned = false;
    }
    DeviceMixer(const DeviceMixer&) = delete;
    DeviceMixer& operator=(const DeviceMixer&) = delete;

    // A clip the device could not read still counts as known: it was logged when the device
    // opened, and the trace stays the same as in a silent run.
    bool hasClip(const std::string& clip) const override { return m_clips.has(clip); }

    Voice play(const std::string& clip, float volume, bool loop) override {
        auto chunk = m_chunks.find(clip);
        if (chunk == m_chunks.end()) return 0;
        std::erase_if(m_voices, [this](const auto& v) { return !owns(v.first, v.second.channel); });
        int channel = freeChannel();
        if (channel < 0) return 0;
        Voice voice = m_next++;
        m_voices.emplace(voice, State{channel, unit(volume)});
        m_owner[static_cast<size_t>(channel)] = voice;
        // The level is set before the channel starts, so no buffer goes out at the old one.
        apply(voice);
        if (Mix_PlayChannelTimed(channel, chunk->second, loop ? -1 : 0, -1) < 0) {
            m_voices.erase(voice);
            m_owner[static_cast<size_t>(channel)] = 0;
            return 0;
        }
        return voice;
    }

    void setVolume(Voice voice, float volume) override {
        auto it = m_voices.find(voice);
        if (it == m_voices.end()) return;
        it->second.volume = unit(volume);
        apply(voice);
    }

    void stop(Voice voice) override {
        auto it = m_voices.find(voice);
        if (it == m_voices.end()) return;
        if (owns(voice, it->second.channel)) {
            Mix_HaltChannel(it->second.channel);
            m_owner[static_cast<size_t>(it->second.channel)] = 0;
        }
        m_voices.erase(it);
    }

    bool playing(Voice voice) const override {
        auto it = m_voices.find(voice);
        return it != m_voices.end() && owns(voice, it->second.channel);
    }

    float heardVolume(Voice voice) const override {
        return playing(voice) ? m_voices.at(voice).volume * m_master : 0.0f;
    }

    float masterVolume() const override { return m_master; }
    void setMasterVolume(float volume) override {
        m_master = unit(volume);
        for (auto& [voice, state] : m_voices) apply(voice);
    }

private:
    struct State {
        int channel;
        float volume;
    };

    bool owns(Voice voice, int channel) const {
        return m_owner[static_cast<size_t>(channel)] == voice && Mix_Playing(channel) != 0;
    }

    int freeChannel() {
        for (;;) {
            for (size_t c = 0; c < m_owner.size(); ++c)
                if (Mix_Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
            if (m_owner.size() >= MAX_CHANNELS) return -1;
            // More voices than channels: grow rather than cut a sound short.
            int more = static_cast<int>(m_owner.size()) * 2;
            Mix_AllocateChannels(more);
            m_owner.resize(static_cast<size_t>(more), 0);
        }
    }

    void apply(Voice voice) {
        const State& s = m_voices.at(voice);
        if (m_owner[static_cast<size_t>(s.channel)] != voice) return;
        Mix_Volume(s.channel, static_cast<int>(std::lround(unit(s.volume * m_master) * MIX_MAX_VOLUME)));
    }

    const ClipLibrary& m_clips;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<Voice, State> m_voices;
    std::vector<Voice> m_owner;  // the voice each channel last started
    Voice m_next = 1;
    float m_master = 1.0f;
};

}  // namespace

std::unique_ptr<AudioMixer> openDeviceMixer(const ClipLibrary& clips, Logger& log, std::string& why) {
    if (g_deviceOwned) {
        why = "the sound device is in use by another runtime";
        return nullptr;
    }
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts to what the hardware wants in its own stream.
    if (Mix_OpenAudioDevice(MIX_RATE, AUDIO_S16SYS, STEREO, CHUNK_FRAMES, nullptr, 0) != 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<DeviceMixer>(clips, log);
}

}  // namespace mg
