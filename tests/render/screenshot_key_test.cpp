// The screenshot key in a real window: a shot never replaces an earlier file or writes
// through a link planted at its name; it takes the next free number in the pictures folder,
// and a toast says where it went.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "persistence/prefs_fixture.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

using prefs_test::readFile;

TEST(ScreenshotKey, TakesTheNextFreeNameOverAnEarlierShotOrALink) {
    mgtest::ContentDir content;
    content.write("project.json", "{}");
    content.write("build.json", R"({"scenes": ["scenes/shot.json"]})");
    content.scene("shot", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Keys", "components": [{"type": "TakeScreenshot", "key": "F12"}]}]})");
    content.write("in.txt", "0.1 key_down F12\n0.15 key_up F12\n0.3 key_down F12\n0.35 key_up F12\n");
    // Shots go to the pictures folder of this home.
    const fs::path data = fs::path(content.path()) / "Pictures/minigolf";
    fs::create_directories(data);
    const fs::path outside = fs::path(content.path()) / "outside.txt";
    content.write("Pictures/minigolf/shot0.png", "earlier");
    fs::create_symlink(outside, data / "shot1.png");  // dangling: a write through it would make it

    auto r = mgtest::runProgram({"--content", content.path(), "--data-dir", content.path() + "/data", "--input",
                                 content.path() + "/in.txt", "--seconds", "0.6", "--screen", "160x90"},
                                {{"HOME", content.path().c_str()}, {"XDG_CONFIG_HOME", nullptr}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(data / "shot0.png"), "earlier");
    EXPECT_TRUE(fs::is_symlink(data / "shot1.png"));
    EXPECT_FALSE(fs::exists(outside)) << "the shot was written through the link";
    for (const char* name : {"shot2.png", "shot3.png"})
        EXPECT_EQ(readFile(data / name).substr(0, 4), "\x89PNG") << name;
    const std::string log = readFile(fs::path(content.path()) / "data/minigolf.log");
    EXPECT_NE(log.find("TOAST Screenshot saved to " + (data / "shot3.png").string()), std::string::npos) << log;
}

}  // namespace
