// The level check: each bot level plays every hole of content/build.json over several seeds,
// and its median round of each course must stay within the level's bound over that course's
// par (Hard at or under par, Medium within par + 9, Easy within par + 20), Easy losing no more
// than one ball to the water a hole on average. A hole lost to the water counts at its stroke
// limit.
//
// CI plays one seed, a round a level. MG_LEVEL_SEEDS=N plays N; MG_LEVEL_TABLE=FILE appends each level's
// table of strokes per hole and seed (as in docs/tuning.md) to FILE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bot/bot_level.h"
#include "bot_world.h"
#include "game/game_script.h"
#include "shipped_holes.h"

namespace {

using bottest::HoleEntry;

int seedCount() {
    const char* env = std::getenv("MG_LEVEL_SEEDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 1;
}

struct LevelBound {
    bot::Level level;
    int overPar;  // the median round at most this many strokes over the course's par
};

void PrintTo(const LevelBound& b, std::ostream* os) { *os << bot::levelName(b.level); }

// One seed's play of one hole.
struct HolePlay {
    int strokes = 0;  // the stroke limit for a hole lost or not holed
    int water = 0;
    bool lost = false;
};

HolePlay playHole(const HoleEntry& hole, int seed, bot::Level level, int& par) {
    bottest::BotWorld::Setup setup{mg::RunPlatform::Desktop, static_cast<uint64_t>(seed), true};
    setup.level = level;
    bottest::BotWorld w(bottest::GAME_CONTENT, hole.index, setup);
    auto record = [&]() -> const bot::AutoplayBot::HoleRecord* {
        return w.bot().holes().empty() ? nullptr : &w.bot().holes().front();
    };
    auto lost = [&] {
        const mg::SceneObject* panel = w.scene().find("HUD/GameOverPanel", true);
        return panel && panel->activeInHierarchy();
    };
    w.playUntil([&] { return (record() && (record()->finished || record()->outOfBounds)) || lost(); }, 600);
    HolePlay play;
    const auto* r = record();
    if (!r) return play;
    par = r->par;
    play.water = r->water;
    play.lost = !r->finished;
    play.strokes = r->holed ? r->strokes : r->limit;
    return play;
}

int median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

class LevelCheck : public ::testing::TestWithParam<LevelBound> {};

TEST_P(LevelCheck, TheMedianRoundKeepsToTheLevelsBound) {
    const LevelBound bound = GetParam();
    const char* name = bot::levelName(bound.level);
    const std::vector<HoleEntry> holes = bottest::holesOfTheBuild();
    const int seeds = seedCount();
    std::vector<std::vector<HolePlay>> plays(holes.size());  // by hole, then seed
    std::vector<int> pars(holes.size());
    // A round is one course's, as in the game: its rounds by seed and its par, by course.
    std::vector<std::vector<int>> rounds;
    std::vector<int> courseParOf, waterOf;
    int water = 0;
    for (size_t h = 0; h < holes.size(); ++h) {
        const size_t course = static_cast<size_t>(std::max(0, holes[h].index - 1) / GameScript::HOLES_PER_COURSE);
        if (rounds.size() <= course) {
            rounds.resize(course + 1, std::vector<int>(static_cast<size_t>(seeds)));
            courseParOf.resize(course + 1);
            waterOf.resize(course + 1);
        }
        for (int seed = 1; seed <= seeds; ++seed) {
            const HolePlay p = playHole(holes[h], seed, bound.level, pars[h]);
            EXPECT_GT(p.strokes, 0) << name << ", " << holes[h].scene << ", seed " << seed << ": no ball to play";
            if (p.lost) std::cout << name << ": " << holes[h].scene << ", seed " << seed << ": lost to the water\n";
            rounds[course][static_cast<size_t>(seed - 1)] += p.strokes;
            water += p.water;
            waterOf[course] += p.water;
            plays[h].push_back(p);
        }
        courseParOf[course] += pars[h];
    }
    for (size_t c = 0; c < rounds.size(); ++c) {
        EXPECT_LE(median(rounds[c]), courseParOf[c] + bound.overPar)
            << name << ": the median round of course " << c + 1 << " is " << median(rounds[c]) << " on a par "
            << courseParOf[c];
    }
    const double waterPerHole = static_cast<double>(water) / static_cast<double>(holes.size() * seeds);
    if (bound.level == bot::Level::Easy) {
        EXPECT_LE(waterPerHole, 1.0) << name << ": " << waterPerHole << " balls lost to the water a hole";
    }

    // The table: a row a hole (strokes per seed, the median, the balls lost to the water over
    // every seed), then the rounds.
    std::ostringstream table;
    table << "\n" << name << ", " << seeds << " seeds:\n\n| hole | par |";
    for (int seed = 1; seed <= seeds; ++seed) table << ' ' << seed << " |";
    table << " median | water |\n|---|---|";
    for (int seed = 0; seed <= seeds + 1; ++seed) table << "---|";
    table << '\n';
    for (size_t h = 0; h < holes.size(); ++h) {
        std::vector<int> strokes;
        int wet = 0;
        table << "| " << holes[h].index << " | " << pars[h] << " |";
        for (const HolePlay& p : plays[h]) {
            table << ' ' << p.strokes << (p.lost ? "*" : "") << " |";
            strokes.push_back(p.strokes);
            wet += p.water;
        }
        table << ' ' << median(strokes) << " | " << wet << " |\n";
    }
    for (size_t c = 0; c < rounds.size(); ++c) {
        table << "| round " << c + 1 << " | " << courseParOf[c] << " |";
        for (int r : rounds[c]) table << ' ' << r << " |";
        table << ' ' << median(rounds[c]) << " | " << waterOf[c] << " |\n";
    }
    std::cout << table.str();
    if (const char* file = std::getenv("MG_LEVEL_TABLE")) std::ofstream(file, std::ios::app) << table.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCheck,
                         ::testing::Values(LevelBound{bot::Level::Easy, 20}, LevelBound{bot::Level::Medium, 9},
                                           LevelBound{bot::Level::Hard, 0}),
                         [](const auto& param) { return std::string(bot::levelName(param.param.level)); });

}  // namespace
