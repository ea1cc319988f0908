// Hostile content: every JSON file the game reads (project, build list, materials, physics
// materials, ads, remote configuration, scenes, templates) turns a number no double can hold,
// runaway nesting, control bytes and an oversized file into one ContentError line naming the
// file, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/registry.h"
#include "core/scene.h"
#include "platform/physics/materials.h"
#include "platform/render/world.h"
#include "platform/runtime/content.h"
#include "platform/runtime/scene_loader.h"
#include "platform/standins/ad_sdks.h"
#include "support/content_dir.h"

using mg::ContentError;
using mgtest::ContentDir;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// One way the game reads a file: where the file goes in the content folder, and the call.
struct Reader {
    const char* label;
    const char* file;
    std::function<void(const ContentDir&)> read;
};

// A content folder whose every file is fine, so that only the file under test is bad.
void writeGoodContent(const ContentDir& dir) {
    dir.write("project.json", "{}");
    dir.write("build.json", R"({"scenes": ["scenes/s.json"]})");
    dir.scene("s", R"({"objects": []})");
}

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"Project", "project.json", [](const ContentDir& d) { mg::loadProject(d.path()); }},
        {"BuildList", "build.json", [](const ContentDir& d) { mg::loadBuildList(d.path()); }},
        {"PhysicsMaterial", "assets/physics/felt.json",
         [](const ContentDir& d) { mg::PhysicsMaterialLibrary::scan(d.path()); }},
        {"RenderMaterial", "assets/materials/ball.json",
         [](const ContentDir& d) {
             mg::RenderMaterialLibrary::scan(d.path(), [](const std::string&) { return true; });
         }},
        {"Ads", "ads.json", [](const ContentDir& d) { mg::AdBehaviour::load(d.path() + "/ads.json"); }},
        {"RemoteConfig", "remote.json", [](const ContentDir& d) { mg::loadRemoteConfig(d.path() + "/remote.json"); }},
        {"Scene", "scenes/s.json",
         [](const ContentDir& d) {
             mg::Registry registry;
             mg::Scene scene;
             mg::SceneLoader(d.path(), registry, mg::loadProject(d.path())).buildScene(scene, "scenes/s.json");
         }},
    };
    return all;
}

std::string deep(int levels, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

// What a bad file holds, and what the message says after "<file>: ".
struct Bad {
    const char* label;
    std::string text;
    std::string message;
};

const std::vector<Bad>& badTexts() {
    static const std::vector<Bad> all = {
        {"HugeNumber", R"({"AdsAmount": 1e400})", "parse error at line 1, column 19: the number 1e400 is too large"},
        {"HugeNegativeNumber", "{\n  \"x\": -2e999}",
         "parse error at line 2, column 13: the number -2e999 is too large"},
        {"DeepArray", deep(70000), "parse error at line 1, column 1001: values nest more than 1000 levels deep"},
        {"DeepObjectInAValue", "{\"a\": " + deep(5000, "{\"b\": {}}") + "}",
         "parse error at line 1, column 1006: values nest more than 1000 levels deep"},
    };
    return all;
}

std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

void expectOneCleanLine(const std::string& message) {
    for (char c : message) {
        auto b = static_cast<unsigned char>(c);
        EXPECT_FALSE(b < 0x20 || b == 0x7f) << "a control byte " << int(b) << " in: " << message;
    }
}

class BadFile : public ::testing::TestWithParam<std::tuple<Reader, Bad>> {};

TEST_P(BadFile, IsOneLineNamingTheFile) {
    const auto& [reader, bad] = GetParam();
    ContentDir dir;
    writeGoodContent(dir);
    dir.write(reader.file, bad.text);
    std::string message = errorOf([&] { reader.read(dir); });
    EXPECT_EQ(message, dir.path() + "/" + reader.file + ": " + bad.message);
    EXPECT_THAT(message, Not(HasSubstr("json.exception")));
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile,
                         ::testing::Combine(::testing::ValuesIn(readers()), ::testing::ValuesIn(badTexts())),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).label) + "_" + std::get<1>(p.param).label;
                         });

class ControlBytes : public ::testing::TestWithParam<Reader> {};

// A name with an escape sequence in it is quoted escaped: the terminal shows it, not obeys it.
TEST_P(ControlBytes, AreQuotedEscaped) {
    const Reader& reader = GetParam();
    ContentDir dir;
    writeGoodContent(dir);
    dir.write(reader.file, "{\"\\u001b[2J\\u0007\\n\\u009b\": \"x\"}");
    std::string message = errorOf([&] { reader.read(dir); });
    EXPECT_THAT(message, StartsWith(dir.path() + "/" + reader.file + ": "));
    EXPECT_THAT(message, HasSubstr("\\x1b[2J\\x07\\n\\xc2\\x9b"));
    expectOneCleanLine(message);
}

INSTANTIATE_TEST_SUITE_P(Files, ControlBytes, ::testing::ValuesIn(readers()),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(BadFiles, AFileLargerThanAnyContentIsRefusedUnread) {
    ContentDir dir;
    std::string big = "[" + std::string(mg::content::MAX_FILE_BYTES, ' ') + "]";
    std::string file = dir.write("big.json", big);
    EXPECT_EQ(errorOf([&] { mg::content::readFile(file); }), file + ": the file is too large (" +
                                                                 std::to_string(big.size()) + " bytes; at most " +
                                                                 std::to_string(mg::content::MAX_FILE_BYTES) + ")");
    // Just under the limit still reads.
    dir.write("big.json", big.substr(2));
    EXPECT_NO_THROW(mg::content::readFile(dir.write("big.json", "[" + big.substr(3))));
}

TEST(BadFiles, DeepButAllowedNestingStillReads) {
    EXPECT_EQ(mg::content::parseText(deep(mg::content::MAX_NESTING), "f.json").dump().size(),
              2u * mg::content::MAX_NESTING + 1);
}

// The "got ..." of a message quotes the start of a value, however deep or large it is.
TEST(BadFiles, MessagesQuoteAShortPrefixOfAValue) {
    using nlohmann::json;
    json deepValue = mg::content::parseText(deep(mg::content::MAX_NESTING), "f.json");
    EXPECT_EQ(mg::content::describe(deepValue), std::string(57, '[') + "...");
    json wide = json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    EXPECT_EQ(mg::content::describe(wide), "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,...");
    EXPECT_EQ(mg::content::describe(json{{"a", {1, 2}}, {"b", "x\u001by"}}), R"({"a":[1,2],"b":"x\u001by"})");
    EXPECT_EQ(mg::content::describe(json(std::string(1000000, 'z'))), "\"" + std::string(56, 'z') + "...");
}

TEST(BadFiles, EscapingKeepsPrintableTextAsItIs) {
    EXPECT_EQ(mg::content::escapeControls("Grün: 1 \"a\" \\ é"), "Grün: 1 \"a\" \\ é");
    EXPECT_EQ(mg::content::escapeControls(std::string("a\0b\x7f\r\t", 6)), "a\\x00b\\x7f\\r\\t");
    EXPECT_EQ(mg::content::escapeControls("\xff|\xc3|\xe2\x82|\xe2\x82\xac|\xed\xa0\x80|\xf0\x9f\x8e\x88"),
              "\\xff|\\xc3|\\xe2\\x82|\xe2\x82\xac|\\xed\\xa0\\x80|\xf0\x9f\x8e\x88");
    // Bytes 0xf5 to 0xff lead no sequence, however many continuation bytes follow; C1 controls
    // are written out too.
    EXPECT_EQ(mg::content::escapeControls("\xf8\x80\x80|\xc2\x85|\xc2\xa0"), "\\xf8\\x80\\x80|\\xc2\\x85|\xc2\xa0");
    EXPECT_EQ(ContentError("x\ny").what(), std::string("x\\ny"));
}

}  // namespace
