// The autoplay bot's cost. BotShotChoice: choosing one shot on hole 1 from the tee (a copy of
// the world, the candidates simulated with the ball's rules and valued on the course map, each
// given up once it cannot rank) against the same physics world stepped alone, with the same
// pushes, for the same number of steps of each candidate. CourseAutoplay: the bot playing every hole of the build headless,
// start to score card, wall time per hole.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_system.h"
#include "ball/shot_simulator.h"
#include "bot/course_map.h"
#include "bot/shot_chooser.h"
#include "core/physics.h"
#include "shipped_hole.h"

namespace {

// Hole 1 with the ball on the tee, aimed and ready.
struct TeeShot : bench::ShippedHole {
    BallScript* ball = nullptr;
    std::unique_ptr<bot::CourseMap> map;

    TeeShot() : ShippedHole(1) {
        ball = bench::aimedBall(runtime);
        if (!ball) return;
        const mg::SceneObject* cup = runtime.scene().findWithTag("Hole");
        map = std::make_unique<bot::CourseMap>(bot::CourseMap::build(cup ? cup->position() : ball->getPos(),
                                                                     ball->object().get<mg::Collider>()));
    }
    ball_feel::ShotSimulator::Timing timing() const { return {1.0f / 60, runtime.project().fixedStep}; }
};

void BotShotChoice_ours(benchmark::State& state) {
    TeeShot tee;
    if (!tee.ball) {
        state.SkipWithError("hole 1 has no ball");
        return;
    }
    int tried = 0, steps = 0;
    std::vector<bot::ShotChooser::Trial> trials;
    for (auto _ : state) {
        auto sim = ball_feel::ShotSimulator::forBall(*tee.ball, tee.timing());
        bot::ShotChooser chooser(*sim, *tee.map);
        trials.clear();
        chooser.recordTrials(&trials);
        const bot::ShotPlan plan = chooser.choose(tee.ball->getPos());
        tried = plan.tried;
        benchmark::DoNotOptimize(plan.yaw);
    }
    for (const auto& t : trials) steps += t.steps;
    state.counters["candidates"] = tried;
    state.counters["steps"] = steps;
}
BENCHMARK(BotShotChoice_ours)->Name("BotShotChoice/ours")->Unit(benchmark::kMillisecond);

void BotShotChoice_baseline(benchmark::State& state) {
    TeeShot tee;
    if (!tee.ball) {
        state.SkipWithError("hole 1 has no ball");
        return;
    }
    // The candidates the choice tries, and how many steps each one ran.
    std::vector<bot::ShotChooser::Trial> trials;
    {
        auto sim = ball_feel::ShotSimulator::forBall(*tee.ball, tee.timing());
        bot::ShotChooser chooser(*sim, *tee.map);
        chooser.recordTrials(&trials);
        chooser.choose(tee.ball->getPos());
    }
    const mg::Vec3 start = tee.ball->getPos();
    const float force = tee.ball->ballForce;
    const float step = tee.runtime.project().fixedStep;
    const auto* body = tee.ball->object().get<mg::PhysicsBody>();
    std::vector<mg::CopyContact> contacts;
    for (auto _ : state) {
        auto copy = mg::Physics::copyWorld(*body);
        for (const auto& t : trials) {
            copy->reset(start, mg::Quat::identity());
            copy->addForce(ball_feel::headingOf(t.yaw) * (t.power * force));
            for (int i = 0; i < t.steps; ++i) copy->step(step, contacts);
        }
        benchmark::DoNotOptimize(copy->position());
    }
    state.counters["candidates"] = static_cast<double>(trials.size());
}
BENCHMARK(BotShotChoice_baseline)->Name("BotShotChoice/baseline")->Unit(benchmark::kMillisecond);

// The course map of hole 1, made once a hole (not part of a shot's choice).
void BotCourseMap(benchmark::State& state) {
    TeeShot tee;
    if (!tee.ball) {
        state.SkipWithError("hole 1 has no ball");
        return;
    }
    const mg::Vec3 cup = tee.map->cup();
    for (auto _ : state) {
        const bot::CourseMap map = bot::CourseMap::build(cup, tee.ball->object().get<mg::Collider>());
        benchmark::DoNotOptimize(map.walkableCells());
    }
}
BENCHMARK(BotCourseMap)->Unit(benchmark::kMillisecond);

std::vector<int> holesOfTheBuild() {
    std::ifstream in(MG_SOURCE_DIR "/content/build.json");
    const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    std::vector<int> holes;
    if (!build.is_object() || !build["scenes"].is_array()) return holes;
    for (size_t i = 0; i < build["scenes"].size(); ++i)
        if (build["scenes"][i].get<std::string>().find("/hole") != std::string::npos)
            holes.push_back(static_cast<int>(i));
    return holes;
}

void CourseAutoplay(benchmark::State& state) {
    const std::vector<int> holes = holesOfTheBuild();
    if (holes.empty()) {
        state.SkipWithError("the build has no holes");
        return;
    }
    int strokes = 0;
    for (auto _ : state) {
        strokes = 0;
        for (int hole : holes) {
            bench::ShippedGame game;
            mg::Runtime& runtime = game.runtime;
            mg::AutoplaySystem autoplay(1);
            runtime.addSystem(&autoplay);
            runtime.start(hole);
            auto done = [&] {
                const auto& h = autoplay.bot().holes();
                return !h.empty() && (h.front().finished || h.front().outOfBounds);
            };
            for (int frame = 0; frame < 60 * 400 && !done(); ++frame) runtime.step();
            if (!autoplay.bot().holes().empty()) strokes += autoplay.bot().holes().front().strokes;
            runtime.removeSystem(&autoplay);
        }
    }
    state.counters["holes"] = static_cast<double>(holes.size());
    state.counters["strokes"] = strokes;
    state.counters["perHole"] =
        benchmark::Counter(static_cast<double>(holes.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CourseAutoplay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
