// Two programs on one data folder: a game that read the unlocked level when its hole began,
// and another writer that raises it while the hole is played. When the hole ends, the game's
// "unlock the next level" must not put back a lower level than the one stored by then.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "persistence/prefs_fixture.h"
#include "platform/prefs/store.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string CONTENT = std::string(MG_SOURCE_DIR) + "/content";

// From this seed the bot plays hole 1 in 2 strokes and unlocks level 2 near frame 620.
std::vector<std::string> gameArgs(const fs::path& dataDir, int scene, int frames) {
    return {"--headless", "--autoplay",          "--seed",         "7",       "--content",
            CONTENT,      "--data-dir",          dataDir.string(), "--scene", std::to_string(scene),
            "--frames",   std::to_string(frames)};
}

// The game's standard error goes to `errFile`, for a failure to show.
pid_t startProgram(const std::vector<std::string>& args, const fs::path& errFile) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> copy = args;
        std::vector<char*> argv{const_cast<char*>(MG_BINARY)};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(126);
        execv(MG_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

// The game's first shot is logged after every component of the hole has started (and read
// the stored level); the hole is far from over then.
bool waitForFirstShot(const fs::path& log, pid_t game) {
    for (int i = 0; i < 6000; ++i) {
        if (prefs_test::readFile(log).find("Autoplay: heading") != std::string::npos) return true;
        if (waitpid(game, nullptr, WNOHANG) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int exitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);  // 1000 and the signal that ended it
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct OtherWriter {
    const char* name;
    std::vector<std::string> (*args)(const fs::path& dataDir);
    int levelAfter;  // what the other writer leaves in MAX_LEVEL
};

void PrintTo(const OtherWriter& w, std::ostream* os) { *os << w.name; }

const OtherWriter WRITERS[] = {
    {"PrefsSet",
     [](const fs::path& dir) {
         return std::vector<std::string>{"--data-dir", dir.string(), "prefs", "set", "MAX_LEVEL", "int", "10"};
     },
     10},
    // Hole 2 is done near frame 710 and unlocks level 3.
    {"SecondGame", [](const fs::path& dir) { return gameArgs(dir, 2, 760); }, 3},
};

class SharedStoreTest : public ::testing::TestWithParam<OtherWriter> {};

TEST_P(SharedStoreTest, AGameNeverLowersTheLevelAnotherWriterStored) {
    const OtherWriter& writer = GetParam();
    prefs_test::TempDir dir;
    prefs_test::TempDir errDir;
    const fs::path errFile = errDir / "stderr.txt";
    pid_t game = startProgram(gameArgs(dir.path(), 1, 640), errFile);
    ASSERT_GT(game, 0);
    const bool started = waitForFirstShot(dir / "minigolf.log", game);
    if (started) kill(game, SIGSTOP);  // holds the game between its read and its raise
    ASSERT_TRUE(started) << "the game never took its first shot";

    mgtest::ProgramResult other = mgtest::runProgram(writer.args(dir.path()));
    EXPECT_EQ(other.status, 0) << other.err;
    {
        mg::SqlitePrefsStore store(mg::SqlitePrefsStore::fileIn(dir.path()), mg::SqlitePrefsStore::Access::Look);
        EXPECT_EQ(store.getInt("MAX_LEVEL", 1), writer.levelAfter) << "the other writer's level";
    }
    kill(game, SIGCONT);
    EXPECT_EQ(exitStatus(game), 0) << prefs_test::readFile(errFile);

    mg::SqlitePrefsStore store(mg::SqlitePrefsStore::fileIn(dir.path()), mg::SqlitePrefsStore::Access::Look);
    EXPECT_EQ(store.getInt("GolfTotalHole1", 0), 2) << "the game finished hole 1";
    EXPECT_EQ(store.getInt("MAX_LEVEL", 1), writer.levelAfter) << "the game unlocked level 2 over a higher one";
}

std::string writerName(const ::testing::TestParamInfo<OtherWriter>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Writers, SharedStoreTest, ::testing::ValuesIn(WRITERS), writerName);

}  // namespace
