// One frame's OnFrame pass over 1000 live components, against a bare loop of the same
// virtual calls: the cost of the scene's bookkeeping per component.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/scene.h"
#include "platform/runtime/scene_driver.h"

namespace {

constexpr int COMPONENTS = 1000;

class Idle : public mg::Component {
public:
    void OnFrame() override { benchmark::ClobberMemory(); }
};

void FrameLoop_ours(benchmark::State& state) {
    mg::Scene scene;
    for (int i = 0; i < COMPONENTS; ++i) scene.create("o").add<Idle>();
    mg::SceneDriver::runStarts(scene);
    for (auto _ : state) mg::SceneDriver::runFrame(scene);
    state.SetItemsProcessed(state.iterations() * COMPONENTS);
}
BENCHMARK(FrameLoop_ours)->Name("FrameLoop/ours");

void FrameLoop_baseline(benchmark::State& state) {
    // The same objects, allocated the same way, called through a plain vector.
    mg::Scene scene;
    std::vector<mg::Component*> comps;
    for (int i = 0; i < COMPONENTS; ++i) comps.push_back(scene.create("o").add<Idle>());
    for (auto _ : state)
        for (mg::Component* c : comps) c->OnFrame();
    state.SetItemsProcessed(state.iterations() * COMPONENTS);
}
BENCHMARK(FrameLoop_baseline)->Name("FrameLoop/baseline");

}  // namespace
