// Where the screenshot key's pictures go: the player's pictures folder (found the way
// xdg-user-dir finds it), numbered on from the shots of earlier runs, or the data folder when
// the pictures folder cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/home_at.h"
#include "shell/take_screenshot.h"
#include "shell_world.h"

namespace {

namespace fs = std::filesystem;

using shelltest::HomeAt;
using shelltest::ShellWorld;
using shelltest::WorldOptions;

// picturesFolder gets the home folder and the text of the user-dirs file, not its path, so the
// table runs without touching the disk. A leading $HOME is replaced by the home passed in, so
// "$HOME/Bilder" gives /home/ann/Bilder, while an absolute folder is kept as written. A missing,
// commented out or unrelated entry falls back to Pictures under home.
TEST(PicturesFolder, IsFoundAsXdgUserDirFindsIt) {
    struct Case {
        const char* what;
        const char* userDirs;
        const char* expected;
    };
    const Case cases[] = {
        {"no file", "", "/home/ann/Pictures"},
        {"relative to home", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {"absolute", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
        {"commented out", "#XDG_PICTURES_DIR=\"/srv/pics\"\n", "/home/ann/Pictures"},
        {"other folders only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/ann/Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, TakeScreenshot::picturesFolder("/home/ann", c.userDirs));
    }
    EXPECT_EQ("", TakeScreenshot::picturesFolder("", "")) << "no home, no pictures folder";
}

WorldOptions shots(const std::string& dataDir) {
    WorldOptions o;
    o.menu = R"({"objects": [{"name": "Shots", "components": [{"type": "TakeScreenshot"}]}]})";
    o.inputScript = "0.1 key_down Space\n0.15 key_up Space\n0.3 key_down Space\n0.35 key_up Space\n";
    o.dataDir = dataDir;
    return o;
}

TEST(ScreenshotFolder, NumbersGoOnFromTheShotsOfEarlierRunsInThePicturesFolder) {
    mgtest::ContentDir home, data;
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    home.write("Bilder/minigolf/menu0.png", "earlier");
    home.write("Bilder/minigolf/menu1.png", "earlier");
    // With no config home given, the file is looked for in .config under home. This is declared
    // before the world, so it is in place when the scene starts and outlives it.
    HomeAt at(home.path(), nullptr);
    ShellWorld w(shots(data.path()));
    w.step(30);
    // menu0.png and menu1.png are taken, so the two presses must ask for 2 and 3.
    const std::string folder = home.path() + "/Bilder/minigolf";
    EXPECT_EQ((std::vector<std::string>{"captureScreenshot:" + folder + "/menu2.png",
                                        "captureScreenshot:" + folder + "/menu3.png"}),
              w.loggedStarting("captureScreenshot:"));
}

TEST(ScreenshotFolder, IsMadeWhereTheConfigHomeSaysAndElseTheDataFolder) {
    mgtest::ContentDir home, config, data;
    // The file sits directly in the config home, yet its $HOME still means the home folder.
    config.write("user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
    {
        // The block ends this home and its world before the second pair is set up.
        HomeAt at(home.path(), config.path().c_str());
        ShellWorld w(shots(data.path()));
        EXPECT_EQ(home.path() + "/Shots/minigolf", TakeScreenshot::screenshotFolder());
        EXPECT_TRUE(fs::is_directory(home.path() + "/Shots/minigolf"));
    }
    // A home that is a file: no folder can be made in it.
    home.write("file", "x");
    HomeAt at(home.path() + "/file", nullptr);
    ShellWorld w(shots(data.path()));
    // The fallback is the data folder itself, without a minigolf folder inside it.
    EXPECT_EQ(data.path(), TakeScreenshot::screenshotFolder());
    EXPECT_EQ(data.path() + "/menu0.png", TakeScreenshot::screenshotPath(0));
}

}  // namespace
