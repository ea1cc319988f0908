// The course check: the bot plays every hole of content/build.json over several seeds (each
// seed a slightly different hand) and the check fails, naming the hole and the seed, when a
// hole is not finished within its stroke limit, when the ball rests out of the cup's reach or
// out of bounds, or when the median strokes fall outside par - 1 .. par + 1.
//
// CI plays three seeds. MG_COURSE_SEEDS=N plays N; MG_COURSE_TABLE=FILE appends each hole's
// row of the table in docs/tuning.md (hole, par, median, worst, shots tried per stroke).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bot_world.h"
#include "game/game_script.h"
#include "shipped_holes.h"

namespace {

using bottest::HoleEntry;

int seedCount() {
    const char* env = std::getenv("MG_COURSE_SEEDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 3;
}

class CourseCheck : public ::testing::TestWithParam<HoleEntry> {};

TEST_P(CourseCheck, TheBotFinishesTheHoleNearItsPar) {
    const HoleEntry& hole = GetParam();
    std::vector<int> strokes;
    int par = 0, tried = 0, decisions = 0;
    for (int seed = 1; seed <= seedCount(); ++seed) {
        const std::string who =
            hole.scene + " (build index " + std::to_string(hole.index) + "), seed " + std::to_string(seed);
        bottest::BotWorld w(bottest::GAME_CONTENT, hole.index,
                            {mg::RunPlatform::Desktop, static_cast<uint64_t>(seed), true});
        auto record = [&]() -> const bot::AutoplayBot::HoleRecord* {
            return w.bot().holes().empty() ? nullptr : &w.bot().holes().front();
        };
        // The water took the last life and the save-me offer was turned down: the game is
        // over on this hole, with no score card to come.
        auto lost = [&] {
            const mg::SceneObject* panel = w.scene().find("HUD/GameOverPanel", true);
            return panel && panel->activeInHierarchy();
        };
        // Long enough for every stroke of the limit, the water's returns and the panels.
        w.playUntil([&] { return (record() && (record()->finished || record()->outOfBounds)) || lost(); }, 400);
        const auto* r = record();
        ASSERT_NE(nullptr, r) << who << ": no ball to play";
        par = r->par;
        tried += r->shotsTried;
        decisions += r->decisions;
        // The record counts strokes at the card; a hole that ended without one counts the game's.
        const GameScript* game = w.scene().findObjectOfType<GameScript>();
        const int played = r->finished || !game ? r->strokes : game->currentNumberOfStrokes;
        EXPECT_FALSE(r->outOfBounds) << who << ": the ball came to rest out of bounds";
        EXPECT_EQ(0, r->outOfReach) << who << ": the ball came to rest where no path leads to the cup";
        EXPECT_TRUE(r->finished) << who
                                 << (lost() ? ": the game was lost, the water took every life"
                                            : ": the hole did not end")
                                 << " (" << played << " strokes played)";
        EXPECT_TRUE(r->holed) << who << ": not holed within its stroke limit of " << r->limit;
        strokes.push_back(r->holed ? r->strokes : r->limit);
    }
    std::vector<int> sorted = strokes;
    std::sort(sorted.begin(), sorted.end());
    const int median = sorted[sorted.size() / 2];
    const int worst = sorted.back();
    EXPECT_GE(median, par - 1) << hole.scene << ": the bot's median is " << median << " on a par " << par
                               << ": the par is too high";
    EXPECT_LE(median, par + 1) << hole.scene << ": the bot's median is " << median << " on a par " << par
                               << ": the hole is harder than its par";
    std::ostringstream row;
    row << "| " << hole.index << " | " << par << " | " << median << " | " << worst << " | "
        << (decisions > 0 ? tried / decisions : 0) << " |";
    std::cout << row.str() << '\n';
    if (const char* table = std::getenv("MG_COURSE_TABLE")) std::ofstream(table, std::ios::app) << row.str() << '\n';
}

INSTANTIATE_TEST_SUITE_P(Build, CourseCheck, ::testing::ValuesIn(bottest::holesOfTheBuild()),
                         [](const auto& param) { return param.param.scene; });

}  // namespace
