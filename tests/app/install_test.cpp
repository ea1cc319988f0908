// The installed game: what `cmake --install` and the .deb put on disk, and that the program
// plays from there, even after the whole install has been moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The icon sizes the desktop's icon theme has, as the build installs them.
std::vector<std::string> iconSizes() {
    std::vector<std::string> sizes;
    std::istringstream words(MG_ICON_SIZES);
    for (std::string size; words >> size;) sizes.push_back(size);
    return sizes;
}

// What an install holds beside the content: the program in `programDir` (games for a system
// prefix, bin for any other), its desktop entry, icons, man page, software-centre description,
// licence and changelog, and the compiled catalogue of each po/<language>.po. Nothing else,
// so no test, benchmark or tool comes along.
std::set<std::string> gameFiles(const std::string& programDir) {
    const std::string id = MG_APP_ID;
    std::set<std::string> files = {
        programDir + "/minigolf",       "share/applications/" + id + ".desktop",
        "share/man/man6/minigolf.6.gz", "share/metainfo/" + id + ".metainfo.xml",
        "share/doc/minigolf/copyright", "share/doc/minigolf/changelog.gz",
    };
    for (const std::string& size : iconSizes())
        files.insert("share/icons/hicolor/" + size + "x" + size + "/apps/" + id + ".png");
    for (const auto& po : fs::directory_iterator(fs::path(MG_SOURCE_DIR) / "po"))
        if (po.path().extension() == ".po")
            files.insert("share/locale/" + po.path().stem().string() + "/LC_MESSAGES/minigolf.mo");
    return files;
}

// The lines of a checker's report that are more than a remark: lintian's and appstreamcli's
// start with a letter and a colon (E, W, I, P, ...); `allowed` names the letters let through.
std::vector<std::string> findings(const std::string& report, const std::string& allowed) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 2 && line[1] == ':' && line[2] == ' ' && std::isupper(static_cast<unsigned char>(line[0])) &&
            allowed.find(line[0]) == std::string::npos)
            lines.push_back(line);
    return lines;
}

// Runs a distribution checker that tools/setup.sh installs; a missing one fails the test.
ProgramResult runChecker(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty() || program.find("NOTFOUND") != std::string::npos) {
        ADD_FAILURE() << "a checker is missing: tools/setup.sh installs it";
        return {};
    }
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" 2>&1", program};
    shell.insert(shell.end(), args.begin(), args.end());
    return runExecutable("/bin/sh", shell);
}

// Checks an installed tree at `prefix`: exactly the game's files and the checkout's content,
// a desktop entry that starts the installed program with the installed icon, and a desktop
// entry and software-centre description that their validators pass without a remark.
void expectInstalledGame(const fs::path& prefix, const std::string& programDir) {
    std::set<std::string> content = filesUnder(fs::path(MG_SOURCE_DIR) / "content");
    std::set<std::string> others, installedContent;
    for (const std::string& file : filesUnder(prefix)) {
        if (file.rfind("share/minigolf/", 0) == 0) installedContent.insert(file.substr(15));
        else others.insert(file);
    }
    EXPECT_EQ(others, gameFiles(programDir));
    EXPECT_EQ(installedContent, content);

    const fs::path desktop = prefix / "share/applications" / (std::string(MG_APP_ID) + ".desktop");
    std::string entry = mgtest::readText(desktop);
    std::smatch exec, icon;
    ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\nExec=([^ \n]+)"))) << entry;
    ASSERT_TRUE(std::regex_search(entry, icon, std::regex("\nIcon=([^\n]+)"))) << entry;
    EXPECT_TRUE(fs::exists(prefix / programDir / exec[1].str())) << exec[1];
    EXPECT_EQ(icon[1].str(), MG_APP_ID) << "the icon is named by the game's id";

    auto entryCheck = runChecker(MG_DESKTOP_FILE_VALIDATE, {desktop.string()});
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.out;
    EXPECT_EQ(entryCheck.out, "") << "desktop-file-validate says nothing of a clean entry";
    auto metaCheck = runChecker(MG_APPSTREAMCLI,
                                {"validate", "--pedantic", "--no-net",
                                 (prefix / "share/metainfo" / (std::string(MG_APP_ID) + ".metainfo.xml")).string()});
    EXPECT_EQ(metaCheck.status, 0) << metaCheck.out;
    EXPECT_EQ(findings(metaCheck.out, ""), std::vector<std::string>{}) << metaCheck.out;
}

// Plays hole 1 headless with the program at `binary`, from a folder with no content in it.
void expectPlaysHoleOne(const fs::path& binary, const fs::path& scratch) {
    auto r =
        runIn(scratch, binary,
              {"--headless", "--scene", "1", "--frames", "30", "--trace", "--data-dir", (scratch / "data").string()});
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

    // A prefix of one's own keeps the program in bin/.
    expectInstalledGame(moved, "bin");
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
              {"--headless", "--frames", "2", "--trace", "--content", other.path(), "--data-dir",
               (root / "data").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("F0 SCENE 0 tiny", 0), 0u) << r.out.substr(0, 200);
}

TEST(Install, TheDebHoldsTheGameAndNamesItsRuntimePackages) {
    if (!onPath("dpkg-deb") || !onPath("dpkg-shlibdeps")) GTEST_SKIP() << "no dpkg-deb or dpkg-shlibdeps here";
    ContentDir scratch;
    const fs::path root = scratch.path();
    auto pack =
        runExecutable(MG_CPACK_COMMAND, {"-G", "DEB", "--config", std::string(MG_BINARY_DIR) + "/CPackConfig.cmake",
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
                                "libepoxy0", "libsqlite3-0", "libvorbisfile3", "libgl1", "fonts-dejavu-core"})
        EXPECT_TRUE(names.count(runtime)) << runtime << " missing from " << depends.out;
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) {
        return n.rfind("libbullet", 0) == 0;
    })) << depends.out;
    for (const std::string& n : names) EXPECT_EQ(n.find("-dev"), std::string::npos) << n;

    auto version = runExecutable("/usr/bin/dpkg-deb", {"-f", deb.string(), "Version"});
    EXPECT_EQ(version.out, std::string(MG_VERSION) + "\n") << "the package's version is the changelog's";

    // What a distribution's archive would refuse: lintian reports nothing above a remark.
    auto lint = runChecker(MG_LINTIAN, {"--tag-display-limit", "0", deb.string()});
    EXPECT_EQ(findings(lint.out, "IPNOX"), std::vector<std::string>{}) << lint.out;

    // Unpacked anywhere, the package's files are the install's (the program in /usr/games,
    // where distributions keep games) and the game plays from them.
    auto unpack = runExecutable("/usr/bin/dpkg-deb", {"-x", deb.string(), (root / "unpacked").string()});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    expectInstalledGame(root / "unpacked/usr", "games");
    expectPlaysHoleOne(root / "unpacked/usr/games/minigolf", root);
}

// Every icon, the desktop's at each size and the window's in the content, is what the texture
// tool draws at that size.
// The desktop entry and the software-centre data take each catalogue's name, summary and
// keywords as the build merges them (msgfmt over a LINGUAS of the catalogues there), and
// their validators still pass them without a remark.
TEST(Install, TheDesktopFilesCarryTheCataloguesTranslations) {
    mgtest::ContentDir po;
    const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    po.write("de.po", header +
                          "msgid \"Mini Golf\"\nmsgstr \"Minigolf\"\n\n"
                          "msgid \"Putt a ball around a 3D mini-golf course\"\n"
                          "msgstr \"Einen Ball über eine Minigolfbahn in 3D spielen\"\n\n"
                          "msgid \"golf;minigolf;putt;\"\nmsgstr \"Golf;Minigolf;Putten;\"\n\n"
                          "msgid \"golf\"\nmsgstr \"Golf\"\n");
    po.write("fr.po", header + "msgid \"Mini Golf\"\nmsgstr \"Minigolf\"\n");
    po.write("LINGUAS", "de\nfr\n");
    std::string metainfo = mgtest::readText(MG_SOURCE_DIR "/dist/" MG_APP_ID ".metainfo.xml.in");
    metainfo = std::regex_replace(metainfo, std::regex("@MINIGOLF_HOMEPAGE@"), MG_HOMEPAGE);
    const std::string metaTemplate = po.write("out/" MG_APP_ID ".metainfo.xml.in", metainfo);
    const std::string desktop = po.path() + "/out/" MG_APP_ID ".desktop";
    const std::string meta = po.path() + "/out/" MG_APP_ID ".metainfo.xml";
    ProgramResult r =
        runExecutable("/usr/bin/msgfmt", {"--desktop", "--template=" MG_SOURCE_DIR "/dist/" MG_APP_ID ".desktop.in",
                                          "-d", po.path(), "-o", desktop});
    ASSERT_EQ(0, r.status) << r.err;
    r = runExecutable("/usr/bin/msgfmt", {"--xml", "--template=" + metaTemplate, "-d", po.path(), "-o", meta});
    ASSERT_EQ(0, r.status) << r.err;

    const std::string entry = mgtest::readText(desktop);
    for (const char* line :
         {"\nName=Mini Golf\n", "\nName[de]=Minigolf\n", "\nName[fr]=Minigolf\n",
          "\nComment[de]=Einen Ball über eine Minigolfbahn in 3D spielen\n", "\nKeywords[de]=Golf;Minigolf;Putten;\n"})
        EXPECT_NE(std::string::npos, entry.find(line)) << line << " in\n" << entry;
    EXPECT_EQ(std::string::npos, entry.find("Comment[fr]")) << "an untranslated text is left to the English";
    const std::string data = mgtest::readText(meta);
    for (const char* element : {"<name xml:lang=\"de\">Minigolf</name>", "<name xml:lang=\"fr\">Minigolf</name>",
                                "<summary xml:lang=\"de\">Einen Ball über eine Minigolfbahn in 3D spielen</summary>",
                                "<keyword xml:lang=\"de\">Golf</keyword>"})
        EXPECT_NE(std::string::npos, data.find(element)) << element;

    auto entryCheck = runChecker(MG_DESKTOP_FILE_VALIDATE, {desktop});
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.out;
    EXPECT_EQ(entryCheck.out, "") << entryCheck.out;
    auto metaCheck = runChecker(MG_APPSTREAMCLI, {"validate", "--pedantic", "--no-net", meta});
    EXPECT_EQ(metaCheck.status, 0) << metaCheck.out;
    EXPECT_EQ(findings(metaCheck.out, ""), std::vector<std::string>{}) << metaCheck.out;
}

TEST(Install, TheIconsAreWhatTheTextureToolDraws) {
    ContentDir scratch;
    std::vector<std::pair<std::string, fs::path>> icons;
    for (const std::string& size : iconSizes())
        icons.emplace_back(size, fs::path(MG_SOURCE_DIR) / "dist/icons" / (size + "x" + size + ".png"));
    icons.emplace_back("64", fs::path(MG_SOURCE_DIR) / "content/assets/icon.png");
    for (const auto& [size, committed] : icons) {
        SCOPED_TRACE(committed.string());
        const fs::path made = fs::path(scratch.path()) / "icon.png";
        ASSERT_EQ(runExecutable(MG_MAKE_TEXTURES, {"--icon", size, made.string()}).status, 0);
        EXPECT_TRUE(mgtest::readText(made) == mgtest::readText(committed))
            << "the committed icon differs from what `cmake --build build --target textures` draws";
    }
    for (const char* size : {"8", "1024", "x", ""})
        EXPECT_EQ(
            runExecutable(MG_MAKE_TEXTURES, {"--icon", size, (fs::path(scratch.path()) / "bad.png").string()}).status,
            2)
            << "size \"" << size << "\"";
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
    const std::string page = mgtest::readText(fs::path(MG_SOURCE_DIR) / "docs/minigolf.6");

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
