/*
 * Turns raw key, mouse, touch and pad events into state that stays readable for a whole frame:
 * what is held, what went down or up, how far the pointer moved, and which touches exist.
 * beginFrame clears the last frame's edges and motion, so it has to run before the events of the
 * new frame are fed in. Events then change the held state and record edges, and queries by button
 * or axis name combine the sources that the current map lists. That map is derived: the content
 * map with the key bindings applied, rebuilt whenever either one is set.
 */
#include "core/input.h"

#include <algorithm>
#include <cmath>

#include "core/key_bindings.h"

namespace mg {

namespace {

struct KeyNameEntry {
    Key key;
    const char* name;
};

// Searched from the top in both directions, so a key needs one row here to have a name at all.
// Key::None has no row: keyName falls back to "None" for it, yet keyFromName does not accept
// "None".
constexpr KeyNameEntry KEY_NAMES[] = {
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::Tab, "Tab"},
    {Key::Escape, "Escape"},
    {Key::Space, "Space"},
    {Key::Return, "Return"},
    {Key::Backspace, "Backspace"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::LeftCtrl, "LeftCtrl"},
    {Key::RightCtrl, "RightCtrl"},
    {Key::LeftAlt, "LeftAlt"},
    {Key::RightAlt, "RightAlt"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
};

// An ended or cancelled touch stays in m_touches until the next beginFrame, so that the frame can
// still see its last phase. Code looking for a finger that is down must filter with this.
bool isLive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

}  // namespace

const std::vector<std::string>& padButtonNames() {
    static const std::vector<std::string> NAMES = {"a",
                                                   "b",
                                                   "x",
                                                   "y",
                                                   "back",
                                                   "guide",
                                                   "start",
                                                   "leftstick",
                                                   "rightstick",
                                                   "leftshoulder",
                                                   "rightshoulder",
                                                   "dpup",
                                                   "dpdown",
                                                   "dpleft",
                                                   "dpright",
                                                   "misc1",
                                                   "paddle1",
                                                   "paddle2",
                                                   "paddle3",
                                                   "paddle4",
                                                   "touchpad"};
    return NAMES;
}

const std::vector<std::string>& padAxisNames() {
    static const std::vector<std::string> NAMES = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    return NAMES;
}

const char* keyName(Key k) {
    for (const auto& e : KEY_NAMES)
        if (e.key == k) return e.name;
    return "None";
}

// The match is exact, including case: "Space" is found, "space" gives nullopt.
std::optional<Key> keyFromName(std::string_view name) {
    for (const auto& e : KEY_NAMES)
        if (name == e.name) return e.key;
    return std::nullopt;
}

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "Unknown";
}

// The content map is kept as it came, because setBindings has to apply new keys to the original
// and not to a map that was already rebound.
void InputState::setMap(InputMap map) {
    m_contentMap = std::move(map);
    m_map = bindings().applyTo(m_contentMap);
}

void InputState::setBindings(const KeyBindings& keys) {
    m_bindings = std::make_shared<const KeyBindings>(keys);
    m_map = keys.applyTo(m_contentMap);
}

// Until setBindings has been called this refers to one shared, default-built object, so callers
// need no null check.
const KeyBindings& InputState::bindings() const {
    static const KeyBindings DEFAULTS;
    return m_bindings ? *m_bindings : DEFAULTS;
}

// Only a change of state makes an edge; a repeated down or a stray up does nothing. A press and
// release within one frame leave held false with both down and up set, so a quick tap is still
// seen.
void InputState::press(Edges& e, bool down) {
    if (down && !e.held) {
        e.held = true;
        e.down = true;
    } else if (!down && e.held) {
        e.held = false;
        e.up = true;
    }
}

void InputState::beginFrame(double unscaledTime) {
    m_now = unscaledTime;
    m_keyDown.fill(false);
    m_keyUp.fill(false);
    m_mouseDown.fill(false);
    m_mouseUp.fill(false);
    // Entries no longer held are erased once their edges have been read, and press callers create
    // them again on demand. Held ones must stay, or the later release would find held false and
    // give no up edge.
    for (auto* sources : {&m_pad, &m_virtual}) {
        for (auto it = sources->begin(); it != sources->end();) {
            it->second.down = it->second.up = false;
            it = it->second.held ? std::next(it) : sources->erase(it);
        }
    }
    m_mouseMotion = {};
    m_wheel = 0.0f;

    // Ended touches go first, then the survivors start the frame still and without motion. This
    // reset must come before the pending ends below: endTouch would only queue them again while
    // the phase is Began.
    std::erase_if(m_touches, [](const Touch& t) { return !isLive(t); });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Touches that began and ended last frame end now, where they were let go.
    std::vector<PendingEnd> pending;
    // Swapped into a local list because endTouch may itself append to m_pendingEnds. A finger can
    // be queued twice, for example let go and then hit by releaseAll in the same frame; the second
    // entry finds no live touch and is dropped.
    pending.swap(m_pendingEnds);
    for (const PendingEnd& p : pending) {
        if (Touch* t = liveTouch(p.fingerId)) endTouch(*t, p.position, p.phase);
    }
}

// Repeated downs for a key already held are ignored, so auto-repeat makes no new down edge. A
// release does not change the last used device.
void InputState::keyEvent(Key k, bool down) {
    if (k == Key::None || k == Key::Count) return;
    size_t i = idx(k);
    if (down && !m_keyHeld[i]) {
        m_lastDevice = Device::Keyboard;
        m_keyHeld[i] = true;
        m_keyDown[i] = true;
    } else if (!down && m_keyHeld[i]) {
        m_keyHeld[i] = false;
        m_keyUp[i] = true;
    }
}

void InputState::mouseButtonEvent(int button, bool down) {
    if (!validMouse(button)) return;
    auto b = static_cast<size_t>(button);
    if (down && !m_mouseHeld[b]) {
        m_lastDevice = Device::Mouse;
        m_mouseHeld[b] = true;
        m_mouseDown[b] = true;
    } else if (!down && m_mouseHeld[b]) {
        m_mouseHeld[b] = false;
        m_mouseUp[b] = true;
    }
}

void InputState::mouseMoveEvent(Vec2 position) {
    // The delta needs the old position, so this comes before the new one is stored. Moves add up
    // over the frame: x going 100, 110, 105 leaves a motion of 5.
    mouseMotionEvent(position - m_mousePosition);
    m_mousePosition = position;
}

// Adds motion without moving the stored mouse position. A zero delta does not make the mouse the
// last used device.
void InputState::mouseMotionEvent(Vec2 delta) {
    if (delta != Vec2{}) m_lastDevice = Device::Mouse;
    m_mouseMotion += delta;
}

void InputState::mouseWheelEvent(float notches) {
    if (notches == 0.0f) return;
    m_lastDevice = Device::Mouse;
    m_wheel += notches;
}

// One finger can have two entries in a frame, an ended touch and a newer one, so matching the id
// alone is not enough. The pointer is good only until m_touches next grows or shrinks.
Touch* InputState::liveTouch(int fingerId) {
    for (Touch& t : m_touches)
        if (t.fingerId == fingerId && isLive(t)) return &t;
    return nullptr;
}

void InputState::endTouch(Touch& t, Vec2 position, TouchPhase phase) {
    // A touch that began this frame keeps the phase Began until the frame is over, and its end is
    // queued for the next beginFrame. Otherwise game code would never see it begin.
    if (t.phase == TouchPhase::Began) {
        t.position = position;
        m_pendingEnds.push_back({t.fingerId, position, phase});
        return;
    }
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = phase;
    // Only a real end counts as a tap; a cancelled touch leaves the previous tap in place. The
    // count is stored so that the next touch can continue the series.
    if (phase == TouchPhase::Ended) m_lastTap = {position, m_now, t.tapCount};
}

void InputState::touchEvent(int fingerId, Vec2 position, TouchPhase phase) {
    Touch* live = liveTouch(fingerId);
    switch (phase) {
        case TouchPhase::Began: {
            if (live) {  // a second down for a finger already down: keep it as a move
                touchEvent(fingerId, position, TouchPhase::Moved);
                return;
            }
            m_lastDevice = Device::Touch;
            Touch t;
            t.fingerId = fingerId;
            t.position = position;
            t.phase = TouchPhase::Began;
            // The time runs from the end of the last tap to this touch's start, and both limits
            // are inclusive. A touch close enough in time and place after a tap of count 1 gets 2,
            // the next one 3; anything later or farther starts again at 1.
            bool recentTap = m_lastTap.time >= 0 && m_now - m_lastTap.time <= TAP_SECONDS &&
                             distance(position, m_lastTap.position) <= TAP_DISTANCE;
            t.tapCount = recentTap ? m_lastTap.count + 1 : 1;
            m_touches.push_back(t);
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Events for a finger that is not down are ignored. A Stationary event with a new
            // position is treated as a move.
            if (!live || (phase == TouchPhase::Stationary && position == live->position)) return;
            if (live->phase == TouchPhase::Began) {
                live->position = position;  // the first frame of a touch reports no motion
            } else {
                live->deltaPosition += position - live->position;
                live->position = position;
                live->phase = TouchPhase::Moved;
            }
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (live) endTouch(*live, position, phase);
            return;
    }
}

void InputState::padButtonEvent(const std::string& button, bool down) {
    if (down) m_lastDevice = Device::Pad;
    press(m_pad[button], down);
}

void InputState::padAxisEvent(const std::string& axis, float value) {
    // The clamped value is stored even inside the dead zone; axis() does the filtering when it
    // reads.
    const float v = std::clamp(value, -1.0f, 1.0f);
    // A resting stick drifts a little: only a push counts as using the pad.
    if (std::abs(v) >= AxisBinding::PAD_DEAD_ZONE) m_lastDevice = Device::Pad;
    m_padAxes[axis] = v;
}

// The name here is the logical button that game code asks for, not a physical one, so it works
// without any binding in the map. It leaves the last used device alone.
void InputState::namedButtonEvent(const std::string& name, bool down) { press(m_virtual[name], down); }

// Goes through the ordinary release paths, so held keys and buttons report an up edge this frame
// and touches report Canceled. Touches that began this frame are cancelled in the next one.
void InputState::releaseAll() {
    for (size_t i = 0; i < KEYS; ++i)
        if (m_keyHeld[i]) keyEvent(static_cast<Key>(i), false);
    for (int b = 0; b < MOUSE_BUTTONS; ++b) mouseButtonEvent(b, false);
    for (auto* sources : {&m_pad, &m_virtual})
        for (auto& [name, edges] : *sources) press(edges, false);
    for (auto& [name, value] : m_padAxes) value = 0.0f;
    for (Touch& t : m_touches)
        if (isLive(t)) endTouch(t, t.position, TouchPhase::Canceled);
}

const ButtonBinding* InputState::findButton(const std::string& name) const {
    auto it = m_map.buttons.find(name);
    return it == m_map.buttons.end() ? nullptr : &it->second;
}

// Each source is tested by itself and one match is enough. With two keys bound to a button,
// pressing the second while the first is held gives another down edge, and releasing one gives an
// up edge while the button still reads as held.
bool InputState::anySource(const std::string& buttonName, Edge edge) const {
    auto test = [edge](const Edges& e) { return edge == Edge::Down ? e.down : edge == Edge::Held ? e.held : e.up; };
    if (auto it = m_virtual.find(buttonName); it != m_virtual.end() && test(it->second)) return true;
    const ButtonBinding* binding = findButton(buttonName);
    if (!binding) return false;
    for (Key k : binding->keys) {
        size_t i = idx(k);
        if (i >= KEYS) continue;
        if (test({m_keyDown[i], m_keyHeld[i], m_keyUp[i]})) return true;
    }
    for (int b : binding->mouseButtons) {
        if (!validMouse(b)) continue;
        auto i = static_cast<size_t>(b);
        if (test({m_mouseDown[i], m_mouseHeld[i], m_mouseUp[i]})) return true;
    }
    for (const std::string& name : binding->padButtons) {
        if (auto it = m_pad.find(name); it != m_pad.end() && test(it->second)) return true;
    }
    return false;
}

// Looks at physical input whether or not the map uses it. Named button events, stick movement,
// pointer motion and the wheel do not count.
bool InputState::anyDown() const {
    const auto down = [](bool d) { return d; };
    if (std::any_of(m_keyDown.begin(), m_keyDown.end(), down)) return true;
    if (std::any_of(m_mouseDown.begin(), m_mouseDown.end(), down)) return true;
    for (const auto& [name, edges] : m_pad)
        if (edges.down) return true;
    for (const Touch& t : m_touches)
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

bool InputState::buttonDown(const std::string& name) const { return anySource(name, Edge::Down); }
bool InputState::button(const std::string& name) const { return anySource(name, Edge::Held); }
bool InputState::buttonUp(const std::string& name) const { return anySource(name, Edge::Up); }

float InputState::axis(const std::string& name) const {
    auto it = m_map.axes.find(name);
    if (it == m_map.axes.end()) return 0.0f;
    const AxisBinding& a = it->second;
    auto held = [this](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](Key k) { return key(k); });
    };
    // Opposite keys held together cancel to 0.
    float value = (held(a.positive) ? 1.0f : 0.0f) - (held(a.negative) ? 1.0f : 0.0f);
    Vec2 d = mouseDelta();
    // Screen y grows downwards; the axis grows as the mouse moves up.
    if (a.mouse == AxisBinding::Mouse::X) value += d.x * a.sensitivity;
    else if (a.mouse == AxisBinding::Mouse::Y) value += -d.y * a.sensitivity;
    // A stick inside the dead zone adds nothing; outside it the full value is added, without
    // rescaling. The sum is not clamped, so a held positive key and a stick at 0.5 give 1.5.
    if (auto p = m_padAxes.find(a.pad);
        !a.pad.empty() && p != m_padAxes.end() && std::abs(p->second) >= AxisBinding::PAD_DEAD_ZONE)
        value += p->second;
    return value;
}

}  // namespace mg
