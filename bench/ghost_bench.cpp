// A whole frame of hole 1 with the ghost of a stored try running beside the rolling ball (the
// ghost's system, its step through the path and one more translucent sphere drawn), against the
// same frame with no ghost stored: the runtime's step and the window's drawing into a hidden
// 1280×720 window, measured as CPU time of the whole process up to glFinish.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <memory>
#include <string>

#include "app/ghost_system.h"
#include "bench_content.h"
#include "game/replay_file.h"
#include "persistence/ghost_files.h"
#include "platform/window/window.h"
#include "shipped_hole.h"

namespace {

constexpr int HOLE = 1;
constexpr int WINDOW_W = 1280, WINDOW_H = 720;
constexpr int WARM_UP = 20;
constexpr float POWER = 0.6f;
constexpr size_t GHOST_STEPS = 20000;  // longer than any run of the benchmark: it never stops

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A ghost of hole 1 that rolls slowly away from the tee, one sample a physics step.
void storeGhost(const std::string& dataDir, mg::Vec3 tee) {
    replay::HoleRun h;
    h.buildIndex = HOLE;
    h.scene = "hole01";
    h.strokes = 1;
    h.finished = h.holed = true;
    for (size_t i = 0; i < GHOST_STEPS; ++i) h.path.push_back(tee + mg::Vec3(0, 0, 0.001f * static_cast<float>(i)));
    replay::Round r;
    r.holes.push_back(h);
    std::filesystem::create_directories(ghostfiles::folder(dataDir));
    std::string why;
    if (!replay::writeFile(ghostfiles::fileFor(dataDir, HOLE), r, replay::Kind::Ghost, why))
        throw std::runtime_error(why);
}

void ghostFrame(benchmark::State& state, bool withGhost) {
    benchsupport::BenchContent data;
    mg::Registry registry;
    mg::registerGameComponents(registry);
    mg::RuntimeOptions options = bench::shippedOptions();
    options.screenSize = {WINDOW_W, WINDOW_H};
    options.dataDir = data.path();
    mg::Runtime runtime(registry, options);
    mg::GhostSystem ghosts(runtime);
    runtime.addSystem(&ghosts);
    std::string why;
    auto window = mg::Window::open("bench", WINDOW_W, WINDOW_H, why, true);
    if (!window) {
        state.SkipWithError(("no GL: " + why).c_str());
        runtime.removeSystem(&ghosts);
        return;
    }
    mg::WindowSystem system(runtime, std::move(window));
    runtime.removeSystem(&system);
    runtime.start(HOLE);
    BallScript* ball = runtime.scene().findObjectOfType<BallScript>();
    if (ball && withGhost) storeGhost(data.path(), ball->getPos());
    // Loaded again, the hole finds the ghost (or none); the ball is struck on both sides alike.
    runtime.loadScene(HOLE);
    ball = bench::aimedBall(runtime);
    if (!ball || (withGhost != (ghosts.ghost() != nullptr))) {
        state.SkipWithError("hole 1 has no ball, or the ghost did not come up as asked");
        runtime.removeSystem(&ghosts);
        return;
    }
    ball->fireBall(POWER * ball->ballForce);
    for (int i = 0; i < WARM_UP; ++i) {
        runtime.step();
        system.render();
    }
    glFinish();
    for (auto _ : state) {
        const double start = processSeconds();
        runtime.step();
        system.render();
        glFinish();
        state.SetIterationTime(processSeconds() - start);
    }
    runtime.removeSystem(&ghosts);
}

void GhostFrame_ours(benchmark::State& state) { ghostFrame(state, true); }
BENCHMARK(GhostFrame_ours)->Name("GhostFrame/ours")->UseManualTime()->Unit(benchmark::kMillisecond);

void GhostFrame_baseline(benchmark::State& state) { ghostFrame(state, false); }
BENCHMARK(GhostFrame_baseline)->Name("GhostFrame/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
