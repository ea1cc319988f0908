// A match's cost. VersusRound/ours: four bots (Easy, Medium, Hard, Hard) playing the whole
// course headless in turns, from hole 1 to the last card; VersusRound/baseline: the autoplay
// bot playing the same round alone. The goal: four players cost at most 4.5 times one.
#include <benchmark/benchmark.h>

#include "app/autoplay_system.h"
#include "app/versus_system.h"
#include "events/versus.h"
#include "shipped_hole.h"

namespace {

// Far more frames than any round takes: a stuck round ends the benchmark, not the machine.
constexpr int MAX_FRAMES = 60 * 60 * 60;

template <class Done>
int playRound(mg::Runtime& runtime, Done done) {
    int frames = 0;
    for (; frames < MAX_FRAMES && !done(); ++frames) runtime.step();
    return frames;
}

void VersusRound_ours(benchmark::State& state) {
    using H = Versus::Hands;
    int frames = 0;
    for (auto _ : state) {
        Versus::setLineup(
            {{"Easy bot", H::Easy}, {"Medium bot", H::Medium}, {"Hard bot", H::Hard}, {"Hard bot 4", H::Hard}});
        bench::ShippedGame game;
        mg::VersusSystem bots(1, false);
        game.runtime.addSystem(&bots);
        game.runtime.start(1);
        frames = playRound(game.runtime, [&] { return bots.roundOver(); });
        game.runtime.removeSystem(&bots);
    }
    if (!Versus::roundOver()) state.SkipWithError("the round did not end");
    state.counters["frames"] = frames;
    state.counters["strokes"] = Versus::total(0) + Versus::total(1) + Versus::total(2) + Versus::total(3);
    Versus::reset();
}
BENCHMARK(VersusRound_ours)->Name("VersusRound/ours")->Unit(benchmark::kSecond)->Iterations(1);

void VersusRound_baseline(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        bench::ShippedGame game;
        mg::AutoplaySystem autoplay(1);
        game.runtime.addSystem(&autoplay);
        game.runtime.start(1);
        frames = playRound(game.runtime, [&] { return autoplay.bot().courseFinished(); });
        game.runtime.removeSystem(&autoplay);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(VersusRound_baseline)->Name("VersusRound/baseline")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
