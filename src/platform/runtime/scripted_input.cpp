#include "platform/runtime/scripted_input.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/services.h"
#include "platform/runtime/content.h"

namespace mg {

namespace {

// Frame times are sums of many steps; an event written at 1.0 s must not slip a frame
// because the clock reads 0.99999999.
constexpr double TIME_SLACK = 1e-6;

struct Token {
    std::string_view text;
    size_t offset;  // where it starts in its line
};

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) tokens.push_back({line.substr(start, i - start), start});
    }
    return tokens;
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

InputScriptError::InputScriptError(const std::string& message) : std::runtime_error(content::escapeControls(message)) {}

ScriptedInput ScriptedInput::load(const std::string& path) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    if (std::filesystem::is_directory(path, ec)) throw InputScriptError(path + ": cannot open: it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path + ": cannot open: " + std::strerror(errno));
    std::string text;
    if (!content::readAtMost(in, content::MAX_FILE_BYTES, text))
        throw InputScriptError(path + ": the file is too large (at most " + std::to_string(content::MAX_FILE_BYTES) +
                               " bytes)");
    if (in.bad()) throw InputScriptError(path + ": cannot read: " + std::strerror(errno));
    return parse(text, path);
}

ScriptedInput ScriptedInput::parse(std::string_view text, const std::string& fileName) {
    struct VerbInfo {
        const char* name;
        Verb verb;
        const char* usage;  // the arguments, for messages
    };
    static const VerbInfo VERBS[] = {
        {"key_down", Verb::KeyDown, "K"},
        {"key_up", Verb::KeyUp, "K"},
        {"mouse_down", Verb::MouseDown, "B"},
        {"mouse_up", Verb::MouseUp, "B"},
        {"mouse_move", Verb::MouseMove, "X Y"},
        {"touch_down", Verb::TouchDown, "ID X Y"},
        {"touch_move", Verb::TouchMove, "ID X Y"},
        {"touch_up", Verb::TouchUp, "ID X Y"},
        {"press", Verb::Press, "PATH"},
        {"release", Verb::Release, "PATH"},
        {"click", Verb::Click, "PATH"},
        {"drag", Verb::Drag, "PATH DX DY"},
        {"button_down", Verb::ButtonDown, "NAME"},
        {"button_up", Verb::ButtonUp, "NAME"},
        {"pad_down", Verb::PadDown, "BUTTON"},
        {"pad_up", Verb::PadUp, "BUTTON"},
        {"pad_axis", Verb::PadAxis, "AXIS VALUE"},
        {"quit", Verb::Quit, ""},
    };

    ScriptedInput script;
    script.m_fileName = fileName;
    int lineNumber = 0;
    double lastTime = 0;
    std::string lastTimeText;

    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        auto fail = [&](const std::string& what) {
            throw InputScriptError(fileName + ":" + std::to_string(lineNumber) + ": " + what);
        };
        auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };
        auto number = [&](std::string_view s) {
            double v = 0;
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
                fail("bad number " + quoted(s));
            return v;
        };
        auto integer = [&](std::string_view s) {
            int v = 0;
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (ec != std::errc() || p != s.data() + s.size()) fail("bad whole number " + quoted(s));
            return v;
        };

        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trimEnd(line);
        std::vector<Token> tokens = tokenize(line);
        if (tokens.empty()) continue;

        Event e;
        e.line = lineNumber;
        std::string_view timeText = tokens[0].text;
        {
            double t = 0;
            auto [p, ec] = std::from_chars(timeText.data(), timeText.data() + timeText.size(), t);
            if (ec != std::errc() || p != timeText.data() + timeText.size() || !std::isfinite(t))
                fail("bad time " + quoted(timeText) + " (seconds from the start expected)");
            if (t < 0) fail("time " + std::string(timeText) + " is negative");
            e.time = t;
        }
        if (!script.m_events.empty() && e.time < lastTime)
            fail("time " + std::string(timeText) + " is earlier than the line before (" + lastTimeText +
                 "); times must not decrease");
        if (tokens.size() < 2) fail("missing verb after the time");

        std::string_view verbText = tokens[1].text;
        const VerbInfo* info = nullptr;
        for (const auto& v : VERBS)
            if (verbText == v.name) info = &v;
        if (!info) fail("unknown verb " + quoted(verbText));
        e.verb = info->verb;

        std::vector<std::string_view> args;
        for (size_t i = 2; i < tokens.size(); ++i) args.push_back(tokens[i].text);
        // PATH and NAME run to the end of the line (or to DX DY in drag).
        std::string_view rest = tokens.size() > 2 ? line.substr(tokens[2].offset) : std::string_view();
        auto wrongArgs = [&]() {
            std::string usage = *info->usage ? std::string(" expects ") + info->usage
                                             : std::string(" expects no arguments");
            fail(std::string(info->name) + usage + ", got " + std::to_string(args.size()) +
                 (args.size() == 1 ? " argument" : " arguments"));
        };
        auto expectArgs = [&](size_t n) {
            if (args.size() != n) wrongArgs();
        };

        switch (e.verb) {
            case Verb::KeyDown:
            case Verb::KeyUp: {
                expectArgs(1);
                auto key = keyFromName(args[0]);
                if (!key) fail("unknown key name " + quoted(args[0]));
                e.key = *key;
                break;
            }
            case Verb::MouseDown:
            case Verb::MouseUp:
                expectArgs(1);
                e.number = integer(args[0]);
                if (e.number < 0 || e.number >= InputState::MOUSE_BUTTONS)
                    fail("mouse button must be 0, 1 or 2, got " + std::string(args[0]));
                break;
            case Verb::MouseMove:
                expectArgs(2);
                e.point = {static_cast<float>(number(args[0])), static_cast<float>(number(args[1]))};
                break;
            case Verb::TouchDown:
            case Verb::TouchMove:
            case Verb::TouchUp:
                expectArgs(3);
                e.number = integer(args[0]);
                e.point = {static_cast<float>(number(args[1])), static_cast<float>(number(args[2]))};
                break;
            case Verb::Press:
            case Verb::Release:
            case Verb::Click:
            case Verb::ButtonDown:
            case Verb::ButtonUp:
                if (args.empty()) wrongArgs();
                e.text = std::string(rest);
                break;
            case Verb::Drag: {
                if (args.size() < 3) wrongArgs();
                size_t n = tokens.size();
                e.point = {static_cast<float>(number(tokens[n - 2].text)), static_cast<float>(number(tokens[n - 1].text))};
                size_t pathEnd = tokens[n - 3].offset + tokens[n - 3].text.size();
                e.text = std::string(line.substr(tokens[2].offset, pathEnd - tokens[2].offset));
                break;
            }
            case Verb::PadDown:
            case Verb::PadUp:
                expectArgs(1);
                e.text = std::string(args[0]);
                if (std::find(padButtonNames().begin(), padButtonNames().end(), e.text) == padButtonNames().end())
                    fail("unknown game-pad button " + quoted(args[0]) + " (names are like \"a\", \"start\", \"dpup\")");
                break;
            case Verb::PadAxis:
                expectArgs(2);
                e.text = std::string(args[0]);
                if (std::find(padAxisNames().begin(), padAxisNames().end(), e.text) == padAxisNames().end())
                    fail("unknown game-pad axis " + quoted(args[0]) + " (names are like \"leftx\", \"lefty\")");
                e.point.x = static_cast<float>(number(args[1]));
                if (e.point.x < -1 || e.point.x > 1) fail("a pad axis is -1 to 1, got " + std::string(args[1]));
                break;
            case Verb::Quit:
                expectArgs(0);
                break;
        }
        lastTime = e.time;
        lastTimeText = std::string(timeText);
        script.m_events.push_back(std::move(e));
    }
    return script;
}

void ScriptedInput::feed(double unscaledTime, InputState& state) {
    if (m_followUp) {
        FollowUp f = *m_followUp;
        m_followUp.reset();
        if (f.release) pointerUp(f.position, state);
        else pointerMove(f.position, state);
    }
    while (m_next < m_events.size() && m_events[m_next].time <= unscaledTime + TIME_SLACK) {
        apply(m_events[m_next++], state);
        // The rest waits until the second half of this click or drag has been seen.
        if (m_followUp) break;
    }
}

std::optional<Vec2> ScriptedInput::locate(const Event& e) const {
    std::optional<Vec2> centre;
    if (m_locator) centre = m_locator(e.text);
    if (!centre)
        DebugLog::error(content::escapeControls(m_fileName + ":" + std::to_string(e.line) + ": no UI object at " + e.text));
    return centre;
}

void ScriptedInput::apply(const Event& e, InputState& state) {
    switch (e.verb) {
        case Verb::KeyDown:
        case Verb::KeyUp:
            state.keyEvent(e.key, e.verb == Verb::KeyDown);
            break;
        case Verb::MouseDown:
        case Verb::MouseUp:
            state.mouseButtonEvent(e.number, e.verb == Verb::MouseDown);
            if (!m_pointerIsTouch && e.number == 0) {
                m_pointerHeld = e.verb == Verb::MouseDown;
                m_pointerPath.clear();
            }
            break;
        case Verb::MouseMove:
            state.mouseMoveEvent(e.point);
            if (!m_pointerIsTouch) m_pointer = e.point;
            break;
        case Verb::TouchDown:
        case Verb::TouchMove:
        case Verb::TouchUp: {
            TouchPhase phase = e.verb == Verb::TouchDown ? TouchPhase::Began
                               : e.verb == Verb::TouchMove ? TouchPhase::Moved
                                                           : TouchPhase::Ended;
            state.touchEvent(e.number, e.point, phase);
            if (m_pointerIsTouch && e.number == 0) {
                m_pointer = e.point;
                if (phase != TouchPhase::Moved) {
                    m_pointerHeld = phase == TouchPhase::Began;
                    m_pointerPath.clear();
                }
            }
            break;
        }
        case Verb::Press:
            if (auto c = locate(e)) pointerDown(*c, e.text, state);
            break;
        case Verb::Release:
            if (m_pointerHeld && m_pointerPath == e.text) pointerUp(m_pointer, state);
            else if (auto c = locate(e)) pointerUp(*c, state);
            break;
        case Verb::Click:
            if (auto c = locate(e)) {
                pointerDown(*c, e.text, state);
                m_followUp = FollowUp{true, *c};
            }
            break;
        case Verb::Drag:
            if (auto c = locate(e)) {
                pointerDown(*c, e.text, state);
                m_followUp = FollowUp{false, *c + e.point};
            }
            break;
        case Verb::ButtonDown:
        case Verb::ButtonUp:
            state.namedButtonEvent(e.text, e.verb == Verb::ButtonDown);
            break;
        case Verb::PadDown:
        case Verb::PadUp:
            state.padButtonEvent(e.text, e.verb == Verb::PadDown);
            break;
        case Verb::PadAxis:
            state.padAxisEvent(e.text, e.point.x);
            break;
        case Verb::Quit:
            m_quitRequested = true;
            break;
    }
}

void ScriptedInput::pointerDown(Vec2 p, const std::string& path, InputState& state) {
    if (m_pointerIsTouch) {
        state.touchEvent(0, p, TouchPhase::Began);
    } else {
        state.mouseMoveEvent(p);
        state.mouseButtonEvent(0, true);
    }
    m_pointer = p;
    m_pointerHeld = true;
    m_pointerPath = path;
}

void ScriptedInput::pointerMove(Vec2 p, InputState& state) {
    if (m_pointerIsTouch) state.touchEvent(0, p, TouchPhase::Moved);
    else state.mouseMoveEvent(p);
    m_pointer = p;
}

void ScriptedInput::pointerUp(Vec2 p, InputState& state) {
    if (m_pointerIsTouch) {
        state.touchEvent(0, p, TouchPhase::Ended);
    } else {
        state.mouseMoveEvent(p);
        state.mouseButtonEvent(0, false);
    }
    m_pointer = p;
    m_pointerHeld = false;
    m_pointerPath.clear();
}

}  // namespace mg
