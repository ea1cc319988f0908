// The sound device through SDL_mixer: one mixer channel per voice, the short clips decoded once
// when the device opens and the long ones (the music) streamed from their files. SDL is included here only, so its headers' C idioms stay out of the rest.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio/mixer.h"

namespace mg {

namespace {

constexpr int STEREO = 2;
constexpr int CHUNK_FRAMES = 512;  // about 23 ms at the mixing rate: clicks land on time
constexpr int FIRST_CHANNELS = 32;
constexpr int MAX_CHANNELS = 256;
constexpr int STREAM = -1;  // the channel of the voice playing SDL_mixer's one music stream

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
        if (auto set = reinterpret_cast<SetHandler>(dlsym(handle, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
        return handle;
    }();
    (void)library;
}

// SDL_mixer has one output per process, so only one runtime at a time may own it.
bool g_deviceOwned = false;

// The open device. Made on the opening thread; `errors` gets the clips it could not read.
class OpenDevice final : public AudioMixer {
public:
    OpenDevice(const ClipLibrary& clips, std::vector<std::string>& errors) : m_clips(clips) {
        Mix_AllocateChannels(FIRST_CHANNELS);
        m_owner.assign(FIRST_CHANNELS, 0);
        for (const auto& [name, info] : clips.all()) {
            if (info.seconds > STREAMED_CLIP_SECONDS) {
                // Only the headers are read here; the samples are decoded as they play.
                if (Mix_Music* music = Mix_LoadMUS(info.file.c_str())) m_streams.emplace(name, music);
                else errors.push_back(info.file + ": the sound device cannot read it (" + SDL_GetError() + ")");
                continue;
            }
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(info.file.c_str(), "rb"), 1);
            if (!chunk) {
                errors.push_back(info.file + ": the sound device cannot read it (" + SDL_GetError() + ")");
                continue;
            }
            m_chunks.emplace(name, chunk);
        }
    }

    ~OpenDevice() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : m_chunks) Mix_FreeChunk(chunk);
        for (auto& [name, music] : m_streams) Mix_FreeMusic(music);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;

    // A clip the device could not read still counts as known: it was logged when the device
    // opened, and the trace stays the same as in a silent run.
    bool hasClip(const std::string& clip) const override { return m_clips.has(clip); }

    Voice play(const std::string& clip, float volume, bool loop) override {
        if (auto music = m_streams.find(clip); music != m_streams.end()) return playStream(music->second, volume, loop);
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
        if (it->second.channel == STREAM) {
            if (owns(voice, STREAM)) Mix_HaltMusic();
            if (m_streamVoice == voice) m_streamVoice = 0;
        } else if (owns(voice, it->second.channel)) {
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

    // The samples held decoded in memory: the short clips, not the streamed ones.
    size_t decodedBytes() const {
        size_t bytes = 0;
        for (const auto& [name, chunk] : m_chunks) bytes += chunk->alen;
        return bytes;
    }

private:
    struct State {
        int channel;
        float volume;
    };

    // SDL_mixer plays one music stream at a time: a long clip started while another plays
    // takes its place, and the voice that played it has ended.
    Voice playStream(Mix_Music* music, float volume, bool loop) {
        std::erase_if(m_voices, [this](const auto& v) { return !owns(v.first, v.second.channel); });
        if (m_streamVoice) m_voices.erase(m_streamVoice);
        Voice voice = m_next++;
        m_voices.emplace(voice, State{STREAM, unit(volume)});
        m_streamVoice = voice;
        apply(voice);
        if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
            m_voices.erase(voice);
            m_streamVoice = 0;
            return 0;
        }
        return voice;
    }

    bool owns(Voice voice, int channel) const {
        if (channel == STREAM) return m_streamVoice == voice && Mix_PlayingMusic() != 0;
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
        const int level = static_cast<int>(std::lround(unit(s.volume * m_master) * MIX_MAX_VOLUME));
        if (s.channel == STREAM) {
            if (m_streamVoice == voice) Mix_VolumeMusic(level);
            return;
        }
        if (m_owner[static_cast<size_t>(s.channel)] != voice) return;
        Mix_Volume(s.channel, level);
    }

    const ClipLibrary& m_clips;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, Mix_Music*> m_streams;  // the clips longer than the streaming bound
    std::map<Voice, State> m_voices;
    std::vector<Voice> m_owner;  // the voice each channel last started
    Voice m_streamVoice = 0;     // the voice that last started the music stream
    Voice m_next = 1;
    float m_master = 1.0f;
};

// Finding and opening a sound device takes a tenth of a second or more (longer when there is
// none and every driver is tried), so it happens on a thread of its own while the window draws
// its first frames. Sounds asked for meanwhile wait and start when it opens: loops always, a
// sound played once only if it is still fresh, so nothing is heard long after its moment.
// Should no device open, the game goes on through a silent mixer after one warning.
class DeviceMixer final : public AudioMixer {
public:
    DeviceMixer(const ClipLibrary& clips, const FrameClock& clock, Logger& log)
        : m_clips(clips), m_clock(clock), m_log(log) {
        g_deviceOwned = true;
        m_opening = std::thread([this] { open(); });
    }

    ~DeviceMixer() override {
        if (m_opening.joinable()) m_opening.join();
        m_inner.reset();
        g_deviceOwned = false;
    }
    DeviceMixer(const DeviceMixer&) = delete;
    DeviceMixer& operator=(const DeviceMixer&) = delete;

    bool hasClip(const std::string& clip) const override { return m_clips.has(clip); }

    Voice play(const std::string& clip, float volume, bool loop) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        reportLocked();
        if (!m_clips.has(clip)) return 0;
        const Voice voice = m_next++;
        if (m_inner) {
            const Voice inner = m_inner->play(clip, volume, loop);
            if (!inner) return 0;
            prune();
            m_voices[voice] = inner;
        } else {
            m_waiting[voice] = Waiting{clip, unit(volume), loop, std::chrono::steady_clock::now()};
        }
        return voice;
    }

    void setVolume(Voice voice, float volume) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto w = m_waiting.find(voice); w != m_waiting.end()) w->second.volume = unit(volume);
        else if (auto v = m_voices.find(voice); v != m_voices.end()) m_inner->setVolume(v->second, volume);
    }

    void stop(Voice voice) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.erase(voice);
        if (auto v = m_voices.find(voice); v != m_voices.end()) {
            m_inner->stop(v->second);
            m_voices.erase(v);
        }
    }

    // A sound waiting for the device counts as playing: it is about to.
    bool playing(Voice voice) const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        reportLocked();
        if (m_waiting.count(voice)) return true;
        auto v = m_voices.find(voice);
        return v != m_voices.end() && m_inner->playing(v->second);
    }

    float heardVolume(Voice voice) const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto w = m_waiting.find(voice); w != m_waiting.end()) return w->second.volume * m_master;
        auto v = m_voices.find(voice);
        return v != m_voices.end() ? m_inner->heardVolume(v->second) : 0.0f;
    }

    void report() {
        if (!m_settled.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(m_mutex);
        reportLocked();
    }

    // Null until the device has opened (or failed to, when it stays null).
    std::optional<size_t> decodedBytes() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto* device = dynamic_cast<const OpenDevice*>(m_inner.get())) return device->decodedBytes();
        return std::nullopt;
    }

    float masterVolume() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_master;
    }
    void setMasterVolume(float volume) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_master = unit(volume);
        if (m_inner) m_inner->setMasterVolume(m_master);
    }

private:
    struct Waiting {
        std::string clip;
        float volume;
        bool loop;
        std::chrono::steady_clock::time_point asked;
    };
    // A sound played once that waited longer than this is dropped rather than heard late.
    static constexpr std::chrono::milliseconds FRESH{300};

    void open() {
        std::string why;
        std::unique_ptr<AudioMixer> device;
        std::vector<std::string> errors;
        quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else if (Mix_OpenAudioDevice(MIX_RATE, AUDIO_S16SYS, STEREO, CHUNK_FRAMES, nullptr, 0) != 0) {
            // No changes allowed above: SDL converts to what the hardware wants in its own stream.
            why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            device = std::make_unique<OpenDevice>(m_clips, errors);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool silent = !device;
        m_inner = silent ? std::make_unique<SilentMixer>(m_clips, m_clock) : std::move(device);
        if (silent) m_warning = "no sound device (" + why + "); the game plays silently";
        m_errors = std::move(errors);
        m_inner->setMasterVolume(m_master);
        const auto now = std::chrono::steady_clock::now();
        for (auto& [voice, w] : m_waiting) {
            if (!w.loop && !silent && now - w.asked > FRESH) continue;
            if (const Voice inner = m_inner->play(w.clip, w.volume, w.loop)) m_voices[voice] = inner;
        }
        m_waiting.clear();
        m_settled.store(true, std::memory_order_release);
    }

    // What the opening thread had to say, said on the game's thread (the log is not shared).
    void reportLocked() const {
        if (!m_inner || m_reported) return;
        m_reported = true;
        if (!m_warning.empty()) m_log.log(LogLevel::Warning, m_warning);
        for (const std::string& e : m_errors) m_log.log(LogLevel::Error, e);
    }

    // Sounds played once are forgotten when they have ended, so the map stays small.
    void prune() {
        if (m_voices.size() < 64) return;
        std::erase_if(m_voices, [this](const auto& v) { return !m_inner->playing(v.second); });
    }

    const ClipLibrary& m_clips;
    const FrameClock& m_clock;
    Logger& m_log;
    mutable std::mutex m_mutex;
    std::thread m_opening;
    std::unique_ptr<AudioMixer> m_inner;  // null until the device opened (or failed to)
    std::map<Voice, Waiting> m_waiting;
    std::map<Voice, Voice> m_voices;  // ours to the inner mixer's
    std::string m_warning;
    std::vector<std::string> m_errors;
    mutable bool m_reported = false;
    std::atomic<bool> m_settled{false};
    Voice m_next = 1;
    float m_master = 1.0f;
};

}  // namespace

void reportDeviceOpening(AudioMixer& mixer) {
    if (auto* device = dynamic_cast<DeviceMixer*>(&mixer)) device->report();
}

std::optional<size_t> deviceDecodedBytes(const AudioMixer& mixer) {
    if (auto* device = dynamic_cast<const DeviceMixer*>(&mixer)) return device->decodedBytes();
    return std::nullopt;
}

std::unique_ptr<AudioMixer> openDeviceMixer(const ClipLibrary& clips, const FrameClock& clock, Logger& log,
                                            std::string& why) {
    if (g_deviceOwned) {
        why = "the sound device is in use by another runtime";
        return nullptr;
    }
    return std::make_unique<DeviceMixer>(clips, clock, log);
}

}  // namespace mg
