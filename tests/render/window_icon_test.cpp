// The window's own icon, which the desktop shows in its title bar and task switcher: the
// game's comes with its content, and a file that cannot be read leaves the desktop's default.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/window.h"
#include "support/content_dir.h"

namespace {

TEST(WindowIcon, TheContentsIconIsSetAndAnUnreadableOneIsNot) {
    std::string why;
    auto window = mg::Window::open("icon test", 64, 64, why, true);
    ASSERT_TRUE(window) << "no GL window on this machine: " << why;
    mgtest::ContentDir scratch;
    scratch.write("broken.png", "not a picture");
    struct Case {
        const char* what;
        std::string file;
        bool set;
    };
    const Case cases[] = {
        {"the game's", std::string(MG_SOURCE_DIR) + "/content/assets/icon.png", true},
        {"a content folder without one", scratch.path() + "/assets/icon.png", false},
        {"a broken file", scratch.path() + "/broken.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(window->setIcon(c.file), c.set) << c.what;
}

}  // namespace
