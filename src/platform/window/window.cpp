/*
 * Opens the game's SDL window with an OpenGL 3.3 core context, turns SDL events into the game's
 * input state, and draws each frame with the renderer. Opening tries the video drivers the
 * environment suggests and counts the windows that use SDL video. Every frame, the polling step
 * must run before the drawing step: it stamps the frame's start, refreshes the pixel scale, feeds
 * the events in and applies cursor, fullscreen and vsync changes. Drawing then hashes what would
 * be shown and swaps only when something differs, and the time of drawn frames steers the
 * automatic quality level. Screenshots are queued and written from inside the drawing step.
 */
#include "platform/window/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <utility>

#include "core/translation.h"
#include "platform/render/frame_signature.h"
#include "platform/render/world.h"
#include "platform/runtime/output_files.h"
#include "platform/standins/ad_sdks.h"
#include "platform/ui/system.h"
#include "platform/window/display_probe.h"
#include "platform/window/run_stats.h"

namespace mg {

namespace {

// SDL's ids of the mouse that touches pretend to be, and of the touch the mouse pretends to
// be; the game gets the real device's events only.
constexpr Uint32 TOUCH_AS_MOUSE = static_cast<Uint32>(-1);
constexpr Sint64 MOUSE_AS_TOUCH = -1;

// The window's own keys, as the player's key bindings name them (F9 and F11 by default).
const char* const FRAME_TIME_BUTTON = "FrameTime";
const char* const FULLSCREEN_BUTTON = "Fullscreen";

// Raised when initVideo succeeds and lowered by quitVideo. Reaching zero shuts nothing down. It is
// a plain int, so windows have to be opened and closed on one thread.
int g_videoUsers = 0;

// The hint picks the driver at the moment the video subsystem starts, so it has to be set first.
// Game controllers start along with video, which is what makes their events arrive.
bool startVideo(const std::string& driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
}

// Tries the drivers in order and keeps the first that starts. On success the caller holds one use
// and owes one quitVideo; on failure the count is untouched and `why` gives a reason for each
// driver tried.
bool initVideo(std::string& why) {
    // After the last window closes the count is 0 but SDL's video is still up, so the second test
    // lets a new window reuse it without probing the display again.
    if (g_videoUsers > 0 || SDL_WasInit(SDL_INIT_VIDEO)) {
        ++g_videoUsers;
        return true;
    }
    const DisplayEnvironment env = DisplayEnvironment::current();
    const std::vector<std::string> drivers = videoDriversFor(env);
    if (drivers.empty()) {
        why = "neither WAYLAND_DISPLAY nor DISPLAY is set";
        return false;
    }
    std::string tried;
    for (const std::string& driver : drivers) {
        std::string silent;
        // Only x11 and wayland have a server to wait for; a driver named otherwise in
        // SDL_VIDEODRIVER goes straight to SDL. Each probe has its own timeout, so two silent
        // displays cost up to two timeouts.
        const bool answers =
            driver == "x11" ? DisplayProbe::x11Answers(env.x11Display, DisplayProbe::TIMEOUT_MS, silent)
            : driver == "wayland"
                ? DisplayProbe::waylandAnswers(env.waylandDisplay, env.runtimeDir, DisplayProbe::TIMEOUT_MS, silent)
                : true;
        if (!answers) {
            // Reasons are joined with "; ", so a failure of both reads like "wayland: (reason);
            // x11: (reason)".
            tried += (tried.empty() ? "" : "; ") + driver + ": " + silent;
            continue;
        }
        if (startVideo(driver)) {
            ++g_videoUsers;
            return true;
        }
        tried += (tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    why = tried;
    return false;
}

// Mesa's software rasteriser reads LP_NUM_THREADS when it starts, so this has to run before the GL
// context is made. The final 0 tells setenv to leave an existing value alone.
void useFewRasterThreads() {
    const std::string threads = rasterThreadsFor(std::getenv("LP_NUM_THREADS"), SDL_GetCPUCount());
    if (!threads.empty()) setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

// The video subsystem stays up once started, until the process ends: SDL's X11 driver cannot
// start again in the same process after it has been shut down ("x11 not available"), and a
// program that closes its last window is about to end anyway.
void quitVideo() { --g_videoUsers; }

}  // namespace

// ---------------------------------------------------------------- window

DisplayEnvironment DisplayEnvironment::current() {
    // getenv gives null for an unset variable, which std::string must not be built from. Unset and
    // empty therefore look the same to videoDriversFor.
    auto read = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return {read("SDL_VIDEODRIVER"), read("WAYLAND_DISPLAY"), read("DISPLAY"), read("XDG_RUNTIME_DIR")};
}

// A driver named by the player is the only one tried, with no falling back. Otherwise Wayland
// comes before X11 when both are set, so X11 is used only if Wayland does not answer or start.
std::vector<std::string> videoDriversFor(const DisplayEnvironment& env) {
    if (!env.videoDriver.empty()) return {env.videoDriver};
    std::vector<std::string> drivers;
    if (!env.waylandDisplay.empty()) drivers.push_back("wayland");
    if (!env.x11Display.empty()) drivers.push_back("x11");
    return drivers;
}

// An empty result means "leave it as it is", and a variable set to nothing still counts as set.
// Otherwise the core count is held between 1 and RASTER_THREADS, so a reported 0 cores gives "1".
std::string rasterThreadsFor(const char* set, int cores) {
    if (set) return "";
    return std::to_string(std::clamp(cores, 1, RASTER_THREADS));
}

// Returns null with `why` filled in when no driver, window or context can be had. From initVideo
// on, each failing path gives the video use back exactly once.
std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& why, bool hidden) {
    if (!initVideo(why)) return nullptr;
    useFewRasterThreads();
    std::unique_ptr<Window> w(new Window());
    // SDL reads the GL attributes when it creates the window and its context, so they all have to
    // be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->m_window) {
        why = SDL_GetError();
        // m_window is null here, so the destructor will not call quitVideo; the use is given back
        // by hand.
        quitVideo();
        return nullptr;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        why = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(w->m_window);
        // Cleared because `w` is destroyed on return: with the pointer left in place, ~Window
        // would destroy the window again and lower the count twice.
        w->m_window = nullptr;
        quitVideo();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    // Vsync where the display honours it; the frame pacing caps the rate either way.
    SDL_GL_SetSwapInterval(1);
    w->m_shownAtMs = msSinceProcessStart();
    return w;
}

// The context goes before the window it was made for. The video use is tied to m_window, so a
// Window that never got one gives nothing back.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) {
        SDL_DestroyWindow(m_window);
        quitVideo();
    }
}

// Pixels, where windowSize gives the desktop's units: on a display scaled by 2, a 1280x720 window
// can have a 2560x1440 drawable.
void Window::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }
void Window::windowSize(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }
void Window::swap() { SDL_GL_SwapWindow(m_window); }

bool Window::setIcon(const std::string& pngFile) {
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (!icon) return false;
    // SDL copies the icon's pixels, so the surface can be freed right after.
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
    return true;
}

// ---------------------------------------------------------------- input

SdlInput::~SdlInput() {
    for (SDL_GameController* pad : m_pads) SDL_GameControllerClose(pad);
}

// Goes by the letter the layout gives, not the key's place on the board. The three ranges need A
// to Z, Num0 to Num9 and F1 to F12 to be consecutive in Key: SDLK_d is 100 and SDLK_a 97, so it
// becomes Key::A + 3. Keys without an entry become Key::None, which keyEvent drops.
Key SdlInput::keyFromSdl(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
        case SDLK_TAB: return Key::Tab;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        // Both Enter keys become Return, so Alt with the keypad's Enter switches fullscreen as
        // well.
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        default: return Key::None;
    }
}

void SdlInput::handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_WINDOWEVENT: windowEvent(e.window, input); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: keyEvent(e.key, input); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouseButtonEvent(e.button, input); break;
        case SDL_MOUSEMOTION: mouseMotionEvent(e.motion, input); break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == TOUCH_AS_MOUSE) break;
            // A "flipped" wheel reports the other way round; the game's is always away = positive.
            input.mouseWheelEvent(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: touchEvent(e.tfinger, input); break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad, `which` is a device index, good only for opening; for a removed
            // one it is the instance id that padRemoved compares. SDL also sends this event for
            // pads plugged in before start-up. A pad that cannot be opened is ignored.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) m_pads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice, input); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL gives null for a button it has no name for, and the event is then dropped.
            if (const char* name =
                    SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                input.padButtonEvent(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
                input.padAxisEvent(name, static_cast<float>(e.caxis.value) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX));
            break;
        default: break;
    }
}

void SdlInput::windowEvent(const SDL_WindowEvent& e, InputState& input) {
    // Once focus is gone the key releases go to another window, so without this a held key would
    // stay down.
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
    // A new size needs both flags: `resized` makes pollInput pass the size to the runtime,
    // `exposed` makes render draw even when the picture's signature has not changed.
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_resized = m_exposed = true;
    if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SHOWN || e.event == SDL_WINDOWEVENT_RESTORED)
        m_exposed = true;
}

void SdlInput::keyEvent(const SDL_KeyboardEvent& e, InputState& input) {
    // A held key sends repeated key-downs; only the first is a press.
    if (e.repeat) return;
    Key k = keyFromSdl(e.keysym.sym);
    if (k != Key::None) input.keyEvent(k, e.type == SDL_KEYDOWN);
}

void SdlInput::mouseButtonEvent(const SDL_MouseButtonEvent& e, InputState& input) {
    if (e.which == TOUCH_AS_MOUSE) return;
    // The game's mouse buttons: 0 primary, 1 secondary, 2 middle.
    int button = e.button == SDL_BUTTON_LEFT     ? 0
                 : e.button == SDL_BUTTON_RIGHT  ? 1
                 : e.button == SDL_BUTTON_MIDDLE ? 2
                                                 : -1;
    // Side buttons have no number in the game and are ignored, their position included.
    if (button < 0) return;
    // The position goes in before the press, so a click lands where it was made even if no motion
    // came first. Events are in window units: at a pixel scale of 2, x = 100 becomes pixel 200.
    if (!m_cursorLocked)
        input.mouseMoveEvent({static_cast<float>(e.x) * m_pixelScale.x, static_cast<float>(e.y) * m_pixelScale.y});
    input.mouseButtonEvent(button, e.type == SDL_MOUSEBUTTONDOWN);
}

void SdlInput::mouseMotionEvent(const SDL_MouseMotionEvent& e, InputState& input) {
    if (e.which == TOUCH_AS_MOUSE) return;
    if (m_cursorLocked) {
        // A locked cursor stays put (hidden, and back where it was when it is freed); its
        // motion still drives the mouse axes and the aim.
        input.mouseMotionEvent({static_cast<float>(e.xrel) * m_pixelScale.x,
                                static_cast<float>(e.yrel) * m_pixelScale.y});
    } else {
        input.mouseMoveEvent({static_cast<float>(e.x) * m_pixelScale.x, static_cast<float>(e.y) * m_pixelScale.y});
    }
}

// Unplugged: closed, and what it held let go, so plugging it in again opens it afresh and no
// button stays down meanwhile.
void SdlInput::padRemoved(const SDL_ControllerDeviceEvent& e, InputState& input) {
    for (auto it = m_pads.begin(); it != m_pads.end(); ++it) {
        // Events carry the instance id, while m_pads holds open handles, so each handle is asked
        // for its id.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != e.which) continue;
        SDL_GameControllerClose(*it);
        m_pads.erase(it);
        // Lets go of everything held, keys and mouse buttons too, not just this pad's. The return
        // must follow the erase, which leaves `it` invalid.
        input.releaseAll();
        return;
    }
}

// SDL gives finger positions as shares of the window, 0 to 1, so they are multiplied by the
// drawable size rather than the pixel scale: x = 0.5 on a 1920 pixel wide screen is 960.
void SdlInput::touchEvent(const SDL_TouchFingerEvent& e, InputState& input) {
    if (e.touchId == MOUSE_AS_TOUCH) return;
    TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
    input.touchEvent(static_cast<int>(e.fingerId), {e.x * m_screenSize.x, e.y * m_screenSize.y}, phase);
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(m_window, width, height); }

bool Window::fillsScreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool Window::addControllerMappings(const std::string& path, std::string& why) {
    std::error_code ec;
    // Having no mappings file is no error, so `why` stays untouched. The overload taking `ec`
    // keeps an unreadable path from throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return true;
    if (SDL_GameControllerAddMappingsFromFile(path.c_str()) < 0) {
        why = SDL_GetError();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the frame system

WindowSystem::WindowSystem(Runtime& runtime, std::unique_ptr<Window> window)
    : m_runtime(runtime), m_window(std::move(window)) {
    // Needs the window's context to be current, which Window::open leaves it.
    m_renderer = std::make_unique<GlRenderer>(runtime.ui().textures(), runtime.ui().fonts());
    int w = 0, h = 0;
    m_window->drawableSize(w, h);
    m_runtime.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    std::vector<RenderQuality> levels;
    for (const auto& l : m_runtime.project().qualityLevels)
        levels.push_back({l.antiAliasing, l.resolutionScale, l.shadows});
    // The levels keep the project's order, so an index from m_auto means the same level in
    // quality(). The renderer has to exist by now, as it tells whether drawing is done in
    // software.
    m_auto = AutoQuality::forRenderer(levels, m_runtime.project().defaultQuality, m_renderer->software());
    m_runtime.setAutomaticQualityLevel(m_auto.level());
    // Registered last, once the screen size and the first quality level are set.
    m_runtime.addSystem(this);
}

WindowSystem::~WindowSystem() {
    // The runtime lets go of this system before anything it uses is taken down.
    m_runtime.removeSystem(this);
    SDL_SetRelativeMouseMode(SDL_FALSE);
    // The renderer is dropped by hand while m_window and its context still exist, whatever order
    // the members are declared in.
    m_renderer.reset();
}

void WindowSystem::pollInput(InputState& input) {
    // Start of the frame's busy time, which render measures up to the end of the swap.
    m_frameStart = Clock::now();
    int dw = 0, dh = 0, ww = 0, wh = 0;
    m_window->drawableSize(dw, dh);
    m_window->windowSize(ww, wh);
    // Set before the events are read, since handle converts positions with it. A window side of 0
    // falls back to a scale of 1 instead of dividing by zero.
    m_input.setPixelScale({ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f,
                           wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f});
    m_input.setScreenSize({static_cast<float>(dw), static_cast<float>(dh)});
    // Switched only on a change, and before polling, so this frame's motion is already read in the
    // new mode.
    if (m_runtime.cursorLocked() != m_cursorLocked) {
        m_cursorLocked = m_runtime.cursorLocked();
        SDL_SetRelativeMouseMode(m_cursorLocked ? SDL_TRUE : SDL_FALSE);
        m_input.setCursorLocked(m_cursorLocked);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) m_input.handle(e, input);
    if (m_input.quitRequested()) m_runtime.quit();
    if (m_input.resized()) {
        // dw and dh were read before the events, so the size is asked for again.
        m_window->drawableSize(dw, dh);
        m_runtime.setScreenSize({static_cast<float>(dw), static_cast<float>(dh)});
    }
    if (input.buttonDown(FRAME_TIME_BUTTON)) m_overlay = !m_overlay;
    // render only records a switch asked for by key; it takes effect here on the next poll.
    applyFullscreen();
    applyVsync();
}

void WindowSystem::applyVsync() {
    if (m_runtime.vsync() == m_vsync) return;
    m_vsync = m_runtime.vsync();
    // Acts on the current GL context, so this must run on the thread that draws.
    SDL_GL_SetSwapInterval(m_vsync ? 1 : 0);
}

void WindowSystem::applyFullscreen() {
    if (m_runtime.fullscreen() == m_fullscreen) return;
    m_fullscreen = m_runtime.fullscreen();
    // The desktop kind of fullscreen covers the screen without changing the display's mode.
    SDL_SetWindowFullscreen(m_window->sdl(), m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int w = 0, h = 0;
    // Passed on at once so this frame is laid out for the new size; a change that comes later
    // arrives as a resize event.
    m_window->drawableSize(w, h);
    m_runtime.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
}

RenderQuality WindowSystem::quality() const {
    const auto& levels = m_runtime.project().qualityLevels;
    int level = m_runtime.qualityLevel();
    // A project without levels, or an index outside them, draws with RenderQuality's defaults.
    if (level < 0 || level >= static_cast<int>(levels.size())) return {};
    const auto& l = levels[static_cast<size_t>(level)];
    return {l.antiAliasing, l.resolutionScale, l.shadows};
}

void WindowSystem::render() {
    // The player's "Fullscreen" key (F11), or Alt with Return, as players' other programs take
    // them; read once the frame's input is complete (a script's keys come after the devices').
    const InputState& in = m_runtime.input();
    const bool altReturn = in.keyDown(Key::Return) && (in.key(Key::LeftAlt) || in.key(Key::RightAlt));
    if (in.buttonDown(FULLSCREEN_BUTTON) || altReturn) m_runtime.setFullscreen(!m_runtime.fullscreen());
    auto now = Clock::now();
    // The first frame has no earlier one to measure from. Frames that are not redrawn are timed
    // too, as this comes before that choice.
    if (m_lastFrame != Clock::time_point{}) {
        m_frameTimes.push_back(std::chrono::duration<double>(now - m_lastFrame).count());
        double total = std::accumulate(m_frameTimes.begin(), m_frameTimes.end(), 0.0);
        // Keeps about the last second: three frames of 0.4 s total 1.2, so the oldest goes and 0.8
        // remains. The size test keeps one entry even when a single frame took longer than a
        // second.
        while (m_frameTimes.size() > 1 && total > 1.0) {
            total -= m_frameTimes.front();
            m_frameTimes.pop_front();
        }
    }
    m_lastFrame = now;

    // Has to come before quality() below, so that the frame is hashed and drawn at the level now
    // chosen.
    if (m_runtime.qualityAutomatic()) m_runtime.setAutomaticQualityLevel(m_auto.level());
    int w = 0, h = 0;
    m_window->drawableSize(w, h);
    const RenderWorld* world = RenderWorld::current();
    const RenderQuality q = quality();
    const DrawList& screen = m_runtime.ui().drawList();
    const DrawList extra = m_overlay ? overlay() : DrawList{};
    FrameHash combined;
    combined.value(frameSignature(world, screen, w, h, q));
    // The overlay is hashed on its own, so switching it or a change in its figures also causes a
    // redraw.
    combined.value(frameSignature(nullptr, extra, 0, 0, {}));
    const uint64_t signature = combined.result();
    // A screenshot of a window that is not retained is read from the frame being drawn.
    const bool mustDraw = m_framesDrawn == 0 || signature != m_lastSignature || m_input.exposed() ||
                          (!m_pendingShot.empty() && !m_renderer->retainsFrames());
    if (!mustDraw) {
        ++m_framesSkipped;
        // A shot pending here means the renderer retains its frames, as one that does not would
        // have forced a draw. The frame already shown is the one saved.
        if (!m_pendingShot.empty()) saveShot();
        return;
    }
    m_lastSignature = signature;

    // Later layers cover earlier ones: the world, then the screen UI, then the overlay. The shot
    // is taken after all three, so it includes the overlay, and before present and swap hand the
    // frame over.
    if (world) m_renderer->drawWorld(*world, w, h, q);
    m_renderer->drawScreen(screen);
    if (!extra.empty()) m_renderer->drawScreen(extra);
    if (!m_pendingShot.empty()) saveShot();
    m_renderer->present(w, h);
    m_window->swap();
    if (m_framesDrawn++ == 0) m_firstFrameAtMs = msSinceProcessStart();
    if (m_adaptive && m_runtime.qualityAutomatic() && m_frameStart != Clock::time_point{}) {
        const auto done = Clock::now();
        // With no target rate the budget is 1/60 s, about 16.7 ms. By AutoQuality's shares, a
        // median above about 15.3 ms is then a miss and one below 7.5 ms leaves room to climb.
        // Frames that were skipped never get here.
        const int fps = m_runtime.targetFrameRate() > 0 ? m_runtime.targetFrameRate() : 60;
        if (m_auto.frameDrawn(std::chrono::duration<double>(done - m_frameStart).count(), 1.0 / fps,
                              std::chrono::duration<double>(done.time_since_epoch()).count())) {
            // The frame just shown keeps its level; the new one is used from the next.
            m_runtime.setAutomaticQualityLevel(m_auto.level());
            const auto names = m_runtime.qualityNames();
            if (m_runtime.qualityLevel() < static_cast<int>(names.size()))
                m_runtime.log(LogLevel::Info, "quality " + names[static_cast<size_t>(m_runtime.qualityLevel())] +
                                                  " (automatic, by the frames drawn)");
        }
    }
}

void WindowSystem::saveShot() {
    // A screenshot never replaces an earlier one: a taken name gets the next free one.
    std::string why, written;
    const int fd = createUnusedFile(m_pendingShot, written, why);
    if (fd < 0 || !m_renderer->writeFramePng(fd, why)) {
        // The file was created before the image was encoded, so a failed write is removed rather
        // than left half done.
        if (fd >= 0) ::unlink(written.c_str());
        m_runtime.log(LogLevel::Warning, "no screenshot written to " + m_pendingShot + ": " + why);
        // TRANSLATORS: {why} is the system's own reason, in English.
        m_runtime.standIns().showToast("No screenshot saved: " + why, trf("No screenshot saved: {why}", {{"why", why}}),
                                       true);
    } else {
        if (written != m_pendingShot)
            m_runtime.log(LogLevel::Info, "screenshot " + m_pendingShot + " is taken; written to " + written);
        m_runtime.standIns().showToast("Screenshot saved to " + written,
                                       trf("Screenshot saved to {file}", {{"file", written}}), true);
    }
    // Cleared after a failure too: one request makes one try, not a warning every frame.
    m_pendingShot.clear();
}

DrawList WindowSystem::overlay() const {
    double total = std::accumulate(m_frameTimes.begin(), m_frameTimes.end(), 0.0);
    // The mean over about a second: three frames adding up to 0.05 s give 16.7 ms, shown as 60
    // fps. With no times yet both figures are 0, and the test in the snprintf call avoids dividing
    // by it.
    double ms = m_frameTimes.empty() ? 0 : total / static_cast<double>(m_frameTimes.size()) * 1000.0;
    const auto names = m_runtime.qualityNames();
    const int level = m_runtime.qualityLevel();
    std::string quality = level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : "";
    if (!quality.empty() && m_runtime.qualityAutomatic()) quality += " (auto)";
    char text[128];
    // snprintf cuts the line at 127 characters, so a long level name is shortened and cannot
    // overrun the buffer.
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms  %s", ms > 0 ? 1000.0 / ms : 0.0, ms, quality.c_str());
    const int size = 16;
    Vec2 extent = m_runtime.ui().fonts().measure(text, "", size);
    DrawList list(2);
    list[0].kind = DrawKind::Quad;
    // Leaves 8 pixels beside the text and 4 above and below it: a text of 150x20 at (16, 12) gets
    // a quad of 166x28 at (8, 8).
    list[0].rect = ScreenRect(8, 8, extent.x + 16, extent.y + 8);
    list[0].color = Rgba(0, 0, 0, 0.6f);
    list[1].kind = DrawKind::Text;
    list[1].rect = ScreenRect(16, 12, extent.x, extent.y);
    list[1].text = text;
    list[1].fontSize = size;
    list[1].color = Rgba::white();
    return list;
}

// Only notes the path; render writes the file. A second request before then replaces the first. An
// empty path is refused because an empty m_pendingShot means that none is waiting.
bool WindowSystem::captureScreenshot(const std::string& path) {
    if (path.empty()) return false;
    m_pendingShot = path;
    return true;
}

bool WindowSystem::saveLastFrame(const std::string& path, std::string& why) const {
    // The file asked for by name is replaced whole, once the image is complete.
    ReplacingFile file(path);
    const int fd = file.open(why);
    // Runs left to right and stops at the first failure, so commit is reached only after the whole
    // image was written.
    return fd >= 0 && m_renderer->writeFramePng(fd, why) && file.commit(why);
}

}  // namespace mg
