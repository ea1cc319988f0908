// Input as the game sees it in one frame: keys, mouse, touches, and the named buttons and
// axes of content/project.json. Backends (script, SDL, bot) feed events into an InputState
// between frames; the game reads it through the Input facade.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace mg {

enum class Key : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Tab,
    Escape,
    Space,
    Return,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
// "A".."Z", "0".."9", "Tab", "Escape", "Space", "Return", "Up", "F9", ...
const char* keyName(Key k);
std::optional<Key> keyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase p);

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin top left, y down
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The names SDL's game-controller layer gives a pad's buttons ("a", "start", "dpup", ...) and
// axes ("leftx", "righttrigger", ...), as bindings and scripts name them.
const std::vector<std::string>& padButtonNames();
const std::vector<std::string>& padAxisNames();

// Sources a named button listens to.
struct ButtonBinding {
    std::vector<Key> keys;
    std::vector<int> mouseButtons;
    std::vector<std::string> padButtons;  // SDL game-controller button names ("a", "start", ...)
};
// A named axis: keys pulling to +1 / -1, the mouse's motion on one axis, and a pad's axis; the
// sources add up.
struct AxisBinding {
    // A pad's stick at rest is seldom exactly at 0: less than this reads as 0.
    static constexpr float PAD_DEAD_ZONE = 0.25f;

    std::vector<Key> positive;
    std::vector<Key> negative;
    enum class Mouse { None, X, Y } mouse = Mouse::None;
    float sensitivity = 1.0f;  // mouse axes: units per pixel of motion
    std::string pad;           // a pad axis by SDL name ("leftx"), "" for none
};
// The kind of device a player used last: the hint names that one's controls.
enum class Device : uint8_t { Keyboard, Mouse, Pad, Touch };

struct InputMap {
    std::map<std::string, ButtonBinding> buttons;
    std::map<std::string, AxisBinding> axes;
};

class KeyBindings;  // key_bindings.h

class InputState {
public:
    static constexpr int MOUSE_BUTTONS = 3;
    static constexpr float TAP_SECONDS = 0.3f;    // taps closer than this count up
    static constexpr float TAP_DISTANCE = 40.0f;  // ... and nearer than this, in pixels

    // The content's map; what the game reads is it with the player's keys in (bindings()).
    void setMap(InputMap map);
    const InputMap& map() const { return m_map; }
    // The player's keys, the default ones until set.
    void setBindings(const KeyBindings& keys);
    const KeyBindings& bindings() const;

    // Called once per frame before backends feed the frame's events: clears the
    // went-down / went-up edges, retires ended touches, turns moved touches stationary.
    void beginFrame(double unscaledTime);

    // Events from backends.
    void keyEvent(Key k, bool down);
    void mouseButtonEvent(int button, bool down);
    void mouseMoveEvent(Vec2 position);
    // Motion of a locked (hidden) pointer: the mouse moved by `delta` pixels, the pointer
    // stays where it is.
    void mouseMotionEvent(Vec2 delta);
    // The wheel turned: notches (fractions on smooth wheels), positive away from the player.
    void mouseWheelEvent(float notches);
    void touchEvent(int fingerId, Vec2 position, TouchPhase phase);
    void padButtonEvent(const std::string& button, bool down);
    // A pad axis moved: -1..1 (left or up is negative, as SDL reports it).
    void padAxisEvent(const std::string& axis, float value);
    // A source of a named button of its own (scripts and bots press buttons by name); it
    // works whether or not the map binds that name.
    void namedButtonEvent(const std::string& name, bool down);
    // Focus loss: everything held goes up, so nothing stays stuck.
    void releaseAll();

    bool keyDown(Key k) const { return m_keyDown[idx(k)]; }
    bool key(Key k) const { return m_keyHeld[idx(k)]; }
    bool keyUp(Key k) const { return m_keyUp[idx(k)]; }
    bool mouseButtonDown(int b) const { return validMouse(b) && m_mouseDown[b]; }
    bool mouseButton(int b) const { return validMouse(b) && m_mouseHeld[b]; }
    bool mouseButtonUp(int b) const { return validMouse(b) && m_mouseUp[b]; }
    Vec2 mousePosition() const { return m_mousePosition; }
    Vec2 mouseDelta() const { return m_mouseMotion; }  // pixels moved this frame
    float mouseWheel() const { return m_wheel; }       // notches turned this frame
    // The device of the latest press, touch, wheel turn, mouse motion or pad stick pushed past
    // its dead zone; the keyboard until anything is used.
    Device lastDevice() const { return m_lastDevice; }

    // Anything went down this frame: a key, a mouse button, a pad's button, a finger.
    bool anyDown() const;
    bool buttonDown(const std::string& name) const;
    bool button(const std::string& name) const;
    bool buttonUp(const std::string& name) const;
    float axis(const std::string& name) const;

    const std::vector<Touch>& touches() const { return m_touches; }

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    static bool validMouse(int b) { return b >= 0 && b < MOUSE_BUTTONS; }
    const ButtonBinding* findButton(const std::string& name) const;
    enum class Edge { Down, Held, Up };
    bool anySource(const std::string& buttonName, Edge edge) const;

    InputMap m_contentMap;
    InputMap m_map;
    std::shared_ptr<const KeyBindings> m_bindings;  // null: the defaults
    static constexpr size_t KEYS = static_cast<size_t>(Key::Count);
    std::array<bool, KEYS> m_keyDown{}, m_keyHeld{}, m_keyUp{};
    std::array<bool, MOUSE_BUTTONS> m_mouseDown{}, m_mouseHeld{}, m_mouseUp{};
    // Went down / held / went up of one source keyed by name.
    struct Edges {
        bool down = false, held = false, up = false;
    };
    static void press(Edges& e, bool down);
    std::map<std::string, Edges> m_pad;      // by game-controller button name
    std::map<std::string, Edges> m_virtual;  // by named button
    std::map<std::string, float> m_padAxes;  // by game-controller axis name
    Vec2 m_mousePosition;
    Vec2 m_mouseMotion;
    float m_wheel = 0.0f;
    Device m_lastDevice = Device::Keyboard;
    std::vector<Touch> m_touches;
    // A touch that began and ended within one frame keeps Began for that frame and ends on
    // the next, so the game sees both.
    struct PendingEnd {
        int fingerId;
        Vec2 position;
        TouchPhase phase;
    };
    std::vector<PendingEnd> m_pendingEnds;
    Touch* liveTouch(int fingerId);
    void endTouch(Touch& t, Vec2 position, TouchPhase phase);
    struct LastTap {
        Vec2 position;
        double time = -1;
        int count = 0;
    };
    LastTap m_lastTap;
    double m_now = 0;
};

}  // namespace mg
