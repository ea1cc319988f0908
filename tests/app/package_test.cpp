// What distributions read beside the program: the software-centre description against the
// README and the changelog, and the hardening of the program they ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Every match of `pattern` in `text`, as its first two groups.
std::vector<std::pair<std::string, std::string>> pairsIn(const std::string& text, const std::string& pattern) {
    std::vector<std::pair<std::string, std::string>> found;
    std::regex re(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        found.emplace_back((*it)[1].str(), (*it)[2].str());
    return found;
}

const fs::path SOURCE = MG_SOURCE_DIR;
const std::string METAINFO = std::string(MG_BINARY_DIR) + "/" + MG_APP_ID + ".metainfo.xml";

// Software centres show the README's pictures, in the order they first appear and with its words, fetched from
// the homepage where the source tree is published.
TEST(Package, TheScreenshotsAreTheReadmePictures) {
    auto readme = pairsIn(mgtest::readText(SOURCE / "README.md"), R"(!\[([^\]]+)\]\((docs/screenshots/[^)]+\.png)\))");
    ASSERT_FALSE(readme.empty());
    // A picture the README shows twice (How to play and its own section) is one screenshot.
    std::vector<std::pair<std::string, std::string>> once;
    for (const auto& shot : readme)
        if (std::find(once.begin(), once.end(), shot) == once.end()) once.push_back(shot);
    readme = once;
    for (auto& [caption, picture] : readme) {
        picture = std::string(MG_HOMEPAGE) + "/" + picture;
        EXPECT_TRUE(fs::exists(SOURCE / picture.substr(std::string(MG_HOMEPAGE).size() + 1))) << picture;
    }
    // Each English caption is followed by its translations, then the picture.
    auto shown = pairsIn(
        mgtest::readText(METAINFO),
        R"(<caption>([^<]+)</caption>(?:\s*<caption xml:lang="[^"]+">[^<]+</caption>)*\s*<image>([^<]+)</image>)");
    EXPECT_EQ(shown, readme);
}

// The version is written in four places; the changelog's latest entry is the one they follow.
TEST(Package, EveryVersionIsTheChangelogs) {
    const std::string version = MG_VERSION;
    ASSERT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
    const std::string metainfo = mgtest::readText(METAINFO);
    std::smatch release, man;
    ASSERT_TRUE(std::regex_search(metainfo, release, std::regex(R"re(<release version="([^"]+)" date="([^"]+)")re")));
    EXPECT_EQ(release[1].str(), version) << "the newest release comes first in the metainfo";
    const std::string page = mgtest::readText(SOURCE / "docs/minigolf.6");
    ASSERT_TRUE(std::regex_search(page, man, std::regex(R"re(\.TH [^\n]*"minigolf ([^"]+)")re")));
    EXPECT_EQ(man[1].str(), version) << "docs/minigolf.6";
    // The release date is the changelog entry's, as dpkg-parsechangelog reads it.
    auto date =
        mgtest::runExecutable("/bin/sh", {"-c", "date -u -d \"$(sed -n 's/^ -- .*>  //p' \"$0\" | head -n 1)\" +%F",
                                          (SOURCE / "debian/changelog").string()});
    EXPECT_EQ(date.out, release[2].str() + "\n") << date.err;
}

// A release build is hardened as distributions harden their packages: a position-independent
// program, relocations read-only and bound at start (full RELRO), stack protectors and
// fortified libc calls.
TEST(Package, AReleaseProgramIsHardened) {
    if (!MG_HARDENED) GTEST_SKIP() << "a debug or sanitized build is not hardened";
    auto elf = mgtest::runExecutable("/usr/bin/readelf", {"-W", "-h", "-l", "-d", "--dyn-syms", MG_BINARY});
    ASSERT_EQ(elf.status, 0) << elf.err;
    struct Case {
        const char* what;
        const char* pattern;
    };
    for (const Case& c : std::vector<Case>{
             {"position independent", R"(Type:\s+DYN \(Position-Independent Executable file\))"},
             {"read-only relocations", R"(\bGNU_RELRO\b)"},
             {"bound at start", R"(\(FLAGS\)\s+BIND_NOW|\(FLAGS_1\)\s+Flags:.*\bNOW\b)"},
             {"stack protector", R"(\b__stack_chk_fail\b)"},
             {"fortified calls", R"(\b__\w+_chk\b)"},
         })
        EXPECT_TRUE(std::regex_search(elf.out, std::regex(c.pattern))) << c.what;
}

}  // namespace
