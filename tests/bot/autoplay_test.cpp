// The bot plays a hole as a player does: through the stick, the fire control and the panels'
// buttons, on a desktop and on a touch screen; the same seed plays the same game, other seeds
// miss a little differently; its shot choice goes round a wall rather than into it; its record
// counts the balls lost to the water; a level can be named on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "ball/vj_handler.h"
#include "bot/shot_chooser.h"
#include "bot_world.h"
#include "core/input.h"
#include "core/services.h"
#include "course_test_scene.h"
#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

using ball_feel::ShotResult;

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct PlatformCase {
    const char* name;
    mg::RunPlatform platform;
};

class PlaysHoleOne : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlaysHoleOne, ThroughThePlayersOwnControls) {
    bottest::BotWorld w(bottest::GAME_CONTENT, 1, {GetParam().platform, 5, true});
    bool stickTurned = false, fireHeld = false;
    const bool finished = w.playUntil(
        [&] {
            if (auto* stick = w.scene().findObjectOfType<VJHandler>()) stickTurned |= stick->InputDirection.x != 0;
            if (auto* ball = w.scene().findObjectOfType<BallScript>())
                fireHeld |=
                    GetParam().platform == mg::RunPlatform::Desktop ? w.rt().input().mouseButton(1) : ball->isPress;
            return !w.bot().holes().empty() && w.bot().holes().front().finished;
        },
        120);
    ASSERT_TRUE(finished) << "the score card of hole 1 came up and was continued from";
    const auto& hole = w.bot().holes().front();
    EXPECT_EQ(1, hole.buildIndex);
    EXPECT_TRUE(hole.holed);
    EXPECT_GE(hole.strokes, 1);
    EXPECT_LE(hole.strokes, hole.par + 1);
    EXPECT_EQ(hole.strokes, hole.decisions) << "one chosen shot a stroke (no water on this line)";
    EXPECT_GT(hole.shotsTried, 100);
    EXPECT_TRUE(stickTurned) << "it aims with the stick";
    EXPECT_TRUE(fireHeld) << "it charges with the fire control";
    EXPECT_EQ(hole.strokes, mg::Prefs::getInt("GolfTotalHole1", 0));
    // Continue leads on to hole 2, as the player's click would.
    ASSERT_TRUE(w.playUntil([&] { return w.rt().currentIndex() == 2; }, 5));
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlaysHoleOne,
                         ::testing::Values(PlatformCase{"Desktop", mg::RunPlatform::Desktop},
                                           PlatformCase{"Android", mg::RunPlatform::Android}),
                         [](const auto& param) { return std::string(param.param.name); });

// The trace of hole 1 played by the bot for a seed, up to its score card.
std::vector<std::string> playedTrace(uint64_t seed) {
    // A new world for each call, so two calls with one seed share no state and must match through
    // the seed alone.
    bottest::BotWorld w(bottest::GAME_CONTENT, 1, {mg::RunPlatform::Desktop, seed, true, true});
    // The result is not checked: if the hole is not finished within the limit, the trace up to
    // then is returned.
    w.playUntil([&] { return !w.bot().holes().empty() && w.bot().holes().front().finished; }, 120);
    return w.rt().traceLines();
}

TEST(AutoplaySeeds, TheSameSeedPlaysTheSameGameAndOthersMissDifferently) {
    const auto first = playedTrace(3);
    // Two empty traces would be equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, playedTrace(3));
    bool differs = false;
    // One differing seed is enough, and the || skips the remaining games once it is found.
    for (uint64_t seed : {4u, 5u, 6u}) differs = differs || playedTrace(seed) != first;
    EXPECT_TRUE(differs) << "a seed's small misses change the game";
}

TEST(ShotChoice, GoesRoundAWallRatherThanIntoIt) {
    bottest::InlineContent content(bottest::cornerHole());
    bottest::BotWorld w(content.path(), 0);
    w.rt().stepFrames(5);
    BallScript& ball = w.ball();
    const mg::Vec3 start = ball.getPos();
    const mg::Vec3 cup{-3, 0, 3};
    const bot::CourseMap map = bot::CourseMap::build(cup, ball.object().get<mg::Collider>());
    auto sim = ball_feel::ShotSimulator::forBall(ball, {1.0f / 60, 0.02f});
    ASSERT_NE(nullptr, sim);
    bot::ShotChooser chooser(*sim, map);
    const bot::ShotPlan plan = chooser.choose(start);
    const float straight = ball_feel::yawOf(cup - start);
    float off = plan.yaw - straight;
    while (off > 180) off -= 360;
    while (off < -180) off += 360;
    EXPECT_GT(std::fabs(off), 20.0f) << "not straight at the cup, into the wall";
    ASSERT_NE(ShotResult::End::Water, plan.predicted.end);
    ASSERT_NE(ShotResult::End::OutOfBounds, plan.predicted.end);
    ShotResult stayed;
    stayed.rest = start;
    EXPECT_LT(chooser.value(plan.predicted, start), chooser.value(stayed, start))
        << "the ball ends nearer the cup by the path than it started";
    // The green has no rails: through the gap a bold ball runs off it, so the choice is a
    // safe one into the gap, well along the path.
    EXPECT_LT(map.distance(plan.predicted.rest), map.distance(start) * 0.6f);
    for (float p : {0.3f, 0.6f, 1.0f})
        EXPECT_LT(plan.value, chooser.value(sim->simulate(start, straight, p), start))
            << "better than straight at " << p;
}

TEST(ShotChoice, AShotThatBroughtTheBallBackIsNotChosenAgain) {
    bottest::InlineContent content(bottest::cornerHole());
    bottest::BotWorld w(content.path(), 0);
    w.rt().stepFrames(5);
    BallScript& ball = w.ball();
    const mg::Vec3 start = ball.getPos();
    const bot::CourseMap map = bot::CourseMap::build({-3, 0, 3}, ball.object().get<mg::Collider>());
    auto sim = ball_feel::ShotSimulator::forBall(ball, {1.0f / 60, 0.02f});
    ASSERT_NE(nullptr, sim);
    bot::ShotChooser chooser(*sim, map);
    const bot::ShotPlan first = chooser.choose(start);
    chooser.avoid({{first.yaw, first.power, first.predicted.rest}});
    const bot::ShotPlan second = chooser.choose(start);
    float off = second.yaw - first.yaw;
    while (off > 180) off -= 360;
    while (off < -180) off += 360;
    EXPECT_TRUE(std::fabs(off) >= bot::ShotChooser::AVOID_YAW ||
                std::fabs(second.power - first.power) >= bot::ShotChooser::AVOID_POWER)
        << "the same shot again: heading " << first.yaw << " then " << second.yaw << ", power " << first.power
        << " then " << second.power;
}

TEST(AutoplayRecord, CountsEveryBallLostToTheWater) {
    // Hole 8's bridge stands in a pond; a Medium hand misses it now and then.
    bottest::BotWorld::Setup setup{mg::RunPlatform::Desktop, 2, true, true};
    setup.level = bot::Level::Medium;
    bottest::BotWorld w(bottest::GAME_CONTENT, 8, setup);
    w.playUntil([&] { return !w.bot().holes().empty() && w.bot().holes().front().finished; }, 400);
    ASSERT_FALSE(w.bot().holes().empty());
    int fallouts = 0;
    for (const std::string& line : w.rt().traceLines()) fallouts += line.find("FALLOUT") != std::string::npos;
    ASSERT_GT(fallouts, 0) << "no ball went into the water: the case shows nothing";
    EXPECT_EQ(fallouts, w.bot().holes().front().water);
}

TEST(AutoplayProgram, PlaysTheCourseHeadlessToItsEndAndPrintsTheCard) {
    namespace fs = std::filesystem;
    mgtest::ContentDir content, data;
    for (const char* part : {"assets", "templates", "scenes", "project.json"})
        fs::create_symlink(bottest::GAME_CONTENT + "/" + part, fs::path(content.path()) / part);
    content.write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/hole01.json"]})");
    // Hard, today's bot, and a level named on the command line.
    for (const std::vector<std::string>& level : {std::vector<std::string>{}, {"--bot-level", "easy"}}) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--scene",      "1",          "--seed",
                                         "2",          "--content",  content.path(), "--data-dir", data.path()};
        args.insert(args.end(), level.begin(), level.end());
        const auto r = mgtest::runProgram(args);
        ASSERT_EQ(0, r.status) << r.err;
        EXPECT_NE(std::string::npos, r.out.find("autoplay: hole01  par 3  strokes ")) << r.out;
        EXPECT_NE(std::string::npos, r.out.find("autoplay: total ")) << r.out;
    }
}

}  // namespace
