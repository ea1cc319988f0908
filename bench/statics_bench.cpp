// One headless frame of hole 1 with 1000 extra static boxes (a collider and a renderer each,
// three levels down a hierarchy of scenery) against the same frame of hole 1 alone: what a
// static thing costs per frame once it is placed.
#include <benchmark/benchmark.h>

#include <string>

#include "core/physics.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "shipped_hole.h"

namespace {

constexpr int HOLE = 1;
constexpr int ROWS = 25;
constexpr int PER_ROW = 40;
constexpr int WARM_UP_FRAMES = 120;

struct Hole : bench::ShippedHole {
    Hole() : ShippedHole(HOLE) {}

    // Boxes in rows well below the course, apart from each other, so they touch nothing.
    void addStatics() {
        mg::Scene& scene = runtime.scene();
        mg::SceneObject& scenery = scene.create("Scenery");
        scenery.setPosition({0, -40, 0});
        for (int row = 0; row < ROWS; ++row) {
            mg::SceneObject& r = scene.create("Row" + std::to_string(row), &scenery);
            r.setLocalPosition({0, 0, 3.0f * static_cast<float>(row)});
            for (int i = 0; i < PER_ROW; ++i) {
                mg::SceneObject& box = scene.create("Box", &r);
                box.setLocalPosition({3.0f * static_cast<float>(i), 0, 0});
                box.add<mg::BoxCollider>();
                box.add<mg::MeshRenderer>();
            }
        }
    }
};

void frames(benchmark::State& state, bool statics) {
    Hole hole;
    if (statics) hole.addStatics();
    hole.runtime.stepFrames(WARM_UP_FRAMES);
    for (auto _ : state) hole.runtime.step();
    state.SetItemsProcessed(state.iterations());
}

void ManyStatics_ours(benchmark::State& state) { frames(state, true); }
BENCHMARK(ManyStatics_ours)->Name("ManyStatics/ours")->Unit(benchmark::kMicrosecond);

void ManyStatics_baseline(benchmark::State& state) { frames(state, false); }
BENCHMARK(ManyStatics_baseline)->Name("ManyStatics/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
