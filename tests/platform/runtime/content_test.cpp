// project.json, build.json and the shared readers of content files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/content.h"
#include "support/content_dir.h"

using mg::ContentError;
using mg::JsonPath;
using mg::Key;
using mgtest::ContentDir;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// "@" in an expected message stands for the content folder.
std::string expand(std::string text, const std::string& dir) {
    // The search goes on right after the inserted folder path, so an "@" inside that path is not
    // expanded in its turn and the loop always ends. A message may hold several marks:
    // KeptAliveMissing has one for project.json and one for the template file.
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + dir.size()))
        text.replace(at, 1, dir);
    return text;
}

// Turns the expected exception into its text, so that a test can compare the whole message with
// one EXPECT_EQ. Only ContentError is caught; an exception of another type passes through and
// fails the test by itself.
template <class Fn>
std::string errorOf(Fn&& fn) {
    try {
        fn();
    } catch (const ContentError& e) {
        return e.what();
    }
    // Reached when fn returns normally. The text matches no expected message, so input that was
    // wrongly accepted shows up as a readable mismatch.
    return "(no error)";
}

// ---------------------------------------------------------------- project.json

TEST(Project, ReadsEverySection) {
    ContentDir dir;
    // The template has to be there before loading, because the name in "keptAlive" is checked
    // against templates/Ads.json; without it the load fails as in the KeptAliveMissing case.
    dir.tmpl("Ads", R"({"name": "Ads"})");
    dir.write("project.json", R"({
        "physics": {"fixedStep": 0.01},
        "time": {"targetFrameRate": 30},
        "layers": {"8": "Wall", "9": "triangle", "2": "Ignore Raycast"},
        "tags": ["Player", "Hole", "Game", "MainCamera"],
        "input": {
            "buttons": {"SelectButton": {"keys": ["Return", "Space"], "mouse": [0], "pad": ["a"]},
                        "PauseGame": {}},
            "axes": {"Horizontal": {"positive": ["Right", "D"], "negative": ["Left", "A"]},
                     "Mouse X": {"mouse": "x", "sensitivity": 0.1}}
        },
        "quality": [{"name": "Low"}, {"name": "High", "default": true}],
        "keptAlive": "Ads",
        "urls": {"storePage": "https://play.example.org/game?id=1", "privacyPage": "http://example.org/privacy"}
    })");
    mg::ProjectConfig p = mg::loadProject(dir.path());

    EXPECT_FLOAT_EQ(p.fixedStep, 0.01f);
    EXPECT_EQ(p.targetFrameRate, 30);
    EXPECT_EQ(p.layerByName("Wall"), 8);
    EXPECT_EQ(p.layerByName("triangle"), 9);
    // The file does not list layer 0, so this name comes from the fixed layers. "Ignore Raycast"
    // is fixed as well, and repeating it under its own number 2 is accepted.
    EXPECT_EQ(p.layerByName("Default"), 0);
    EXPECT_EQ(p.layerByName("Ignore Raycast"), 2);
    // Layer names are matched with their case, and -1 means no such layer. An empty name also
    // gives -1, although layers such as 3 have no name here.
    EXPECT_EQ(p.layerByName("wall"), -1);
    EXPECT_EQ(p.layerByName(""), -1);
    // The two built-in tags come first and the file's own tags follow in their written order.
    // "MainCamera" stands in the file too, yet it is neither repeated nor refused; only a tag the
    // file itself repeats is an error, as in TagTwice.
    EXPECT_EQ(p.tags, (std::vector<std::string>{"Untagged", "MainCamera", "Player", "Hole", "Game"}));

    const auto& select = p.input.buttons.at("SelectButton");
    EXPECT_EQ(select.keys, (std::vector<Key>{Key::Return, Key::Space}));
    EXPECT_EQ(select.mouseButtons, std::vector<int>{0});
    EXPECT_EQ(select.padButtons, std::vector<std::string>{"a"});
    // A button with no sources at all is valid: it exists under its name and simply has no keys.
    EXPECT_TRUE(p.input.buttons.at("PauseGame").keys.empty());
    const auto& horizontal = p.input.axes.at("Horizontal");
    EXPECT_EQ(horizontal.positive, (std::vector<Key>{Key::Right, Key::D}));
    EXPECT_EQ(horizontal.negative, (std::vector<Key>{Key::Left, Key::A}));
    EXPECT_EQ(horizontal.mouse, mg::AxisBinding::Mouse::None);
    EXPECT_EQ(p.input.axes.at("Mouse X").mouse, mg::AxisBinding::Mouse::X);
    EXPECT_FLOAT_EQ(p.input.axes.at("Mouse X").sensitivity, 0.1f);

    EXPECT_EQ(p.qualityNames, (std::vector<std::string>{"Low", "High"}));
    // The default is an index into qualityNames, not a name: "High" carries the flag and is second
    // in the list, hence 1.
    EXPECT_EQ(p.defaultQuality, 1);
    EXPECT_EQ(p.keptAliveTemplate, "Ads");
    EXPECT_EQ(p.urls, (std::map<std::string, std::string>{{"storePage", "https://play.example.org/game?id=1"},
                                                          {"privacyPage", "http://example.org/privacy"}}));
    // Subsystems read their own settings from the section as written.
    EXPECT_EQ(p.section("physics").at("fixedStep").get<double>(), 0.01);
    // Asking for a section that the file lacks gives a null value instead of throwing, so a
    // subsystem can ask first and fall back to its own settings.
    EXPECT_TRUE(p.section("absent").is_null());
}

TEST(Project, EmptyFileKeepsTheDefaults) {
    ContentDir dir;
    // An object without sections is a complete project file. The file itself is still required:
    // with none at all, loading fails as in the Missing case below.
    dir.write("project.json", "{}");
    mg::ProjectConfig p = mg::loadProject(dir.path());
    EXPECT_FLOAT_EQ(p.fixedStep, 0.02f);
    EXPECT_EQ(p.targetFrameRate, 60);
    EXPECT_EQ(p.layerByName("Default"), 0);
    EXPECT_EQ(p.layerByName("Ignore Raycast"), 2);
    EXPECT_TRUE(p.hasTag("Untagged"));
    EXPECT_TRUE(p.hasTag("MainCamera"));
    EXPECT_FALSE(p.hasTag("Player"));
    EXPECT_TRUE(p.keptAliveTemplate.empty());
    EXPECT_TRUE(p.qualityNames.empty());
}

TEST(Project, LayersMayBeAnArrayByNumber) {
    ContentDir dir;
    // In this form the position in the array is the layer number: "Water" at position 1 becomes
    // layer 1 and "UI" at position 4 becomes layer 4. The empty strings only hold places.
    dir.write("project.json", R"({"layers": ["", "Water", "", "", "UI"]})");
    mg::ProjectConfig p = mg::loadProject(dir.path());
    EXPECT_EQ(p.layerByName("Default"), 0);  // "" leaves the fixed layers as they are
    EXPECT_EQ(p.layerByName("Water"), 1);
    EXPECT_EQ(p.layerByName("Ignore Raycast"), 2);
    EXPECT_EQ(p.layerByName("UI"), 4);
}

// One row for either of the two error tables, project.json and build.json. The label becomes the
// end of the test's name, so within a table it must be unique and made of letters, digits or
// underscores, as GoogleTest demands.
struct FileErrorCase {
    const char* label;
    const char* text;  // null: no file at all
    const char* message;
};

class ProjectErrors : public ::testing::TestWithParam<FileErrorCase> {};

// The message is compared whole, so its wording, the path to the bad value and the quoted value
// are all fixed by the table. Changing a message in the loader means changing its row here.
TEST_P(ProjectErrors, NameTheFileThePathAndTheProblem) {
    const auto& c = GetParam();
    ContentDir dir;
    // Null and "" are different inputs: null leaves the folder without the file, while "" would
    // write an empty one.
    if (c.text) dir.write("project.json", c.text);
    EXPECT_EQ(errorOf([&] { mg::loadProject(dir.path()); }), expand(c.message, dir.path()));
}

// Each message gives the file, then the path to the value where there is one, then the problem.
// Keys in a path are joined with dots and array places are in brackets, as in
// input.buttons.Fire.keys[0]. A repeated name is reported at its second place: "Wall" on layers 8
// and 9 is blamed on layers.9, which points back to 8. A fixedStep of 0 has its own message, while
// 0.00009 and 2 fall outside the range 0.0001 to 1 and share another; numbers are printed in short
// form, so 0.00009 reads 9e-05.
const FileErrorCase PROJECT_ERRORS[] = {
    {"Missing", nullptr, "@/project.json: cannot read the file: it does not exist"},
    {"NotAnObject", "[1, 2]", "@/project.json: expected an object of sections, got [1,2]"},
    {"UnknownSection", R"({"phyiscs": {}})", R"(@/project.json: unknown section "phyiscs" (did you mean "physics"?))"},
    {"UnknownKey", R"({"physics": {"fixedStp": 0.1}})",
     R"(@/project.json: physics: unknown key "fixedStp" (did you mean "fixedStep"?))"},
    {"StepNotPositive", R"({"physics": {"fixedStep": 0}})",
     "@/project.json: physics.fixedStep: expected a step longer than 0 seconds, got 0"},
    {"StepTooShortToEverCatchUp", R"({"physics": {"fixedStep": 1e-20}})",
     "@/project.json: physics.fixedStep: expected a step from 0.0001 to 1 seconds, got 1e-20"},
    {"StepJustTooShort", R"({"physics": {"fixedStep": 0.00009}})",
     "@/project.json: physics.fixedStep: expected a step from 0.0001 to 1 seconds, got 9e-05"},
    {"StepTooLong", R"({"physics": {"fixedStep": 2}})",
     "@/project.json: physics.fixedStep: expected a step from 0.0001 to 1 seconds, got 2"},
    {"StepNotNumber", R"({"physics": {"fixedStep": "fast"}})",
     R"(@/project.json: physics.fixedStep: expected a number, got "fast")"},
    {"FrameRateZero", R"({"time": {"targetFrameRate": 0}})",
     "@/project.json: time.targetFrameRate: expected frames per second above 0, or -1 for no limit, got 0"},
    {"LayerNumberTooBig", R"({"layers": {"32": "Far"}})",
     R"(@/project.json: layers.32: a layer number is 0 to 31, got "32")"},
    {"LayerNumberNotNumber", R"({"layers": {"Wall": 8}})",
     R"(@/project.json: layers.Wall: a layer number is 0 to 31, got "Wall")"},
    {"FixedLayerRenamed", R"({"layers": {"2": "NoRays"}})",
     R"(@/project.json: layers.2: layer 2 is always "Ignore Raycast")"},
    {"LayerNameTwice", R"({"layers": {"8": "Wall", "9": "Wall"}})",
     R"(@/project.json: layers.9: the layer name "Wall" is already layer 8)"},
    {"TooManyLayers",
     R"({"layers": [)"
     R"("","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","",""]})",
     "@/project.json: layers: there are only 32 layers, got 33"},
    {"TagTwice", R"({"tags": ["Player", "Player"]})", R"(@/project.json: tags[1]: the tag "Player" is listed twice)"},
    {"TagNotString", R"({"tags": ["Player", 3]})", "@/project.json: tags[1]: expected a string, got 3"},
    {"UnknownKeyName", R"({"input": {"buttons": {"Fire": {"keys": ["Retrun"]}}}})",
     R"(@/project.json: input.buttons.Fire.keys[0]: unknown key name "Retrun" (names are like "A", "0", "Space", )"
     R"("Return", "Escape", "Up", "LeftShift", "F9"))"},
    {"MouseButtonOutOfRange", R"({"input": {"buttons": {"Fire": {"mouse": [3]}}}})",
     "@/project.json: input.buttons.Fire.mouse[0]: expected a mouse button 0 to 2, got 3"},
    {"UnknownPadButton", R"({"input": {"buttons": {"Fire": {"pad": ["strat"]}}}})",
     R"(@/project.json: input.buttons.Fire.pad[0]: unknown game-pad button "strat" (did you mean "start"?))"},
    {"UnknownButtonSource", R"({"input": {"buttons": {"Fire": {"key": ["A"]}}}})",
     R"(@/project.json: input.buttons.Fire: unknown key "key" (did you mean "keys"?))"},
    {"AxisMouseBadAxis", R"({"input": {"axes": {"Mouse X": {"mouse": "z"}}}})",
     R"(@/project.json: input.axes.Mouse X.mouse: expected "x" or "y", got "z")"},
    {"QualityWithoutName", R"({"quality": [{"name": "Low"}, {}]})",
     R"(@/project.json: quality[1]: a quality level needs a "name")"},
    {"QualityTwice", R"({"quality": [{"name": "Low"}, {"name": "Low"}]})",
     R"(@/project.json: quality[1].name: the quality level "Low" is listed twice)"},
    {"QualityTwoDefaults", R"({"quality": [{"name": "Low", "default": true}, {"name": "High", "default": true}]})",
     R"(@/project.json: quality[1].default: only one quality level can be the default)"},
    {"KeptAliveMissing", R"({"keptAlive": "Ads"})",
     R"(@/project.json: keptAlive: no template "Ads" (@/templates/Ads.json does not exist))"},
    {"UrlNotWeb", R"({"urls": {"storePage": "file:///etc/passwd"}})",
     R"(@/project.json: urls.storePage: expected an http or https address without spaces, got "file:///etc/passwd")"},
    {"UrlWithSpace", R"({"urls": {"privacyPage": "https://example.org/a b"}})",
     R"(@/project.json: urls.privacyPage: expected an http or https address without spaces, got "https://example.org/a b")"},
    {"UrlNotString", R"({"urls": {"storePage": 5}})", "@/project.json: urls.storePage: expected a string, got 5"},
    {"UrlsNotObject", R"({"urls": ["https://example.org"]})",
     R"(@/project.json: urls: expected an object of page names to web addresses, got ["https://example.org"])"},
    {"KeptAliveOutside", R"({"keptAlive": "../Ads"})",
     R"(@/project.json: keptAlive: no template "../Ads": not a name inside templates/)"},
};

// The last argument names each case by its label instead of its index, giving names such as
// Cases/ProjectErrors.NameTheFileThePathAndTheProblem/Missing, which can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectErrors, ::testing::ValuesIn(PROJECT_ERRORS),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(Project, BadJsonGivesLineAndColumn) {
    ContentDir dir;
    // The comma before the closing brace is what JSON forbids, and it stands on the second line of
    // the text.
    dir.write("project.json", "{\n  \"physics\": {\"fixedStep\": 0.02,}\n}");
    std::string message = errorOf([&] { mg::loadProject(dir.path()); });
    // Only the line number is fixed. The column is left open, so the test does not depend on how
    // the parser counts to the place where it gives up.
    EXPECT_THAT(message, StartsWith(dir.path() + "/project.json: parse error at line 2, column "));
    // The message has to stay on one line even though the text it complains about has several.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// ---------------------------------------------------------------- build.json

TEST(BuildList, EntriesAreFilesOrNamedFilesInOrder) {
    ContentDir dir;
    // The scene files must exist before the list is loaded, since an entry without its file is
    // refused (MissingScene).
    dir.scene("menu", "{}");
    dir.scene("hole01", "{}");
    dir.write("scenes/extra/bonus.json", "{}");
    // The three accepted forms: a bare path, an object with a name and a file, and an object with
    // a file only. Without a name the scene is called after its file, with folders and extension
    // dropped: scenes/extra/bonus.json becomes "bonus".
    dir.write("build.json", R"({"scenes": ["scenes/menu.json", {"name": "First", "file": "scenes/hole01.json"},
                                            {"file": "scenes/extra/bonus.json"}]})");
    auto list = mg::loadBuildList(dir.path());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "menu");
    EXPECT_EQ(list[0].file, "scenes/menu.json");
    EXPECT_EQ(list[1].name, "First");
    EXPECT_EQ(list[1].file, "scenes/hole01.json");
    EXPECT_EQ(list[2].name, "bonus");
    EXPECT_EQ(list[2].file, "scenes/extra/bonus.json");
}

class BuildListErrors : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(BuildListErrors, NameTheFileThePathAndTheProblem) {
    const auto& c = GetParam();
    ContentDir dir;
    dir.scene("menu", "{}");
    // This file really exists, and scenes/../outside.json even leads to it within the content
    // folder. The ParentFolder case therefore shows that the path is refused for its "..", not
    // because nothing is found there.
    dir.write("outside.json", "{}");
    if (c.text) dir.write("build.json", c.text);
    EXPECT_EQ(errorOf([&] { mg::loadBuildList(dir.path()); }), expand(c.message, dir.path()));
}

// The path tells the two entry forms apart: a bare string is blamed as scenes[0], the file of an
// object as scenes[0].file. In NameTwice the first entry has no written name; it gets "menu" from
// its file and so collides with the name written out in the second.
const FileErrorCase BUILD_ERRORS[] = {
    {"Missing", nullptr, "@/build.json: cannot read the file: it does not exist"},
    {"NoScenesKey", "{}", R"(@/build.json: expected the key "scenes", the list of scene files)"},
    {"UnknownKey", R"({"scenes": ["scenes/menu.json"], "scene": []})",
     R"(@/build.json: unknown key "scene" (did you mean "scenes"?))"},
    {"Empty", R"({"scenes": []})", "@/build.json: scenes: the build lists no scenes"},
    {"NotAList", R"({"scenes": "scenes/menu.json"})",
     R"(@/build.json: scenes: expected an array of scene files, got "scenes/menu.json")"},
    {"EntryOfWrongKind", R"({"scenes": [3]})",
     R"(@/build.json: scenes[0]: expected a scene file or {"name": ..., "file": ...}, got 3)"},
    {"EntryWithoutFile", R"({"scenes": [{"name": "menu"}]})", R"(@/build.json: scenes[0]: expected the key "file")"},
    {"ParentFolder", R"({"scenes": ["scenes/../outside.json"]})",
     R"(@/build.json: scenes[0]: "scenes/../outside.json" is not a file inside the content folder)"},
    {"AbsolutePath", R"({"scenes": [{"file": "/etc/passwd"}]})",
     R"(@/build.json: scenes[0].file: "/etc/passwd" is not a file inside the content folder)"},
    {"MissingScene", R"({"scenes": ["scenes/menu.json", "scenes/hole01.json"]})",
     "@/build.json: scenes[1]: no scene file @/scenes/hole01.json"},
    {"NameTwice", R"({"scenes": ["scenes/menu.json", {"name": "menu", "file": "scenes/menu.json"}]})",
     R"(@/build.json: scenes[1]: the scene name "menu" is already used by scenes[0])"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BuildListErrors, ::testing::ValuesIn(BUILD_ERRORS),
                         [](const auto& p) { return std::string(p.param.label); });

// ---------------------------------------------------------------- readers

TEST(Readers, IntegersMayBeWrittenWithANullFraction) {
    // A path starts with the file name, and key() adds a step for the message, so at.key("n") is
    // printed as "f.json: n".
    JsonPath at("f.json");
    EXPECT_EQ(mg::content::readInt(json::parse("8"), at), 8);
    EXPECT_EQ(mg::content::readInt(json::parse("-3"), at), -3);
    // The parser stores 8.0 as a floating-point number, so the reader has to accept that kind when
    // nothing follows the point, and still refuse 8.5.
    EXPECT_EQ(mg::content::readInt(json::parse("8.0"), at), 8);
    EXPECT_EQ(errorOf([&] { mg::content::readInt(json::parse("8.5"), at.key("n")); }),
              "f.json: n: expected an integer, got 8.5");
    // This is a whole number but larger than 2147483647. It gets a message with the range instead
    // of being cut down to 32 bits.
    EXPECT_EQ(errorOf([&] { mg::content::readInt(json::parse("3000000000"), at.key("n")); }),
              "f.json: n: expected an integer from -2147483648 to 2147483647, got 3000000000");
    // The reader has to look at the kind of value itself: the JSON library's own get<int>() would
    // turn true into 1.
    EXPECT_EQ(errorOf([&] { mg::content::readInt(json::parse("true"), at.key("n")); }),
              "f.json: n: expected an integer, got true");
}

TEST(Readers, FloatsMustFit) {
    JsonPath at("f.json");
    EXPECT_FLOAT_EQ(mg::content::readFloat(json::parse("2"), at), 2.0f);
    // 1e300 is a valid double, but the largest float is about 3.4e38, so narrowing it would lose
    // the value.
    EXPECT_EQ(errorOf([&] { mg::content::readFloat(json::parse("1e300"), at.key("x")); }),
              "f.json: x: expected a number that fits a float, got 1e+300");
}

TEST(Readers, LongValuesAreShortenedInMessages) {
    // Written as JSON the string is 202 characters long, 200 letters and two quotes. It is cut to
    // 60 with the three dots counted in, so 57 characters of the value remain.
    std::string text = mg::content::describe(json(std::string(200, 'a')));
    EXPECT_EQ(text.size(), 60u);
    EXPECT_THAT(text, StartsWith("\"aaa"));
    EXPECT_THAT(text, ::testing::EndsWith("..."));
}

TEST(Readers, PathsStayInsideTheFolder) {
    struct Case {
        const char* path;
        bool safe;
    };
    // The path is judged by its text alone; no folder is given and none of these files exist. An
    // empty path, a leading or trailing slash, a doubled slash, a backslash and the steps "." and
    // ".." each make it unsafe.
    const Case cases[] = {
        {"scenes/hole01.json", true},
        {"ui/Button", true},
        {"a", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x.json", false},
        {"a/../../x", false},
        {"a//b", false},
        {"./a", false},
        {"a\\b", false},
        {"a/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mg::content::isSafeRelativePath(c.path), c.safe) << c.path;
}

TEST(Readers, SuggestionsOnlyForLikelyTypos) {
    const std::vector<std::string> names = {"BallScript", "GameScript", "Hole"};
    // The result has a leading space and its own brackets, so it can be put straight after an
    // error message, and "" adds nothing. "Balscript" lacks one letter and differs in case, which
    // is close enough for a hint; "Camera" is too far from all three names.
    EXPECT_EQ(mg::content::suggest("Balscript", names), R"( (did you mean "BallScript"?))");
    EXPECT_EQ(mg::content::suggest("ballscript", names), R"( (did you mean "BallScript"?))");
    EXPECT_EQ(mg::content::suggest("Camera", names), "");
    // A name that is itself in the list gets no hint, since suggesting the same word would not
    // help.
    EXPECT_EQ(mg::content::suggest("Hole", names), "");
    EXPECT_EQ(mg::content::suggest("x", {}), "");
}

}  // namespace
