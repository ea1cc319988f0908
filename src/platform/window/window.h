// The game's window: an SDL2 window with an OpenGL 3.3 core context, the SDL events turned
// into the input state, and the frame system that draws each frame into it.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/input.h"
#include "platform/render/gl_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/window/auto_quality.h"

typedef union SDL_Event SDL_Event;
struct SDL_Window;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_ControllerDeviceEvent;
typedef struct _SDL_GameController SDL_GameController;

namespace mg {

class RenderWorld;

// What the environment says about displays: SDL_VIDEODRIVER, WAYLAND_DISPLAY, DISPLAY and
// XDG_RUNTIME_DIR, where a Wayland socket lives ("" when unset).
struct DisplayEnvironment {
    std::string videoDriver, waylandDisplay, x11Display, runtimeDir;
    static DisplayEnvironment current();
};

// The SDL video drivers to try, in order. A driver the user chose is taken as it is;
// otherwise only those whose display the environment names, so SDL never falls back on one
// that prints its own complaints or opens a window nobody sees. Empty: there is no display.
std::vector<std::string> videoDriversFor(const DisplayEnvironment& env);

// The software rasteriser's thread count (llvmpipe's LP_NUM_THREADS) to set before the first GL
// context, "" to leave it as it is: a count the player or the environment set stays; otherwise
// at most RASTER_THREADS, as a frame's pixels keep no more busy and each further thread only
// adds its share of binning and waking to every frame (4 cost 17 % less CPU than 15 at 60 fps).
constexpr int RASTER_THREADS = 4;
std::string rasterThreadsFor(const char* set, int cores);

class Window {
public:
    // Null, with the reason in `why`, when there is no display or no GL 3.3 context. The
    // window is resizable and shown; `hidden` keeps it off screen (tests).
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& why,
                                        bool hidden = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return m_window; }
    // Adds the game controller mappings of a file in SDL's format; an absent file is no
    // error. False, with the reason, for a file that is there and cannot be read.
    static bool addControllerMappings(const std::string& path, std::string& why);
    // Pixels of the GL framebuffer, and of the window as the desktop measures it (they differ
    // on high-density displays).
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    void setSize(int width, int height);
    // True while the window fills the screen (either fullscreen mode).
    bool fillsScreen() const;
    void swap();
    // The picture the desktop shows for the window (title bar, task switcher); false, and the
    // desktop's own, when the PNG cannot be read.
    bool setIcon(const std::string& pngFile);
    // When the window was shown, in ms since the process started (see run_stats.h).
    double shownAtMs() const { return m_shownAtMs; }

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    double m_shownAtMs = 0;
};

// SDL's events as the game's input: keys, mouse, touches and game pads. Losing the focus
// releases everything held, so no key stays down while the player is elsewhere.
class SdlInput {
public:
    ~SdlInput();
    // Window pixels to screen (framebuffer) pixels.
    void setPixelScale(Vec2 scale) { m_pixelScale = scale; }
    // Touch positions come as fractions of the window; this is its size in screen pixels.
    void setScreenSize(Vec2 size) { m_screenSize = size; }
    void setCursorLocked(bool locked) { m_cursorLocked = locked; }

    void handle(const SDL_Event& event, InputState& input);
    bool quitRequested() const { return m_quit; }
    bool resized() { return std::exchange(m_resized, false); }
    // The window's pixels were lost (shown again, uncovered): the next frame must be drawn.
    bool exposed() { return std::exchange(m_exposed, false); }

    static Key keyFromSdl(int keycode);

private:
    void windowEvent(const SDL_WindowEvent& e, InputState& input);
    void keyEvent(const SDL_KeyboardEvent& e, InputState& input);
    void mouseButtonEvent(const SDL_MouseButtonEvent& e, InputState& input);
    void mouseMotionEvent(const SDL_MouseMotionEvent& e, InputState& input);
    void touchEvent(const SDL_TouchFingerEvent& e, InputState& input);
    void padRemoved(const SDL_ControllerDeviceEvent& e, InputState& input);

    Vec2 m_pixelScale{1, 1};
    Vec2 m_screenSize{1280, 720};
    bool m_cursorLocked = false;
    bool m_quit = false;
    bool m_resized = false;
    bool m_exposed = false;
    std::vector<SDL_GameController*> m_pads;
};

// Draws each frame of a runtime into a window and feeds the window's events to its input.
// Add it to the runtime with Runtime::addSystem; it removes itself when it goes. A frame that
// would look exactly as the last one drawn (same fingerprint, see frame_signature.h) is not
// drawn again: the window keeps showing it and the frame costs no pixels.
class WindowSystem final : public FrameSystem {
public:
    WindowSystem(Runtime& runtime, std::unique_ptr<Window> window);
    ~WindowSystem() override;

    void pollInput(InputState& input) override;
    void render() override;
    void sceneLoaded() override { m_auto.reset(); }
    bool captureScreenshot(const std::string& path) override;

    // Writes the last drawn frame now; false, with the reason, when it cannot.
    bool saveLastFrame(const std::string& path, std::string& why) const;
    // Steps the automatic quality level by the frames' real cost (off by default: a run on
    // fixed frame times, as tests and scripts take, keeps the renderer's first guess).
    void setAdaptiveQuality(bool adaptive) { m_adaptive = adaptive; }
    const AutoQuality& autoQuality() const { return m_auto; }
    GlRenderer& renderer() { return *m_renderer; }
    Window& window() { return *m_window; }
    bool overlayShown() const { return m_overlay; }
    // Frames drawn to the window so far, and when the first was shown (ms since the process
    // started; 0 before it).
    int64_t framesDrawn() const { return m_framesDrawn; }
    // Frames that looked as the last one and were not drawn again.
    int64_t framesSkipped() const { return m_framesSkipped; }
    double firstFrameAtMs() const { return m_firstFrameAtMs; }

private:
    RenderQuality quality() const;
    DrawList overlay() const;
    void saveShot();
    void applyFullscreen();
    void applyVsync();

    Runtime& m_runtime;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<GlRenderer> m_renderer;
    SdlInput m_input;
    std::string m_pendingShot;
    bool m_overlay = false;
    bool m_cursorLocked = false;
    bool m_fullscreen = false;  // as the window was last set
    bool m_vsync = true;        // as the context was made
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_lastFrame{};
    Clock::time_point m_frameStart{};
    AutoQuality m_auto{{}, 0, 0};
    bool m_adaptive = false;
    std::deque<double> m_frameTimes;  // seconds, the last second or so
    int64_t m_framesDrawn = 0;
    int64_t m_framesSkipped = 0;
    uint64_t m_lastSignature = 0;
    double m_firstFrameAtMs = 0;
};

}  // namespace mg
