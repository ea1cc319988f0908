/*
 * Checks that SqlitePrefsStore keeps int and float preferences by key, first with no file behind
 * it, then on a real database file. File tests follow one path: a store is opened in an inner
 * scope and closed, the file is left alone, damaged or made read-only, and a second store opened
 * on it must give back the values or start on defaults. CapturedLog and CapturedTrace are created
 * before the step they watch, since tests count the exact lines. Tests that need a killed writer
 * or another user fork a child, which ends by signal or _exit so that the parent's fixture is not
 * torn down twice.
 */
#include "platform/prefs/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "persistence/prefs_fixture.h"

namespace {

namespace fs = std::filesystem;
using mg::SqlitePrefsStore;
using prefs_test::CapturedLog;
using prefs_test::CapturedTrace;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;

// Runs SQL on a file directly, the way another program (or a damaged copy) would.
void rawExec(const fs::path& file, const std::string& sql) {
    // sqlite3_open creates a missing file, which the OtherColumns and UnkeyedTable cases below use
    // to build their databases. A failed ASSERT here leaves only this helper; the calling test
    // goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message stays null when the statement succeeds, and sqlite3_free ignores null, so no
    // check is needed.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns the first column of the first row as text. A failed open, a bad statement or no row at
// all gives an empty string, so the caller's comparison fails instead of the helper.
std::string rawQuery(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The statement has to go before the connection: sqlite3_close refuses with SQLITE_BUSY while
    // one is still live. Finalizing null, when prepare was never reached, does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// ---- values in one store ----

class StoreValuesTest : public ::testing::Test {
protected:
    // Built without a path, so there is no file. GoogleTest makes a new fixture for each test, so
    // no values carry over between them.
    SqlitePrefsStore m_store;
};

TEST_F(StoreValuesTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(m_store.getInt("Missing", 17), 17);
    EXPECT_FLOAT_EQ(m_store.getFloat("Missing", 0.25f), 0.25f);
    EXPECT_FALSE(m_store.hasKey("Missing"));
    // Reading with a default must not insert that default as a row.
    EXPECT_TRUE(m_store.rows().empty());
}

// The first two reads leave "absent" behind for both types. If setInt did not refresh that, the
// next getInt would still say 0 instead of 4; if setFloat did not, the int read would still say 4
// after the key had become a float.
TEST_F(StoreValuesTest, ReadsRememberedFromEarlierReadsSeeLaterWrites) {
    EXPECT_EQ(m_store.getInt("Strokes", 0), 0);  // absent, and remembered as absent
    EXPECT_FLOAT_EQ(m_store.getFloat("Strokes", 1.5f), 1.5f);
    m_store.setInt("Strokes", 4);
    EXPECT_EQ(m_store.getInt("Strokes", 0), 4);
    EXPECT_FLOAT_EQ(m_store.getFloat("Strokes", 1.5f), 1.5f);
    m_store.setFloat("Strokes", 2.5f);
    EXPECT_EQ(m_store.getInt("Strokes", 0), 0);
    EXPECT_FLOAT_EQ(m_store.getFloat("Strokes", 1.5f), 2.5f);
}

TEST_F(StoreValuesTest, LaterWritesReplaceEarlierOnes) {
    m_store.setInt("Level", 2);
    m_store.setInt("Level", 5);
    EXPECT_EQ(m_store.getInt("Level", 0), 5);
    EXPECT_EQ(m_store.rows().size(), 1u);
}

TEST_F(StoreValuesTest, AKeyOfTheOtherTypeReadsAsAbsent) {
    m_store.setFloat("Volume", 0.5f);
    EXPECT_EQ(m_store.getInt("Volume", 9), 9);
    // hasKey looks at the key alone, whatever its type.
    EXPECT_TRUE(m_store.hasKey("Volume"));

    m_store.setInt("Volume", 1);  // a write replaces the type as well
    EXPECT_FLOAT_EQ(m_store.getFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(m_store.getInt("Volume", 9), 1);
    ASSERT_EQ(m_store.rows().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<int>(m_store.rows()[0].value));
}

TEST_F(StoreValuesTest, KeysAreData) {
    const std::vector<std::string> keys = {"'; DROP TABLE prefs; --", "a\"b", "with spaces", "ключ", "", "?1",
                                           "GolfTotalHole7"};
    // Values are the index plus 100, so "?1" at index 5 holds 105. No two keys share a value and
    // none equals the default -1, so a mixed-up or lost key shows.
    for (size_t i = 0; i < keys.size(); ++i) m_store.setInt(keys[i], static_cast<int>(i) + 100);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(m_store.getInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    // An equal count means that no two keys fell together and that the DROP TABLE text was stored,
    // not run.
    EXPECT_EQ(m_store.rows().size(), keys.size());
    EXPECT_FALSE(m_store.hasKey("GolfTotalHole")) << "keys match whole, not by prefix";
}

// Byte order puts capitals before small letters ('B' is 0x42, 'a' is 0x61). A collation that
// ignores case would put "a" ahead of "B" and fail here.
TEST_F(StoreValuesTest, RowsComeSortedByKeyBytes) {
    m_store.setInt("b", 2);
    m_store.setFloat("A", 0.5f);
    m_store.setInt("a", -1);
    m_store.setInt("B", 3);
    std::vector<mg::PrefRow> rows = m_store.rows();
    std::vector<std::string> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "a", "b"}));
    // Comparing variants checks the held type along with the number, so an int row returned as a
    // float would not match.
    EXPECT_EQ(rows[0].value, (std::variant<int, float>(0.5f)));
    EXPECT_EQ(rows[2].value, (std::variant<int, float>(-1)));
}

TEST_F(StoreValuesTest, DeleteAllEmptiesTheStore) {
    m_store.setInt("A", 1);
    m_store.setFloat("B", 2.0f);
    m_store.deleteAll();
    EXPECT_FALSE(m_store.hasKey("A"));
    EXPECT_FALSE(m_store.hasKey("B"));
    EXPECT_EQ(m_store.getInt("A", 0), 0);
    m_store.setInt("A", 3);  // still usable afterwards
    EXPECT_EQ(m_store.getInt("A", 0), 3);
}

// A refused write costs exactly one warning; the valid write before it logs nothing.
TEST_F(StoreValuesTest, NotANumberIsRefusedAndTheOldValueKept) {
    CapturedLog log;
    m_store.setFloat("Slider", 0.5f);
    m_store.setFloat("Slider", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m_store.getFloat("Slider", 0.0f), 0.5f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, mg::LogLevel::Warning);
}

// ---- trace ----

TEST(StoreTraceTest, EachWriteIsTracedWhenTheTraceIsOn) {
    SqlitePrefsStore store;
    CapturedTrace trace;
    store.setInt("GolfTotalHole3", 4);
    store.setFloat("AudioVolume", 0.1f);
    store.getInt("GolfTotalHole3", 0);
    store.hasKey("AudioVolume");
    store.setFloat("AudioVolume", std::numeric_limits<float>::quiet_NaN());
    // Two lines for five calls: the two reads and the refused NaN leave no trace. The float
    // appears in its shortest form, 0.1, not as 0.100000001.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"PREF GolfTotalHole3 4", "PREF AudioVolume 0.1"}));
}

TEST(StoreTraceTest, NothingIsTracedWhenTheTraceIsOff) {
    SqlitePrefsStore store;
    CapturedTrace trace(false);
    store.setInt("A", 1);
    store.setFloat("B", 1.5f);
    EXPECT_TRUE(trace.lines.empty());
}

TEST(PrefFloatTextTest, ShortestTextThatReadsBack) {
    const std::pair<float, const char*> cases[] = {{0.5f, "0.5"},     {1.0f, "1"},      {0.1f, "0.1"},
                                                   {-2.25f, "-2.25"}, {1e-7f, "1e-07"}, {16777216.0f, "16777216"}};
    // 16777216 is 2 to the 24th; six significant digits, the usual stream default, would turn it
    // into 1.67772e+07 and lose the last digits.
    for (auto [value, text] : cases) EXPECT_EQ(mg::formatPrefFloat(value), text);
    for (float v : {0.3f, 1.0f / 3.0f, FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(), -123.456f}) {
        std::string text = mg::formatPrefFloat(v);
        // from_chars leaves this untouched when it cannot parse, and none of the values tried is
        // 0, so unreadable text fails the comparison too.
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // Exact equality on purpose: EXPECT_FLOAT_EQ accepts a few units in the last place, which
        // would hide a digit too few.
        EXPECT_EQ(back, v) << text;
    }
}

// ---- the file ----

class StoreFileTest : public ::testing::Test {
protected:
    // The store's own rule for the file name is used here, so the tests damage and inspect the
    // same file that the store opens.
    fs::path file() const { return SqlitePrefsStore::fileIn(m_dir.path()); }
    TempDir m_dir;
};

TEST_F(StoreFileTest, ValuesSurviveARestart) {
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    const std::vector<float> floats = {0.5f,
                                       0.1f,
                                       -2.25f,
                                       FLT_MAX,
                                       FLT_MIN,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};
    {
        // The scope closes this store before the second one opens the file, so the values below
        // come from disk and not from memory.
        SqlitePrefsStore store(file());
        EXPECT_TRUE(store.persistent());
        for (size_t i = 0; i < ints.size(); ++i) store.setInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
    }
    CapturedLog log;
    SqlitePrefsStore store(file());
    // The default 7 is in neither list, so a lost row cannot pass for a stored value.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.getInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(store.getFloat("f" + std::to_string(i), 7.0f), floats[i]);
    EXPECT_EQ(store.getInt("f0", 7), 7) << "types are kept too";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreFileTest, CreatesItsFolderAndKeepsAWriteAheadJournal) {
    // Neither "a" nor "b" exists yet, so the store has to create both levels.
    fs::path nested = m_dir / "a" / "b";
    {
        SqlitePrefsStore store(SqlitePrefsStore::fileIn(nested));
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.path(), fs::absolute(nested / "prefs.sqlite3"));
        store.setInt("A", 1);
    }
    // SQLite records WAL mode in the database file itself, so a fresh connection still sees what
    // the closed store had set.
    EXPECT_EQ(rawQuery(nested / "prefs.sqlite3", "PRAGMA journal_mode"), "wal");
}

TEST_F(StoreFileTest, HandEditedRowsOfTheWrongShapeReadAsAbsent) {
    { SqlitePrefsStore store(file()); }
    // The store opened and closed just above has already created the table that these rows go
    // into.
    rawExec(file(),
            "INSERT INTO prefs VALUES ('Text', 'int', 'twelve'), ('Huge', 'int', 5000000000),"
            " ('Word', 'float', 'half'), ('Good', 'int', 3), ('Whole', 'float', 2)");
    SqlitePrefsStore store(file());
    EXPECT_EQ(store.getInt("Text", -1), -1);
    // 5000000000 is beyond INT_MAX (2147483647). Cut to 32 bits it would read as 705032704, a
    // believable wrong value; the default is expected instead.
    EXPECT_EQ(store.getInt("Huge", -1), -1);
    EXPECT_FLOAT_EQ(store.getFloat("Word", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("Good", -1), 3);
    // An integer in a float row is a good value, since SQL typed by hand easily says 2 for 2.0.
    // Only text in a number's place makes a float row absent.
    EXPECT_FLOAT_EQ(store.getFloat("Whole", -1.0f), 2.0f);
    std::vector<std::string> listed;
    for (const auto& r : store.rows()) listed.push_back(r.key);
    // rows() leaves out the same malformed rows that the getters treat as absent.
    EXPECT_EQ(listed, (std::vector<std::string>{"Good", "Whole"}));
}

// A write that returned is on disk even if the game is killed right after it.
TEST_F(StoreFileTest, ReturnedWritesSurviveAKill) {
    // The child sends an index down the pipe only after setInt for it has returned, so every index
    // the parent reads names a write that must be on disk.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With its own copy of the read end open, the child would never notice the parent going
        // away and would write on until the pipe filled.
        close(fds[0]);
        SqlitePrefsStore store(file());
        for (int i = 0;; ++i) {
            store.setInt("k" + std::to_string(i), i * 3);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent's copy of the write end must be closed, or the second read loop would wait for
    // ever instead of seeing end of file once the child is dead.
    close(fds[1]);
    std::vector<int> reported;
    int i = 0;
    while (reported.size() < 400 && read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    // The child loops without end, so the kill lands at an arbitrary point, perhaps in the middle
    // of a write. That unreported write may or may not have been stored and is not checked.
    kill(child, SIGKILL);
    int status = 0;
    // Indices sent before the kill stay in the pipe after the child is gone; the loop after this
    // one collects them.
    waitpid(child, &status, 0);
    while (read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
    ASSERT_GE(reported.size(), 400u);

    CapturedLog log;
    SqlitePrefsStore store(file());
    EXPECT_TRUE(log.lines.empty());
    // Index 100 must hold 300, for example. The default -1 is no multiple of 3, so a missing key
    // cannot pass.
    for (int k : reported) ASSERT_EQ(store.getInt("k" + std::to_string(k), -1), k * 3) << "reported write " << k;
}

// A writer killed inside a transaction leaves a hot journal beside the file. The next open
// rolls it back to the last commit and goes on using the file, instead of taking the
// read-only check's "readonly" answer as a reason to play from memory for ever after.
TEST_F(StoreFileTest, AHotJournalFromAKilledWriterIsRolledBack) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file().c_str(), &db) != SQLITE_OK) _exit(3);
        // A rollback journal, and a cache so small that the transaction spills into the file.
        const char* sql =
            "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
            "INSERT INTO prefs VALUES ('Kept', 'int', 1);"
            "BEGIN; UPDATE prefs SET value = 2;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
            " INSERT INTO prefs SELECT 'lost ' || i || printf('%.100c', 'x'), 'int', i FROM n;";
        // The batch ends with the transaction still open. By then 'Kept' is 2 and up to 2000
        // 'lost' rows have partly reached the file, with the old pages saved in the journal.
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
        // SIGKILL runs no cleanup. Closing the connection normally would roll back and remove the
        // journal that the test needs.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
    // Guards the setup: in DELETE mode a commit removes the journal, so without this file the
    // checks below would prove nothing about recovery.
    ASSERT_TRUE(fs::exists(file().string() + "-journal")) << "no hot journal was left";

    CapturedLog log;
    {
        SqlitePrefsStore store(file());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Kept", -1), 1) << "the last committed value";
        EXPECT_EQ(store.rows().size(), 1u) << "nothing of the killed transaction";
        store.setInt("After", 5);
    }
    EXPECT_TRUE(log.lines.empty()) << (log.lines.empty() ? "" : log.lines.front().text);
    // Recovery must not be taken for damage: the file stays in place under its own name.
    EXPECT_TRUE(prefs_test::filesStartingWith(m_dir.path(), "prefs.sqlite3.corrupt-").empty());
    EXPECT_EQ(SqlitePrefsStore(file()).getInt("After", -1), 5);
}

// ---- unreadable files ----

std::string realStoreBytes(const fs::path& dir) {
    fs::path file = dir / "source.sqlite3";
    {
        SqlitePrefsStore store(file);
        // Each key is 47 characters plus its number, nearly 20,000 bytes over 400 keys, so the
        // table needs several 4096-byte pages and DamagedPages has pages to hit.
        for (int i = 0; i < 400; ++i)
            store.setInt("a fairly long key so that the file spans pages " + std::to_string(i), i);
    }
    // Read only after the store has closed, when SQLite has moved the write-ahead journal into the
    // main file. Earlier, the bytes could lack most of the rows.
    return readFile(file);
}

// One way to spoil the file. The name ends up in the test name, so it may hold only letters,
// digits and underscores; the scratch folder is not created in advance, so a case that needs it
// makes it.
struct Damage {
    const char* name;
    // Leaves a damaged file at `file`.
    std::function<void(const fs::path& file, const fs::path& scratch)> make;
};

// StoreFileTest brings the folder and file(), WithParamInterface brings GetParam().
class UnreadableFileTest : public StoreFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(UnreadableFileTest, IsKeptAsideAndTheGameStartsOnDefaults) {
    GetParam().make(file(), m_dir / "scratch");
    // Taken before any store opens the file, so the kept copy is compared with the damaged bytes
    // as the player had them.
    const std::string original = readFile(file());
    CapturedLog log;
    {
        SqlitePrefsStore store(file());
        EXPECT_TRUE(store.persistent());
        // The cases made from a real store once held 1 under this key. Getting -1 shows that
        // nothing is salvaged from a damaged file.
        EXPECT_EQ(store.getInt("a fairly long key so that the file spans pages 1", -1), -1);
        EXPECT_TRUE(store.rows().empty());
        store.setInt("After", 5);
    }
    // Its journal files, if SQLite made any while looking, go with it under the same name.
    std::vector<fs::path> kept;
    for (const fs::path& p : prefs_test::filesStartingWith(m_dir.path(), "prefs.sqlite3.corrupt-")) {
        std::string name = p.filename().string();
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)"))) << name;
        kept.push_back(p);
    }
    ASSERT_EQ(kept.size(), 1u);
    // EXPECT_TRUE around the comparison keeps a failure from printing the whole binary file.
    EXPECT_TRUE(readFile(kept[0]) == original) << "the user's bytes are kept as they were";

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, mg::LogLevel::Warning);
    const std::string& line = log.lines[0].text;
    // The search stops at the opening bracket because the reason inside it differs from one damage
    // to the next.
    EXPECT_NE(line.find("preferences file " + fs::absolute(file()).string() + " was unreadable ("), std::string::npos)
        << line;
    EXPECT_NE(line.find("kept it as " + kept[0].string() + " and started with defaults"), std::string::npos) << line;

    log.lines.clear();
    SqlitePrefsStore reopened(file());
    EXPECT_EQ(reopened.getInt("After", -1), 5) << "the fresh file is a working store";
    EXPECT_TRUE(log.lines.empty());
}

// The first four cases break the file's bytes; the last two are sound SQLite databases whose prefs
// table has the wrong shape, so opening without an error is not enough to accept a file.
INSTANTIATE_TEST_SUITE_P(
    Damages, UnreadableFileTest,
    ::testing::Values(
        Damage{"Garbage",
               [](const fs::path& f, const fs::path&) {
                   std::string bytes;
                   // Repeatable filler: 7919 and 251 share no factor, so every run of 251 bytes
                   // holds each value from 0 to 250 once, zeros and control bytes included.
                   for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919) % 251);
                   writeFile(f, "this is not a database\n" + bytes);
               }},
        Damage{"BrokenHeader",
               [](const fs::path& f, const fs::path& scratch) {
                   fs::create_directories(scratch);
                   std::string bytes = realStoreBytes(scratch);
                   // SQLite files start with a fixed 16-byte signature. The replacement is also 16
                   // bytes long, so everything after it keeps its offset.
                   bytes.replace(0, 16, "not SQLite here!");
                   writeFile(f, bytes);
               }},
        Damage{"Truncated",
               [](const fs::path& f, const fs::path& scratch) {
                   fs::create_directories(scratch);
                   std::string bytes = realStoreBytes(scratch);
                   // The first page survives, but its header still counts the pages that were cut
                   // off.
                   writeFile(f, bytes.substr(0, bytes.size() / 2));
               }},
        Damage{"DamagedPages",
               [](const fs::path& f, const fs::path& scratch) {
                   fs::create_directories(scratch);
                   std::string bytes = realStoreBytes(scratch);
                   // Starts at the third page and overwrites the head of each one, where SQLite
                   // keeps the page header. The first two pages stay whole, so the file still
                   // looks like a database at first.
                   for (size_t i = 4096 * 2; i < bytes.size(); i += 4096) bytes.replace(i, 64, std::string(64, '\x5a'));
                   writeFile(f, bytes);
               }},
        Damage{"OtherColumns",
               [](const fs::path& f, const fs::path&) {
                   rawExec(f, "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('x', 1)");
               }},
        Damage{"UnkeyedTable",
               [](const fs::path& f, const fs::path&) {
                   // The column names are right, but without a primary key nothing stops two rows
                   // from sharing one key.
                   rawExec(f,
                           "CREATE TABLE prefs (key TEXT, type TEXT, value); INSERT INTO prefs VALUES ('x', 'int', 1)");
               }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

// SQLite finds journals by name, so an old -wal or -shm left behind would sit beside the fresh
// database as if it belonged to it.
TEST_F(StoreFileTest, JournalFilesGoAsideWithTheirDatabase) {
    writeFile(file(), "garbage main file, not a database at all");
    writeFile(file().string() + "-wal", "old journal");
    writeFile(file().string() + "-shm", "old index");
    CapturedLog log;
    { SqlitePrefsStore store(file()); }
    auto kept = prefs_test::filesStartingWith(m_dir.path(), "prefs.sqlite3.corrupt-");
    // The journal names extend the main file's name, so sorting puts the main file at kept[0].
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(readFile(kept[0]), "garbage main file, not a database at all");
    EXPECT_EQ(readFile(kept[0].string() + "-wal"), "old journal");
    EXPECT_EQ(readFile(kept[0].string() + "-shm"), "old index");
}

TEST_F(StoreFileTest, AnEarlierKeptFileIsNeverOverwritten) {
    // Whatever second the store opens in, a kept file of that name is already there.
    std::vector<std::pair<fs::path, std::string>> earlier;
    std::time_t now = std::time(nullptr);
    // Takes the names for this second and the next two, in UTC like the store's own stamps, so a
    // store opening within that time finds its first choice in use.
    for (std::time_t t = now; t <= now + 2; ++t) {
        std::tm utc{};
        gmtime_r(&t, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
        fs::path p = file().string() + ".corrupt-" + stamp;
        earlier.emplace_back(p, "kept earlier " + std::string(stamp));
        writeFile(p, earlier.back().second);
    }
    writeFile(file(), "new garbage");
    CapturedLog log;
    { SqlitePrefsStore store(file()); }
    for (const auto& [p, bytes] : earlier) EXPECT_EQ(readFile(p), bytes) << p;
    auto kept = prefs_test::filesStartingWith(m_dir.path(), "prefs.sqlite3.corrupt-");
    // The three earlier files plus the new one; which name the new one got is left open, so the
    // loop below looks for it by content.
    ASSERT_EQ(kept.size(), earlier.size() + 1);
    bool found = false;
    for (const auto& p : kept) found |= readFile(p) == "new garbage";
    EXPECT_TRUE(found);
}

TEST_F(StoreFileTest, NoWritableFolderMeansAStoreInMemory) {
    // A plain file in the folder's place stops even root from creating "data" under it, which
    // permission bits would not.
    writeFile(m_dir / "blocker", "a file where the folder should be");
    CapturedLog log;
    SqlitePrefsStore store(m_dir / "blocker" / "data" / "prefs.sqlite3");
    EXPECT_FALSE(store.persistent());
    // Nothing was read from a file here, unlike the read-only case below, where persistent() is
    // false as well but hasFileValues() is true.
    EXPECT_FALSE(store.hasFileValues());
    EXPECT_TRUE(store.path().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, mg::LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("in-memory"), std::string::npos) << log.lines[0].text;
    store.setInt("A", 4);
    EXPECT_EQ(store.getInt("A", 0), 4) << "the game still runs";
    EXPECT_EQ(readFile(m_dir / "blocker"), "a file where the folder should be");
}

// A file the player cannot write (here: owned by someone else) is played from, not lost.
TEST_F(StoreFileTest, AReadOnlyFileIsPlayedFromMemory) {
    {
        SqlitePrefsStore store(file());
        store.setInt("MAX_LEVEL", 6);
        store.setFloat("AudioVolume", 0.0f);
    }
    const std::string before = readFile(file());
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(m_dir.path(), fs::perms::all);  // the journal index may be made beside it

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root ignores permission bits, so the child gives up its rights first. The group goes
        // before the user, because after setuid it may no longer change groups. Status 77 makes
        // the parent skip the test.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        CapturedLog log;
        SqlitePrefsStore store(file());
        if (store.persistent() || !store.hasFileValues()) _exit(10);
        if (store.getInt("MAX_LEVEL", 1) != 6) _exit(11);
        // A stored 0 against a default of 1 shows that zero counts as a value and not as absent.
        if (store.getFloat("AudioVolume", 1.0f) != 0.0f) _exit(12);
        if (log.lines.size() != 1 || log.lines[0].level != mg::LogLevel::Error) _exit(13);
        if (log.lines[0].text.find(file().string() + " is read-only") == std::string::npos) _exit(14);
        // The change lives in memory only; the parent's byte comparison below shows that it never
        // reached the file.
        store.setInt("MAX_LEVEL", 7);
        if (store.getInt("MAX_LEVEL", 1) != 7) _exit(15);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check number " << WEXITSTATUS(status) << " failed";
    EXPECT_EQ(readFile(file()), before) << "the file is left as it was";
    EXPECT_TRUE(prefs_test::filesStartingWith(m_dir.path(), "prefs.sqlite3.corrupt-").empty());
}

}  // namespace
