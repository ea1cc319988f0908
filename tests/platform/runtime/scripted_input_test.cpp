/*
 * Checks input scripts from text to effect: malformed text must be refused with an exact message,
 * the verbs must match the table in the formats page, and well-formed scripts are played over
 * simulated frames into an InputState. The playing tests share a fixture that holds the script,
 * the input state, a clock and a log; a script has to be put in place before the first frame()
 * call, which dereferences it. Mistakes in the text surface as InputScriptError while parsing,
 * whereas a UI path is looked up only when its event plays, so an unknown one ends up in the log
 * and the script goes on.
 */
#include "platform/runtime/scripted_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/services.h"

namespace {

using mg::InputScriptError;
using mg::InputState;
using mg::Key;
using mg::ScriptedInput;
using mg::TouchPhase;
using mg::Vec2;

// ---- malformed scripts ----

struct BadScript {
    // The whole script, which may run over several lines.
    const char* text;
    // The complete expected what() text, with the file name and line number in front.
    const char* message;
};

class MalformedScript : public ::testing::TestWithParam<BadScript> {};

// The comparison is for equality, so a change to the wording, quoting or line number of a message
// has to be made in the table too. "play.txt" is just the label put in front of messages; the
// script comes from the string.
TEST_P(MalformedScript, ReportsFileLineAndWhatIsWrong) {
    try {
        ScriptedInput::parse(GetParam().text, "play.txt");
        // FAIL() records the failure and returns from the test, so accepting a bad script doesn't
        // reach the handler below.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(GetParam().message), e.what());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedInput, MalformedScript,
    ::testing::Values(
        BadScript{"1 jump", "play.txt:1: unknown verb \"jump\""},
        BadScript{"# header\n\n2 key_down", "play.txt:3: key_down expects K, got 0 arguments"},
        BadScript{"0 key_down A B", "play.txt:1: key_down expects K, got 2 arguments"},
        BadScript{"0 key_up escape", "play.txt:1: unknown key name \"escape\""},
        BadScript{"0 mouse_move 10 x", "play.txt:1: bad number \"x\""},
        BadScript{"0 mouse_move 10", "play.txt:1: mouse_move expects X Y, got 1 argument"},
        BadScript{"0 mouse_down 3", "play.txt:1: mouse button must be 0, 1 or 2, got 3"},
        BadScript{"0 touch_down 1.5 3 4", "play.txt:1: bad whole number \"1.5\""},
        BadScript{"0 touch_up 1 3", "play.txt:1: touch_up expects ID X Y, got 2 arguments"},
        BadScript{"0 drag Canvas/Button 5", "play.txt:1: drag expects PATH DX DY, got 2 arguments"},
        BadScript{"0 drag Canvas/Button up 5", "play.txt:1: bad number \"up\""},
        BadScript{"0 click   # nothing to click", "play.txt:1: click expects PATH, got 0 arguments"},
        BadScript{"0 quit now", "play.txt:1: quit expects no arguments, got 1 argument"},
        BadScript{"0 pad_down A",
                  "play.txt:1: unknown game-pad button \"A\" (names are like \"a\", \"start\", \"dpup\")"},
        BadScript{"0 pad_up", "play.txt:1: pad_up expects BUTTON, got 0 arguments"},
        BadScript{"0 pad_axis stick 1",
                  "play.txt:1: unknown game-pad axis \"stick\" (names are like \"leftx\", \"lefty\")"},
        BadScript{"0 pad_axis leftx 1.5", "play.txt:1: a pad axis is -1 to 1, got 1.5"},
        BadScript{"0 pad_axis leftx", "play.txt:1: pad_axis expects AXIS VALUE, got 1 argument"},
        BadScript{"soon quit", "play.txt:1: bad time \"soon\" (seconds from the start expected)"},
        BadScript{"nan quit", "play.txt:1: bad time \"nan\" (seconds from the start expected)"},
        BadScript{"-1 quit", "play.txt:1: time -1 is negative"},
        BadScript{"2.5", "play.txt:1: missing verb after the time"},
        BadScript{"0 key_down \x1b[2J\x07", "play.txt:1: unknown key name \"\\x1b[2J\\x07\""},
        BadScript{"0 \x9b"
                  "31m quit",
                  "play.txt:1: unknown verb \"\\x9b31m\""},
        BadScript{"0 \xc2\x9b"
                  "31m quit",
                  "play.txt:1: unknown verb \"\\xc2\\x9b31m\""},
        BadScript{"0 gr\xc3\xbc\xc3"
                  "n quit",
                  "play.txt:1: unknown verb \"gr\xc3\xbc\\xc3n\""},
        BadScript{"1 key_down A\r\n2.5 key_up A\n# ok\n2 quit",
                  "play.txt:4: time 2 is earlier than the line before (2.5); times must not decrease"},
        // Blanks, comments and line ends.
        BadScript{"0\tkey_down\tA\tB", "play.txt:1: key_down expects K, got 2 arguments"},
        BadScript{"0 key_down # A", "play.txt:1: key_down expects K, got 0 arguments"},
        BadScript{"0 quit\r\n\r\n1 jump", "play.txt:3: unknown verb \"jump\""},
        BadScript{"0 button_up  \t", "play.txt:1: button_up expects NAME, got 0 arguments"},
        BadScript{"0 pad_up a b", "play.txt:1: pad_up expects BUTTON, got 2 arguments"},
        // Which mistake of a line is reported: the time first, then the verb, the number of
        // arguments, and the arguments from left to right.
        BadScript{"x", "play.txt:1: bad time \"x\" (seconds from the start expected)"},
        BadScript{"inf quit", "play.txt:1: bad time \"inf\" (seconds from the start expected)"},
        BadScript{"-1", "play.txt:1: time -1 is negative"},
        BadScript{"2 quit\n1 jump", "play.txt:2: time 1 is earlier than the line before (2); times must not decrease"},
        BadScript{"2 quit\n1", "play.txt:2: time 1 is earlier than the line before (2); times must not decrease"},
        BadScript{"0 mouse_move x", "play.txt:1: mouse_move expects X Y, got 1 argument"},
        BadScript{"0 mouse_move +1 2", "play.txt:1: bad number \"+1\""},
        BadScript{"0 mouse_move 1e400 2", "play.txt:1: bad number \"1e400\""},
        BadScript{"0 mouse_down x", "play.txt:1: bad whole number \"x\""},
        BadScript{"0 mouse_down -1", "play.txt:1: mouse button must be 0, 1 or 2, got -1"},
        BadScript{"0 touch_move x y 1", "play.txt:1: bad whole number \"x\""},
        BadScript{"0 touch_down 99999999999 1 1", "play.txt:1: bad whole number \"99999999999\""},
        BadScript{"0 touch_down 1 x y", "play.txt:1: bad number \"x\""},
        BadScript{"0 drag Canvas/Button", "play.txt:1: drag expects PATH DX DY, got 1 argument"},
        BadScript{"0 drag Canvas/Button x y", "play.txt:1: bad number \"x\""},
        BadScript{"0 pad_axis stick x",
                  "play.txt:1: unknown game-pad axis \"stick\" (names are like \"leftx\", \"lefty\")"},
        BadScript{"0 pad_axis leftx x", "play.txt:1: bad number \"x\""},
        BadScript{"0 pad_axis leftx nan", "play.txt:1: bad number \"nan\""},
        BadScript{"0 pad_axis leftx -1.0001", "play.txt:1: a pad axis is -1 to 1, got -1.0001"}));

// The message has no line number, since no line was read, and ends with the system's own text for
// the failed open.
TEST(ScriptedInputFile, MissingFileSaysItCannotOpen) {
    std::string path = ::testing::TempDir() + "/no-such-script.txt";
    try {
        ScriptedInput::load(path);
        FAIL() << "opened a missing file";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(path + ": cannot open: No such file or directory", e.what());
    }
}

// A folder opens as a stream that reads nothing; it is not an empty script.
TEST(ScriptedInputFile, AFolderIsNotAScript) {
    std::string path = ::testing::TempDir();
    try {
        ScriptedInput::load(path);
        FAIL() << "took a folder for a script";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(path + ": cannot open: it is a folder", e.what());
    }
}

// The first line is valid and the second is not, so the ":2:" in the message shows that load()
// counts lines and puts the path it was given where parse() puts its label.
TEST(ScriptedInputFile, LoadsAndNamesTheFileInErrors) {
    std::string path = ::testing::TempDir() + "/scripted-input-test.txt";
    {
        // The inner block closes the stream before load() reads the file; otherwise the text could
        // still be sitting in the stream's buffer.
        std::ofstream out(path);
        out << "0 key_down Tab\n0.5 wave\n";
    }
    try {
        ScriptedInput::load(path);
        FAIL() << "accepted a bad verb";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(path + ":2: unknown verb \"wave\"", e.what());
    }
    std::filesystem::remove(path);
}

// ---- the verbs as docs/formats.md lists them ----

// Each "`verb ARGS`" of the first column of the input-script table, in order.
std::vector<std::pair<std::string, std::string>> documentedVerbs() {
    // If the page can't be opened, the loop below never runs and the list comes back empty, which
    // the comparison with the known verbs then shows.
    std::ifstream in(std::string(MG_SOURCE_DIR) + "/docs/formats.md");
    std::vector<std::pair<std::string, std::string>> verbs;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Each second-level heading decides anew whether the section is the wanted one. A "### "
        // heading doesn't match this prefix, so subsections stay inside.
        if (line.rfind("## ", 0) == 0) inSection = line.find("Input scripts") != std::string::npos;
        // Keeps table rows whose first cell starts with a backtick, which drops prose, the header
        // row and the dashes under it.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        // Cuts out the first cell without its borders: for "| `quit` | ends" the search finds " |"
        // at 8, so 6 characters from position 2 give "`quit`".
        std::string column = line.substr(2, line.find(" |", 2) - 2);
        // One cell may list several verbs, each in its own pair of backticks. The loop header has
        // no step of its own; the body moves the position on.
        for (size_t open = column.find('`'); open != std::string::npos; open = column.find('`', open)) {
            size_t close = column.find('`', open + 1);
            std::string entry = column.substr(open + 1, close - open - 1);
            size_t space = entry.find(' ');
            // Splits at the first space only: "mouse_move X Y" gives "mouse_move" and "X Y", and
            // "quit" gives "quit" with empty arguments.
            verbs.emplace_back(entry.substr(0, space), space == std::string::npos ? "" : entry.substr(space + 1));
            // Steps past the closing backtick, which would otherwise be taken for the opening one
            // of the next entry.
            open = close + 1;
        }
    }
    return verbs;
}

TEST(ScriptedInputVerbs, TheFormatsPageListsEveryVerbWithItsArguments) {
    auto documented = documentedVerbs();
    std::vector<std::string> names;
    for (const auto& [verb, args] : documented) names.push_back(verb);
    std::vector<std::string> known;
    for (std::string_view v : ScriptedInput::verbNames()) known.emplace_back(v);
    // Comparing the lists in order catches a verb that is missing, extra, repeated or out of place
    // on either side.
    EXPECT_EQ(known, names);

    // A verb written with nothing after it names the arguments it expects as the page does.
    for (const auto& [verb, args] : documented) {
        // Time 0 is valid on a first line, so the argument count is the one thing that can be
        // wrong here.
        std::string script = "0 " + verb;
        if (args.empty()) {
            // A verb listed without arguments is complete as it stands and has to parse.
            EXPECT_NO_THROW(ScriptedInput::parse(script, "play.txt")) << verb;
            continue;
        }
        try {
            ScriptedInput::parse(script, "play.txt");
            // Unlike FAIL(), this doesn't leave the test, so the remaining verbs are still
            // checked.
            ADD_FAILURE() << "accepted " << verb << " with no arguments";
        } catch (const InputScriptError& e) {
            // The page's argument text is used word for word, for example "play.txt:1: mouse_move
            // expects X Y, got 0 arguments". Renaming an argument in one place breaks this check.
            EXPECT_EQ("play.txt:1: " + verb + " expects " + args + ", got 0 arguments", e.what());
        }
    }
}

// ---- playing a script over frames ----

class RecordingLog : public mg::Logger {
public:
    // Lines of other levels are dropped, so an empty list means no errors, not an empty log. The
    // text is copied because a string_view doesn't own it.
    void log(mg::LogLevel level, std::string_view line) override {
        if (level == mg::LogLevel::Error) errors.emplace_back(line);
    }
    std::vector<std::string> errors;
};

// Frames of 0.1 s; the script's errors are caught by a log installed for the test.
class ScriptPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is a pointer shared by the whole process. It is saved here and put back in
        // TearDown(), since m_log dies with the fixture and later tests would be left with a
        // dangling pointer.
        m_savedLog = mg::services().log;
        mg::services().log = &m_log;
    }
    void TearDown() override { mg::services().log = m_savedLog; }

    void start(std::string_view text) {
        m_script.emplace(ScriptedInput::parse(text, "play.txt"));
        // Stands in for the scene: an exact match in m_ui gives the point to press, and a path
        // that isn't there gives nullopt, which the script reports as "no UI object at".
        m_script->setLocator([this](const std::string& path) -> std::optional<Vec2> {
            auto it = m_ui.find(path);
            if (it == m_ui.end()) return std::nullopt;
            return it->second;
        });
    }
    void frame() {
        // The clock moves first, so the first frame is at 0.1, not 0. The sums aren't exact: the
        // third is a hair above 0.3, which still reaches a line timed 0.3, but the eighth falls
        // just short of 0.8.
        m_time += 0.1;
        // The new frame has to begin before the script is fed: one-frame states such as keyDown
        // lapse with it, and those set by feed() must last until the next one.
        m_input.beginFrame(m_time);
        m_script->feed(m_time, m_input);
    }
    // Null when the finger isn't in the current list. The tests look it up again after each frame
    // instead of keeping the pointer.
    const mg::Touch* finger(int id) const {
        for (const auto& t : m_input.touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    std::map<std::string, Vec2> m_ui{{"Canvas/Start Button", {100, 50}}, {"Canvas/Other", {300, 50}}};
    // Optional because a script comes from parse(), which each test calls with its own text.
    std::optional<ScriptedInput> m_script;
    InputState m_input;
    RecordingLog m_log;
    mg::Logger* m_savedLog = nullptr;
    double m_time = 0;
};

TEST_F(ScriptPlay, KeysMouseTouchesAndButtonsArriveOnTheirFrames) {
    // Lines with the same time are played in one frame, in the order written.
    start(R"(# a little of everything
0.1 key_down Space
0.1 key_up Space        # tapped within one frame
0.2 key_down Escape
0.2 mouse_move 10 20
0.2 mouse_down 1
0.3 touch_down 2 40 40
0.3 button_down Select Button
0.4 key_up Escape
0.4 mouse_up 1
0.4 touch_move 2 45 38
0.4 button_up Select Button
0.5 touch_up 2 45 38
)");
    frame();  // 0.1
    EXPECT_TRUE(m_input.keyDown(Key::Space));
    // A press and release inside one frame report both edges while the key ends up not held, so a
    // quick tap isn't lost.
    EXPECT_TRUE(m_input.keyUp(Key::Space));
    EXPECT_FALSE(m_input.key(Key::Space));
    EXPECT_FALSE(m_input.key(Key::Escape));

    frame();  // 0.2
    EXPECT_TRUE(m_input.keyDown(Key::Escape));
    EXPECT_FALSE(m_input.keyDown(Key::Space));
    EXPECT_EQ(Vec2(10, 20), m_input.mousePosition());
    EXPECT_TRUE(m_input.mouseButtonDown(1));

    frame();  // 0.3
    EXPECT_TRUE(m_input.key(Key::Escape));
    // The press edge lasts one frame, while key() on the line before stays true until the release.
    EXPECT_FALSE(m_input.keyDown(Key::Escape));
    EXPECT_TRUE(m_input.mouseButton(1));
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(nullptr, finger(2));
    EXPECT_EQ(TouchPhase::Began, finger(2)->phase);
    EXPECT_TRUE(m_input.buttonDown("Select Button"));

    frame();  // 0.4
    EXPECT_TRUE(m_input.keyUp(Key::Escape));
    EXPECT_TRUE(m_input.mouseButtonUp(1));
    EXPECT_EQ(TouchPhase::Moved, finger(2)->phase);
    // From (40, 40) to (45, 38) is a change of (5, -2).
    EXPECT_EQ(Vec2(5, -2), finger(2)->deltaPosition);
    EXPECT_TRUE(m_input.buttonUp("Select Button"));
    // The touch_up at 0.5 is still to come.
    EXPECT_FALSE(m_script->finished());

    frame();  // 0.5
    EXPECT_EQ(TouchPhase::Ended, finger(2)->phase);
    EXPECT_TRUE(m_script->finished());
    frame();
    // An ended touch stays listed for the frame in which it ends and is gone in the next.
    EXPECT_TRUE(m_input.touches().empty());
    EXPECT_TRUE(m_log.errors.empty());
}

TEST_F(ScriptPlay, PadButtonsAndAxesArriveByTheirControllerNames) {
    mg::InputMap map;
    // Scripts name the controller's own buttons and axes; the input map turns them into the names
    // the game asks for, so it must be set for these checks to see anything.
    map.buttons["Fire"].padButtons = {"a"};
    map.axes["Horizontal"].pad = "leftx";
    m_input.setMap(map);
    start("0.1 pad_down a\n0.1 pad_axis leftx -0.75\n0.2 pad_up a\n0.2 pad_axis leftx 0\n");
    frame();  // 0.1
    EXPECT_TRUE(m_input.buttonDown("Fire"));
    EXPECT_FLOAT_EQ(-0.75f, m_input.axis("Horizontal"));
    frame();  // 0.2
    EXPECT_TRUE(m_input.buttonUp("Fire"));
    EXPECT_EQ(0.0f, m_input.axis("Horizontal"));
}

// A path or name runs from its first word to its last, blanks inside kept; tabs, a comment and
// a "\r" after it are not part of it.
TEST_F(ScriptPlay, PathsAndNamesKeepTheirInnerBlanksOnly) {
    // Tabs and runs of blanks separate words just as single blanks do, and both kinds of line end
    // are mixed on purpose.
    start(
        "0.1\tclick\tCanvas/Start Button\t# the start\r\n"
        "0.3 button_down  Select Button  \r\n"
        "0.4 drag Canvas/Other \t 2\t3 # a little\n"
        "0.6 press Canvas/Start  Button\n");
    frame();  // 0.1
    EXPECT_TRUE(m_input.mouseButtonDown(0));
    EXPECT_EQ(Vec2(100, 50), m_input.mousePosition());
    // The click's release takes this frame, at 0.2.
    frame();
    frame();  // 0.3
    EXPECT_TRUE(m_input.buttonDown("Select Button"));
    frame();  // 0.4
    EXPECT_TRUE(m_input.mouseButtonDown(0));
    EXPECT_EQ(Vec2(300, 50), m_input.mousePosition());
    frame();
    // The drag moves one frame after its press: (300, 50) plus (2, 3).
    EXPECT_EQ(Vec2(302, 53), m_input.mousePosition());
    EXPECT_TRUE(m_log.errors.empty());
    frame();  // 0.6
    // The two blanks inside the path are kept, so it doesn't match "Canvas/Start Button". The line
    // number is still known while playing.
    EXPECT_EQ(std::vector<std::string>{"play.txt:4: no UI object at Canvas/Start  Button"}, m_log.errors);
}

TEST_F(ScriptPlay, PadAxesReachBothEnds) {
    mg::InputMap map;
    map.axes["Horizontal"].pad = "leftx";
    m_input.setMap(map);
    start("0.1 pad_axis leftx -1\n0.2 pad_axis leftx 1\n");
    frame();
    // Compared exactly: a value passed through a lopsided integer range such as -32768 to 32767
    // could miss one of the ends.
    EXPECT_EQ(-1.0f, m_input.axis("Horizontal"));
    frame();
    EXPECT_EQ(1.0f, m_input.axis("Horizontal"));
}

TEST_F(ScriptPlay, QuitIsRequestedAtItsTime) {
    // 0.25 lies between two frames; the event waits at 0.2 and is played at 0.3, the first frame
    // not before its time.
    start("0.25 quit\n");
    frame();
    frame();
    EXPECT_FALSE(m_script->quitRequested());
    frame();
    EXPECT_TRUE(m_script->quitRequested());
    EXPECT_TRUE(m_script->finished());
}

TEST_F(ScriptPlay, AnEmptyScriptIsFinishedAtOnce) {
    start("# nothing\n\n   \n");
    // True before a single frame has been fed, because comments and blank lines leave no events.
    EXPECT_TRUE(m_script->finished());
    frame();
    EXPECT_FALSE(m_script->quitRequested());
}

TEST_F(ScriptPlay, ClickPressesThenReleasesOnTheNextFrameAndLaterEventsWait) {
    // A click needs two frames, one to press and one to release, and holds back what follows. The
    // Tab line has the same time but arrives at 0.2, after the release.
    start("0.1 click Canvas/Start Button\n0.1 key_down Tab\n");
    frame();
    EXPECT_TRUE(m_input.mouseButtonDown(0));
    EXPECT_EQ(Vec2(100, 50), m_input.mousePosition());
    EXPECT_FALSE(m_input.key(Key::Tab));
    EXPECT_FALSE(m_script->finished());
    frame();
    EXPECT_TRUE(m_input.mouseButtonUp(0));
    EXPECT_FALSE(m_input.mouseButton(0));
    EXPECT_TRUE(m_input.keyDown(Key::Tab));
    EXPECT_TRUE(m_script->finished());
}

TEST_F(ScriptPlay, DragMovesOnTheNextFrameAndReleaseOfTheSamePathLetsGoWhereItIs) {
    // The drag leaves the button held until the release. As the pointer was dragged from that same
    // path, release keeps it at (100 + 30, 50 - 10) = (130, 40) and doesn't jump back to the
    // centre.
    start("0.1 drag Canvas/Start Button 30 -10\n0.3 release Canvas/Start Button\n");
    frame();
    EXPECT_TRUE(m_input.mouseButtonDown(0));
    EXPECT_EQ(Vec2(100, 50), m_input.mousePosition());
    frame();
    EXPECT_TRUE(m_input.mouseButton(0));
    EXPECT_EQ(Vec2(30, -10), m_input.mouseDelta());
    frame();
    EXPECT_TRUE(m_input.mouseButtonUp(0));
    EXPECT_EQ(Vec2(130, 40), m_input.mousePosition());
}

TEST_F(ScriptPlay, ReleaseOverAnotherObjectLetsGoAtItsCentre) {
    start("0.1 press Canvas/Start Button\n0.2 release Canvas/Other\n");
    frame();
    EXPECT_TRUE(m_input.mouseButtonDown(0));
    frame();
    EXPECT_TRUE(m_input.mouseButtonUp(0));
    // The path differs from the pressed one, so the pointer goes to the new object's point before
    // letting go, unlike the release after a drag above.
    EXPECT_EQ(Vec2(300, 50), m_input.mousePosition());
}

TEST_F(ScriptPlay, OnTouchPlatformsTheUiPointerIsFingerZero) {
    start("0.1 click Canvas/Start Button\n0.3 drag Canvas/Other 0 25\n0.6 release Canvas/Other\n");
    // Must follow start(), which creates the script this setting belongs to.
    m_script->setPointerIsTouch(true);
    frame();
    ASSERT_NE(nullptr, finger(0));
    EXPECT_EQ(TouchPhase::Began, finger(0)->phase);
    EXPECT_EQ(Vec2(100, 50), finger(0)->position);
    // The mouse is left alone in this mode.
    EXPECT_FALSE(m_input.mouseButton(0));
    frame();
    EXPECT_EQ(TouchPhase::Ended, finger(0)->phase);
    frame();
    // The click's touch ended in the frame before, so the drag begins a fresh touch under the same
    // id.
    EXPECT_EQ(TouchPhase::Began, finger(0)->phase);
    EXPECT_EQ(Vec2(300, 50), finger(0)->position);
    frame();
    EXPECT_EQ(TouchPhase::Moved, finger(0)->phase);
    EXPECT_EQ(Vec2(0, 25), finger(0)->deltaPosition);
    frame();
    // Nothing is due at 0.5; the finger stays down without moving until the release at 0.6.
    EXPECT_EQ(TouchPhase::Stationary, finger(0)->phase);
    frame();
    EXPECT_EQ(TouchPhase::Ended, finger(0)->phase);
    // The drag's end, 50 + 25 = 75, is kept by releasing the same path.
    EXPECT_EQ(Vec2(300, 75), finger(0)->position);
    EXPECT_TRUE(m_log.errors.empty());
}

TEST_F(ScriptPlay, UnknownUiPathIsLoggedAndSkipped) {
    start("0.1 click Canvas/Nope\n0.1 key_down A\n");
    frame();
    EXPECT_EQ(std::vector<std::string>{"play.txt:1: no UI object at Canvas/Nope"}, m_log.errors);
    EXPECT_FALSE(m_input.mouseButton(0));
    EXPECT_TRUE(m_input.keyDown(Key::A));  // nothing to wait for
    EXPECT_TRUE(m_script->finished());
}

TEST_F(ScriptPlay, WithoutALocatorUiVerbsAreLoggedAndSkipped) {
    // Bypasses start() so that no locator is set. Both lines are timed 0 and are due by the first
    // frame, at 0.1.
    m_script.emplace(ScriptedInput::parse("0 press Canvas/Start Button\n0 drag Canvas/Other 1 1\n", "play.txt"));
    frame();
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ((std::vector<std::string>{"play.txt:1: no UI object at Canvas/Start Button",
                                        "play.txt:2: no UI object at Canvas/Other"}),
              m_log.errors);
    EXPECT_FALSE(m_input.mouseButton(0));
}

}  // namespace
