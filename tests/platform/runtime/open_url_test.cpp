// A link the desktop cannot open says so on the screen: refused addresses at once, and an
// address that xdg-open could give to nothing once the opener has exited.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/registry.h"
#include "core/services.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"

namespace {

using mgtest::ContentDir;

// A stand-in xdg-open at the front of PATH for the test's length: it leaves a mark that it
// ran and exits with `status`.
class FakeOpener {
public:
    explicit FakeOpener(int status) : m_oldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string file =
            m_dir.write("bin/xdg-open", "#!/bin/sh\ntouch '" + mark() + "'\nexit " + std::to_string(status) + "\n");
        chmod(file.c_str(), 0755);
        setenv("PATH", (m_dir.path() + "/bin:" + m_oldPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", m_oldPath.c_str(), 1); }
    std::string mark() const { return m_dir.path() + "/ran"; }

private:
    ContentDir m_dir;
    std::string m_oldPath;
};

struct OpenCase {
    const char* name;
    const char* url;
    int openerStatus;
    bool toast;
};

class OpenUrl : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenUrl, ALinkThatDoesNotOpenShowsAToast) {
    const OpenCase& c = GetParam();
    ContentDir content;
    content.write("project.json", "{}");
    content.write("build.json", R"({"scenes": ["scenes/menu.json"]})");
    content.scene("menu", R"({"objects": []})");
    mg::Registry registry;
    mg::RuntimeOptions o;
    o.contentDir = content.path();
    o.openUrls = true;
    FakeOpener opener(c.openerStatus);
    mg::Runtime rt(registry, o);
    rt.start(0);
    mg::App::openUrl(c.url);
    const std::string toast = std::string("TOAST Could not open ") + c.url;
    auto toasted = [&] {
        for (const auto& l : rt.logLines())
            if (l.text == toast) return true;
        return false;
    };
    // The opener runs on its own; frames go on until it has run and a few frames more, in
    // which it is reaped.
    int after = 0;
    for (int i = 0; i < 500 && !toasted() && after < 5; ++i) {
        rt.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (std::filesystem::exists(opener.mark())) ++after;
    }
    EXPECT_EQ(c.toast, toasted());
    EXPECT_EQ(c.toast, rt.scene().find("Toast/Notice", true) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Desktop, OpenUrl,
                         testing::Values(OpenCase{"Opened", "https://example.org/privacy", 0, false},
                                         OpenCase{"NothingToOpenItWith", "https://example.org/privacy", 3, true},
                                         OpenCase{"Refused", "file:///etc/passwd", 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
