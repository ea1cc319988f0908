// A headless runtime with every game component registered, for the hole's triggers, set-up
// components and touch controls: a content folder with a first scene and templates, a chosen
// platform, input fed between frames, and a journal of the hub announcements.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "core/scene.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/game_manager.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"

namespace coursetest {

template <class T>
T& need(T* p) {
    if (!p) throw std::logic_error("the test's object is missing");
    return *p;
}

// Input events a test queues; they reach the input state at the start of the next frame,
// where a device's would.
class InputFeed : public mg::FrameSystem {
public:
    void later(std::function<void(mg::InputState&)> event) { m_queue.push_back(std::move(event)); }
    void pollInput(mg::InputState& input) override {
        std::vector<std::function<void(mg::InputState&)>> due;
        due.swap(m_queue);
        for (auto& e : due) e(input);
    }

private:
    std::vector<std::function<void(mg::InputState&)>> m_queue;
};

// Writes every game-over and game-state announcement, in order, as "gameover true" and
// "state SHOWSCORE".
class HubJournal : public mg::Component {
public:
    std::vector<std::string> lines;
    // Asked at each game-over, so a test can see what had happened by then.
    std::function<std::string()> atGameOver;

    void OnEnabled() override {
        BaseGameManager::onGameOver.add<&HubJournal::onGameOver>(this);
        GameManager::onEnterState.add<&HubJournal::onState>(this);
    }
    void OnDisabled() override {
        BaseGameManager::onGameOver.remove<&HubJournal::onGameOver>(this);
        GameManager::onEnterState.remove<&HubJournal::onState>(this);
    }
    void onGameOver(bool victory) {
        lines.push_back(std::string("gameover ") + (victory ? "true" : "false") + (atGameOver ? " " + atGameOver() : ""));
    }
    void onState(const std::string& id) { lines.push_back("state " + id); }
};

struct WorldOptions {
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    mg::Vec2 screen{1280, 720};
    std::string scene = R"({"objects": []})";
    uint64_t seed = 1;
    bool start = true;
};

class CourseWorld {
public:
    explicit CourseWorld(const WorldOptions& o = {}) : m_options(o) {
        mg::registerGameComponents(registry);
        registry.add<HubJournal>("HubJournal");
        content.write("project.json", R"({"tags": ["Player", "Hole", "Game"]})");
        content.write("build.json", R"({"scenes": ["scenes/first.json"]})");
        content.scene("first", o.scene);
        if (o.start) start();
    }
    ~CourseWorld() {
        if (runtime) runtime->removeSystem(&input);
    }

    void start() {
        mg::RuntimeOptions ro;
        ro.contentDir = content.path();
        ro.platform = m_options.platform;
        ro.screenSize = m_options.screen;
        ro.seed = m_options.seed;
        runtime = std::make_unique<mg::Runtime>(registry, ro);
        runtime->addSystem(&input);
        runtime->start(0);
    }

    mg::Scene& scene() { return runtime->scene(); }
    void step(float seconds = mg::Runtime::HEADLESS_FRAME) { runtime->step(seconds); }
    void frames(int n) { runtime->stepFrames(n); }

    int logged(const std::string& line) const {
        int n = 0;
        for (const auto& l : runtime->logLines()) n += l.text == line;
        return n;
    }
    mg::SceneObject& find(const std::string& path) { return need(scene().find(path, true)); }

    mgtest::ContentDir content;
    mg::Registry registry;
    InputFeed input;
    std::unique_ptr<mg::Runtime> runtime;

private:
    WorldOptions m_options;
};

}  // namespace coursetest
