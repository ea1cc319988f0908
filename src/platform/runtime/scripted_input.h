// Input from a script file (--input FILE): one event a line, "<seconds> <verb> <args>", with
// seconds of unscaled time from the start and "#" starting a comment. Verbs:
//
//   key_down K / key_up K          K a key name ("Tab", "Escape", "Space", "A", "Up",
//                                  "LeftAlt", ...)
//   mouse_down B / mouse_up B      B 0 primary, 1 secondary, 2 middle
//   mouse_move X Y                 pixels, origin top left, y down
//   mouse_wheel NOTCHES            the wheel turned, positive away from the player
//   touch_down / touch_move / touch_up ID X Y
//   press PATH                     pointer down at the centre of that UI object, held
//   release PATH                   pointer up: where it is if it was pressed (or dragged)
//                                  through the same PATH, otherwise at PATH's centre
//   click PATH                     pointer down at the centre this frame, up the next
//   drag PATH DX DY                pointer down at the centre this frame, moved by DX, DY
//                                  the next, still held
//   button_down NAME / button_up NAME   a named input button
//   pad_down BUTTON / pad_up BUTTON     a game pad's button by its controller name ("a", ...)
//   pad_axis AXIS VALUE            a game pad's axis ("leftx", ...) moved to VALUE, -1 to 1
//   quit
//
// PATH and NAME run to the end of the line, so object names may contain spaces; in drag the
// last two words are DX and DY. Times must not decrease from one line to the next.
//
// The pointer of the UI verbs is the primary mouse button, or finger 0 when the running
// platform is a touch one (setPointerIsTouch). A click or drag needs the following frame for
// its second half, so any later events due in the same frame wait one frame behind it.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"
#include "core/math.h"

namespace mg {

// "<file>:<line>: <what is wrong>", or "<file>: cannot open: <reason>"; control bytes quoted
// from the file are escaped, so that none reaches a terminal.
class InputScriptError : public std::runtime_error {
public:
    explicit InputScriptError(const std::string& message);
};

class InputScriptReader;

class ScriptedInput {
public:
    // Screen centre of the UI object at a path of object names, or nothing if there is none.
    using Locator = std::function<std::optional<Vec2>(const std::string& path)>;

    static ScriptedInput parse(std::string_view text, const std::string& fileName);
    static ScriptedInput load(const std::string& path);
    // Every verb a script may use, in the order of the list above.
    static std::vector<std::string_view> verbNames();

    void setLocator(Locator locator) { m_locator = std::move(locator); }
    void setPointerIsTouch(bool touch) { m_pointerIsTouch = touch; }

    // Feeds every event due at or before `unscaledTime`; call once a frame after
    // InputState::beginFrame.
    void feed(double unscaledTime, InputState& state);

    bool quitRequested() const { return m_quitRequested; }
    // Every event has been fed, second halves of clicks and drags included.
    bool finished() const { return m_next >= m_events.size() && !m_followUp; }

private:
    // Reading a script fills in the events below.
    friend class InputScriptReader;

    enum class Verb {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,
        TouchDown,
        TouchMove,
        TouchUp,
        Press,
        Release,
        Click,
        Drag,
        ButtonDown,
        ButtonUp,
        PadDown,
        PadUp,
        PadAxis,
        Quit
    };
    struct Event {
        double time = 0;
        int line = 0;
        Verb verb = Verb::Quit;
        Key key = Key::None;
        int number = 0;    // mouse button or finger id
        Vec2 point;        // position, motion for drag, or a pad axis's value in x
        std::string text;  // UI path, button name, or pad button or axis
    };
    // The second half of a click or drag, applied at the start of the next feed.
    struct FollowUp {
        bool release = false;  // click: let go; drag: move to `position`
        Vec2 position;
    };

    ScriptedInput() = default;
    void apply(const Event& e, InputState& state);
    std::optional<Vec2> locate(const Event& e) const;
    void pointerDown(Vec2 p, const std::string& path, InputState& state);
    void pointerMove(Vec2 p, InputState& state);
    void pointerUp(Vec2 p, InputState& state);

    std::string m_fileName;
    std::vector<Event> m_events;
    size_t m_next = 0;
    Locator m_locator;
    bool m_pointerIsTouch = false;
    bool m_quitRequested = false;
    std::optional<FollowUp> m_followUp;
    // Where the script's pointer is, and the UI path it was pressed through (empty when it
    // went down by a raw mouse or touch verb, or is up).
    Vec2 m_pointer;
    bool m_pointerHeld = false;
    std::string m_pointerPath;
};

}  // namespace mg
