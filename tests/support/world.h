// A headless run over a tiny content folder of the test's own: the test registers the
// components it plays with in `registry`, writes its project, build list and scenes into
// `content`, sets `options`, and starts. Ending the run unloads the scene, which disables
// every component; the world then checks that no handler was left on a hub.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/registry.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"
#include "support/scene_lookup.h"

namespace mgtest {

class World {
public:
    World();
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Writes build.json listing `entries` in build order: each a path under the content folder
    // ("scenes/play.json") or a whole entry ({"name": ..., "file": ...}).
    void buildList(const std::vector<std::string>& entries);
    // A build of one scene, scenes/<name>.json with `text`.
    void oneScene(const std::string& text, const std::string& name = "first");

    // The run with `options`, made if there is none yet.
    mg::Runtime& open();
    // Opens the run if need be and loads the scene at `buildIndex`.
    mg::Runtime& start(int buildIndex = 0);
    // Ends the run and checks the hubs; the destructor does it if the test did not.
    void end();

    mg::Scene& scene() { return runtime->scene(); }
    // Headless frames of the run's own length.
    void step(int frames = 1) { runtime->stepFrames(frames); }
    void stepSeconds(double seconds) { runtime->stepSeconds(seconds); }

    mg::SceneObject* find(const std::string& path) { return scene().find(path, true); }
    mg::SceneObject& object(const std::string& path) { return objectAt(scene(), path); }
    template <class T>
    T& component(const std::string& path) {
        return componentAt<T>(scene(), path);
    }

    // The log lines so far with exactly this text, and every log line's text.
    long logged(const std::string& text) const;
    std::vector<std::string> logTexts() const;
    // Trace lines from line `from` on, without their frame number (options.recordTrace).
    std::vector<std::string> trace(size_t from = 0) const;
    size_t traceSize() const { return runtime->traceLines().size(); }
    long traced(const std::string& line, size_t from = 0) const;
    long tracedStarting(const std::string& prefix) const;

    ContentDir content;
    mg::Registry registry;
    mg::RuntimeOptions options;  // the content folder's, seed 1
    std::unique_ptr<mg::Runtime> runtime;
};

}  // namespace mgtest
