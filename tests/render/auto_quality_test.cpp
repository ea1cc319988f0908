// The automatic quality level: its first guess from the renderer, and how it steps on the
// frames' cost without flickering.
#include <gtest/gtest.h>

#include <functional>

#include "platform/window/auto_quality.h"

namespace {

using mg::AutoQuality;
using mg::RenderQuality;

// The shipped levels: Fastest, Fast, Simple, Good (default, shadows from here up), Beautiful,
// Fantastic.
const std::vector<RenderQuality> LEVELS = {{0, 0.5f}, {0, 0.75f}, {0, 1}, {2, 1, true}, {4, 1, true}, {8, 1, true}};
// One frame at 60 Hz, about 16.7 ms. The costs used below sit around it: 18, 20 and 24 ms miss it,
// 10 ms and less fit.
constexpr double BUDGET = 1.0 / 60;

// Feeds frames of `cost(level)` seconds, one every budget, for `seconds`; returns the levels
// passed through, the starting one first.
struct Frames {
    // Must stay declared before levels: members are initialised in declaration order, and levels
    // takes its first entry from q.
    AutoQuality q;
    // A simulated clock in seconds. It carries on from one play to the next, and no real time is
    // waited for.
    double now = 0;
    std::vector<int> levels;
    explicit Frames(AutoQuality start) : q(std::move(start)), levels{q.level()} {}
    // The cost is asked for again on each frame with the level of that moment, so a step changes
    // what the next frames cost. A level is added only when frameDrawn reports a change, which
    // makes the list one of transitions, not of frames.
    void play(double seconds, const std::function<double(int)>& cost) {
        // The clock advances by one budget even for a frame that costs more, so 10 s is about 600
        // frames whatever the cost.
        for (double end = now + seconds; now < end; now += BUDGET)
            if (q.frameDrawn(cost(q.level()), BUDGET, now)) levels.push_back(q.level());
    }
};

// The last argument says whether the renderer is software. If so, the default of 3 is passed over
// for level 2, the full-resolution one with no samples.
TEST(AutoQuality, FirstGuessFollowsTheRenderer) {
    EXPECT_EQ(AutoQuality::forRenderer(LEVELS, 3, true).level(), 2)
        << "software: the sharpest level without multisampling";
    EXPECT_EQ(AutoQuality::forRenderer(LEVELS, 3, false).level(), 3) << "a GPU: the project's default";
    EXPECT_EQ(AutoQuality::forRenderer(LEVELS, -1, false).level(), 5) << "no default: the top";
}

// Level 2 costs the full 24 ms, level 1 costs 0.75 * 0.75 * 24 = 13.5 ms. Climbing back would miss
// the budget again and add entries to the list, so the exact comparison also proves that it stays
// down.
TEST(AutoQuality, StepsDownUntilFramesFitAndStaysThere) {
    Frames r(AutoQuality::forRenderer(LEVELS, 3, true));
    // Pixel-bound: the cost follows the pixels drawn.
    r.play(20, [](int level) {
        return 0.024 * LEVELS[static_cast<size_t>(level)].resolutionScale *
               LEVELS[static_cast<size_t>(level)].resolutionScale;
    });
    EXPECT_EQ(r.levels, (std::vector<int>{2, 1})) << "0.75² of 24 ms fits in the budget; 0.5 is not needed";
}

TEST(AutoQuality, ASoftwareRendererStaysAtTheSharpestPlainLevelHoweverCheapItsFrames) {
    Frames cheap(AutoQuality::forRenderer(LEVELS, 3, true));
    cheap.play(60, [](int) { return 0.001; });
    EXPECT_EQ(cheap.levels, (std::vector<int>{2})) << "no shadows and no multisampling on a CPU unless chosen";

    // Here level 2 misses at 20 ms and the levels below are comfortable at 6 ms, so the level may
    // go down and come back. What must hold is that no climb passes the starting level.
    Frames dear(AutoQuality::forRenderer(LEVELS, 3, true));
    dear.play(20, [](int level) { return level >= 2 ? 0.020 : 0.006; });
    EXPECT_EQ(dear.levels.front(), 2);
    for (int level : dear.levels) EXPECT_LE(level, 2);

    // The top level here has samples but no shadows, so multisampling alone is enough to rule it
    // out, even though it is the default passed in.
    const std::vector<RenderQuality> noShadows = {{0, 0.5f}, {0, 1}, {4, 1}};
    Frames plain(AutoQuality::forRenderer(noShadows, 2, true));
    plain.play(60, [](int) { return 0.001; });
    EXPECT_EQ(plain.levels, (std::vector<int>{1})) << "the sharpest plain level is the top";
}

// Levels are climbed one at a time: 4 has to appear between 3 and 5. At 5, the last level, the
// list ends although frames still cost only 2 ms.
TEST(AutoQuality, ClimbsOnComfortableFramesOnAGpu) {
    Frames r(AutoQuality::forRenderer(LEVELS, 3, false));
    r.play(10, [](int) { return 0.002; });
    EXPECT_EQ(r.levels, (std::vector<int>{3, 4, 5}));
}

TEST(AutoQuality, ALevelThatFailedIsNotRetriedAtOnceAndWaitsLongerEachTime) {
    Frames r(AutoQuality::forRenderer(LEVELS, 3, false));
    // Level 4 misses; level 3 is comfortable: it would flicker 3-4-3-4 without a hold.
    auto cost = [](int level) { return level >= 4 ? 0.020 : 0.006; };
    r.play(60, cost);
    int upsToFour = 0;
    // Counts climbs from 3 to 4 by looking at neighbouring entries; each comparison adds 0 or 1.
    for (size_t i = 1; i < r.levels.size(); ++i) upsToFour += r.levels[i] == 4 && r.levels[i - 1] == 3;
    EXPECT_LE(upsToFour, 3) << "holds of 8, 16 and 32 s within a minute";
    // Without this lower bound, a level that never tried to climb would pass too.
    EXPECT_GE(upsToFour, 1);
    // The minute may end during a try of level 4 or during a hold at 3, so both are accepted.
    EXPECT_EQ(r.levels.back() == 3 || r.levels.back() == 4, true);
    for (int level : r.levels) EXPECT_GE(level, 3) << "never below the level that fits";
}

// At a flat 18 ms the expected path is 2, 1, 2: the lower level is just as slow, so the sharper
// picture is given back. A fourth entry would mean that it tried again.
TEST(AutoQuality, AStepDownThatSavesNothingIsTakenBack) {
    Frames r(AutoQuality::forRenderer(LEVELS, 3, true));
    // The time goes elsewhere than pixels: every level costs the same, over budget.
    r.play(30, [](int) { return 0.018; });
    EXPECT_EQ(r.levels.back(), 2) << "back at the sharpest level";
    EXPECT_LE(r.levels.size(), 3u) << "down once, back up once, then still";
}

// Every 30th frame takes 300 ms and the others 10 ms. Their mean is (29 * 10 + 300) / 30, about
// 19.7 ms, which is over the budget, so judging by a plain average would step down here.
TEST(AutoQuality, OneSlowFrameInAWindowChangesNothing) {
    Frames r(AutoQuality::forRenderer(LEVELS, 3, true));
    int frame = 0;
    r.play(10, [&](int) { return ++frame % 30 == 0 ? 0.3 : 0.010; });
    EXPECT_EQ(r.levels, (std::vector<int>{2}));
}

}  // namespace

#include "core/services.h"
#include "platform/runtime/runtime.h"
#include "support/world.h"

namespace {

// The steps build on each other and their order matters: automatic, chosen by the player, then
// automatic again. There are three levels, so 2 is the highest index.
TEST(QualityChoice, APlayersLevelWinsUntilHandedBack) {
    mgtest::World w;
    w.content.write("project.json",
                    R"({"quality": [{"name": "Low"}, {"name": "Mid", "default": true}, {"name": "High"}]})");
    w.oneScene(R"({"objects": []})", "a");
    mg::Runtime& runtime = w.open();
    EXPECT_TRUE(mg::App::qualityAutomatic());
    EXPECT_EQ(mg::App::qualityLevel(), 1) << "the project's default until the game guesses";
    runtime.setAutomaticQualityLevel(2);
    EXPECT_EQ(mg::App::qualityLevel(), 2);
    mg::App::setQualityLevel(0);
    EXPECT_FALSE(mg::App::qualityAutomatic());
    // The same call took effect above. It asks for a level other than the player's 0, so an
    // override would show.
    runtime.setAutomaticQualityLevel(2);
    EXPECT_EQ(mg::App::qualityLevel(), 0) << "the player's choice stands";
    mg::App::setQualityLevel(mg::App::AUTOMATIC_QUALITY);
    EXPECT_TRUE(mg::App::qualityAutomatic());
    // An index past the end is brought down to the last level, 9 to 2, not refused.
    runtime.setAutomaticQualityLevel(9);
    EXPECT_EQ(mg::App::qualityLevel(), 2) << "the game's choice again, kept within the levels";
}

}  // namespace
