// The command line: what each option sets, and the one-line errors for bad ones.
#include <gtest/gtest.h>

#include "app/options.h"

using mg::AppOptions;
using mg::OptionsError;
using mg::parseOptions;

// An empty argument list is valid input, not an error: it gives a windowed desktop run of build
// index 0 at 1280x720. Whoever changes a default has to change it here too.
TEST(Options, DefaultsWithNoArguments) {
    AppOptions o = parseOptions({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_EQ(o.scene, 0);
    EXPECT_EQ(o.platform, mg::RunPlatform::Desktop);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.screenSize, mg::Vec2(1280, 720));
    EXPECT_FALSE(o.prefsCommand);
}

// The words go in as one line, so the test also shows where an option stops reading: --headless
// and --trace stand right before another option and must not take it as a value, while --frames
// must take 120. --autoplay and --screenshot cannot join this line, because the parser refuses the
// first beside --input and the second beside --headless.
TEST(Options, EveryOptionSetsItsValue) {
    AppOptions o =
        parseOptions({"--headless", "--frames", "120",        "--seconds", "2.5",        "--scene", "3",
                      "--content",  "c",        "--data-dir", "d",         "--platform", "android", "--input",
                      "in.txt",     "--trace",  "--seed",     "42",        "--screen",   "800x600"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, 3);
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.platform, mg::RunPlatform::Android);
    EXPECT_EQ(o.inputScript, "in.txt");
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.seed, 42u);
    // Width comes first: 800x600 is split at the x into 800 and 600.
    EXPECT_EQ(o.screenSize, mg::Vec2(800, 600));
}

TEST(Options, AutoplayHandsTheGameToTheBot) {
    AppOptions o = parseOptions({"--autoplay", "--scene", "1", "--seed", "4"});
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seed, 4u);
    // Without --bot-level the level stays unset; the parser does not fill in a default of its own.
    EXPECT_FALSE(o.botLevel);
    EXPECT_EQ(parseOptions({"--autoplay", "--bot-level", "easy"}).botLevel, bot::Level::Easy);
    // The level may come before --autoplay. The table below refuses --bot-level alone, so that
    // check has to wait until the whole line is read; made on meeting --bot-level, it would reject
    // this line.
    EXPECT_EQ(parseOptions({"--bot-level=medium", "--autoplay"}).botLevel, bot::Level::Medium);
}

TEST(Options, PlayersNamePeopleAndBotsInSeatOrder) {
    using H = Versus::Hands;
    // Traced by seat: " Ann " loses its outer spaces and is a person, then come "Hard bot" and
    // "Easy bot". The second hard bot would repeat a name, so it becomes "Hard bot 4" after its
    // seat; a count of hard bots would have given 2. There is no --headless here, because a
    // headless line-up with a person needs --input.
    const AppOptions o = parseOptions({"--players", " Ann , bot:hard,bot:easy,bot:hard"});
    EXPECT_EQ(o.players,
              (std::vector<Versus::Seat>{
                  {"Ann", H::Person}, {"Hard bot", H::Hard}, {"Easy bot", H::Easy}, {"Hard bot 4", H::Hard}}));
    // The ë is more than one byte in UTF-8, none of them ASCII, and the check that refuses control
    // characters in names must let them through.
    EXPECT_EQ(parseOptions({"--players=Zoë"}).players, (std::vector<Versus::Seat>{{"Zoë", H::Person}}));
    EXPECT_EQ(parseOptions({"--headless", "--players", "bot:medium"}).players.size(), 1u) << "bots alone, headless";
    EXPECT_TRUE(parseOptions({}).players.empty()) << "no line-up: the game alone";
}

TEST(Options, ScreenshotNamesItsFile) {
    AppOptions o = parseOptions({"--screenshot", "shot.png", "--frames", "3"});
    EXPECT_FALSE(o.autoplay);
    EXPECT_EQ(o.screenshot, "shot.png");
    // An empty name stands for no screenshot, and the table below refuses --screenshot with an
    // empty value.
    EXPECT_TRUE(parseOptions({}).screenshot.empty());
}

// From the word prefs on, nothing is parsed as an option: --frames is here the key to set, and the
// "int" after it would otherwise fail as a frame count. Options meant for the program, such as
// --data-dir, therefore go before prefs.
TEST(Options, PrefsTakesTheRestOfTheLine) {
    AppOptions o = parseOptions({"--data-dir", "d", "prefs", "set", "--frames", "int", "3"});
    EXPECT_TRUE(o.prefsCommand);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.prefsArgs, (std::vector<std::string>{"set", "--frames", "int", "3"}));
}

// One row of the table: a command line and the complete text the parser must throw for it. The
// "minigolf: " in front and the hint at --help behind are added by the program, so they do not
// belong in message.
struct BadLine {
    std::vector<std::string> args;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's namespace;
// without it a failing row is printed as raw bytes. The message is left out because the failed
// comparison prints it.
void PrintTo(const BadLine& line, std::ostream* os) {
    for (auto& a : line.args) *os << a << ' ';
}

class BadOptions : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadOptions, GiveOneClearLine) {
    try {
        parseOptions(GetParam().args);
        // Reached when the parser throws nothing. FAIL records the failure and returns; an
        // exception of another type passes the handler below and is reported by GoogleTest as a
        // failure too.
        FAIL() << "accepted";
    } catch (const OptionsError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Each row runs as a test of its own. Some rows sit on a limit: 8192x8192 keeps both sides in
// range but has 67,108,864 pixels, more than the 33,177,600 of 7680x4320, and "Bartholomew Smith"
// has 17 characters where 16 are allowed. Text that is no number is quoted in the message, as
// "12x" is, while a number out of range, as -1, is not. Seats are counted from 1.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(
        BadLine{{"--fly"}, "unknown option \"--fly\""}, BadLine{{"--frames"}, "--frames: missing value"},
        BadLine{{"--frames", "ten"}, "--frames: expected a whole number of frames, got \"ten\""},
        BadLine{{"--frames", "12x"}, "--frames: expected a whole number of frames, got \"12x\""},
        BadLine{{"--frames", "-1"}, "--frames: expected a number of frames, got -1"},
        BadLine{{"--seconds", "soon"}, "--seconds: expected a number of seconds, got \"soon\""},
        BadLine{{"--scene", "-2"}, "--scene: expected a build index, got -2"},
        BadLine{{"--platform", "Android"}, "--platform: expected desktop, android or iphone, got \"Android\""},
        BadLine{{"--seed", "-5"}, "--seed: expected a whole number, got \"-5\""},
        BadLine{{"--screen", "800"}, "--screen: expected WIDTHxHEIGHT, got \"800\""},
        BadLine{
            {"--screen", "8x600"},
            "--screen: 8x600 is not a usable screen size (16 to 8192 pixels a side, at most 7680x4320 pixels in all)"},
        BadLine{
            {"--screen", "16384x16384"},
            "--screen: 16384x16384 is not a usable screen size (16 to 8192 pixels a side, at most 7680x4320 pixels in all)"},
        BadLine{
            {"--screen", "8192x8192"},
            "--screen: 8192x8192 is not a usable screen size (16 to 8192 pixels a side, at most 7680x4320 pixels in all)"},
        BadLine{{"--data-dir", ""}, "--data-dir: expected a folder"},
        BadLine{{"--screenshot"}, "--screenshot: missing value"},
        BadLine{{"--screenshot", ""}, "--screenshot: expected a file name"},
        BadLine{{"--headless", "--screenshot", "a.png"},
                "--screenshot needs a window; it cannot be used with --headless"},
        BadLine{{"--autoplay", "--input", "in.txt"},
                "--autoplay and --input cannot be used together: both play the game"},
        BadLine{{"--autoplay", "--bot-level", "Easy"}, "--bot-level: expected easy, medium or hard, got \"Easy\""},
        BadLine{{"--bot-level", "hard"}, "--bot-level needs --autoplay: it is the autoplay bot's level"},
        // A mistyped option names the nearest known one; a value may follow "=".
        BadLine{{"--headles"}, "unknown option \"--headles\"; did you mean --headless?"},
        BadLine{{"--seeed", "3"}, "unknown option \"--seeed\"; did you mean --seed?"},
        BadLine{{"-scene", "3"}, "unknown option \"-scene\"; did you mean --scene?"},
        BadLine{{"--remote-confg=x"}, "unknown option \"--remote-confg=x\"; did you mean --remote-config?"},
        BadLine{{"--scren=800x600"}, "unknown option \"--scren=800x600\"; did you mean --screen?"},
        BadLine{{"--zzzzzzzz"}, "unknown option \"--zzzzzzzz\""},
        BadLine{{"--headless=yes"}, "--headless takes no value"},
        BadLine{{"--frames=-1"}, "--frames: expected a number of frames, got -1"},
        BadLine{{"--seed="}, "--seed: expected a whole number, got \"\""},
        // Line-ups: a level mistyped names the nearest one, like an option.
        BadLine{{"--players", "Ann,bot:hadr"}, "--players: unknown bot level \"hadr\"; did you mean bot:hard?"},
        BadLine{{"--players", "bot:genius"},
                "--players: unknown bot level \"genius\" (expected bot:easy, bot:medium or bot:hard)"},
        BadLine{{"--players", "Ann,,Bob"}, "--players: seat 2 has no name"},
        BadLine{{"--players", ""}, "--players: seat 1 has no name"},
        BadLine{{"--players", "a,b,c,d,e"}, "--players: at most 4 players"},
        BadLine{{"--players", "Ann\tLee"}, "--players: the name of seat 1 holds a control character"},
        BadLine{{"--players", "Bartholomew Smith"}, "--players: \"Bartholomew Smith\" is longer than 16 characters"},
        BadLine{{"--headless", "--players", "Ann,bot:hard"},
                "--players: \"Ann\" is a person, and a headless run has nobody to play; give --input or only bots"},
        BadLine{{"--autoplay", "--players", "bot:hard"},
                "--autoplay and --players cannot be used together: give the bots their seats with bot:LEVEL"}));
