// Engine services as small static facades, so the static classes of the game (GameConfig,
// Constants, ...) can reach them. Each facade forwards to the running Runtime's backend; with
// no Runtime running, reads give their defaults and writes do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"
#include "core/math.h"

namespace mg {

// ---- backends (the platform implements these; game code uses the facades below) ----

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual int getInt(const std::string& key, int defaultValue) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual float getFloat(const std::string& key, float defaultValue) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Stores what `change` makes of the key's int (its default when absent), decided against
    // the stored value in one step: a write by another process in between (a second game,
    // `minigolf prefs set`) is never undone by a value read before it. `change` gives nothing
    // to leave the key as it is. Returns the value stored, or nothing when nothing was. This
    // fallback reads and then writes, which is one step only for a store no one else shares.
    virtual std::optional<int> updateInt(const std::string& key, int defaultValue,
                                         const std::function<std::optional<int>(int)>& change);
};

enum class LogLevel { Info, Warning, Error };
const char* logLevelName(LogLevel level);

enum class RunPlatform { Desktop, Android, IPhone };
const char* runPlatformName(RunPlatform p);

class SceneService {
public:
    virtual ~SceneService() = default;
    // Both take effect at the end of the frame; an unknown index or name logs an error.
    virtual void loadScene(int buildIndex) = 0;
    virtual void loadScene(const std::string& name) = 0;
    virtual int sceneCount() const = 0;
    virtual int currentIndex() const = 0;
    virtual std::string currentName() const = 0;
};

class AppService {
public:
    virtual ~AppService() = default;
    virtual RunPlatform platform() const = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual std::string dataFolder() const = 0;
    virtual Vec2 screenSize() const = 0;
    virtual int targetFrameRate() const = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual bool internetReachable() const = 0;
    virtual std::vector<std::string> qualityNames() const = 0;
    virtual int qualityLevel() const = 0;
    // A level chosen by the player; a negative one hands the choice back to the game.
    virtual void setQualityLevel(int level) = 0;
    // True while the game picks the level itself (from the renderer and the frames it makes).
    virtual bool qualityAutomatic() const = 0;
    // True when the running level has the sun cast shadows.
    virtual bool qualityShadows() const { return false; }
    virtual bool cursorLocked() const = 0;
    virtual void setCursorLocked(bool locked) = 0;
    // Whether the window fills the screen; a run without a window keeps the wish all the same.
    virtual bool fullscreen() const { return false; }
    virtual void setFullscreen(bool /*on*/) {}
    // Whether the window waits for the display's refresh to show a frame; kept without one too.
    virtual bool vsync() const { return true; }
    virtual void setVsync(bool /*on*/) {}
    // Stores the language choice (an index of choosableLanguages()) and switches the running
    // translator to its language.
    virtual void setLanguageChoice(int /*choice*/) {}
    // Writes the next drawn frame to a PNG; false where nothing is drawn (headless).
    virtual bool captureScreenshot(const std::string& path) = 0;
    // A web address the build is configured with (project.json "urls"), or "" when unset.
    virtual std::string url(const std::string& /*name*/) const { return {}; }
};

class FrameClock;
class PhysicsService;
class AudioMixer;
class UiBackend;
class Translator;
class RandomSource;
class InputState;
class Scene;

class Logger {
public:
    virtual ~Logger() = default;
    virtual void log(LogLevel level, std::string_view line) = 0;
};

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual bool enabled() const = 0;
    // Writes "F<frame> " followed by `line`.
    virtual void write(std::string_view line) = 0;
};

// What the facades forward to; the Runtime fills it while it runs.
struct ServiceSet {
    FrameClock* clock = nullptr;
    PrefsStore* prefs = nullptr;
    Logger* log = nullptr;
    TraceSink* trace = nullptr;
    SceneService* scenes = nullptr;
    AppService* app = nullptr;
    RandomSource* random = nullptr;
    InputState* input = nullptr;
    Scene* scene = nullptr;
    PhysicsService* physics = nullptr;
    AudioMixer* audio = nullptr;
    UiBackend* ui = nullptr;
    Translator* translator = nullptr;
};
ServiceSet& services();

// ---- facades ----

class Clock {
public:
    static float delta();          // scaled seconds of this frame
    static float unscaledDelta();  // real seconds of this frame
    static float fixedDelta();     // the physics step
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();          // scaled seconds since start
    static double unscaledTime();  // real seconds since start
    static int64_t frameCount();   // frames completed so far (the first frame is 0)
};

class Prefs {
public:
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static void setFloat(const std::string& key, float value);
    static bool hasKey(const std::string& key);
    static void deleteAll();
    // See PrefsStore::updateInt; nothing is stored with no store running.
    static std::optional<int> updateInt(const std::string& key, int defaultValue,
                                        const std::function<std::optional<int>(int)>& change);
    // Stores `value` only when it is greater than what the key holds (its default when
    // absent), in one step against the stored value. True when it stored.
    static bool raiseInt(const std::string& key, int value, int defaultValue);
};

class DebugLog {
public:
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
};

class Trace {
public:
    static bool enabled();
    static void write(std::string_view line);
};

class Scenes {
public:
    static void load(int buildIndex);
    static void load(const std::string& name);
    static int count();
    static int currentIndex();
    static std::string currentName();
    static Scene* current();  // the running scene, or null
};

class App {
public:
    static RunPlatform platform();
    static void quit();
    static void openUrl(const std::string& url);
    static std::string dataFolder();
    static Vec2 screenSize();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool internetReachable();
    static std::vector<std::string> qualityNames();
    static int qualityLevel();
    // AUTOMATIC_QUALITY (any negative level) lets the game choose again.
    static void setQualityLevel(int level);
    static bool qualityAutomatic();
    // The running level has the sun cast shadows (whether the scene's sun shines is its own).
    static bool qualityShadows();
    static constexpr int AUTOMATIC_QUALITY = -1;
    static bool cursorLocked();
    static void setCursorLocked(bool locked);
    static bool fullscreen();
    static void setFullscreen(bool on);
    static bool vsync();
    static void setVsync(bool on);
    // Use mg::setLanguageChoice (core/translation.h), which also writes the texts again.
    static void setLanguageChoice(int choice);
    static bool captureScreenshot(const std::string& path);
    // A configured web address by name ("storePage", ...); "" when the build has none.
    static std::string url(const std::string& name);
};

class Random {
public:
    static float value();                         // [0, 1)
    static float range(float min, float max);     // [min, max]
    static int range(int min, int maxExclusive);  // [min, maxExclusive), min when empty
};

class Input {
public:
    static bool keyDown(Key k);  // went down this frame
    static bool key(Key k);      // held
    static bool keyUp(Key k);    // went up this frame
    static bool mouseButtonDown(int button);
    static bool mouseButton(int button);
    static bool mouseButtonUp(int button);
    static Vec2 mousePosition();  // pixels, origin top left, y down
    static Vec2 mouseDelta();     // pixels moved this frame
    static float mouseWheel();    // notches turned this frame, positive away from the player
    static Device lastDevice();
    static bool buttonDown(const std::string& name);
    static bool anyDown();  // a key, mouse or pad button or a finger went down this frame
    static bool button(const std::string& name);
    static bool buttonUp(const std::string& name);
    static float axis(const std::string& name);
    // The player's keys (key_bindings.h); setting them puts them in the input map at once.
    static const KeyBindings& bindings();
    static void setBindings(const KeyBindings& keys);
    static int touchCount();
    static Touch touch(int index);
    static const std::vector<Touch>& touches();
};

}  // namespace mg
