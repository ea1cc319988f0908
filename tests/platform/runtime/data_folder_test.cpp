// What the game writes into its data folder: the log is never written through something
// planted at its name, screenshots never replace an earlier file, and a run whose progress
// cannot be kept says so (with a toast where the game has one).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/registry.h"
#include "core/services.h"
#include "persistence/prefs_fixture.h"
#include "platform/runtime/output_files.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;

class DataFolderTest : public ::testing::Test {
protected:
    // The smallest content that loads: project.json may be an empty object, but build.json has to
    // list at least one scene and that scene's file has to exist.
    void SetUp() override {
        content.write("project.json", "{}");
        content.write("build.json", R"({"scenes": ["scenes/menu.json"]})");
        content.scene("menu", R"({"objects": [{"name": "Menu"}]})");
    }
    mg::RuntimeOptions options(const fs::path& dataDir, mg::RunPlatform platform = mg::RunPlatform::Desktop) {
        mg::RuntimeOptions o;
        o.contentDir = content.path();
        o.dataDir = dataDir.string();
        o.platform = platform;
        o.seed = 7;
        return o;
    }
    // Searches the lines the runtime holds in memory, so it also works in the tests where no log
    // file can be opened.
    static bool logged(const mg::Runtime& rt, const std::string& part) {
        const auto& lines = rt.logLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.text.find(part) != std::string::npos; });
    }

    // Each test makes its Runtime as a local, so it is destroyed before the registry, the content
    // and the temporary folder of the fixture.
    mg::Registry registry;
    mgtest::ContentDir content;
    TempDir dir;
};

// ---- the log ----

struct Planted {
    // One thing to put where the log belongs. The plant function gets the log's path and the path
    // of a file outside the data folder, which already exists when it is called.
    const char* name;
    std::function<void(const fs::path& at, const fs::path& outside)> plant;
};

// GoogleTest finds this function by the type of its argument and prints the name for a case;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }

const Planted PLANTED[] = {
    {"LinkToAFileOutside", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }},
    {"DanglingLink",
     [](const fs::path& at, const fs::path& outside) {
         // With the target gone the link leads nowhere, and a plain open that creates missing
         // files would follow it and make the file outside.
         fs::remove(outside);
         fs::create_symlink(outside, at);
     }},
    {"Folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    {"Fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
};

class PlantedLogTest : public DataFolderTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedLogTest, IsLeftAloneAndTheGameRunsOn) {
    const fs::path data = dir / "data";
    fs::create_directory(data);
    const fs::path outside = dir / "outside.txt";
    writeFile(outside, "keep me");
    // Planted before the Runtime is made, so that it is already there when the log is to be
    // opened. In the Fifo case a plain open for writing would wait for a reader that never comes,
    // so getting as far as the checks already shows that the game did not hang.
    GetParam().plant(data / "minigolf.log", outside);

    mg::Runtime rt(registry, options(data));
    rt.start(0);
    rt.step();
    EXPECT_TRUE(logged(rt, "no log file " + (data / "minigolf.log").string()));
    if (fs::exists(outside)) {
        EXPECT_EQ(readFile(outside), "keep me");
    } else {
        EXPECT_FALSE(fs::exists(outside)) << "a dangling link made its target";
    }
}

INSTANTIATE_TEST_SUITE_P(Things, PlantedLogTest, ::testing::ValuesIn(PLANTED));

TEST_F(DataFolderTest, AnEarlierLogIsReplacedByTheNewRunsLines) {
    const fs::path data = dir / "data";
    fs::create_directory(data);
    // Far longer than the line the new run writes, so leftovers of the old log would show after it
    // if the file were not emptied first.
    writeFile(data / "minigolf.log", std::string(1000, 'x'));
    {
        // The block ends the Runtime before the file is read. The exact comparison below also
        // means that starting and ending a run adds no lines of its own.
        mg::Runtime rt(registry, options(data));
        rt.log(mg::LogLevel::Info, "hello");
    }
    EXPECT_EQ(readFile(data / "minigolf.log"), "info: hello\n");
}

// ---- progress that cannot be kept ----

struct Platform {
    mg::RunPlatform platform;
    bool toast;
};

class UnsavedProgressTest : public DataFolderTest, public ::testing::WithParamInterface<Platform> {};

TEST_P(UnsavedProgressTest, IsToldOnceWithAToastWhereThereIsOne) {
    // A regular file stands where a parent folder is needed, so the data folder cannot be made.
    // Unlike missing permissions, this also holds when the tests run as root.
    writeFile(dir / "blocker", "a file where the folder should be");
    mg::Runtime rt(registry, options(dir / "blocker" / "data", GetParam().platform));
    rt.start(0);
    rt.step();
    const auto& lines = rt.logLines();
    // Counted instead of just searched for, because a second toast would be an error too. In the
    // log a toast is a line that begins with "TOAST ".
    const auto toasts =
        std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.text.starts_with("TOAST "); });
    EXPECT_EQ(toasts, GetParam().toast ? 1 : 0);
    if (GetParam().toast) {
        EXPECT_TRUE(logged(rt, "TOAST Progress will not be saved"));
    }
    const auto notes = std::count_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.text.find("nothing will be kept") != std::string::npos;
    });
    // The log line is expected once on all three platforms; only the toast depends on the
    // platform.
    EXPECT_EQ(notes, 1);
}

INSTANTIATE_TEST_SUITE_P(Platforms, UnsavedProgressTest,
                         ::testing::Values(Platform{mg::RunPlatform::Android, true},
                                           Platform{mg::RunPlatform::Desktop, false},
                                           Platform{mg::RunPlatform::IPhone, false}));

TEST_F(DataFolderTest, AStoreThatIsKeptShowsNoToast) {
    // Android again, but with a folder that can be made, so the toast in the tests above comes
    // from the failure and not from the platform.
    mg::Runtime rt(registry, options(dir / "data", mg::RunPlatform::Android));
    rt.start(0);
    rt.step();
    EXPECT_FALSE(logged(rt, "TOAST"));
}

// The disk fills up in play: the store moves to memory (one log line), and the player is told
// once with a toast.
TEST_F(DataFolderTest, ADiskFillingUpInPlayIsToldOnceWithAToast) {
    const fs::path data = dir / "data";
    fs::create_directory(data);
    // The small file system is mounted in a child process, so the test process keeps its own view
    // of the mounts. The child reports through its exit code, since a failed expectation there
    // would not reach the parent, and leaves with _exit so that the fixture is torn down only in
    // the parent.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: first a mount namespace of its own, then all mounts made private so
        // that nothing spreads back to the system, and only then the 512 KB file system over the
        // data folder. Code 77 means that one of these steps was not allowed.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", data.c_str(), "tmpfs", 0, "size=512k") != 0)
            _exit(77);
        mg::Runtime rt(registry, options(data, mg::RunPlatform::Android));
        rt.start(0);
        rt.step();
        auto count = [&](const std::string& part) {
            const auto& lines = rt.logLines();
            return std::count_if(lines.begin(), lines.end(),
                                 [&](const auto& l) { return l.text.find(part) != std::string::npos; });
        };
        // No toast may have come yet, so the one counted later must come from the disk filling up.
        if (count("TOAST") != 0) _exit(10);
        {
            // Writes blocks until one fails, at most 128 of them, since 512 KB holds 128 times
            // 4096 bytes. The flush after each block makes a full disk show at once instead of
            // staying hidden in the stream's buffer.
            std::ofstream filler(data / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
        }
        for (int hole = 1; hole <= 18; ++hole) mg::Prefs::setInt("GolfTotalHole" + std::to_string(hole), hole);
        // Several frames are run so that a message repeated on each frame would be counted more
        // than once.
        rt.stepFrames(3);
        if (count("TOAST Progress will not be saved") != 1) _exit(11);
        if (count("can no longer be written") != 1) _exit(12);
        // The value must still be readable from memory although the disk could not take it.
        if (mg::Prefs::getInt("GolfTotalHole18", 0) != 18) _exit(13);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal fails here, so a crash is not mistaken for a skipped test or for
    // a numbered check.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check number " << WEXITSTATUS(status) << " failed";
}

// ---- screenshots ----

struct Taken {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& outside)> plant;  // null: nothing there
    const char* written;                                                     // the name used
};

void PrintTo(const Taken& t, std::ostream* os) { *os << t.name; }

// The number goes before the extension and counts up until a name is free: with hole011.png and
// hole011-1.png both taken, the shot becomes hole011-2.png. A link counts as taken even when it
// leads nowhere.
const Taken TAKEN[] = {
    {"Free", nullptr, "hole011.png"},
    {"AnEarlierShot", [](const fs::path& at, const fs::path&) { writeFile(at, "earlier"); }, "hole011-1.png"},
    {"LinkToAFileOutside", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); },
     "hole011-1.png"},
    {"DanglingLink",
     [](const fs::path& at, const fs::path& outside) {
         fs::remove(outside);
         fs::create_symlink(outside, at);
     },
     "hole011-1.png"},
    {"ShotAndItsNext",
     [](const fs::path& at, const fs::path&) {
         writeFile(at, "earlier");
         writeFile(at.parent_path() / "hole011-1.png", "earlier");
     },
     "hole011-2.png"},
};

class ScreenshotFileTest : public DataFolderTest, public ::testing::WithParamInterface<Taken> {};

TEST_P(ScreenshotFileTest, NeverReplacesWhatIsThere) {
    const Taken& t = GetParam();
    const fs::path outside = dir / "outside.txt";
    writeFile(outside, "keep me");
    const fs::path shot = dir / "hole011.png";
    if (t.plant) t.plant(shot, outside);
    // Looks at the link itself and not at its target, so it is also true for a dangling link,
    // whose content could not be read.
    const bool linked = fs::is_symlink(shot);
    const std::string before = linked ? "" : readFile(shot);

    std::string written, why;
    // Gives back an open descriptor together with the name it chose, so the caller writes to the
    // very file that was created and has to close it.
    const int fd = mg::createUnusedFile(shot.string(), written, why);
    ASSERT_GE(fd, 0) << why;
    ASSERT_EQ(write(fd, "png", 3), 3);
    close(fd);
    EXPECT_EQ(written, (dir / t.written).string());
    EXPECT_EQ(readFile(written), "png");
    if (written != shot.string()) {
        EXPECT_EQ(fs::is_symlink(shot), linked);
        if (!linked) {
            EXPECT_EQ(readFile(shot), before);
        }
    }
    if (fs::exists(outside)) {
        EXPECT_EQ(readFile(outside), "keep me");
    } else {
        EXPECT_FALSE(fs::exists(outside)) << "a dangling link made its target";
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ScreenshotFileTest, ::testing::ValuesIn(TAKEN));

// `--screenshot FILE` names its file: it is replaced whole, and a link there is replaced, not
// written through.
TEST_F(DataFolderTest, AReplacedFileTakesTheLinksPlace) {
    const fs::path outside = dir / "outside.txt";
    writeFile(outside, "keep me");
    const fs::path shot = dir / "shot.png";
    fs::create_symlink(outside, shot);
    {
        // The order is open, write, close, commit: the new content takes the name only at the
        // commit, and the descriptor is closed by the caller.
        mg::ReplacingFile file(shot.string());
        std::string why;
        const int fd = file.open(why);
        ASSERT_GE(fd, 0) << why;
        ASSERT_EQ(write(fd, "png", 3), 3);
        close(fd);
        ASSERT_TRUE(file.commit(why)) << why;
    }
    EXPECT_FALSE(fs::is_symlink(shot));
    EXPECT_EQ(readFile(shot), "png");
    EXPECT_EQ(readFile(outside), "keep me");

    {
        // Opened but never committed. The block makes the object end before the checks, which
        // expect the old picture and no leftover whose name starts with "shot.png.".
        mg::ReplacingFile unfinished(shot.string());
        std::string why;
        close(unfinished.open(why));
    }
    EXPECT_EQ(readFile(shot), "png") << "a file not committed leaves the old one";
    EXPECT_EQ(prefs_test::filesStartingWith(dir.path(), "shot.png.").size(), 0u) << "nor anything beside it";
}

}  // namespace
