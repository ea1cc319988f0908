// Fonts and textures of the screen UI: the project's "ui" settings, fonts that are missing or
// broken, textures read from the content folder and checked by name, and the committed
// textures being exactly what the project's generator writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/ui.h"
#include "platform/runtime/content.h"
#include "platform/ui/assets.h"
#include "platform/ui/fixture.h"
#include "support/run_program.h"

using mgtest::ContentDir;
using mgtest::UiWorld;
using mgtest::UiWorldOptions;
namespace fs = std::filesystem;

namespace {

const fs::path COMMITTED = fs::path(MG_SOURCE_DIR) / "content/assets/textures";
const char* const BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Just mg::ContentError is caught, so another exception type escapes and fails the test. A call
// that throws nothing yields a marker that matches none of the expected messages.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const mg::ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

// Binary mode keeps the bytes as stored, which matters because callers compare them, cut them at
// fixed distances from the end and copy them into other folders.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    std::string bytes(static_cast<size_t>(fs::file_size(file, ec)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// ---- project settings ----

struct BadSettings {
    const char* ui;
    const char* message;  // after "<dir>/project.json: "
};

class UiSettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(UiSettingsErrors, NameThePlaceAndWhatWasExpected) {
    ContentDir content;
    content.write("project.json", std::string(R"({"ui": )") + GetParam().ui + "}");
    std::string message = GetParam().message;
    // The folder's path is known only once ContentDir exists, so the table holds a marker of 5
    // characters that is swapped here. One occurrence is replaced, so a message can hold one at
    // most.
    if (auto at = message.find("<dir>"); at != std::string::npos) message.replace(at, 5, content.path());
    EXPECT_EQ(content.path() + "/project.json: " + message, errorOf([&] { mg::loadProject(content.path()); }));
}

INSTANTIATE_TEST_SUITE_P(
    Project, UiSettingsErrors,
    ::testing::Values(BadSettings{R"({"match": 2})", "ui.match: expected a number from 0 (width) to 1 (height), got 2"},
                      BadSettings{R"({"referenceResolution": [0, 720]})",
                                  "ui.referenceResolution: expected a width and a height above 0, got [0,720]"},
                      BadSettings{R"({"fonts": {"Bold": "fonts/missing.ttf"}})",
                                  "ui.fonts.Bold: no font file <dir>/fonts/missing.ttf"},
                      BadSettings{R"({"fonts": {"Bold": "../bold.ttf"}})",
                                  R"(ui.fonts.Bold: "../bold.ttf" is not a file inside the content folder)"},
                      BadSettings{R"({"fonts": {"Bold": 3}})", "ui.fonts.Bold: expected a string, got 3"},
                      BadSettings{R"({"scale": 1})", R"(ui: unknown key "scale")"}));

TEST(UiSettings, AreReadWithFontsFromTheSystemOrTheContentFolder) {
    ContentDir content;
    // A relative font path is looked up under the content folder and must exist there when the
    // project is loaded, so a real font is copied in first. Mono's absolute path comes back
    // unchanged.
    content.write("fonts/bold.ttf", readBytes(BOLD_FONT));
    content.write("project.json", R"({"ui": {"referenceResolution": [800, 600], "match": 1, "fonts": {
        "Bold": "fonts/bold.ttf", "Mono": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"}}})");
    mg::ProjectConfig project = mg::loadProject(content.path());
    EXPECT_EQ(mg::Vec2(800, 600), project.ui.referenceResolution);
    EXPECT_EQ(1, project.ui.match);
    EXPECT_EQ(content.path() + "/fonts/bold.ttf", project.ui.fonts.at("Bold"));
    EXPECT_EQ("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", project.ui.fonts.at("Mono"));
}

// ---- fonts ----

TEST(Fonts, NamedFontsMeasureTextTheirOwnWay) {
    UiWorldOptions o;
    o.project = std::string(R"({"ui": {"fonts": {"Bold": ")") + BOLD_FONT + R"("}}})";
    UiWorld world(o);
    EXPECT_TRUE(mg::Ui::hasFont("Bold"));
    EXPECT_TRUE(mg::Ui::hasFont(""));
    EXPECT_FALSE(mg::Ui::hasFont("Fancy"));
    const mg::Vec2 plain = mg::Ui::textSize("Hole in one", "", 24);
    const mg::Vec2 bold = mg::Ui::textSize("Hole in one", "Bold", 24);
    EXPECT_GT(plain.x, 0);
    EXPECT_GT(bold.x, plain.x);
    EXPECT_GT(mg::Ui::textSize("Hole in one", "", 48).x, 1.8f * plain.x);
    // An unknown name falls back to the default font rather than to nothing.
    EXPECT_EQ(plain, mg::Ui::textSize("Hole in one", "Fancy", 24));
}

// Measuring and drawing share one open face per font and size, so text is drawn with the
// face it was measured with and each face is in memory once.
TEST(Fonts, EachFaceIsOpenedOnceForMeasuringAndDrawingAlike) {
    UiWorldOptions o;
    o.project = std::string(R"({"ui": {"fonts": {"Bold": ")") + BOLD_FONT + R"("}}})";
    UiWorld world(o);
    const mg::FontStore& fonts = world.runtime->ui().fonts();
    TTF_Font* plain = fonts.font("", 24);
    // Faces are compared by address, so a null here would let the equalities below pass without a
    // font having been opened; the assert ends the test first.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain, fonts.font("", 24));
    EXPECT_EQ(plain, fonts.font("Fancy", 24));  // unknown: the default font
    EXPECT_NE(plain, fonts.font("Bold", 24));
    EXPECT_NE(plain, fonts.font("", 25));
    // Past the largest size every request gets that one face rather than a new one each.
    EXPECT_EQ(fonts.font("", 100000), fonts.font("", 200000));
    // Two nulls would satisfy the comparison above, so this shows that an oversized request still
    // gets a face.
    EXPECT_NE(fonts.font("", 100000), nullptr);
}

TEST(Fonts, AFileThatIsNoFontStopsStartUpNamingIt) {
    ContentDir content;
    content.write("fonts/fake.ttf", "this is not a font");
    // The file exists, so the check for missing font files lets it through and the failure comes
    // when the runtime opens the font. The build list and scene are valid, which leaves the font
    // as the one thing wrong.
    content.write("project.json", R"({"ui": {"fonts": {"Default": "fonts/fake.ttf"}}})");
    content.write("build.json", R"({"scenes": ["scenes/a.json"]})");
    content.scene("a", R"({"objects": []})");
    mg::Registry registry;
    mg::RuntimeOptions ro;
    ro.contentDir = content.path();
    std::string error = errorOf([&] { mg::Runtime runtime(registry, ro); });
    EXPECT_EQ(0u, error.find(content.path() + "/fonts/fake.ttf: cannot read the font \"Default\"")) << error;
}

// ---- textures ----

class Textures : public ::testing::Test {
protected:
    // Starts from a folder that loads: two textures, one in a subfolder and named differently from
    // its source file, empty project settings, and a scene using "button". The UI components are
    // registered because that scene names them by type.
    void SetUp() override {
        mg::registerUiComponents(registry);
        content.write("assets/textures/button.png", readBytes(COMMITTED / "button.png"));
        content.write("assets/textures/menu/dot.png", readBytes(COMMITTED / "white.png"));
        content.write("project.json", "{}");
        content.write("build.json", R"({"scenes": ["scenes/a.json"]})");
        scene("button");
    }
    // Overwrites scenes/a.json, so it has to be called before start loads the scene. UiImage is
    // the second component of the first child, which the load error test spells out as
    // children[0].components[1]; moving it changes that message.
    void scene(const std::string& texture) {
        content.scene("a", R"({"objects": [{"name": "HUD", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Icon", "components": [{"type": "UiRect"}, {"type": "UiImage", "texture": {"texture": ")" +
                               texture + R"("}}]}]}]})");
    }
    mg::RuntimeOptions options() const {
        mg::RuntimeOptions ro;
        ro.contentDir = content.path();
        return ro;
    }
    ContentDir content;
    mg::Registry registry;
};

TEST_F(Textures, AreKnownByTheirPathWithTheirSize) {
    mg::Runtime runtime(registry, options());
    // A texture's name is its path below assets/textures without the extension, with the subfolder
    // kept: menu/dot.png becomes "menu/dot". Names and sizes are available before a scene is
    // started.
    EXPECT_EQ((std::vector<std::string>{"button", "menu/dot"}), runtime.ui().textures().names());
    EXPECT_EQ(mg::Vec2(64, 32), runtime.ui().textures().size("button"));
    runtime.start(0);
    EXPECT_EQ(mg::Vec2(64, 32), runtime.scene().find("HUD/Icon")->get<mg::UiImage>()->nativeSize());
}

TEST_F(Textures, AnUnknownNameInASceneIsALoadError) {
    scene("buton");
    // Construction stays outside errorOf: a bad texture name in a scene must not stop it, since
    // scene contents are checked in start.
    mg::Runtime runtime(registry, options());
    EXPECT_EQ(content.path() + "/scenes/a.json: objects[0].children[0].components[1].texture: no texture \"buton\"",
              errorOf([&] { runtime.start(0); }));
}

TEST_F(Textures, ABrokenFileStopsStartUpNamingIt) {
    std::string png = readBytes(COMMITTED / "button.png");
    png[40] = static_cast<char>(png[40] ^ 0x55);  // inside the pixel data: the decoder's own complaint
    content.write("assets/textures/broken.png", png);
    std::string error = errorOf([&] { mg::Runtime runtime(registry, options()); });
    // Just the beginning is compared, because the rest of the message is the decoder's wording.
    EXPECT_EQ(0u, error.find(content.path() + "/assets/textures/broken.png: not a readable PNG image: ")) << error;
}

// A PNG's signature and header chunk saying `width` x `height`, then the end chunk; nothing
// reads the (zero) check sums before the header is refused.
std::string pngHeader(uint32_t width, uint32_t height) {
    // PNG stores numbers high byte first, whatever the machine's own order: 16384 is 0x4000 and
    // becomes the bytes 00 00 40 00.
    auto be = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The length 5 is passed because the literal holds zero bytes; without it the string would end
    // after two. Width and height add 4 bytes each, which gives the 13 announced as the chunk's
    // length below.
    std::string header = be(width) + be(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n") + be(13) + "IHDR" + header + be(0) + be(0) + "IEND" + be(0);
}

// What is wrong with a texture file is said before anything decodes it, the same on every run.
TEST_F(Textures, FilesThatAreNoUsablePngAreRefusedBeforeDecoding) {
    const std::string button = readBytes(COMMITTED / "button.png");
    struct Case {
        const char* label;
        std::function<void(const std::string& file)> make;
        std::string message;
    };
    // The bytes are captured by value, as the returned function runs after the argument is gone.
    auto write = [](std::string bytes) {
        return [bytes](const std::string& file) { std::ofstream(file, std::ios::binary) << bytes; };
    };
    // NoEndChunk drops 12 bytes, the whole size of an end chunk: length, type and check sum of 4
    // each, with no data. The Bmp literal carries its length because it contains zeros. Opening a
    // pipe that has no writer would block, so Fifo also shows that the file type is looked at
    // before the file is opened for reading. LinkLoop points at its own name.
    const Case cases[] = {
        {"OnlyTheSignature", write("\x89PNG\r\n\x1a\n"), "not a readable PNG image: the file ends inside its header"},
        {"HalfASignature", write("\x89PN"), "not a readable PNG image: the file ends inside its signature"},
        {"CutInsideAChunk", write(button.substr(0, button.size() / 2)),
         "not a readable PNG image: the file ends inside a chunk"},
        {"NoEndChunk", write(button.substr(0, button.size() - 12)),
         "not a readable PNG image: the file ends before its end chunk"},
        {"HugeHeader", write(pngHeader(16384, 16384)),
         "the image is 16384x16384 pixels; a texture is at most 4096 pixels a side"},
        {"ZeroWide", write(pngHeader(0, 8)), "not a readable PNG image: it is 0x8 pixels"},
        {"Bmp", write(std::string("BM\x36\0\0\0", 6)), "not a PNG image (the file holds a BMP image)"},
        {"Svg", write("\xef\xbb\xbf <?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
         "not a PNG image (the file holds an SVG image)"},
        {"Text", write("not an image at all"), "not a PNG image"},
        {"Folder", [](const std::string& file) { fs::create_directories(file); }, "not a regular file"},
        {"Fifo", [](const std::string& file) { ASSERT_EQ(0, mkfifo(file.c_str(), 0600)); }, "not a regular file"},
        {"DanglingLink", [](const std::string& file) { fs::create_symlink("nowhere.png", file); },
         "not a regular file (a link to nothing)"},
        {"LinkLoop", [](const std::string& file) { fs::create_symlink(fs::path(file).filename(), file); },
         "not a regular file (a loop of symbolic links)"},
    };
    for (const auto& c : cases) {
        const std::string file = content.path() + "/assets/textures/bad.png";
        fs::remove_all(file);
        c.make(file);
        EXPECT_EQ(file + ": " + c.message, errorOf([&] { mg::Runtime runtime(registry, options()); })) << c.label;
        // The next case reuses this path, so it must be free again. remove_all copes with folders
        // too and removes a link itself rather than following it.
        fs::remove_all(file);
    }
}

TEST_F(Textures, AFileThatMayNotBeReadSaysSo) {
    // Permission bits do not hold root back, so the expected error could not occur.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string file = content.write("assets/textures/locked.png", readBytes(COMMITTED / "button.png"));
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(file + ": permission denied", errorOf([&] { mg::Runtime runtime(registry, options()); }));
}

int runTool(const std::string& dir) { return mgtest::runExecutable(MG_MAKE_TEXTURES, {dir}).status; }

// Looks at the folder itself, not its subfolders, and sorts since directory_iterator gives no
// particular order; two lists can then be compared directly.
std::vector<std::string> pngNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextureGenerator, WritesExactlyTheCommittedTextures) {
    ContentDir out;
    ASSERT_EQ(0, runTool(out.path()));
    std::vector<std::string> made = pngNames(out.path());
    // Comparing the name lists catches a texture that is missing on either side; the loop alone
    // would go through just the generated ones.
    EXPECT_EQ(made, pngNames(COMMITTED));
    // EXPECT_TRUE on the comparison keeps raw image bytes out of the failure output, where
    // EXPECT_EQ would print them.
    for (const std::string& name : made)
        EXPECT_TRUE(readBytes(fs::path(out.path()) / name) == readBytes(COMMITTED / name)) << name << " differs";
}

}  // namespace
