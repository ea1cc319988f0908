// Scenes of many copies of one object, loaded, stepped for a frame and left: what a scene costs
// should grow with its objects, not their square. Bodies leave Bullet and our lists through
// indexes; here N boxes, each with a body, at places of their own, so no pair of them touches.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench_content.h"
#include "core/registry.h"
#include "platform/physics/components.h"
#include "platform/runtime/runtime.h"

namespace {

class CrowdContent : public benchsupport::BenchContent {
public:
    explicit CrowdContent(int boxes) {
        write("project.json", "{}");
        write("build.json", R"({"scenes": ["scenes/crowd.json", "scenes/empty.json"]})");
        write("scenes/empty.json", R"({"objects": []})");
        std::string objects;
        for (int i = 0; i < boxes; ++i) {
            if (i) objects += ",";
            objects += R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 100 * 2) +
                       ", 0, " + std::to_string(i / 100 * 2) +
                       R"(], "components": [{"type": "BoxCollider"}, {"type": "PhysicsBody", "useGravity": false}]})";
        }
        write("scenes/crowd.json", R"({"objects": [)" + objects + "]}");
    }
};

void SceneOfBodies_loadStepAndLeave(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    CrowdContent content(boxes);
    mg::Registry registry;
    mg::registerPhysicsComponents(registry);
    mg::RuntimeOptions options;
    options.contentDir = content.path();
    mg::Runtime rt(registry, options);
    rt.start(1);
    for (auto _ : state) {
        rt.loadScene(0);
        rt.stepFrames(2);
        rt.loadScene(1);
        rt.stepFrames(1);
    }
    state.SetComplexityN(boxes);
}
BENCHMARK(SceneOfBodies_loadStepAndLeave)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
