// Where the data go without --data-dir: the XDG rules (a relative XDG_DATA_HOME is ignored),
// then the home folder, and never the folder the game happens to be started from.
#include "app/data_dir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "persistence/prefs_fixture.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with no value, unsets) a variable for the test's lifetime.
class EnvSetting {
public:
    EnvSetting(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvSetting() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

std::string accountHome() {
    passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

struct Environment {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;  // "<account>" stands for the account's home folder
};

void PrintTo(const Environment& e, std::ostream* os) { *os << e.name; }

const Environment ENVIRONMENTS[] = {
    {"XdgDataHome", "/x/data", "/h", "/x/data/minigolf"},
    {"RelativeXdgIsIgnored", "x/data", "/h", "/h/.local/share/minigolf"},
    {"EmptyXdgIsIgnored", "", "/h", "/h/.local/share/minigolf"},
    {"NoXdg", std::nullopt, "/h", "/h/.local/share/minigolf"},
    {"NoHomeTakesTheAccountsHome", std::nullopt, std::nullopt, "<account>/.local/share/minigolf"},
    {"RelativeHomeTakesTheAccountsHome", std::nullopt, "h", "<account>/.local/share/minigolf"},
};

class DefaultDataDirTest : public ::testing::TestWithParam<Environment> {};

TEST_P(DefaultDataDirTest, FollowsTheXdgRules) {
    const Environment& e = GetParam();
    EnvSetting xdg("XDG_DATA_HOME", e.xdgDataHome);
    EnvSetting home("HOME", e.home);
    std::string expected = e.expected;
    if (expected.starts_with("<account>")) {
        if (accountHome().empty()) GTEST_SKIP() << "this account has no home folder";
        expected = accountHome() + expected.substr(std::string("<account>").size());
    }
    std::string why;
    EXPECT_EQ(mg::defaultDataDir(why), expected);
    EXPECT_EQ(why, "");
}

INSTANTIATE_TEST_SUITE_P(Environments, DefaultDataDirTest, ::testing::ValuesIn(ENVIRONMENTS));

// An account the password database does not know, with no HOME: the program refuses with one
// line rather than keep the player's progress in whatever folder it was started from.
TEST(NoDataFolder, TheProgramRefusesWithOneLine) {
    if (geteuid() != 0) GTEST_SKIP() << "needs to run as an account with no home folder";
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        const uid_t unknown = 54321;
        if (getpwuid(unknown) || setgid(unknown) != 0 || setuid(unknown) != 0) _exit(77);
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
        if (chdir("/tmp") != 0) _exit(78);
        execl(MG_BINARY, MG_BINARY, "prefs", "set", "MAX_LEVEL", "int", "3", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errPipe[1]);
    const std::string err = mgtest::readAll(errPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot take an unknown account here";
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(err,
              "minigolf: no data folder (HOME is not set to a folder and the account has no home folder); "
              "give one with --data-dir DIR\n");
    EXPECT_FALSE(fs::exists("/tmp/.minigolf/prefs.sqlite3")) << "nothing is kept where the game was started";
}

// The program itself takes the home folder when XDG_DATA_HOME is relative. The relative path
// climbs to the root from wherever the test runs, so a program that did use it would write
// into the temporary folder, not into the checkout.
TEST(RelativeXdgDataHome, TheProgramIgnoresIt) {
    prefs_test::TempDir home;
    prefs_test::TempDir relativeTarget;
    std::string climb;
    for (int i = 0; i < 32; ++i) climb += "../";
    const std::string relative = climb + relativeTarget.path().relative_path().string();
    auto r = mgtest::runProgram({"prefs", "set", "MAX_LEVEL", "int", "3"},
                                {{"XDG_DATA_HOME", relative.c_str()}, {"HOME", home.path().c_str()}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(home / ".local/share/minigolf/prefs.sqlite3"));
    EXPECT_FALSE(fs::exists(relativeTarget / "minigolf"));
}

}  // namespace
