// The running game: owns the scene, the clock, input, preferences, log and trace, installs
// them behind the service facades while it lives, and runs frames in the engine's order.
// Tests build one with headless backends, load a scene, step frames and look inside.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/random.h"
#include "core/registry.h"
#include "core/scene.h"
#include "core/services.h"
#include "core/translation.h"
#include "platform/audio/clips.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/content.h"

namespace mg {

class PhysicsWorld;
class RenderWorld;
class SceneLoader;
class SqlitePrefsStore;
class ScriptedInput;
class StandInServices;
class UiSystem;

struct RuntimeOptions {
    std::string contentDir = "content";
    // Where prefs.sqlite3 and minigolf.log live; empty keeps preferences in memory and
    // writes no log file (tests).
    std::string dataDir;
    RunPlatform platform = RunPlatform::Desktop;
    std::optional<uint64_t> seed;      // none: a fresh seed each run
    std::ostream* traceOut = nullptr;  // where trace lines go, if anywhere
    bool recordTrace = false;          // also keep them in traceLines()
    // Keep the first MAX_LOG_LINES log lines in logLines() (tests); the program keeps none, its
    // log goes to the file and standard error only.
    bool recordLog = true;
    std::ostream* errorOut = nullptr;  // warnings and errors as they happen (stderr in the program)
    std::string inputScript;           // a file of scripted input, or ""
    Vec2 screenSize{1280, 720};
    bool internetReachable = true;
    // Real URL opening needs a desktop to open it on; headless runs only log the request.
    bool openUrls = false;
    // Device plays through SDL_mixer; with no device there, the run goes on silent after one
    // warning. Silent (headless, tests) still traces every play.
    AudioOutput audio = AudioOutput::Silent;
    // The stand-in ad SDKs' behaviour (--ads) and the remote configuration's values
    // (--remote-config); "" for none: no network has an ad and every remote value is its default.
    std::string adsFile;
    std::string remoteConfigFile;
    // Folders of compiled catalogues (share/locale), searched in turn for the player's language.
    std::vector<std::string> localeDirs;
    // A shown ad stays until its close control is clicked (a window); otherwise it ends on its own.
    bool adsWaitForClose = false;
};

// Something that runs inside the frame beside the components (physics, renderer, UI).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void fixedStep(float /*dt*/) {}
    // At the start of the frame, after the input state's edges are cleared: a device's events.
    virtual void pollInput(InputState& /*input*/) {}
    virtual void render() {}
    // Takes a screenshot request (the next drawn frame into a PNG); false where nothing is drawn.
    virtual bool captureScreenshot(const std::string& /*path*/) { return false; }
    // A scene was just built (before it wakes) or is about to go.
    virtual void sceneLoaded() {}
};

class Runtime final : public SceneService, public AppService, public Logger, public TraceSink {
public:
    // Reads project.json and build.json (and the --ads and --remote-config files); a bad one
    // throws ContentError.
    Runtime(const Registry& registry, RuntimeOptions options);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Loads the first scene at once (a bad file throws ContentError: nothing to fall back on).
    void start(int buildIndex = 0);
    // One frame of `unscaledSeconds` real time.
    void step(float unscaledSeconds = HEADLESS_FRAME);
    void stepFrames(int frames) {
        for (int i = 0; i < frames && !m_quit; ++i) step();
    }
    void stepSeconds(double seconds);

    static constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
    // Physics steps one frame may take at most. A frame that is owed more (a stall, a very
    // short step, a large time scale) drops the rest: the game runs slow rather than freezing
    // while it catches up.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 100;

    Scene& scene() { return m_scene; }
    FrameClock& clock() { return m_clock; }
    InputState& input() { return m_input; }
    PrefsStore& prefs() { return *m_prefs; }
    const ProjectConfig& project() const { return m_project; }
    const std::vector<SceneEntry>& buildList() const { return m_build; }
    const Registry& registry() const { return m_registry; }
    SceneLoader& loader() { return *m_loader; }
    void addSystem(FrameSystem* system) { m_systems.push_back(system); }
    void removeSystem(FrameSystem* system) { std::erase(m_systems, system); }
    // What there is to draw; kept headless too, so materials and lights work without a window.
    RenderWorld& render() { return *m_render; }
    // The window's size changed (the screen UI lays out to it).
    void setScreenSize(Vec2 size) { m_options.screenSize = size; }
    ScriptedInput* script() { return m_script.get(); }
    PhysicsWorld& physics() { return *m_physics; }
    // The screen UI: layout, pointer events and the frame's draw list.
    UiSystem& ui() { return *m_ui; }
    AudioMixer& audio() { return *m_audio; }
    // What actually plays: Silent when a device was asked for and none opened.
    AudioOutput audioOutput() const { return m_audioOutput; }
    const ClipLibrary& clips() const { return m_clips; }
    // The ad SDKs, remote configuration and Java bridge of this run.
    StandInServices& standIns() { return *m_standIns; }

    const std::vector<std::string>& traceLines() const { return m_traceLines; }
    struct LogLine {
        LogLevel level;
        std::string text;
    };
    // The first MAX_LOG_LINES lines of the run when recordLog is on (tests); the log file has them
    // all.
    static constexpr size_t MAX_LOG_LINES = 10000;
    const std::vector<LogLine>& logLines() const { return m_logLines; }

    // SceneService
    void loadScene(int buildIndex) override;
    void loadScene(const std::string& name) override;
    int sceneCount() const override { return static_cast<int>(m_build.size()); }
    int currentIndex() const override { return m_scene.index(); }
    std::string currentName() const override { return m_scene.name(); }

    // AppService
    RunPlatform platform() const override { return m_options.platform; }
    void quit() override { m_quit = true; }
    bool quitRequested() const override { return m_quit; }
    void openUrl(const std::string& url) override;
    std::string dataFolder() const override { return m_options.dataDir; }
    Vec2 screenSize() const override { return m_options.screenSize; }
    int targetFrameRate() const override { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) override { m_targetFrameRate = fps; }
    bool internetReachable() const override { return m_options.internetReachable; }
    std::vector<std::string> qualityNames() const override { return m_project.qualityNames; }
    int qualityLevel() const override { return m_qualityLevel; }
    void setQualityLevel(int level) override;
    bool qualityAutomatic() const override { return m_qualityAutomatic; }
    bool qualityShadows() const override;
    // The game's own choice of level; it takes effect only while no level was chosen.
    void setAutomaticQualityLevel(int level);
    bool cursorLocked() const override { return m_cursorLocked; }
    void setCursorLocked(bool locked) override { m_cursorLocked = locked; }
    bool fullscreen() const override { return m_fullscreen; }
    void setFullscreen(bool on) override { m_fullscreen = on; }
    bool vsync() const override { return m_vsync; }
    void setVsync(bool on) override { m_vsync = on; }
    void setLanguageChoice(int choice) override;
    bool captureScreenshot(const std::string& path) override;
    std::string url(const std::string& name) const override;

    // Logger
    void log(LogLevel level, std::string_view line) override;
    // TraceSink
    bool enabled() const override { return m_options.traceOut || m_options.recordTrace; }
    void write(std::string_view line) override;

private:
    void loadNow(int buildIndex);
    void installServices();
    void openTranslator();
    void openAudio();
    // The log file of the data folder, new each run; without one the log goes on elsewhere.
    void openLog();
    // Once the data folder's store stops keeping what is written (at start or in play).
    void tellIfProgressUnsaved();
    void reapOpeners();
    // The player hears of a link that did not open: a toast, as well as the log line.
    void tellUnopened(const std::string& url);

    const Registry& m_registry;
    RuntimeOptions m_options;
    ServiceSet m_previous;  // the facades' backends before this runtime, put back after
    ProjectConfig m_project;
    std::vector<SceneEntry> m_build;
    FrameClock m_clock;
    RandomSource m_random;
    InputState m_input;
    std::unique_ptr<PrefsStore> m_prefs;
    SqlitePrefsStore* m_fileStore = nullptr;  // m_prefs, when it is kept in the data folder
    bool m_toldProgressUnsaved = false;
    std::unique_ptr<std::ostream> m_logFile;
    std::unique_ptr<ScriptedInput> m_script;
    std::unique_ptr<SceneLoader> m_loader;
    ClipLibrary m_clips;
    std::unique_ptr<AudioMixer> m_audio;
    AudioOutput m_audioOutput = AudioOutput::Silent;
    std::unique_ptr<PhysicsWorld> m_physics;  // before the scene, which goes first
    std::unique_ptr<RenderWorld> m_render;    // so is this
    Scene m_scene;
    std::unique_ptr<UiSystem> m_ui;
    std::unique_ptr<Translator> m_translator;
    std::string m_environmentLanguage;  // the one the environment asked for at start-up
    std::vector<FrameSystem*> m_systems;
    std::unique_ptr<StandInServices> m_standIns;
    std::vector<std::string> m_traceLines;
    std::vector<LogLine> m_logLines;
    double m_fixedAccumulator = 0;
    std::optional<int> m_pendingLoad;
    bool m_quit = false;
    int m_targetFrameRate = 60;
    int m_qualityLevel = 0;
    bool m_qualityAutomatic = true;
    bool m_cursorLocked = false;
    bool m_fullscreen = false;
    bool m_vsync = true;
    std::vector<std::pair<pid_t, std::string>> m_openers;  // URL openers not yet reaped, and their URLs
};

}  // namespace mg
