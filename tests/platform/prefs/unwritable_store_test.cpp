// A store the player can read but not write: a folder they may not write in, a disk with no
// room left. The game plays with the stored values (in memory), says once that progress will
// not be saved, and `minigolf prefs list` still lists the file.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/prefs_command.h"
#include "persistence/prefs_fixture.h"
#include "platform/prefs/store.h"

namespace {

namespace fs = std::filesystem;
using mg::SqlitePrefsStore;

constexpr int SKIP = 77;

// Run in the child, as the user who plays: returns the exit status of the checks.
using Setting = bool (*)(const fs::path& dir);

// Everyone may write the file, nobody but root the folder, and the checks run as nobody.
bool readOnlyFolder(const fs::path& dir) {
    fs::permissions(SqlitePrefsStore::fileIn(dir),
                    fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

// A small file system of the child's own, holding the store, then filled to the last byte.
bool fullDisk(const fs::path& dir) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string stored = prefs_test::readFile(SqlitePrefsStore::fileIn(dir));
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) return false;
    prefs_test::writeFile(SqlitePrefsStore::fileIn(dir), stored);
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    return true;
}

struct Unwritable {
    const char* name;
    Setting set;
    const char* reason;  // in the one log line
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

const Unwritable CASES[] = {
    {"ReadOnlyFolder", readOnlyFolder, "its folder is read-only"},
    {"FullDisk", fullDisk, "cannot be written"},
};

// The checks, numbered by their exit status.
int checkInChild(const Unwritable& c, const fs::path& dir) {
    if (!c.set(dir)) return SKIP;
    const fs::path file = SqlitePrefsStore::fileIn(dir);
    {
        prefs_test::CapturedLog log;
        SqlitePrefsStore store(file);
        if (store.persistent() || !store.hasFileValues()) return 10;
        if (store.getInt("MAX_LEVEL", 1) != 6 || store.getFloat("AudioVolume", 1.0f) != 0.0f) return 11;
        if (log.lines.size() != 1 || log.lines[0].level != mg::LogLevel::Error) return 12;
        const std::string& line = log.lines[0].text;
        if (line.find(c.reason) == std::string::npos || line.find("progress will not be saved") == std::string::npos)
            return 13;
        store.setInt("MAX_LEVEL", 7);  // played on, in memory
        if (store.getInt("MAX_LEVEL", 1) != 7) return 14;
    }
    std::ostringstream out, err;
    if (mg::runPrefsCommand({"list"}, dir.string(), out, err) != 0) return 15;
    if (out.str() != "AudioVolume\tfloat\t0\nMAX_LEVEL\tint\t6\n") return 16;
    std::ostringstream setOut, setErr;
    if (mg::runPrefsCommand({"set", "MAX_LEVEL", "int", "9"}, dir.string(), setOut, setErr) != 1) return 17;
    // Said as a change refused, not as a game playing on.
    if (setErr.str().find("cannot be written") == std::string::npos ||
        setErr.str().find("nothing was changed") == std::string::npos ||
        setErr.str().find("progress") != std::string::npos)
        return 18;
    return 0;
}

class UnwritableStoreTest : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStoreTest, PlaysWithTheStoredValuesAndSaysSoOnce) {
    const Unwritable& c = GetParam();
    prefs_test::TempDir dir;
    {
        SqlitePrefsStore store(SqlitePrefsStore::fileIn(dir.path()));
        store.setInt("MAX_LEVEL", 6);
        store.setFloat("AudioVolume", 0.0f);
    }
    const std::string before = prefs_test::readFile(SqlitePrefsStore::fileIn(dir.path()));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(checkInChild(c, dir.path()));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == SKIP) GTEST_SKIP() << "cannot set this up here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check number " << WEXITSTATUS(status) << " failed";
    EXPECT_EQ(prefs_test::readFile(SqlitePrefsStore::fileIn(dir.path())), before) << "the file is left as it was";
}

// The disk fills up while the game plays: the game goes on with what was stored and what it
// stores from then on, and says once that progress will not be saved.
// The first write after the disk is full: a hole's strokes, or the options' "DeleteData".
struct FirstWrite {
    const char* name;
    void (*write)(SqlitePrefsStore& store);
    int maxLevelAfter;  // MAX_LEVEL once the level is raised by one after it
    int strokesAfter;   // what hole 18 then holds
};

const FirstWrite FIRST_WRITES[] = {
    {"Strokes", [](SqlitePrefsStore& s) { s.setInt("GolfTotalHole18", 4); }, 7, 4},
    {"DeleteData", [](SqlitePrefsStore& s) { s.deleteAll(); }, 2, 0},
};

void PrintTo(const FirstWrite& w, std::ostream* os) { *os << w.name; }

int fillWhilePlaying(const fs::path& dir, const FirstWrite& first) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
        return SKIP;
    prefs_test::CapturedLog log;
    SqlitePrefsStore store(SqlitePrefsStore::fileIn(dir));
    store.setInt("MAX_LEVEL", 6);
    if (!store.persistent() || !log.lines.empty()) return 10;
    {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    }
    first.write(store);
    store.updateInt("MAX_LEVEL", 1, [](int level) { return std::optional<int>(level + 1); });
    if (store.persistent() || !store.hasFileValues()) return 11;
    if (store.getInt("MAX_LEVEL", 1) != first.maxLevelAfter) return 12;
    if (store.getInt("GolfTotalHole18", 0) != first.strokesAfter) return 13;
    if (log.lines.size() != 1 || log.lines[0].text.find("can no longer be written") == std::string::npos ||
        log.lines[0].text.find("progress will not be saved") == std::string::npos)
        return 14;
    return 0;
}

class DiskFillingUp : public ::testing::TestWithParam<FirstWrite> {};

TEST_P(DiskFillingUp, WhilePlayingTheGameGoesOnFromMemory) {
    prefs_test::TempDir dir;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(fillWhilePlaying(dir.path(), GetParam()));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == SKIP) GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check number " << WEXITSTATUS(status) << " failed";
}

INSTANTIATE_TEST_SUITE_P(FirstWrites, DiskFillingUp, ::testing::ValuesIn(FIRST_WRITES));

std::string caseName(const ::testing::TestParamInfo<Unwritable>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Stores, UnwritableStoreTest, ::testing::ValuesIn(CASES), caseName);

}  // namespace
