// The program from the outside: runs, traces, and fails with one clear line and status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/content_dir.h"
#include "support/run_program.h"

using mgtest::ContentDir;
using mgtest::runProgram;

namespace {

// Counts newline characters, so a last line without one is not counted. A result of 1 therefore
// means one line that is properly ended.
size_t countLines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Gives each test a fresh small content folder. Scene a, at build index 0, loads; scene b, at
// index 1, carries a field GameConfig does not know, so a test gets a content error just by adding
// --scene 1.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("project.json", "{}");
        content.write("build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
        content.scene("a", R"({"objects": [{"name": "Config", "components": [{"type": "GameConfig"}]}]})");
        content.scene("b", R"({"objects": [{"name": "Config", "components": [{"type": "GameConfig", "speed": 2}]}]})");
    }
    // The data folder lies inside the test's own folder, so runs do not share stored state with
    // other tests.
    std::vector<std::string> base() {
        return {"--headless", "--content", content.path(), "--data-dir", content.path() + "/data"};
    }
    ContentDir content;
};

TEST_F(Program, RunsTheRealContentHeadless) {
    // No --content here: the run takes the program's default content, and just the data folder
    // comes from the fixture.
    auto r = runProgram({"--headless", "--frames", "5", "--trace", "--data-dir", content.path() + "/data"});
    EXPECT_EQ(r.status, 0) << r.err;
    // rfind with start 0 can match at the very beginning alone, so the scene load must be the
    // first thing in the trace.
    EXPECT_EQ(r.out.rfind("F0 SCENE 0 ", 0), 0u) << r.out;
}

TEST_F(Program, BadCommandLinesAndFilesGiveOneLineAndStatusTwo) {
    content.write("bad-input.txt", "0 key_down Space\n0.5 jump\n");
    struct Case {
        std::vector<std::string> extra;
        std::string message;
    };
    std::vector<Case> cases = {
        {{"--frames", "x"}, "minigolf: --frames: expected a whole number of frames, got \"x\" (see minigolf --help)"},
        {{"--scene", "1"}, "scenes/b.json: objects[0].components[0]: unknown field \"speed\" of GameConfig"},
        {{"--scene", "7"}, "build.json: no scene with build index 7 (there are 2)"},
        {{"--input", content.path() + "/bad-input.txt"}, "bad-input.txt:2: unknown verb \"jump\""},
        {{"--input", content.path() + "/none.txt"}, "none.txt: cannot open"},
        {{"--input", content.path()}, content.path() + ": cannot open: it is a folder"},
    };
    for (const auto& c : cases) {
        auto args = base();
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto r = runProgram(args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(countLines(r.err), 1u) << r.err;
        // A search, not a comparison, because most of these messages follow a path that differs
        // from run to run.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(Program, BrokenProjectFileIsReportedWithItsPlace) {
    // Replaces the fixture's empty project file with valid JSON whose value has the wrong type, so
    // the error comes from reading the field and names it by its dotted path.
    content.write("project.json", "{\"physics\": {\"fixedStep\": \"fast\"}}");
    auto r = runProgram(base());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("project.json: physics.fixedStep: expected a number, got \"fast\""), std::string::npos)
        << r.err;
}

// libpng prints its own complaint about a damaged image; it comes out in our one line.
TEST_F(Program, ADamagedTextureIsOneLine) {
    std::ifstream in(std::string(MG_SOURCE_DIR) + "/content/assets/textures/button.png", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string png = bytes.str();
    // A file that did not open would leave png empty, and the subtraction below would wrap around
    // to a huge index.
    ASSERT_GT(png.size(), 100u);
    // The image data's own checksum: the last four bytes before the data chunk's CRC and the
    // closing IEND chunk (12 bytes).
    const size_t checksum = png.size() - 12 - 4 - 1;
    // Flipping all eight bits changes the byte whatever it was.
    png[checksum] = static_cast<char>(png[checksum] ^ 0xff);
    // No scene names this texture, yet the run must fail on it.
    content.write("assets/textures/broken.png", png);
    auto r = runProgram(base());
    EXPECT_EQ(r.status, 2);
    // The whole of stderr is compared, so a line printed by libpng itself would fail the test.
    EXPECT_EQ(r.err, "minigolf: " + content.path() +
                         "/assets/textures/broken.png: not a readable PNG image: "
                         "IDAT: incorrect data check\n");
}

TEST_F(Program, PrefsCommandReadsWhatTheGameWrote) {
    std::string data = content.path() + "/data";
    // The two runs have nothing in common but the data folder, so the value must have reached the
    // disk. The store starts empty, which lets the listing be compared whole: key, type and value,
    // parted by tabs.
    auto set = runProgram({"--data-dir", data, "prefs", "set", "LAST_SCENE", "int", "3"});
    EXPECT_EQ(set.status, 0) << set.err;
    auto list = runProgram({"--data-dir", data, "prefs", "list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "LAST_SCENE\tint\t3\n");
}

TEST_F(Program, HelpListsTheOptions) {
    // Help is a success: status 0, and the text goes to stdout, not stderr.
    auto r = runProgram({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--headless", "--frames", "--scene", "--content", "--data-dir", "--platform", "--input",
                               "--trace", "--seed", "--screen", "prefs"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
