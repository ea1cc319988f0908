/*
 * Runs the prefs command in-process against a temporary folder and checks its exit status and both
 * output streams. Tests seed or inspect the same database through SqlitePrefsStore, so what the
 * command prints is compared with what the store really holds. The statuses form a contract: 0 for
 * done, 1 for an absent key or a store that cannot be used, 2 for refused usage. Looking must
 * leave the disk as it was, while a write may create or replace the file. The last test goes
 * through the built program and a shell instead.
 */
#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/prefs_fixture.h"
#include "platform/prefs/store.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::TempDir;

// What a shell user would see of one run: the exit status, and standard output and standard error
// kept apart so that tests can require one of them to be empty.
struct Result {
    int status;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    Result run(const std::vector<std::string>& args) { return runIn(m_dir.path().string(), args); }
    // Takes the folder as an argument so that tests can aim at one that does not exist or cannot
    // be created; run() uses the test's own folder.
    static Result runIn(const std::string& dataDir, const std::vector<std::string>& args) {
        std::ostringstream out, err;
        int status = mg::runPrefsCommand(args, dataDir, out, err);
        return {status, out.str(), err.str()};
    }
    // The store itself names its file inside the folder, so the tests and the command agree on the
    // path without repeating it.
    fs::path file() const { return mg::SqlitePrefsStore::fileIn(m_dir.path()); }

    // GoogleTest builds a new fixture for each test, and the usage tests count on this folder
    // holding no store file at the start.
    TempDir m_dir;
};

TEST_F(PrefsCommandTest, ListPrintsEveryRowSortedWithItsType) {
    {
        // The inner block closes this store before the command opens the same file.
        mg::SqlitePrefsStore store(file());
        store.setInt("MAX_LEVEL", 4);
        store.setFloat("AudioVolume", 0.5f);
        store.setInt("GolfTotalHole10", 3);
        store.setInt("GolfTotalHole7", -2);
    }
    Result r = run({"list"});
    EXPECT_EQ(r.status, 0);
    // Keys sort as text, not by number: GolfTotalHole10 comes before GolfTotalHole7 because '1' is
    // less than '7'. The fields are split by tabs, one row to a line.
    EXPECT_EQ(r.out, "AudioVolume\tfloat\t0.5\nGolfTotalHole10\tint\t3\nGolfTotalHole7\tint\t-2\nMAX_LEVEL\tint\t4\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(PrefsCommandTest, LookingAtAFreshFolderCreatesNothing) {
    // The folder itself is missing, not just the file. An empty list is a success, a get of an
    // absent key is status 1, and neither may create the folder.
    fs::path fresh = m_dir / "never-played";
    EXPECT_EQ(runIn(fresh.string(), {"list"}).status, 0);
    Result get = runIn(fresh.string(), {"get", "MAX_LEVEL"});
    EXPECT_EQ(get.status, 1);
    EXPECT_FALSE(fs::exists(fresh));
}

// The shown text is kept apart from the typed value because floats are printed in a normal form:
// -1e-7 comes back as -1e-07.
struct RoundTrip {
    std::string type;
    std::string value;
    std::string shown;
};

class PrefsSetGetTest : public PrefsCommandTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(PrefsSetGetTest, SetThenGetGivesTheValue) {
    const RoundTrip& c = GetParam();
    Result set = run({"set", "Key", c.type, c.value});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "");
    Result get = run({"get", "Key"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, c.shown + "\n");
    EXPECT_EQ(run({"list"}).out, "Key\t" + c.type + "\t" + c.shown + "\n");

    mg::SqlitePrefsStore store(file());  // the game sees it under that type
    // The fallback 99999 is not among the tested values, so a key that was missing or stored under
    // the other type would show up as a mismatch.
    std::string read = c.type == "int" ? std::to_string(store.getInt("Key", 99999))
                                       : mg::formatPrefFloat(store.getFloat("Key", 99999.0f));
    EXPECT_EQ(read, c.shown);
}

// The two large integers are the ends of the 32-bit int range and must be accepted. 0.1 has no
// exact float form, yet it must print as 0.1 and not with its rounding digits.
INSTANTIATE_TEST_SUITE_P(Values, PrefsSetGetTest,
                         ::testing::Values(RoundTrip{"int", "12", "12"}, RoundTrip{"int", "-7", "-7"},
                                           RoundTrip{"int", "2147483647", "2147483647"},
                                           RoundTrip{"int", "-2147483648", "-2147483648"},
                                           RoundTrip{"float", "0.25", "0.25"}, RoundTrip{"float", "3", "3"},
                                           RoundTrip{"float", "-1e-7", "-1e-07"}, RoundTrip{"float", "0.1", "0.1"}));

TEST_F(PrefsCommandTest, SetReplacesTheTypeOfAKey) {
    ASSERT_EQ(run({"set", "Speed", "int", "2"}).status, 0);
    // A key has one row whatever its type, so the list below must show the float alone, with no
    // int row left behind.
    ASSERT_EQ(run({"set", "Speed", "float", "2.5"}).status, 0);
    EXPECT_EQ(run({"list"}).out, "Speed\tfloat\t2.5\n");
}

TEST_F(PrefsCommandTest, GetOfAnAbsentKeySaysSo) {
    // Another key is stored first, so the file exists and the answer is about the key, not about a
    // missing store.
    ASSERT_EQ(run({"set", "Other", "int", "1"}).status, 0);
    Result r = run({"get", "Missing"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Missing is not set"), std::string::npos) << r.err;

    // LAST_SCENE has a default the game falls back on. The key is still absent, so the status
    // stays 1, but the message adds the value the game would read.
    Result known = run({"get", "LAST_SCENE"});
    EXPECT_EQ(known.status, 1);
    EXPECT_NE(known.err.find("the game reads 1"), std::string::npos) << known.err;
}

TEST_F(PrefsCommandTest, DeleteAllEmptiesTheStore) {
    ASSERT_EQ(run({"set", "A", "int", "1"}).status, 0);
    ASSERT_EQ(run({"set", "B", "float", "1"}).status, 0);
    EXPECT_EQ(run({"delete-all"}).status, 0);
    EXPECT_EQ(run({"list"}).out, "");
}

// Bad usage is refused with one line, before the store is touched.
class PrefsUsageTest : public PrefsCommandTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

// Each parameter is a whole argument list, starting with an empty one.
TEST_P(PrefsUsageTest, IsStatusTwoWithOneLine) {
    Result r = run(GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    // The first line break being the last character proves that there is exactly one line and that
    // it is finished.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_FALSE(fs::exists(file())) << "nothing is written for a refused command";
}

// The cases go from wrong argument counts to bad values, then types that do not fit known keys,
// then bad key text. 2147483648 is one past the largest int, and 1e50 is beyond a float's range of
// about 3.4e38. Literals such as "\x9b" "2J" are split because a hex escape would otherwise take
// in the digit after it.
INSTANTIATE_TEST_SUITE_P(
    Commands, PrefsUsageTest,
    ::testing::Values(
        std::vector<std::string>{}, std::vector<std::string>{"frobnicate"}, std::vector<std::string>{"list", "extra"},
        std::vector<std::string>{"get"}, std::vector<std::string>{"get", ""},
        std::vector<std::string>{"delete-all", "now"}, std::vector<std::string>{"set", "K", "int"},
        std::vector<std::string>{"set", "K", "int", "1", "2"}, std::vector<std::string>{"set", "K", "double", "1"},
        std::vector<std::string>{"set", "", "int", "1"}, std::vector<std::string>{"set", "K", "int", "12x"},
        std::vector<std::string>{"set", "K", "int", ""}, std::vector<std::string>{"set", "K", "int", " 1"},
        std::vector<std::string>{"set", "K", "int", "+1"}, std::vector<std::string>{"set", "K", "int", "1.5"},
        std::vector<std::string>{"set", "K", "int", "2147483648"}, std::vector<std::string>{"set", "K", "int", "0x10"},
        std::vector<std::string>{"set", "K", "float", "abc"}, std::vector<std::string>{"set", "K", "float", "0.5f"},
        std::vector<std::string>{"set", "K", "float", "nan"}, std::vector<std::string>{"set", "K", "float", "inf"},
        std::vector<std::string>{"set", "K", "float", "1e50"},
        std::vector<std::string>{"set", "MAX_LEVEL", "float", "2"},
        std::vector<std::string>{"set", "AudioVolume", "int", "1"},
        std::vector<std::string>{"set", "GolfTotalPar3", "float", "4"},
        std::vector<std::string>{"set", "A\nB", "int", "1"}, std::vector<std::string>{"set", "A\tB", "int", "1"},
        std::vector<std::string>{"set", "A\x1b[2J", "int", "1"}, std::vector<std::string>{"get", "A\nB"},
        // C1 controls and bytes that are not UTF-8 (a stray, a cut sequence, an overlong form)
        std::vector<std::string>{"set",
                                 "A\xc2\x9b"
                                 "2J",
                                 "int", "1"},
        std::vector<std::string>{"set", "A\xff", "int", "1"}, std::vector<std::string>{"set", "A\xc3", "int", "1"},
        std::vector<std::string>{"set",
                                 "\xc0\xaf"
                                 "A",
                                 "int", "1"},
        std::vector<std::string>{"get", "A\xc2\x85"}, std::vector<std::string>{"get", "\xed\xa0\x80"}));

TEST_F(PrefsCommandTest, AStoreThatCannotBeWrittenIsAFailure) {
    // A regular file stands where a parent folder is needed, so the data folder cannot be created
    // under it.
    prefs_test::writeFile(m_dir / "blocker", "x");
    Result r = runIn((m_dir / "blocker" / "data").string(), {"set", "A", "int", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
}

// A write to an unreadable file keeps it aside and starts afresh, as the game does.
TEST_F(PrefsCommandTest, AnUnreadableFileIsKeptAsideAndReported) {
    prefs_test::writeFile(file(), "not a database");
    Result r = run({"set", "A", "int", "1"});
    // Setting the file aside does not make the write fail: the value is stored, and the notice
    // goes to standard error so that standard output stays empty.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("was unreadable"), std::string::npos) << r.err;
    EXPECT_EQ(prefs_test::filesStartingWith(m_dir.path(), "prefs.sqlite3.corrupt-").size(), 1u);
    // Reading the value back shows that a new, working store took the old file's place.
    EXPECT_EQ(run({"get", "A"}).out, "1\n");
}

// Only looking changes nothing: the unreadable file stays where and as it is.
TEST_F(PrefsCommandTest, LookingAtAnUnreadableFileLeavesItAlone) {
    prefs_test::writeFile(file(), "not a database");
    for (const std::vector<std::string>& look :
         {std::vector<std::string>{"list"}, std::vector<std::string>{"get", "A"}}) {
        Result r = run(look);
        // An unreadable file is a failure even for list, unlike a missing one, which lists as
        // empty with status 0.
        EXPECT_EQ(r.status, 1) << look[0];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("is unreadable (not a database file); left as it is"), std::string::npos) << r.err;
        EXPECT_TRUE(prefs_test::filesStartingWith(m_dir.path(), "prefs.sqlite3.corrupt-").empty());
        // The file must keep both its name and its bytes, so the content is compared as well as
        // the absence of a copy set aside.
        EXPECT_EQ(prefs_test::readFile(file()), "not a database");
    }
}

// A key a hand-edited file gave a tab, a line break, a C1 control or bytes that are not UTF-8
// still lists as one field of one line, and cannot drive the terminal; UTF-8 text stays.
TEST_F(PrefsCommandTest, ListEscapesControlBytesInKeys) {
    {
        // The store is filled directly because the command refuses most of these keys in a set.
        mg::SqlitePrefsStore store(file());
        store.setInt("a\tb", 1);
        store.setInt("c\nd\x1b", 2);
        // A backslash is doubled when listed, so a key that really contains the characters \t
        // cannot be mistaken for one with a tab.
        store.setInt("back\\slash", 3);
        // The literal is split because f is a hex digit and would otherwise become part of the
        // escape before it.
        store.setInt(
            "e\xc2\x9b"
            "f",
            4);
        store.setInt("g\xffh", 5);
        store.setInt("\xc3\xa9t\xc3\xa9", 6);
    }
    Result r = run({"list"});
    EXPECT_EQ(r.status, 0);
    // Tabs and line breaks get short escapes, other bad bytes one \x escape each. The accented key
    // is valid UTF-8 and passes unchanged; it comes last because its first byte, 0xc3, is greater
    // than any ASCII letter.
    EXPECT_EQ(r.out,
              "a\\tb\tint\t1\nback\\\\slash\tint\t3\nc\\nd\\x1b\tint\t2\ne\\xc2\\x9bf\tint\t4\ng\\xffh\tint\t5\n"
              "\xc3\xa9t\xc3\xa9\tint\t6\n");
}

// The program passes its --data-dir through to the command.
TEST_F(PrefsCommandTest, TheProgramRunsTheCommand) {
    // The single quotes keep a folder path with spaces as one argument to the shell.
    const std::string prefix = std::string(MG_BINARY) + " --data-dir '" + m_dir.path().string() + "' prefs ";
    ASSERT_EQ(std::system((prefix + "set CourseIndex int 3").c_str()), 0);
    FILE* p = popen((prefix + "get CourseIndex").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[64] = {};
    // One byte is held back from the read, and the string is then built from the count returned,
    // so just what the program printed is compared.
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    // pclose waits for the program and returns its exit state, so it has to come after the output
    // has been read.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(std::string(buf, n), "3\n");
    // system returns a wait status and not the plain exit code, so the check asks for nonzero
    // instead of 2.
    EXPECT_NE(std::system((prefix + "set CourseIndex int 3x 2>/dev/null").c_str()), 0);
}

}  // namespace
