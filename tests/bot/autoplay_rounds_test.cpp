// Given a limit, the bot goes round the course again from the menu as a player would (PLAY,
// level 1 of the level select) across every scene load; without one, headless, it plays one
// course, from the menu too, and stops. A tiny course: the game's menu and two short holes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ads/game_play_gui.h"
#include "bot_world.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

// A straight 4-unit lane ending in the cup green: a stroke or two.
std::string shortHole(int par) {
    return R"({"objects": [
    {"template": "hole_game", "components": [{"type": "ParScript", "par": )" +
           std::to_string(par) + R"(}]},
    {"template": "hole_topbar"},
    {"template": "hole_hud"},
    {"template": "main_camera"},
    {"template": "ball", "position": [0, 0.2, 1.5]},
    {"template": "piece_tee", "position": [0, 0, 1.5]},
    {"template": "piece_fairway", "name": "Lane", "position": [0, 0, 2], "scale": [4, 1, 4]},
    {"template": "piece_rail", "name": "Back", "position": [0, 0, -0.2], "scale": [4.8, 1, 0.4]},
    {"template": "piece_cup_end", "position": [0, 0, 6]}
  ]})";
}

class TinyCourse {
public:
    TinyCourse() {
        namespace fs = std::filesystem;
        for (const char* part : {"assets", "templates", "project.json"})
            fs::create_symlink(bottest::GAME_CONTENT + "/" + part, fs::path(m_content.path()) / part);
        m_content.scene("short1", shortHole(2));
        m_content.scene("short2", shortHole(3));
        fs::create_symlink(bottest::GAME_CONTENT + "/scenes/menu.json",
                           fs::path(m_content.path()) / "scenes/menu.json");
        m_content.write("build.json",
                        R"({"scenes": ["scenes/menu.json", "scenes/short1.json", "scenes/short2.json"]})");
    }
    const std::string& path() const { return m_content.path(); }
    mgtest::ProgramResult play(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless", "--autoplay", "--scene",        "0",          "--seed",     "2",
                                         "--trace",    "--content",  m_content.path(), "--data-dir", m_data.path()};
        args.insert(args.end(), extra.begin(), extra.end());
        return mgtest::runProgram(args);
    }

private:
    mgtest::ContentDir m_content, m_data;
};

// The scene loads of a trace, in order, as "index name".
std::vector<std::string> sceneLoads(const std::string& trace) {
    std::vector<std::string> loads;
    const std::regex line(R"(F\d+ SCENE (\d+ \w+))");
    for (std::sregex_iterator it(trace.begin(), trace.end(), line), end; it != end; ++it) loads.push_back((*it)[1]);
    return loads;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(AutoplayRounds, GivenALimitItGoesRoundAgainThroughTheMenuAndTheLevelSelect) {
    TinyCourse course;
    // Long enough that the time runs out after a hole of the last round was finished.
    const auto r = course.play({"--seconds", "37"});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err) << "no warnings or errors";
    const std::vector<std::string> loads = sceneLoads(r.out);
    const std::vector<std::string> round = {"0 menu", "1 short1", "2 short2"};
    ASSERT_GE(loads.size(), 7u) << r.out;
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(round[i % 3], loads[i]) << "scene load " << i;
    // Each round began with PLAY (the players panel, then the level select) on the menu.
    EXPECT_GE(count(r.out, "LOG info onCommandLobby"), 2u);
    EXPECT_EQ(1u, count(r.out, "LOG info Autoplay: round 1 over: 2 holes, "));
    EXPECT_EQ(1u, count(r.out, "LOG info Autoplay: round 2 over: 2 holes, "));
    // The card: the rounds before the last in sum, the last hole by hole.
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\nautoplay: round 1  holes 2  strokes \d+  par 5\n)"))) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\nautoplay: round 2  holes 2  strokes \d+  par 5\n)"))) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\nautoplay: total ")) << r.out;
}

TEST(AutoplayRounds, WithoutALimitItPlaysOneCourseFromTheMenuAndStops) {
    TinyCourse course;
    const auto r = course.play({});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    // It stops on the last card's continue, before the menu loads again.
    EXPECT_EQ((std::vector<std::string>{"0 menu", "1 short1", "2 short2"}), sceneLoads(r.out)) << r.out;
    EXPECT_EQ(1u, count(r.out, "Autoplay: round 1 over: 2 holes, "));
    EXPECT_EQ(std::string::npos, r.out.find("autoplay: round ")) << "one round: its holes, no sums";
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\nautoplay: total \d+  par 5\n)"))) << r.out;
}

// The lives spent in the water, the save-me offer declined: the game-over panel's main menu is
// the only way on. Without pressing it the bot stood there for the rest of a soak.
TEST(AutoplayRounds, AfterAGameOverItGoesBackToTheMenuAndStartsTheNextRound) {
    TinyCourse course;
    bottest::BotWorld w(course.path(), 1, {mg::RunPlatform::Desktop, 2, true, false, true});
    ASSERT_TRUE(w.playUntil([&] { return w.ball().getMode() == BallScript::BallMode::AIM; }, 20));
    auto* gui = w.scene().findObjectOfType<GamePlayGUI>();
    ASSERT_NE(nullptr, gui);
    gui->ShowSaveMePanel();  // as the water does when its lives run out
    ASSERT_TRUE(w.playUntil([&] { return w.rt().currentIndex() == 0; }, 20)) << "back on the menu";
    ASSERT_EQ(1u, w.bot().holes().size());
    EXPECT_TRUE(w.bot().holes().front().gameOver);
    EXPECT_FALSE(w.bot().holes().front().finished);
    EXPECT_TRUE(w.bot().courseFinished()) << "a lost hole ends the round";
    ASSERT_TRUE(w.playUntil([&] { return !w.bot().pastRounds().empty(); }, 20)) << "the next round";
    EXPECT_EQ(1, w.rt().currentIndex()) << "from level 1";
    ASSERT_EQ(1u, w.bot().pastRounds().size());
    EXPECT_EQ(1, w.bot().pastRounds().front().holes);
    EXPECT_FALSE(w.bot().courseFinished());
    ASSERT_TRUE(w.playUntil([&] { return !w.bot().holes().empty() && w.bot().holes().front().finished; }, 30));
    EXPECT_EQ(1, w.bot().holes().front().buildIndex);
}

}  // namespace
