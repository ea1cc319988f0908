/*
 * Builds a game run from its content folder and then advances it one frame at a time. The
 * constructor reads the content, creates the subsystems and points the global service facades at
 * this object and its members; the destructor puts the earlier facades back. After construction,
 * start() builds the first scene, and step() then takes each frame through input, pointer events,
 * fixed physics steps, component updates, drawing and cleanup. Scene requests made while
 * components run are only noted, and loadNow() carries them out at the end of the frame. Messages
 * sent through the facades arrive back here in log() and write().
 */
#include "platform/runtime/runtime.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/translation.h"
#include "platform/locale/gettext_translator.h"
#include "platform/physics/world.h"
#include "platform/prefs/store.h"
#include "platform/render/world.h"
#include "platform/runtime/output_files.h"
#include "platform/runtime/scene_driver.h"
#include "platform/runtime/scene_loader.h"
#include "platform/runtime/scripted_input.h"
#include "platform/standins/ad_sdks.h"
#include "platform/ui/system.h"

extern char** environ;

namespace mg {

namespace {

// Looked up as the toast draws it; the log keeps it in English.
const char* const PROGRESS_UNSAVED_TOAST = mg::trMark("Progress will not be saved");
const char* const LOG_FILE_NAME = "minigolf.log";

std::unique_ptr<SqlitePrefsStore> openPrefs(const std::string& dataDir) {
    if (dataDir.empty()) return std::make_unique<SqlitePrefsStore>();
    return std::make_unique<SqlitePrefsStore>(SqlitePrefsStore::fileIn(dataDir));
}

// Only web pages leave the game, and only as one argument to the desktop's opener: no
// shell ever sees the text, and nothing that is not plainly a URL gets that far.
bool isOpenableUrl(const std::string& url) { return content::isWebAddress(url); }

}  // namespace

Runtime::Runtime(const Registry& registry, RuntimeOptions options)
    : m_registry(registry), m_options(std::move(options)) {
    // A copy, taken before installServices() overwrites the facades, so the destructor can restore
    // exactly what was there.
    m_previous = services();
    m_project = loadProject(m_options.contentDir);
    m_build = loadBuildList(m_options.contentDir);
    // Fonts and textures are read before anything is installed, so a bad one stops start-up
    // with nothing left behind.
    m_ui = std::make_unique<UiSystem>(m_scene, m_project, m_options.contentDir,
                                      m_options.platform == RunPlatform::Desktop);
    m_clips = ClipLibrary::scan(m_options.contentDir);
    m_physics = std::make_unique<PhysicsWorld>(m_project, PhysicsMaterialLibrary::scan(m_options.contentDir));
    // Registration order is call order: in each pass over m_systems physics comes before the
    // renderer, and systems added later follow both. The UI is not registered here; step() calls
    // it directly.
    addSystem(m_physics.get());
    m_render = std::make_unique<RenderWorld>(RenderMaterialLibrary::scan(m_options.contentDir,
                                                                         [this](const std::string& name) {
                                                                             return m_ui->textures().has(name);
                                                                         }));
    addSystem(m_render.get());
    m_clock.setFixedDelta(m_project.fixedStep);
    m_targetFrameRate = m_project.targetFrameRate;
    m_qualityLevel = m_project.defaultQuality < 0 ? 0 : m_project.defaultQuality;
    // With a given seed the random sequence can be repeated from run to run; without one,
    // random_device supplies a new start value.
    m_random.seed(m_options.seed ? *m_options.seed : std::random_device{}());
    m_input.setMap(m_project.input);
    // A bad script, like a bad content file, stops start-up before anything is installed.
    if (!m_options.inputScript.empty()) {
        m_script = std::make_unique<ScriptedInput>(ScriptedInput::load(m_options.inputScript));
        m_script->setPointerIsTouch(m_options.platform != RunPlatform::Desktop);
        m_script->setLocator([this](const std::string& path) { return m_ui->locate(path); });
    }
    StandInSettings standIns;
    if (!m_options.adsFile.empty()) standIns.ads = AdBehaviour::load(m_options.adsFile);
    if (!m_options.remoteConfigFile.empty()) standIns.remote = loadRemoteConfig(m_options.remoteConfigFile);
    standIns.adsWaitForClose = m_options.adsWaitForClose;
    // Preferences, translator and audio do not exist yet, so their facade entries are null after
    // this call. Each is filled in below as soon as its object is made; code that runs in between
    // must not rely on them.
    installServices();
    m_standIns = std::make_unique<StandInServices>(
        m_scene, [this] { return m_clock.unscaledTime(); }, std::move(standIns));
    // Opened before the preferences, so that anything logged while the store opens also reaches
    // the file.
    if (!m_options.dataDir.empty()) openLog();
    std::unique_ptr<SqlitePrefsStore> prefs = openPrefs(m_options.dataDir);
    // The raw pointer is taken before the move and stays valid, because m_prefs takes over the
    // same object. It is needed because persistent() is asked of the SQLite type, while m_prefs
    // holds the base type. For an in-memory store it stays null, which keeps
    // tellIfProgressUnsaved() quiet.
    m_fileStore = m_options.dataDir.empty() ? nullptr : prefs.get();
    m_prefs = std::move(prefs);
    services().prefs = m_prefs.get();
    openTranslator();
    tellIfProgressUnsaved();
    m_loader = std::make_unique<SceneLoader>(m_options.contentDir, m_registry, m_project);
    // These checks let the loader ask whether a named asset exists. They are set before start()
    // can build a scene, and they capture this, which works because a Runtime can be neither
    // copied nor moved.
    m_loader->setAssetCheck(FieldKind::TextureRef,
                            [this](const std::string& name) { return m_ui->textures().has(name); });
    m_loader->setAssetCheck(FieldKind::ClipRef, [this](const std::string& name) { return m_clips.has(name); });
    m_loader->setAssetCheck(FieldKind::MaterialRef,
                            [this](const std::string& name) { return m_render->materials().has(name); });
    m_loader->setAssetCheck(FieldKind::PhysicsMaterialRef,
                            [this](const std::string& name) { return m_physics->materials().has(name); });
    openAudio();
    SceneDriver::setRegistry(m_scene, &m_registry);
    SceneDriver::setTemplateFactory(m_scene, m_loader.get());
}

Runtime::~Runtime() {
    // Every component is disabled while the services are still ours, so hub handlers and
    // single-instance fields are released before the next runtime (or the process) goes on.
    SceneDriver::shutdown(m_scene);
    // Runtimes that overlap must end in reverse order of creation. If the older one went first,
    // the younger would later put back pointers to an object that is gone.
    services() = m_previous;
}

void Runtime::openLog() {
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, opening the file fails next
    // and that failure is logged with its reason.
    std::filesystem::create_directories(m_options.dataDir, ec);
    const std::string path = (std::filesystem::path(m_options.dataDir) / LOG_FILE_NAME).string();
    std::string why;
    m_logFile = openLogFile(path, why);
    if (!m_logFile) log(LogLevel::Warning, "no log file " + path + " (" + why + ")");
}

// Needs m_fileStore and m_standIns to be set, so the constructor calls it after both. step() calls
// it again every frame, and the flag keeps that to a single notice, even on platforms where no
// toast is shown.
void Runtime::tellIfProgressUnsaved() {
    // The store's log line said it, at start-up or when the disk filled up in play; where the
    // game has a toast, the player is told once too.
    if (m_toldProgressUnsaved || !m_fileStore || m_fileStore->persistent()) return;
    m_toldProgressUnsaved = true;
    if (m_options.platform == RunPlatform::Android) m_standIns->showToast(PROGRESS_UNSAVED_TOAST, true);
}

void Runtime::openTranslator() {
    const int stored = m_prefs->getInt(LANGUAGE_PREF_KEY, 0);
    const auto environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read at start-up
        // An unset variable is reported as no value, which keeps it distinct from one that is set
        // but empty.
        if (!value) return std::nullopt;
        return std::string(value);
    };
    // Kept before the translator sets LANGUAGE: choosing "Automatic" later goes back to it.
    m_environmentLanguage = chooseLanguage(0, environment);
    const std::string language = chooseLanguage(stored, environment);
    auto translator = std::make_unique<GettextTranslator>(language, m_options.localeDirs);
    // Most languages have no catalogue yet: the log says so, the console is left alone.
    if (language != "en" && !m_options.localeDirs.empty() && translator->catalogueDir().empty())
        log(LogLevel::Info, "no catalogue for language " + language + "; texts stay in English");
    m_translator = std::move(translator);
    services().translator = m_translator.get();
}

// Saves the choice and switches the running translator at once. The real environment is not read
// again, since the translator has changed LANGUAGE by now; the language found at start-up is
// offered under that name instead, and other variables count as unset.
void Runtime::setLanguageChoice(int choice) {
    m_prefs->setInt(LANGUAGE_PREF_KEY, choice);
    const std::string language = chooseLanguage(choice, [this](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "LANGUAGE") return m_environmentLanguage;
        return std::nullopt;
    });
    m_translator->setLanguage(language);
    log(LogLevel::Info, "language " + language);
}

// Always leaves a mixer behind. If the device fails, m_audio is still null and the silent mixer
// fills the gap, while m_audioOutput keeps its initial Silent so that callers see what really
// happened.
void Runtime::openAudio() {
    if (m_options.audio == AudioOutput::Device) {
        std::string why;
        m_audio = openDeviceMixer(m_clips, m_clock, *this, why);
        if (m_audio) m_audioOutput = AudioOutput::Device;
        else log(LogLevel::Warning, "no sound device (" + why + "); the game plays silently");
    }
    if (!m_audio) m_audio = std::make_unique<SilentMixer>(m_clips, m_clock);
    services().audio = m_audio.get();
}

void Runtime::installServices() {
    ServiceSet& s = services();
    s.clock = &m_clock;
    s.log = this;
    s.trace = this;
    s.scenes = this;
    s.app = this;
    s.random = &m_random;
    s.input = &m_input;
    s.scene = &m_scene;
    s.physics = m_physics.get();
    s.prefs = m_prefs.get();
    s.ui = m_ui.get();
    s.translator = m_translator.get();
    s.audio = m_audio.get();
}

void Runtime::start(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount())
        throw ContentError(m_options.contentDir + "/build.json: no scene with build index " +
                           std::to_string(buildIndex) + " (there are " + std::to_string(sceneCount()) + ")");
    // A second start() must not build the kept objects twice, hence the check for existing ones.
    // They are woken before the scene is even built, so its components find them already awake.
    if (!m_project.keptAliveTemplate.empty() && m_scene.keptAlive().empty()) {
        SceneObject* kept = m_loader->buildTemplate(m_scene, m_project.keptAliveTemplate, nullptr);
        kept->keepAlive();
        SceneDriver::wake(m_scene, {kept});
    }
    const SceneEntry& entry = m_build[static_cast<size_t>(buildIndex)];
    std::vector<SceneObject*> roots = m_loader->buildScene(m_scene, entry.file);
    SceneDriver::setSceneInfo(m_scene, buildIndex, entry.name);
    write("SCENE " + std::to_string(buildIndex) + " " + entry.name);
    for (auto* s : m_systems) s->sceneLoaded();
    SceneDriver::wake(m_scene, roots);
}

// Only records the request; step() acts on it after the components have run, so no scene is taken
// apart under a running component. A later request in the same frame replaces an earlier one:
// loadScene(1) then loadScene(2) loads only 2.
void Runtime::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log(LogLevel::Error, "cannot load scene " + std::to_string(buildIndex) + ": the build has " +
                                 std::to_string(sceneCount()) + " scenes");
        return;
    }
    m_pendingLoad = buildIndex;
}

// If two entries share a name, the first in build order wins.
void Runtime::loadScene(const std::string& name) {
    for (size_t i = 0; i < m_build.size(); ++i)
        if (m_build[i].name == name) {
            m_pendingLoad = static_cast<int>(i);
            return;
        }
    log(LogLevel::Error, "cannot load scene \"" + name + "\": no scene of that name in the build");
}

void Runtime::loadNow(int buildIndex) {
    const SceneEntry& entry = m_build[static_cast<size_t>(buildIndex)];
    // The new scene is built and checked before the old one goes, so a bad file leaves the
    // player where they were.
    std::vector<SceneObject*> roots;
    try {
        roots = m_loader->buildScene(m_scene, entry.file);
    } catch (const ContentError& e) {
        log(LogLevel::Error, e.what());
        return;
    }
    // Old and new objects both sit in m_scene at this point, so the new roots are passed along to
    // tell them apart.
    SceneDriver::unload(m_scene, roots);
    SceneDriver::setSceneInfo(m_scene, buildIndex, entry.name);
    // Physics time left over from the old scene must not be charged to the new one.
    m_fixedAccumulator = 0;
    write("SCENE " + std::to_string(buildIndex) + " " + entry.name);
    for (auto* s : m_systems) s->sceneLoaded();
    SceneDriver::wake(m_scene, roots);
}

void Runtime::step(float unscaledSeconds) {
    m_clock.beginFrame(unscaledSeconds);
    reportDeviceOpening(*m_audio);

    m_input.beginFrame(m_clock.unscaledTime());
    // Devices report after beginFrame() has cleared the last frame's edges, and the script feeds
    // the same input state after them, so both are seen by this frame's components.
    for (auto* s : m_systems) s->pollInput(m_input);
    if (m_script) {
        m_script->feed(m_clock.unscaledTime(), m_input);
        if (m_script->quitRequested()) m_quit = true;
    }
    // Ad loads, ends and events come in like a device's, before any component runs.
    m_standIns->update(m_clock.unscaledTime());

    SceneDriver::runStarts(m_scene);
    m_ui->dispatchPointers(m_input);

    // Scaled time feeds the physics, so a time scale of 0 holds it still.
    const float fixed = m_clock.fixedDelta();
    // Whatever is less than a whole step is carried over. With a fixed step of 0.02 and frames of
    // 0.0167, the first frame runs no step; the second reaches 0.0333, runs one and keeps 0.0133.
    m_fixedAccumulator += m_clock.delta();
    // Without the test for fixed > 0, a step of zero would never use up the accumulator and each
    // frame would run to the cap.
    for (int steps = 0; fixed > 0 && m_fixedAccumulator >= fixed; ++steps) {
        // The cap is tested before a step runs, so exactly 100 can run. A frame owed 250 steps
        // runs 100 and drops the other 150.
        if (steps == MAX_FIXED_STEPS_PER_FRAME) {
            m_fixedAccumulator = 0;
            break;
        }
        SceneDriver::runFixedStep(m_scene);
        for (auto* s : m_systems) s->fixedStep(fixed);
        m_fixedAccumulator -= fixed;
    }

    SceneDriver::runFrame(m_scene);
    SceneDriver::runTimers(m_scene, m_clock.time());
    SceneDriver::runLateFrame(m_scene);
    // The screen's draw list (OnGui included) is complete before the systems render, so a
    // renderer draws the whole frame at once.
    m_ui->render();
    for (auto* s : m_systems) s->render();

    tellIfProgressUnsaved();
    SceneDriver::flushDestroys(m_scene);
    if (m_pendingLoad) {
        int index = *m_pendingLoad;
        // Cleared before loading, because waking the new scene may itself request another scene.
        // That request then survives until the next frame, and a load that fails is not retried.
        m_pendingLoad.reset();
        loadNow(index);
    }
    if (!m_openers.empty()) reapOpeners();
    m_clock.endFrame();
}

void Runtime::stepSeconds(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times; a clock at 0.9999999999
    // after one second's worth of frames would otherwise run one frame too many.
    const double end = m_clock.unscaledTime() + seconds - 1e-9;
    while (!m_quit && m_clock.unscaledTime() < end) step();
}

void Runtime::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log(LogLevel::Warning, "refused to open \"" + url + "\": only http and https addresses are opened");
        tellUnopened(url);
        return;
    }
    if (!m_options.openUrls) {
        log(LogLevel::Info, "open URL " + url);
        return;
    }
    pid_t pid = 0;
    std::string program = "xdg-open";
    // argv takes writable char pointers, so the const address is copied into a local string.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    // posix_spawnp returns an error number rather than setting errno, and 0 means a child was
    // created. That child must be waited for, which is why its pid is queued for reapOpeners().
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log(LogLevel::Warning, "could not open " + url + ": xdg-open did not start");
        tellUnopened(url);
        return;
    }
    m_openers.emplace_back(pid, url);
}

std::string Runtime::url(const std::string& name) const {
    auto it = m_project.urls.find(name);
    return it == m_project.urls.end() ? std::string() : it->second;
}

void Runtime::tellUnopened(const std::string& url) {
    // With the address filled in, the sentence can no longer be looked up in a catalogue when
    // drawn, so the English text and the finished translation are both handed over.
    m_standIns->showToast("Could not open " + url, trf("Could not open {url}", {{"url", url}}), true);
}

void Runtime::reapOpeners() {
    // Openers are reaped without waiting, so a slow desktop never stalls a frame.
    std::erase_if(m_openers, [this](const std::pair<pid_t, std::string>& opener) {
        int status = 0;
        // Zero means the child is still running, so the entry stays for a later frame. If waitpid
        // fails, status keeps its initial 0 and the entry is dropped without a message.
        if (waitpid(opener.first, &status, WNOHANG) == 0) return false;
        // xdg-open says by its exit status whether anything took the address (no browser, say).
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            log(LogLevel::Warning, "could not open " + opener.second + ": xdg-open found nothing to open it with");
            tellUnopened(opener.second);
        }
        return true;
    });
}

// A negative level hands the choice back to the game but keeps the current level until
// setAutomaticQualityLevel() changes it. Levels that are too high are clamped: with 3 names, 5
// becomes 2.
void Runtime::setQualityLevel(int level) {
    int count = static_cast<int>(m_project.qualityNames.size());
    if (count == 0) return;
    if (level < 0) {
        m_qualityAutomatic = true;
        return;
    }
    m_qualityAutomatic = false;
    m_qualityLevel = level >= count ? count - 1 : level;
}

// Bounds are checked against qualityLevels, while the setters clamp to qualityNames, and the
// project's default is not clamped from above. A level without an entry simply has no shadows.
bool Runtime::qualityShadows() const {
    const auto& levels = m_project.qualityLevels;
    return m_qualityLevel >= 0 && m_qualityLevel < static_cast<int>(levels.size()) &&
           levels[static_cast<size_t>(m_qualityLevel)].shadows;
}

// Leaves m_qualityAutomatic on, so the game can keep adjusting until the player picks a level.
void Runtime::setAutomaticQualityLevel(int level) {
    int count = static_cast<int>(m_project.qualityNames.size());
    if (!m_qualityAutomatic || count == 0) return;
    m_qualityLevel = level < 0 ? 0 : (level >= count ? count - 1 : level);
}

// Systems are asked in registration order, and the first to accept ends the search.
bool Runtime::captureScreenshot(const std::string& path) {
    for (auto* s : m_systems)
        if (s->captureScreenshot(path)) return true;
    log(LogLevel::Warning, "no screenshot written to " + path + ": nothing is drawn in a headless run");
    return false;
}

// Each destination has its own condition, so one line may reach several: the recorded list, the
// trace, the log file and the error stream, which gets no Info lines.
void Runtime::log(LogLevel level, std::string_view line) {
    if (m_options.recordLog && m_logLines.size() < MAX_LOG_LINES)
        m_logLines.push_back(LogLine{level, std::string(line)});
    if (enabled()) write("LOG " + std::string(logLevelName(level)) + " " + std::string(line));
    // Flushed line by line, so the last messages are already in the file if the process dies.
    if (m_logFile) *m_logFile << logLevelName(level) << ": " << line << '\n' << std::flush;
    if (m_options.errorOut && level != LogLevel::Info)
        *m_options.errorOut << "minigolf: " << logLevelName(level) << ": " << line << '\n';
}

void Runtime::write(std::string_view line) {
    if (!enabled()) return;
    std::string full = "F" + std::to_string(m_clock.frameCount()) + " ";
    full.append(line);
    if (m_options.traceOut) *m_options.traceOut << full << '\n';
    // The string is moved away here, so this must come after it has been printed.
    if (m_options.recordTrace) m_traceLines.push_back(std::move(full));
}

}  // namespace mg
