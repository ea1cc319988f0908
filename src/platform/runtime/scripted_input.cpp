/*
 * Reads a text script of timed input events and plays it into an InputState as the clock advances.
 * Parsing goes line by line: LineReader cuts out comments and splits words, TimeReader checks the
 * time, and a table of verbs picks the function that checks the arguments and fills the Event. The
 * first mistake throws an InputScriptError with file and line, so playback starts from a fully
 * checked list. At play time feed applies the events that are due, in order, and holds back the
 * second half of a click or drag until its next call. The pointer fields are shared by the raw
 * mouse and touch verbs and the path verbs, so both kinds can be mixed.
 */
#include "platform/runtime/scripted_input.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/services.h"
#include "platform/runtime/content.h"

namespace mg {

namespace {

// Frame times are sums of many steps; an event written at 1.0 s must not slip a frame
// because the clock reads 0.99999999.
constexpr double TIME_SLACK = 1e-6;

// ---- lines and words ----

struct Token {
    // A view into the script text, so a token must not outlive the buffer being parsed.
    std::string_view text;
    size_t offset;  // where it starts in its line
};

// Splits at runs of spaces and tabs; a blank line gives no tokens. Offsets are kept so that
// Arguments::span can cut a stretch of the line with its inner blanks intact.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave an empty word here, which is dropped.
        if (i > start) tokens.push_back({line.substr(start, i - start), start});
    }
    return tokens;
}

// Removing "\r" lets files with CRLF line ends parse, since load opens them in binary mode and
// LineReader splits at "\n" alone.
std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

using content::quoteName;

// One line of a script with its comment and trailing blanks cut off, in words.
struct ScriptLine {
    // Points at the name held by the caller of the reader, which has to stay alive while lines are
    // in use.
    const std::string* fileName = nullptr;
    int number = 0;
    std::string_view text;
    std::vector<Token> words;

    [[noreturn]] void fail(const std::string& what) const {
        throw InputScriptError(*fileName + ":" + std::to_string(number) + ": " + what);
    }
};

// Hands out a script's lines in order, numbered from 1; text after the last "\n" is a line too.
class LineReader {
public:
    LineReader(std::string_view text, const std::string& fileName) : m_text(text), m_fileName(fileName) {}

    bool next(ScriptLine& line) {
        // A position equal to the size still gives one more, empty line; only past it is the text
        // used up. For "a\nb" (3 bytes) the position goes 0, 2, 4, and 4 > 3 ends the loop. An
        // empty text gives one empty line.
        if (m_pos > m_text.size()) return false;
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) end = m_text.size();
        std::string_view text = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        // The cut is made before the words are split, so "#" starts a comment wherever it stands,
        // and a PATH or NAME cannot contain one.
        if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        line.fileName = &m_fileName;
        // Blank and comment lines are counted too, so that numbers in messages match the file as
        // an editor shows it.
        line.number = ++m_number;
        line.text = trimEnd(text);
        line.words = tokenize(line.text);
        return true;
    }

private:
    std::string_view m_text;
    const std::string& m_fileName;
    size_t m_pos = 0;
    int m_number = 0;
};

// ---- numbers and times ----

// The whole word must be the number: from_chars stops quietly at the first byte it cannot use.
std::optional<double> finiteNumber(std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Besides half-read words such as "1.5s", this turns down "inf" and "nan", which from_chars
    // accepts. A NaN time would pass every comparison in TimeReader.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "2.0" is refused because parsing stops at the point, and a value too large for int is refused
// through the error code.
std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads the time that starts each event's line, and keeps the last one, which the next may
// equal but not go below.
class TimeReader {
public:
    // Needs a line with at least one word; InputScriptReader::read skips the empty ones. The order
    // matters because feed stops at the first event that is not yet due, so an earlier time
    // further down would be played late.
    double read(const ScriptLine& line) {
        std::string_view text = line.words[0].text;
        std::optional<double> t = finiteNumber(text);
        if (!t) line.fail("bad time " + quoteName(text) + " (seconds from the start expected)");
        if (*t < 0) line.fail("time " + std::string(text) + " is negative");
        if (m_last && *t < m_last->seconds)
            line.fail("time " + std::string(text) + " is earlier than the line before (" + std::string(m_last->text) +
                      "); times must not decrease");
        m_last = Last{*t, text};
        return *t;
    }

private:
    struct Last {
        double seconds;
        std::string_view text;  // as written, for the message
    };
    std::optional<Last> m_last;
};

// ---- a verb's arguments ----

// The words after a line's verb, and the messages for the wrong ones.
class Arguments {
public:
    // Keeps a reference to the line, so it may live no longer than that line; readEvent makes one
    // just for a single call.
    Arguments(const ScriptLine& line, const char* verb, const char* usage)
        : m_line(line), m_verb(verb), m_usage(usage) {}

    // The line must hold a time and a verb already, or this unsigned subtraction would wrap round.
    // readEvent checks that before it makes an Arguments.
    size_t size() const { return m_line.words.size() - FIRST_WORD; }
    std::string_view operator[](size_t i) const { return word(i).text; }

    void expect(size_t n) const {
        if (size() != n) wrongCount();
    }
    void expectAtLeast(size_t n) const {
        if (size() < n) wrongCount();
    }

    // Arguments `first` to `first + count - 1` as the line has them, blanks between them kept:
    // PATH and NAME may contain spaces.
    std::string span(size_t first, size_t count) const {
        // In "1.0 press HUD/Play Panel" the two arguments start at offsets 10 and 19, so span(0,
        // 2) takes 19 + 5 - 10 = 14 characters: "HUD/Play Panel". The count must be at least 1,
        // which the callers ensure with expectAtLeast.
        size_t start = word(first).offset;
        const Token& last = word(first + count - 1);
        return std::string(m_line.text.substr(start, last.offset + last.text.size() - start));
    }

    double number(size_t i) const {
        std::optional<double> v = finiteNumber((*this)[i]);
        if (!v) fail("bad number " + quoteName((*this)[i]));
        return *v;
    }
    int integer(size_t i) const {
        std::optional<int> v = wholeNumber((*this)[i]);
        if (!v) fail("bad whole number " + quoteName((*this)[i]));
        return *v;
    }
    // Arguments i and i + 1 as x and y, x read (and reported) first.
    Vec2 point(size_t i) const {
        float x = static_cast<float>(number(i));
        float y = static_cast<float>(number(i + 1));
        return {x, y};
    }

    [[noreturn]] void fail(const std::string& what) const { m_line.fail(what); }

private:
    // After the time and the verb.
    static constexpr size_t FIRST_WORD = 2;

    const Token& word(size_t i) const { return m_line.words[FIRST_WORD + i]; }

    [[noreturn]] void wrongCount() const {
        // Gives, for example, "key_down expects K, got 2 arguments"; a verb with an empty usage
        // text gets the "no arguments" wording.
        std::string expects = *m_usage ? std::string(" expects ") + m_usage : std::string(" expects no arguments");
        fail(std::string(m_verb) + expects + ", got " + std::to_string(size()) +
             (size() == 1 ? " argument" : " arguments"));
    }

    const ScriptLine& m_line;
    const char* m_verb;
    const char* m_usage;
};

bool isOneOf(std::string_view name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// ---- the script reader ----

// Turns a script's text into its events; a friend of ScriptedInput, whose events are its own.
class InputScriptReader {
public:
    static ScriptedInput read(std::string_view text, const std::string& fileName);
    static std::vector<std::string_view> verbNames();

private:
    using Event = ScriptedInput::Event;
    using Verb = ScriptedInput::Verb;
    // Checks the arguments and fills in what the verb needs of the event.
    using ReadArguments = void (*)(const Arguments& args, Event& e);

    // One row ties a script word to its Verb, usage text and argument reader. Rows are found by
    // name, so their order is free; a new verb also needs a case in ScriptedInput::apply.
    struct VerbInfo {
        const char* name;
        Verb verb;
        const char* usage;  // the arguments, for messages
        ReadArguments read;
    };
    static const VerbInfo VERBS[];

    static Event readEvent(const ScriptLine& line, TimeReader& times);

    static void readKey(const Arguments& args, Event& e) {
        args.expect(1);
        auto key = keyFromName(args[0]);
        if (!key) args.fail("unknown key name " + quoteName(args[0]));
        e.key = *key;
    }
    static void readMouseButton(const Arguments& args, Event& e) {
        args.expect(1);
        // Event has no field per verb: "number" holds a mouse button or a touch id, and apply
        // reads it according to the verb.
        e.number = args.integer(0);
        if (e.number < 0 || e.number >= InputState::MOUSE_BUTTONS)
            args.fail("mouse button must be 0, 1 or 2, got " + std::string(args[0]));
    }
    static void readMouseMove(const Arguments& args, Event& e) {
        args.expect(2);
        e.point = args.point(0);
    }
    static void readWheel(const Arguments& args, Event& e) {
        args.expect(1);
        // The single value travels in point.x, where apply picks it up; pad_axis does the same.
        e.point.x = static_cast<float>(args.number(0));
    }
    static void readTouch(const Arguments& args, Event& e) {
        args.expect(3);
        e.number = args.integer(0);
        e.point = args.point(1);
    }
    // PATH or NAME: the rest of the line.
    static void readPath(const Arguments& args, Event& e) {
        args.expectAtLeast(1);
        e.text = args.span(0, args.size());
    }
    // PATH runs up to the last two words, DX and DY.
    static void readDrag(const Arguments& args, Event& e) {
        args.expectAtLeast(3);
        // "Stick Base 30 -40" has 4 arguments, so the path is the first 2 and the numbers start at
        // index 2. The minimum of 3 leaves at least one word for the path.
        size_t pathWords = args.size() - 2;
        e.point = args.point(pathWords);
        e.text = args.span(0, pathWords);
    }
    static void readPadButton(const Arguments& args, Event& e) {
        args.expect(1);
        e.text = std::string(args[0]);
        // Checked while parsing, so a misspelt name stops the script from loading instead of
        // passing unnoticed during play.
        if (!isOneOf(e.text, padButtonNames()))
            args.fail("unknown game-pad button " + quoteName(args[0]) + " (names are like \"a\", \"start\", \"dpup\")");
    }
    static void readPadAxis(const Arguments& args, Event& e) {
        args.expect(2);
        e.text = std::string(args[0]);
        if (!isOneOf(e.text, padAxisNames()))
            args.fail("unknown game-pad axis " + quoteName(args[0]) + " (names are like \"leftx\", \"lefty\")");
        e.point.x = static_cast<float>(args.number(1));
        if (e.point.x < -1 || e.point.x > 1) args.fail("a pad axis is -1 to 1, got " + std::string(args[1]));
    }
    static void readNothing(const Arguments& args, Event&) { args.expect(0); }
};

// docs/formats.md lists these, with the same argument names; a test holds the page to it.
const InputScriptReader::VerbInfo InputScriptReader::VERBS[] = {
    {"key_down", Verb::KeyDown, "K", readKey},
    {"key_up", Verb::KeyUp, "K", readKey},
    {"mouse_down", Verb::MouseDown, "B", readMouseButton},
    {"mouse_up", Verb::MouseUp, "B", readMouseButton},
    {"mouse_move", Verb::MouseMove, "X Y", readMouseMove},
    {"mouse_wheel", Verb::MouseWheel, "NOTCHES", readWheel},
    {"touch_down", Verb::TouchDown, "ID X Y", readTouch},
    {"touch_move", Verb::TouchMove, "ID X Y", readTouch},
    {"touch_up", Verb::TouchUp, "ID X Y", readTouch},
    {"press", Verb::Press, "PATH", readPath},
    {"release", Verb::Release, "PATH", readPath},
    {"click", Verb::Click, "PATH", readPath},
    {"drag", Verb::Drag, "PATH DX DY", readDrag},
    {"button_down", Verb::ButtonDown, "NAME", readPath},
    {"button_up", Verb::ButtonUp, "NAME", readPath},
    {"pad_down", Verb::PadDown, "BUTTON", readPadButton},
    {"pad_up", Verb::PadUp, "BUTTON", readPadButton},
    {"pad_axis", Verb::PadAxis, "AXIS VALUE", readPadAxis},
    {"quit", Verb::Quit, "", readNothing},
};

ScriptedInput InputScriptReader::read(std::string_view text, const std::string& fileName) {
    ScriptedInput script;
    // Kept for playback, when a path that cannot be found is reported with the file and line of
    // its event.
    script.m_fileName = fileName;
    LineReader lines(text, fileName);
    TimeReader times;
    ScriptLine line;
    while (lines.next(line))
        if (!line.words.empty()) script.m_events.push_back(readEvent(line, times));
    return script;
}

// "<time> <verb> <arguments>": a mistake in an earlier part is the one reported.
ScriptedInput::Event InputScriptReader::readEvent(const ScriptLine& line, TimeReader& times) {
    Event e;
    e.line = line.number;
    e.time = times.read(line);
    if (line.words.size() < 2) line.fail("missing verb after the time");
    std::string_view verbText = line.words[1].text;
    // Verbs match exactly, case included.
    auto info = std::find_if(std::begin(VERBS), std::end(VERBS), [&](const VerbInfo& v) { return verbText == v.name; });
    if (info == std::end(VERBS)) line.fail("unknown verb " + quoteName(verbText));
    e.verb = info->verb;
    // The reader sees an event whose time, line and verb are set, and adds just the arguments; it
    // throws through Arguments::fail on a wrong one.
    info->read(Arguments(line, info->name, info->usage), e);
    return e;
}

// The views point at string literals in the table and stay valid for the whole run.
std::vector<std::string_view> InputScriptReader::verbNames() {
    std::vector<std::string_view> names;
    for (const VerbInfo& v : VERBS) names.emplace_back(v.name);
    return names;
}

// Messages quote words from the script, so control characters are escaped here, once for every
// place that throws.
InputScriptError::InputScriptError(const std::string& message) : std::runtime_error(content::escapeControls(message)) {}

ScriptedInput ScriptedInput::load(const std::string& path) {
    // With an error code the check does not throw; a path that does not exist counts as no folder
    // and is reported by the failed open below.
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
    // The events own copies of their text, so the local buffer may go away once parsing is done.
    return parse(text, path);
}

ScriptedInput ScriptedInput::parse(std::string_view text, const std::string& fileName) {
    return InputScriptReader::read(text, fileName);
}

std::vector<std::string_view> ScriptedInput::verbNames() { return InputScriptReader::verbNames(); }

// ---- playing a script ----

void ScriptedInput::feed(double unscaledTime, InputState& state) {
    // The second half of a click or drag goes first, before any newly due event, so the game has
    // had one feed's worth of input with the pointer down.
    if (m_followUp) {
        FollowUp f = *m_followUp;
        // Cleared before the loop, which uses a set follow-up as its sign to stop.
        m_followUp.reset();
        if (f.release) pointerUp(f.position, state);
        else pointerMove(f.position, state);
    }
    // Two clicks due at the same time take three calls: down; up and down again; up. Without the
    // break, the second click would overwrite the follow-up of the first and its release would be
    // lost.
    while (m_next < m_events.size() && m_events[m_next].time <= unscaledTime + TIME_SLACK) {
        apply(m_events[m_next++], state);
        // The rest waits until the second half of this click or drag has been seen.
        if (m_followUp) break;
    }
}

// Asks at the moment of playing, so an object is found where it is then. With no locator set, or
// no such object, the error is logged, the event does nothing and the script goes on.
std::optional<Vec2> ScriptedInput::locate(const Event& e) const {
    std::optional<Vec2> centre;
    if (m_locator) centre = m_locator(e.text);
    if (!centre)
        DebugLog::error(content::escapeControls(m_fileName + ":" + std::to_string(e.line) + ": no UI object at " +
                                                e.text));
    return centre;
}

void ScriptedInput::apply(const Event& e, InputState& state) {
    switch (e.verb) {
        case Verb::KeyDown:
        case Verb::KeyUp: state.keyEvent(e.key, e.verb == Verb::KeyDown); break;
        case Verb::MouseDown:
        case Verb::MouseUp:
            state.mouseButtonEvent(e.number, e.verb == Verb::MouseDown);
            // A raw press of the main button takes over the pointer. Clearing the path means a
            // later "release PATH" no longer matches a press and looks the object up.
            if (!m_pointerIsTouch && e.number == 0) {
                m_pointerHeld = e.verb == Verb::MouseDown;
                m_pointerPath.clear();
            }
            break;
        case Verb::MouseMove:
            state.mouseMoveEvent(e.point);
            // Tracked so that a release after "press" and "mouse_move" happens where the pointer
            // was moved to.
            if (!m_pointerIsTouch) m_pointer = e.point;
            break;
        case Verb::MouseWheel: state.mouseWheelEvent(e.point.x); break;
        case Verb::TouchDown:
        case Verb::TouchMove:
        case Verb::TouchUp: {
            TouchPhase phase = e.verb == Verb::TouchDown   ? TouchPhase::Began
                               : e.verb == Verb::TouchMove ? TouchPhase::Moved
                                                           : TouchPhase::Ended;
            state.touchEvent(e.number, e.point, phase);
            // Finger 0 is the one pointerDown uses, so raw touches with that id share its state. A
            // move keeps the path, and the matching release still lifts at the finger's latest
            // position.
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
            // A release matching the held press lifts where the pointer is now, not at the
            // object's centre: a drag from (100, 100) by 30 -40 is released at (130, 60). It also
            // needs no lookup, so the object may have moved or gone meanwhile.
            if (m_pointerHeld && m_pointerPath == e.text) pointerUp(m_pointer, state);
            else if (auto c = locate(e)) pointerUp(*c, state);
            break;
        case Verb::Click:
            if (auto c = locate(e)) {
                pointerDown(*c, e.text, state);
                // The release reuses the position found for the press, even if the object moves
                // before the next feed.
                m_followUp = FollowUp{true, *c};
            }
            break;
        case Verb::Drag:
            if (auto c = locate(e)) {
                pointerDown(*c, e.text, state);
                // A drag ends with a move and leaves the pointer held; it takes a "release" to let
                // go.
                m_followUp = FollowUp{false, *c + e.point};
            }
            break;
        case Verb::ButtonDown:
        case Verb::ButtonUp: state.namedButtonEvent(e.text, e.verb == Verb::ButtonDown); break;
        case Verb::PadDown:
        case Verb::PadUp: state.padButtonEvent(e.text, e.verb == Verb::PadDown); break;
        case Verb::PadAxis: state.padAxisEvent(e.text, e.point.x); break;
        case Verb::Quit: m_quitRequested = true; break;
    }
}

void ScriptedInput::pointerDown(Vec2 p, const std::string& path, InputState& state) {
    if (m_pointerIsTouch) {
        state.touchEvent(0, p, TouchPhase::Began);
    } else {
        // The mouse moves first so that the button goes down at p; a touch event carries its own
        // position.
        state.mouseMoveEvent(p);
        state.mouseButtonEvent(0, true);
    }
    m_pointer = p;
    m_pointerHeld = true;
    // Remembered for Verb::Release, which compares it with its own path.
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
        // As in pointerDown, the move comes first, so the button comes up at p even when the
        // pointer was last elsewhere.
        state.mouseMoveEvent(p);
        state.mouseButtonEvent(0, false);
    }
    m_pointer = p;
    m_pointerHeld = false;
    m_pointerPath.clear();
}

}  // namespace mg
