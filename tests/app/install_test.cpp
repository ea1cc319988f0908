// The installed game: what `cmake --install` and the .deb put on disk, and that the program
// plays from there, even after the whole install has been moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/options.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace fs = std::filesystem;
using mgtest::ContentDir;
using mgtest::EnvChange;
using mgtest::ProgramResult;
using mgtest::runExecutable;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under `root`, by its path relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) files.insert(fs::relative(e.path(), root).string());
    return files;
}

// Runs `binary` from the folder `cwd`, so nothing is found through the tests' own working
// folder (the checkout, with its content/).
ProgramResult runIn(const fs::path& cwd, const fs::path& binary, const std::vector<std::string>& args,
                    const std::vector<EnvChange>& env = {}) {
    std::vector<std::string> shell = {"-c", "cd \"$0\" && exec \"$@\"", cwd.string(), binary.string()};
    shell.insert(shell.end(), args.begin(), args.end());
    return runExecutable("/bin/sh", shell, env);
}

bool onPath(const std::string& program) {
    return runExecutable("/bin/sh", {"-c", "command -v \"$0\" >/dev/null", program}).status == 0;
}

// What an install holds beside the content: the program, its desktop entry, icon, man page and
// software-centre description.
// Nothing else, so no test, benchmark or tool comes along.
const std::set<std::string> GAME_FILES = {
    "bin/minigolf",
    "share/applications/minigolf.desktop",
    "share/icons/hicolor/256x256/apps/minigolf.png",
    "share/man/man6/minigolf.6.gz",
    "share/metainfo/minigolf.metainfo.xml",
};

// Checks an installed tree at `prefix`: exactly the game's files and the checkout's content,
// and a desktop entry that starts the installed program with the installed icon.
void expectInstalledGame(const fs::path& prefix) {
    std::set<std::string> content = filesUnder(fs::path(MG_SOURCE_DIR) / "content");
    std::set<std::string> others, installedContent;
    for (const std::string& file : filesUnder(prefix)) {
        if (file.rfind("share/minigolf/", 0) == 0) installedContent.insert(file.substr(15));
        else others.insert(file);
    }
    EXPECT_EQ(others, GAME_FILES);
    EXPECT_EQ(installedContent, content);

    std::string entry = readText(prefix / "share/applications/minigolf.desktop");
    std::smatch exec, icon;
    ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\nExec=([^ \n]+)"))) << entry;
    ASSERT_TRUE(std::regex_search(entry, icon, std::regex("\nIcon=([^\n]+)"))) << entry;
    EXPECT_TRUE(fs::exists(prefix / "bin" / exec[1].str())) << exec[1];
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/256x256/apps" / (icon[1].str() + ".png"))) << icon[1];
    // The desktop's own checkers, where they are installed.
    if (onPath("desktop-file-validate")) {
        auto check = runExecutable("/bin/sh", {"-c", "desktop-file-validate \"$0\" 2>&1",
                                               (prefix / "share/applications/minigolf.desktop").string()});
        EXPECT_EQ(check.status, 0) << check.out;
    }
    if (onPath("appstreamcli")) {
        auto check = runExecutable("/bin/sh", {"-c", "appstreamcli validate --no-net \"$0\" 2>&1",
                                               (prefix / "share/metainfo/minigolf.metainfo.xml").string()});
        EXPECT_EQ(check.status, 0) << check.out;
    }
}

// Plays hole 1 headless with the program at `binary`, from a folder with no content in it.
void expectPlaysHoleOne(const fs::path& binary, const fs::path& scratch) {
    auto r = runIn(scratch, binary, {"--headless", "--scene", "1", "--frames", "30", "--trace", "--data-dir",
                                     (scratch / "data").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("F0 SCENE 1 ", 0), 0u) << r.out.substr(0, 200) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST(Install, AMovedInstallPlaysFromItsOwnFiles) {
    ContentDir scratch;
    const fs::path root = scratch.path(), first = root / "first", moved = root / "moved";
    auto install = runExecutable(MG_CMAKE_COMMAND, {"--install", MG_BINARY_DIR, "--prefix", first.string()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    fs::rename(first, moved);

    expectInstalledGame(moved);
    expectPlaysHoleOne(moved / "bin/minigolf", root);

    // Left to itself, the game keeps its data in $XDG_DATA_HOME/minigolf and writes nothing
    // into the install.
    const std::set<std::string> before = filesUnder(moved);
    auto r = runIn(root, moved / "bin/minigolf", {"--headless", "--frames", "5"},
                   {{"XDG_DATA_HOME", (root / "xdg").c_str()}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(root / "xdg/minigolf/minigolf.log"));
    EXPECT_EQ(filesUnder(moved), before);

    // --content still wins over the installed content.
    ContentDir other;
    other.write("project.json", "{}");
    other.write("build.json", R"({"scenes": ["scenes/tiny.json"]})");
    other.scene("tiny", R"({"objects": []})");
    r = runIn(root, moved / "bin/minigolf",
              {"--headless", "--frames", "2", "--trace", "--content", other.path(), "--data-dir", (root / "data").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("F0 SCENE 0 tiny", 0), 0u) << r.out.substr(0, 200);
}

TEST(Install, TheDebHoldsTheGameAndNamesItsRuntimePackages) {
    if (!onPath("dpkg-deb") || !onPath("dpkg-shlibdeps")) GTEST_SKIP() << "no dpkg-deb or dpkg-shlibdeps here";
    ContentDir scratch;
    const fs::path root = scratch.path();
    auto pack = runExecutable(MG_CPACK_COMMAND, {"-G", "DEB", "--config", std::string(MG_BINARY_DIR) + "/CPackConfig.cmake",
                                                 "-B", (root / "out").string()});
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    fs::path deb;
    for (auto& e : fs::directory_iterator(root / "out"))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << pack.out;

    auto depends = runExecutable("/usr/bin/dpkg-deb", {"-f", deb.string(), "Depends"});
    ASSERT_EQ(depends.status, 0) << depends.err;
    std::set<std::string> names;
    std::regex name("(^|, )([a-z0-9][a-z0-9.+-]*)");
    for (std::sregex_iterator it(depends.out.begin(), depends.out.end(), name), end; it != end; ++it)
        names.insert((*it)[2].str());
    for (const char* runtime : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0",
                                "libepoxy0", "libsqlite3-0", "libgl1", "fonts-dejavu-core"})
        EXPECT_TRUE(names.count(runtime)) << runtime << " missing from " << depends.out;
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.rfind("libbullet", 0) == 0; }))
        << depends.out;
    for (const std::string& n : names) EXPECT_EQ(n.find("-dev"), std::string::npos) << n;

    // Unpacked anywhere, the package's files are the install's and the game plays from them.
    auto unpack = runExecutable("/usr/bin/dpkg-deb", {"-x", deb.string(), (root / "unpacked").string()});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    expectInstalledGame(root / "unpacked/usr");
    expectPlaysHoleOne(root / "unpacked/usr/bin/minigolf", root);
}

TEST(Install, TheIconIsWhatTheTextureToolDraws) {
    ContentDir scratch;
    const fs::path icon = fs::path(scratch.path()) / "icon.png";
    ASSERT_EQ(runExecutable(MG_MAKE_TEXTURES, {"--icon", "256", icon.string()}).status, 0);
    EXPECT_TRUE(readText(icon) == readText(fs::path(MG_SOURCE_DIR) / "dist/minigolf.png"))
        << "dist/minigolf.png differs from what `cmake --build build --target textures` draws";
}

// The options a text lists: every "--word" at the start of a line of --help, or after
// ".B"/".BI" in the man page (where groff spells each '-' as "\-").
std::set<std::string> optionsIn(const std::string& text, const std::regex& line) {
    std::set<std::string> options;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        options.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
    return options;
}

TEST(ManPage, ListsTheOptionsAndPrefsCommandsOfHelp) {
    auto help = runExecutable(MG_BINARY, {"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string page = readText(fs::path(MG_SOURCE_DIR) / "docs/minigolf.6");

    std::set<std::string> helpOptions = optionsIn(help.out, std::regex(R"(\n  (--[a-z-]+))"));
    std::set<std::string> pageOptions = optionsIn(page, std::regex(R"(\.TP\n\.BI? ((\\-\\-|--)[a-z\\-]+))"));
    EXPECT_GE(helpOptions.size(), 10u) << help.out;
    EXPECT_EQ(pageOptions, helpOptions);

    // The prefs commands, from the usage line: each has its own entry in the man page.
    std::smatch prefs;
    ASSERT_TRUE(std::regex_search(help.out, prefs, std::regex(R"(prefs ([^\n]+))"))) << help.out;
    std::set<std::string> helpCommands = optionsIn(prefs[1].str(), std::regex(R"((?:^|\| )([a-z-]+))"));
    std::set<std::string> pageCommands;
    size_t section = page.find(".SH PREFS COMMAND");
    ASSERT_NE(section, std::string::npos);
    std::string prefsPart = page.substr(section, page.find(".SH", section + 1) - section);
    pageCommands = optionsIn(prefsPart, std::regex(R"(\.TP\n\.BI? ([a-z\\-]+))"));
    EXPECT_EQ(pageCommands, helpCommands);
    EXPECT_EQ(helpCommands, (std::set<std::string>{"list", "get", "set", "delete-all"}));
}

// An installed program finds ../share/minigolf from its bin folder; a checkout build finds
// content/ beside its build folder; the installed content wins where both are there.
TEST(ContentLookup, FindsTheInstalledOrTheCheckoutContent) {
    ContentDir tree;
    const fs::path root = tree.path();
    tree.write("usr/share/minigolf/build.json", "{}");
    tree.write("checkout/content/build.json", "{}");
    tree.write("both/share/minigolf/build.json", "{}");
    tree.write("both/content/build.json", "{}");
    tree.write("empty/share/minigolf/project.json", "{}");
    struct Case {
        fs::path exe;
        std::string found;
    };
    for (const Case& c : std::vector<Case>{
             {root / "usr/bin/minigolf", (root / "usr/share/minigolf").string()},
             {root / "checkout/build/minigolf", (root / "checkout/content").string()},
             {root / "both/bin/minigolf", (root / "both/share/minigolf").string()},
             {root / "empty/bin/minigolf", ""},
         })
        EXPECT_EQ(mg::contentDirNear(c.exe), c.found) << c.exe;
}

}  // namespace
