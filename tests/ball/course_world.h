// A headless runtime with every game component registered, for the hole's triggers, set-up
// components and touch controls: a content folder with a first scene and templates, a chosen
// platform, input fed between frames, and a journal of the hub announcements.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/scene.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/game_manager.h"
#include "support/world.h"

namespace coursetest {

using mgtest::need;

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
        lines.push_back(std::string("gameover ") + (victory ? "true" : "false") +
                        (atGameOver ? " " + atGameOver() : ""));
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

class CourseWorld : public mgtest::World {
public:
    explicit CourseWorld(const WorldOptions& o = {});
    ~CourseWorld() override;

    void start();

    void step(float seconds = mg::Runtime::HEADLESS_FRAME) { runtime->step(seconds); }
    void frames(int n) { runtime->stepFrames(n); }
    mg::SceneObject& find(const std::string& path) { return object(path); }

    InputFeed input;

private:
    WorldOptions m_options;
};

}  // namespace coursetest
