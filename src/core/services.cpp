/*
 * Forwards the static calls of game code (time, preferences, logging, scenes, the application,
 * random numbers, input) to whichever service objects are currently plugged into one shared
 * ServiceSet. The pointer is looked up again at each call, so a service set or replaced later
 * takes effect from the next call. A null pointer is a normal state: setters then do nothing and
 * getters answer with a fixed neutral value. Input works the same way through an idle input state
 * that stands in for the absent one.
 */
#include "core/services.h"

#include "core/clock.h"
#include "core/random.h"
#include "core/scene.h"

namespace mg {

// Read, decide, write: `change` receives the stored value, or the default as getInt reports it,
// and answers with the new value or nullopt to leave the store untouched. The result passes that
// answer on, so the caller can tell whether a write took place.
std::optional<int> PrefsStore::updateInt(const std::string& key, int defaultValue,
                                         const std::function<std::optional<int>(int)>& change) {
    std::optional<int> next = change(getInt(key, defaultValue));
    if (next) setInt(key, *next);
    return next;
}

ServiceSet& services() {
    // Built on the first call, so code running during static initialisation can already use it.
    // All callers share this one instance through the reference, and whoever fills in its pointers
    // changes what the calls below reach.
    static ServiceSet set;
    return set;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an int. The
    // switch has no default case, which lets compilers warn when a new level lacks a name.
    return "info";
}

const char* runPlatformName(RunPlatform p) {
    switch (p) {
        case RunPlatform::Desktop: return "desktop";
        case RunPlatform::Android: return "android";
        case RunPlatform::IPhone: return "iphone";
    }
    return "desktop";
}

// ---- Clock ----
float Clock::delta() {
    auto* c = services().clock;
    // With no clock no time passes, so movement scaled by the delta stands still.
    return c ? c->delta() : 0.0f;
}
float Clock::unscaledDelta() {
    auto* c = services().clock;
    return c ? c->unscaledDelta() : 0.0f;
}
float Clock::fixedDelta() {
    auto* c = services().clock;
    // Unlike the frame deltas, the fallback is not zero: 0.02 s means 50 steps per second, and
    // code dividing by the step still gets a finite result.
    return c ? c->fixedDelta() : 0.02f;
}
float Clock::timeScale() {
    auto* c = services().clock;
    return c ? c->timeScale() : 1.0f;
}
void Clock::setTimeScale(float scale) {
    if (auto* c = services().clock) c->setTimeScale(scale);
}
double Clock::time() {
    auto* c = services().clock;
    return c ? c->time() : 0.0;
}
double Clock::unscaledTime() {
    auto* c = services().clock;
    return c ? c->unscaledTime() : 0.0;
}
int64_t Clock::frameCount() {
    auto* c = services().clock;
    return c ? c->frameCount() : 0;
}

// ---- Prefs ----
int Prefs::getInt(const std::string& key, int defaultValue) {
    auto* p = services().prefs;
    return p ? p->getInt(key, defaultValue) : defaultValue;
}
void Prefs::setInt(const std::string& key, int value) {
    if (auto* p = services().prefs) p->setInt(key, value);
}
float Prefs::getFloat(const std::string& key, float defaultValue) {
    auto* p = services().prefs;
    return p ? p->getFloat(key, defaultValue) : defaultValue;
}
void Prefs::setFloat(const std::string& key, float value) {
    if (auto* p = services().prefs) p->setFloat(key, value);
}
bool Prefs::hasKey(const std::string& key) {
    auto* p = services().prefs;
    return p && p->hasKey(key);
}
void Prefs::deleteAll() {
    if (auto* p = services().prefs) p->deleteAll();
}
std::optional<int> Prefs::updateInt(const std::string& key, int defaultValue,
                                    const std::function<std::optional<int>(int)>& change) {
    auto* p = services().prefs;
    // Without a store `change` is never called, so it must not carry side effects the caller
    // relies on.
    return p ? p->updateInt(key, defaultValue, change) : std::nullopt;
}
// Keeps a highest value: true only when `value` was written. With 5 stored, raising to 7 writes 7
// and returns true; raising to 7 again returns false.
bool Prefs::raiseInt(const std::string& key, int value, int defaultValue) {
    return updateInt(key, defaultValue,
                     [value](int stored) -> std::optional<int> {
                         // Equal counts as not raised. A missing key compares as `defaultValue`,
                         // so raising to 0 with a default of 0 writes nothing.
                         if (stored >= value) return std::nullopt;
                         return value;
                     })
        .has_value();
}

// ---- DebugLog and Trace ----
void DebugLog::info(std::string_view line) {
    if (auto* l = services().log) l->log(LogLevel::Info, line);
}
void DebugLog::warning(std::string_view line) {
    if (auto* l = services().log) l->log(LogLevel::Warning, line);
}
void DebugLog::error(std::string_view line) {
    if (auto* l = services().log) l->log(LogLevel::Error, line);
}

bool Trace::enabled() {
    auto* t = services().trace;
    return t && t->enabled();
}
void Trace::write(std::string_view line) {
    // Checks enabled() itself, so callers need to ask first only to save the cost of building the
    // line.
    if (auto* t = services().trace; t && t->enabled()) t->write(line);
}

// ---- Scenes ----
void Scenes::load(int buildIndex) {
    if (auto* s = services().scenes) s->loadScene(buildIndex);
}
void Scenes::load(const std::string& name) {
    if (auto* s = services().scenes) s->loadScene(name);
}
int Scenes::count() {
    auto* s = services().scenes;
    return s ? s->sceneCount() : 0;
}
int Scenes::currentIndex() {
    auto* s = services().scenes;
    // The same -1 that Scene::index() gives before the first load, so it cannot be mistaken for
    // build index 0.
    return s ? s->currentIndex() : -1;
}
std::string Scenes::currentName() {
    auto* s = services().scenes;
    return s ? s->currentName() : std::string();
}
// Read from its own pointer, not from the scene loader used above, so one may be set while the
// other is null. Callers must check the result.
Scene* Scenes::current() { return services().scene; }

// ---- App ----
RunPlatform App::platform() {
    auto* a = services().app;
    return a ? a->platform() : RunPlatform::Desktop;
}
void App::quit() {
    if (auto* a = services().app) a->quit();
}
void App::openUrl(const std::string& url) {
    if (auto* a = services().app) a->openUrl(url);
}
std::string App::url(const std::string& name) {
    auto* a = services().app;
    return a ? a->url(name) : std::string();
}
std::string App::dataFolder() {
    auto* a = services().app;
    return a ? a->dataFolder() : std::string();
}
Vec2 App::screenSize() {
    auto* a = services().app;
    // A non-zero size keeps aspect ratios finite when there is no application: 1280 / 720 is about
    // 1.78.
    return a ? a->screenSize() : Vec2(1280, 720);
}
int App::targetFrameRate() {
    auto* a = services().app;
    return a ? a->targetFrameRate() : 60;
}
void App::setTargetFrameRate(int fps) {
    if (auto* a = services().app) a->setTargetFrameRate(fps);
}
bool App::internetReachable() {
    auto* a = services().app;
    return a && a->internetReachable();
}
std::vector<std::string> App::qualityNames() {
    auto* a = services().app;
    return a ? a->qualityNames() : std::vector<std::string>{};
}
int App::qualityLevel() {
    auto* a = services().app;
    return a ? a->qualityLevel() : 0;
}
void App::setQualityLevel(int level) {
    if (auto* a = services().app) a->setQualityLevel(level);
}
bool App::qualityAutomatic() {
    auto* a = services().app;
    return a ? a->qualityAutomatic() : true;
}
bool App::qualityShadows() {
    auto* a = services().app;
    return a && a->qualityShadows();
}
bool App::cursorLocked() {
    auto* a = services().app;
    return a && a->cursorLocked();
}
void App::setCursorLocked(bool locked) {
    if (auto* a = services().app) a->setCursorLocked(locked);
}
bool App::fullscreen() {
    auto* a = services().app;
    return a && a->fullscreen();
}
void App::setFullscreen(bool on) {
    if (auto* a = services().app) a->setFullscreen(on);
}
bool App::vsync() {
    auto* a = services().app;
    // Answers true without an application, unlike the neighbouring switches, hence `!a ||` where
    // they use `a &&`.
    return !a || a->vsync();
}
void App::setVsync(bool on) {
    if (auto* a = services().app) a->setVsync(on);
}

void App::setLanguageChoice(int choice) {
    if (auto* a = services().app) a->setLanguageChoice(choice);
}
bool App::captureScreenshot(const std::string& path) {
    auto* a = services().app;
    return a && a->captureScreenshot(path);
}

// ---- Random ----
float Random::value() {
    auto* r = services().random;
    return r ? r->value() : 0.0f;
}
float Random::range(float min, float max) {
    auto* r = services().random;
    return r ? r->range(min, max) : min;
}
int Random::range(int min, int maxExclusive) {
    auto* r = services().random;
    // `min` lies inside the half-open range whenever the range is not empty. Two int arguments
    // select this overload: range(0, 3) is asked for 0, 1 or 2, while range(0.0f, 3.0f) goes to
    // the float one.
    return r ? r->range(min, maxExclusive) : min;
}

// ---- Input ----
namespace {
const InputState& inputOrIdle() {
    // Static because bindings() and touches() hand out references into the state, which must
    // outlive this call. Const because all callers without an input service share it.
    static const InputState idle;
    auto* i = services().input;
    return i ? *i : idle;
}
}  // namespace

bool Input::keyDown(Key k) { return inputOrIdle().keyDown(k); }
const KeyBindings& Input::bindings() { return inputOrIdle().bindings(); }
void Input::setBindings(const KeyBindings& keys) {
    // Goes to the service directly, since the idle state is const; without a service the new
    // bindings are dropped.
    if (auto* i = services().input) i->setBindings(keys);
}
bool Input::anyDown() { return inputOrIdle().anyDown(); }
bool Input::key(Key k) { return inputOrIdle().key(k); }
bool Input::keyUp(Key k) { return inputOrIdle().keyUp(k); }
bool Input::mouseButtonDown(int button) { return inputOrIdle().mouseButtonDown(button); }
bool Input::mouseButton(int button) { return inputOrIdle().mouseButton(button); }
bool Input::mouseButtonUp(int button) { return inputOrIdle().mouseButtonUp(button); }
Vec2 Input::mousePosition() { return inputOrIdle().mousePosition(); }
Vec2 Input::mouseDelta() { return inputOrIdle().mouseDelta(); }
float Input::mouseWheel() { return inputOrIdle().mouseWheel(); }
Device Input::lastDevice() { return inputOrIdle().lastDevice(); }
bool Input::buttonDown(const std::string& name) { return inputOrIdle().buttonDown(name); }
bool Input::button(const std::string& name) { return inputOrIdle().button(name); }
bool Input::buttonUp(const std::string& name) { return inputOrIdle().buttonUp(name); }
float Input::axis(const std::string& name) { return inputOrIdle().axis(name); }
int Input::touchCount() { return static_cast<int>(inputOrIdle().touches().size()); }
Touch Input::touch(int index) {
    const auto& t = inputOrIdle().touches();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // two touches, indices 0 and 1 are real, while 2 or -1 give a default Touch.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return inputOrIdle().touches(); }

}  // namespace mg
