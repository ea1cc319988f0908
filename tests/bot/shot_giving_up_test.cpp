// The bot gives up a candidate shot while it rolls once the least it can still come to ranks
// it out of the choice. That least must never be more than what the shot does come to, or
// the bot would drop shots better than the one it plays: on every hole of the build, a fan of
// shots from the tee (into walls, up hills and ramps, over bridges, into ponds and cups) is
// played whole, and at every frame the least foreseen is checked against the end.
#include <gtest/gtest.h>

#include <vector>

#include "ball/shot_simulator.h"
#include "bot/course_map.h"
#include "bot/shot_chooser.h"
#include "bot_world.h"
#include "game/game_script.h"
#include "shipped_holes.h"

namespace {

using ball_feel::ShotSimulator;
using Mode = BallScript::BallMode;

// Degrees off the path's heading and powers: each way round, gentle to full.
constexpr float TURNS[] = {0, 20, -20, 45, -45, 90, -90, 135, -135, 180};
constexpr float POWERS[] = {0.12f, 0.45f, 0.75f, 1.0f};

class GivingUp : public ::testing::TestWithParam<bottest::HoleEntry> {};

TEST_P(GivingUp, TheLeastForeseenNeverExceedsWhatTheShotComesTo) {
    bottest::BotWorld w(bottest::GAME_CONTENT, GetParam().index);
    w.rt().step();
    w.scene().findObjectOfType<GameScript>()->startGame();
    BallScript& ball = w.ball();
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() == Mode::AIM && ball.isNotAiming(); }, 10));
    w.rt().stepFrames(3);

    const mg::Vec3 start = ball.getPos();
    const mg::SceneObject* cup = w.scene().findWithTag("Hole");
    ASSERT_NE(nullptr, cup);
    const bot::CourseMap map = bot::CourseMap::build(cup->position(), ball.object().get<mg::Collider>());
    auto sim = ShotSimulator::forBall(ball, {1.0f / 60, w.rt().project().fixedStep});
    ASSERT_NE(nullptr, sim);
    bot::ShotChooser chooser(*sim, map);
    const mg::Vec3 along = map.pathDirection(start);
    const float base = ball_feel::yawOf(along != mg::Vec3() ? along : cup->position() - start);

    for (float turn : TURNS)
        for (float power : POWERS) {
            std::vector<float> least;
            const ball_feel::ShotResult r =
                sim->simulate(start, base + turn, power, [&](const ShotSimulator::Progress& p) {
                    least.push_back(chooser.leastValue(p, start));
                    return false;
                });
            ASSERT_FALSE(r.givenUp);
            const float value = chooser.value(r, start);
            for (size_t f = 0; f < least.size(); ++f)
                ASSERT_LE(least[f], value) << GetParam().scene << ": " << turn << " degrees off the path at power "
                                           << power << ", frame " << f << " of " << least.size();
        }
}

INSTANTIATE_TEST_SUITE_P(Build, GivingUp, ::testing::ValuesIn(bottest::holesOfTheBuild()),
                         [](const auto& param) { return param.param.scene; });

TEST(GivingUpARun, EndsItWhereTheBallIsThen) {
    bottest::BotWorld w(bottest::GAME_CONTENT, 1);
    w.rt().step();
    w.scene().findObjectOfType<GameScript>()->startGame();
    BallScript& ball = w.ball();
    ASSERT_TRUE(w.playUntil([&] { return ball.getMode() == Mode::AIM && ball.isNotAiming(); }, 10));
    auto sim = ShotSimulator::forBall(ball, {1.0f / 60, w.rt().project().fixedStep});
    ASSERT_NE(nullptr, sim);
    const mg::Vec3 start = ball.getPos();
    int frames = 0;
    mg::Vec3 last;
    const ball_feel::ShotResult r = sim->simulate(start, 0, 1.0f, [&](const ShotSimulator::Progress& p) {
        last = p.position;
        return ++frames == 10;
    });
    EXPECT_TRUE(r.givenUp);
    EXPECT_EQ(last, r.rest);
    EXPECT_GT((r.rest - start).length(), 0.5f) << "it had left the tee";
    EXPECT_LE(r.steps, 10);
}

}  // namespace
