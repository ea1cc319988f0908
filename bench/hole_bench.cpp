// Ten seconds of game time on the first hole with the ball rolling: the whole runtime with
// every component of the hole (the ball's controller, triggers, cameras, panels, the screen UI
// and the score card's grid) against the same physics world stepped alone.
//
// Each iteration starts from a freshly loaded hole (not timed), waits for the aim camera's
// glide, and shoots the ball at the same power; both sides then advance 10 s of game time.
#include <benchmark/benchmark.h>

#include <string>

#include "core/physics.h"
#include "core/scene_object.h"
#include "platform/physics/world.h"
#include "shipped_hole.h"

namespace {

constexpr int HOLE = 1;
constexpr double SECONDS = 10.0;
constexpr float POWER = 0.6f;

struct Hole : bench::ShippedHole {
    BallScript* ball = nullptr;

    Hole() : ShippedHole(HOLE) {}

    // A fresh hole with the ball aimed and ready to shoot; false when the hole has no ball.
    bool reset() {
        runtime.loadScene(HOLE);
        ball = bench::aimedBall(runtime);
        return ball != nullptr;
    }
};

void HoleSimulation_ours(benchmark::State& state) {
    Hole hole;
    for (auto _ : state) {
        state.PauseTiming();
        if (!hole.reset()) {
            state.SkipWithError("hole 1 has no ball");
            return;
        }
        state.ResumeTiming();
        hole.ball->fireBall(POWER * hole.ball->ballForce);
        hole.runtime.stepSeconds(SECONDS);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HoleSimulation_ours)->Name("HoleSimulation/ours")->Unit(benchmark::kMillisecond);

void HoleSimulation_baseline(benchmark::State& state) {
    Hole hole;
    mg::PhysicsWorld& world = hole.runtime.physics();
    const float step = hole.runtime.project().fixedStep;
    const int steps = static_cast<int>(SECONDS / step + 0.5);
    for (auto _ : state) {
        state.PauseTiming();
        if (!hole.reset()) {
            state.SkipWithError("hole 1 has no ball");
            return;
        }
        // The same shot, given to the body directly: made dynamic and pushed along its facing.
        mg::SceneObject& ball = hole.ball->object();
        mg::PhysicsBody* body = ball.get<mg::PhysicsBody>();
        const mg::Vec3 force = ball.forward() * (POWER * hole.ball->ballForce);
        state.ResumeTiming();
        body->setKinematic(false);
        body->addForce(force);
        for (int i = 0; i < steps; ++i) world.fixedStep(step);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HoleSimulation_baseline)->Name("HoleSimulation/baseline")->Unit(benchmark::kMillisecond);

}  // namespace
