// A match at one screen, played by scripted hands: each player plays the hole out in turn,
// with lives, the water and the stroke limit their own; the card shows every player; a game
// of two ends in "You Won!", "You Tied!" or "You Lost!" for the first seat.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/versus_system.h"
#include "events/versus.h"
#include "scenario_fixture.h"
#include "support/run_program.h"

namespace {

using mgtest::at;
using mgtest::click;
using mgtest::Game;
using mgtest::INTO_THE_CUP;
using mgtest::key;
using mgtest::ScenarioContent;

// The line-up for one test; the game alone again after it.
struct Lineup {
    explicit Lineup(std::vector<Versus::Seat> seats) { Versus::setLineup(std::move(seats)); }
    ~Lineup() { Versus::reset(); }
    Lineup(const Lineup&) = delete;
    Lineup& operator=(const Lineup&) = delete;
};

const Versus::Seat ANN{"Ann", Versus::Hands::Person};
const Versus::Seat BOB{"Bob", Versus::Hands::Person};

TEST(Versus, EachPlaysTheHoleOutInTurnThenTheNextHoleStartsWithTheFirst) {
    Lineup lineup({ANN, BOB});
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json",
                             R"({"name": "again", "file": "test/cup_ahead.json"})"});
    // Ann holes in one, the card, Return; Bob's turn has no intro: his shot, the card, Return.
    Game g(content.path(),
           content.file("in.txt", key(0.3, "Return") + key(1.5, "Space", INTO_THE_CUP) + key(10.72, "Return") +
                                      key(12.72, "Space", INTO_THE_CUP) + key(21.94, "Return")));
    g.start(1);
    g.playUntil(10.22);
    EXPECT_TRUE(g.traced("Versus::turn \"Ann\" 1 1"));
    EXPECT_EQ(1, Versus::strokes(0, 1));
    EXPECT_TRUE(g.shown("HUD/ScorePanel"));
    // Every player on the card; Bob is not ahead for not having played the hole yet.
    EXPECT_EQ("Ann  HOLE 1  TOTAL 1          Bob  HOLE –  TOTAL 0", g.text("HUD/ScorePanel/Card/Players/Lines"));
    g.playUntil(12.22);
    EXPECT_EQ(1, g.rt().currentIndex()) << "the same hole, for Bob";
    EXPECT_TRUE(g.traced("Versus::turn \"Bob\" 2 1"));
    EXPECT_EQ(1, Versus::turn());
    EXPECT_FALSE(g.slidIn("HUD/IntroPanel")) << "the orbit and START are not played again";
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    EXPECT_EQ("Bob", g.text("HUD/PlayPanel/TurnBadge/Name"));
    EXPECT_TRUE(g.shown("HUD/PlayPanel/TurnBadge"));
    g.playUntil(21.44);
    EXPECT_EQ(1, Versus::strokes(1, 1));
    EXPECT_EQ("Ann  HOLE 1  TOTAL 1          Bob  HOLE 1  TOTAL 1", g.text("HUD/ScorePanel/Card/Players/Lines"));
    EXPECT_EQ(1, g.rt().prefs().getInt("GolfTotalHole1", 0)) << "the store keeps the first seat's strokes";
    g.playUntil(23.44);
    EXPECT_EQ(2, g.rt().currentIndex()) << "everyone has played: the next hole";
    EXPECT_TRUE(g.traced("Versus::turn \"Ann\" 1 2"));
    EXPECT_EQ(0, Versus::turn());
}

// RETRY HOLE on the second player's card plays that player's turn again, not the hole's.
TEST(Versus, RetryPlaysTheSameTurnAgainAndKeepsTheOthersStrokes) {
    Lineup lineup({ANN, BOB});
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(),
           content.file("in.txt", key(0.3, "Return") + key(1.5, "Space", INTO_THE_CUP) + key(10.72, "Return") +
                                      key(12.72, "Space", INTO_THE_CUP) + click(21.44, "HUD/ScorePanel/RetryButton")));
    g.start(1);
    g.playUntil(20.94);
    ASSERT_EQ(1, Versus::strokes(1, 1));
    g.playUntil(22.44);
    EXPECT_EQ(1, g.rt().currentIndex());
    EXPECT_EQ(1, Versus::turn()) << "still Bob's turn";
    EXPECT_EQ(0, Versus::strokes(1, 1)) << "his strokes start over";
    EXPECT_EQ(1, Versus::strokes(0, 1)) << "Ann's stay";
    EXPECT_EQ(1, g.rt().prefs().getInt("GolfTotalHole1", 0)) << "and so do the first seat's stored ones";
    EXPECT_FALSE(g.slidIn("HUD/IntroPanel"));
    EXPECT_EQ(3, g.count("GameManager::enterState INIT")) << "Ann's turn, Bob's, Bob's again";
}

// Straight at the pond three times: the third spends the last life.
const std::string ANN_INTO_WATER = click(0.3, "HUD/IntroPanel/StartButton") +
                                   "1.5 press HUD/PlayPanel/FireButton\n2.32 release HUD/PlayPanel/FireButton\n"
                                   "6.32 press HUD/PlayPanel/FireButton\n7.12 release HUD/PlayPanel/FireButton\n"
                                   "11.02 press HUD/PlayPanel/FireButton\n11.82 release HUD/PlayPanel/FireButton\n";

TEST(Versus, WaterAndLivesAreThePlayersWhoseTurnItIsAndNeverEndTheHoleForTheOthers) {
    Lineup lineup({ANN, BOB});
    ScenarioContent content({"scenes/menu.json", "test/water_ahead.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", ANN_INTO_WATER + key(14.72, "Return") +
                                                      "16.72 press HUD/PlayPanel/FireButton\n"
                                                      "17.54 release HUD/PlayPanel/FireButton\n"));
    g.start(1);
    g.playUntil(14.22);
    // Ann's lives are spent: no game over, her turn is scored at the limit and the card shows.
    EXPECT_TRUE(g.traced("Versus::loseTurn"));
    EXPECT_FALSE(g.shown("HUD/GameOverPanel"));
    EXPECT_TRUE(g.shown("HUD/ScorePanel"));
    EXPECT_EQ(g.game().maxNomStrokes, Versus::strokes(0, 1));
    EXPECT_EQ(1, mg::Clock::timeScale());
    g.playUntil(15.72);
    // Bob tees off on the same hole with every life.
    EXPECT_EQ(1, g.rt().currentIndex());
    EXPECT_EQ(1, Versus::turn());
    EXPECT_EQ("3", g.text("HUD/PlayPanel/LivesBadge/Lives"));
    EXPECT_EQ(0, g.game().getNomStrokes());
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    g.playUntil(21.44);
    EXPECT_EQ("2", g.text("HUD/PlayPanel/LivesBadge/Lives")) << "his own first life lost";
    EXPECT_EQ(g.game().maxNomStrokes, Versus::strokes(0, 1)) << "Ann's hole stays as it ended";
}

// The course's last hole, played by two: the round card says how the first seat did.
struct Result {
    const char* name;
    std::string script;  // Ann's turn, then Bob's
    const char* text;
    const char* counter;
    const char* winner;  // named by the submission panel after FINISH
};

void PrintTo(const Result& r, std::ostream* os) { *os << r.name; }

const std::string HOLE_IN_ONE = key(1.5, "Space", mgtest::INTO_THE_CUP);
const std::string GIVE_UP = key(1.5, "Escape") + click(1.9, "HUD/PausePanel/GiveUpButton");
// Bob's turn begins once Ann's card is continued from (Return at 10.72 s), with no intro.
std::string then(const std::string& bobsTurn, double at) {
    std::string shifted;
    std::istringstream lines(bobsTurn);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        shifted += std::to_string(std::stod(line.substr(0, space)) + at) + line.substr(space) + "\n";
    }
    return shifted;
}

class TwoPlayerResult : public ::testing::TestWithParam<Result> {};

TEST_P(TwoPlayerResult, ReadsAndCountsForTheFirstSeat) {
    Lineup lineup({ANN, BOB});
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    Game g(content.path(), content.file("in.txt", key(0.3, "Return") + GetParam().script + key(24.5, "Return")));
    g.rt().prefs().setInt("PRCSFEX", 0);  // not practice: the course ends on the submission panel
    g.start(1);
    g.playUntil(24.0);
    ASSERT_EQ(1, Versus::turn()) << "Bob's card";
    // The players' lines stand for the round's panel: the ranking, then the first seat's
    // result (a first round on the store is its best round too).
    EXPECT_FALSE(g.shown("HUD/ScorePanel/Card/Round"));
    ASSERT_TRUE(g.shown("HUD/ScorePanel/Card/Players"));
    const std::string lines = g.text("HUD/ScorePanel/Card/Players/Lines");
    EXPECT_EQ(0u, lines.find("1. ")) << lines;
    EXPECT_NE(std::string::npos, lines.find("2. ")) << lines;
    EXPECT_NE(std::string::npos, lines.find("\n" + std::string(GetParam().text) + "  NEW BEST ROUND!")) << lines;
    EXPECT_EQ(1, g.rt().prefs().getInt(GetParam().counter, 0));
    EXPECT_EQ(1, g.rt().prefs().getInt("TOTAL_GAMES", 0)) << "one game";
    int counted = 0;
    for (const char* key : {"TOTAL_WINS", "TOTAL_TIES", "TOTAL_LOSES"}) counted += g.rt().prefs().getInt(key, 0);
    EXPECT_EQ(1, counted) << "counted once";
    // The second total is the other player's.
    EXPECT_TRUE(g.shown("HUD/ScorePanel/Card/Total2Background"));
    EXPECT_EQ(std::to_string(Versus::total(0)), g.text("HUD/ScorePanel/Card/Total2Background/Total2"));
    // FINISH: the course's end names the match's winner (the earlier seat on a tie).
    g.playUntil(26.0);
    EXPECT_EQ(GetParam().winner, g.text("HUD/SubmitPanel/Card/Name"));
}

INSTANTIATE_TEST_SUITE_P(Texts, TwoPlayerResult,
                         ::testing::Values(Result{"Won", HOLE_IN_ONE + key(10.72, "Return") + then(GIVE_UP, 11.22),
                                                  "You Won!", "TOTAL_WINS", "Ann"},
                                           Result{"Tied", HOLE_IN_ONE + key(10.72, "Return") + then(HOLE_IN_ONE, 11.22),
                                                  "You Tied!", "TOTAL_TIES", "Ann"},
                                           Result{"Lost", GIVE_UP + key(6.0, "Return") + then(HOLE_IN_ONE, 6.5),
                                                  "You Lost!", "TOTAL_LOSES", "Bob"}),
                         [](const ::testing::TestParamInfo<Result>& p) { return std::string(p.param.name); });

// A bot in the first seat, a person in the second: the bot's hole in one opens nothing and is
// nobody's best; the person's play of the same hole does both.
TEST(Versus, OnlyThePeoplesPlayOpensHolesAndSetsRecords) {
    Lineup lineup({{"Hard bot", Versus::Hands::Hard}, ANN});
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    mg::VersusSystem bots(1, false);  // outlives the game that feeds it
    Game g(content.path(), content.file("in.txt", key(16.0, "Return") + key(18.0, "Space", INTO_THE_CUP)));
    g.rt().addSystem(&bots);
    g.start(1);
    g.playUntil(15.5);
    ASSERT_TRUE(g.shown("HUD/ScorePanel")) << "the bot started and played its turn by itself";
    ASSERT_GT(Versus::strokes(0, 1), 0);
    EXPECT_FALSE(g.traced("PREF MAX_LEVEL 2")) << "a bot's turn opens no hole";
    EXPECT_FALSE(g.rt().prefs().hasKey("GolfBestHole1")) << "nor sets a record";
    EXPECT_TRUE(g.shown("HUD/ScorePanel/ContinueButton")) << "the card waits for the person";
    g.playUntil(17.0);
    EXPECT_EQ(1, Versus::turn()) << "Ann's turn";
    g.playUntil(26.0);
    EXPECT_EQ(1, Versus::strokes(1, 1));
    EXPECT_TRUE(g.traced("PREF MAX_LEVEL 2")) << "Ann played the hole out";
    EXPECT_EQ(1, g.rt().prefs().getInt("GolfBestHole1", 0));
}

// The built program: a line-up of one person is today's game, trace for trace.
TEST(VersusProgram, OnePersonAlonePlaysExactlyAsWithNoLineUp) {
    ScenarioContent content({"scenes/menu.json", "scenes/hole01.json"});
    const std::string script = content.file("in.txt", key(0.3, "Return") + key(1.5, "Space") + key(6.0, "Space"));
    const auto run = [&](const std::string& data, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--content", content.path(), "--data-dir", content.path() + data,
                                      "--scene",    "1",         "--input",      script,       "--frames",
                                      "720",        "--trace",   "--seed",       "5"};
        args.insert(args.end(), extra.begin(), extra.end());
        return mgtest::runProgram(args);
    };
    const auto alone = run("/a", {});
    const auto seat = run("/b", {"--players", "Ann"});
    ASSERT_EQ(0, alone.status) << alone.err;
    ASSERT_EQ(0, seat.status) << seat.err;
    EXPECT_NE(std::string::npos, alone.out.find("AUDIO stroke")) << "the hole was played";
    EXPECT_TRUE(alone.out == seat.out) << "the traces differ";
}

TEST(VersusProgram, WithNoDisplayAPersonsSeatIsRefusedNotWaitedOnForEver) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json"});
    const auto r =
        mgtest::runProgram({"--content", content.path(), "--data-dir", content.path() + "/d", "--players",
                            "Ann,bot:hard"},
                           {{"SDL_VIDEODRIVER", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", nullptr}});
    EXPECT_EQ(2, r.status);
    EXPECT_NE(std::string::npos, r.err.find("minigolf: no display, and \"Ann\" is a person nobody can play")) << r.err;
}

TEST(VersusProgram, BotsAlonePlayTheCourseHeadlessAndPrintEachPlayersStrokes) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    const auto r = mgtest::runProgram({"--headless", "--content", content.path(), "--data-dir", content.path() + "/d",
                                       "--players", "bot:easy,bot:hard", "--seed", "3", "--trace"});
    ASSERT_EQ(0, r.status) << r.err;
    // From the menu (PLAY, level 1), each hole in turns, the card at the end.
    EXPECT_NE(std::string::npos, r.out.find("Versus::turn \"Easy bot\" 1 1"));
    EXPECT_NE(std::string::npos, r.out.find("Versus::turn \"Hard bot\" 2 2"));
    EXPECT_NE(std::string::npos, r.out.find("versus: hole 01  par "));
    EXPECT_NE(std::string::npos, r.out.find("versus: hole 02  par "));
    EXPECT_NE(std::string::npos, r.out.find("versus: total  par "));
    // Two short holes may well end level.
    EXPECT_TRUE(r.out.find("versus: winner ") != std::string::npos || r.out.find("versus: tied ") != std::string::npos)
        << r.out.substr(r.out.size() > 400 ? r.out.size() - 400 : 0);
    // The bots' play is nobody's progress.
    const auto list = mgtest::runProgram({"--data-dir", content.path() + "/d", "prefs", "list"});
    for (const char* key : {"MAX_LEVEL", "BEST_ROUND", "GolfBestHole", "TOTAL_GAMES"})
        EXPECT_EQ(std::string::npos, list.out.find(key)) << key << " written:\n" << list.out;
}

}  // namespace
