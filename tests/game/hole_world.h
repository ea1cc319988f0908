// A headless run of small hole scenes for the game-flow tests: every game component
// registered, a build list long enough for the course rules (scene 0 an empty menu, scenes
// 1..74 the same hole file, scene 73 the transition scene; or fewer), the game's clips, preferences
// seeded before the first scene, and the trace kept for counting raises, writes and sounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "core/animation.h"
#include "core/input.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "events/game_config.h"
#include "events/hub_fixture.h"
#include "game/game_script.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"
#include "support/log_lines.h"
#include "support/scene_lookup.h"

namespace gametest {

constexpr int SCENE_COUNT = 75;
constexpr int TRANSITION_SCENE = 73;

// Keys pressed at the start of the next frame, as a keyboard would.
class KeyPresser : public mg::FrameSystem {
public:
    void press(mg::Key k) { m_pending.push_back(k); }
    void pollInput(mg::InputState& input) override {
        for (mg::Key k : m_released) input.keyEvent(k, false);
        m_released = m_pending;
        for (mg::Key k : m_pending) input.keyEvent(k, true);
        m_pending.clear();
    }

private:
    std::vector<mg::Key> m_pending;
    std::vector<mg::Key> m_released;
};

struct HoleOptions {
    std::string hole = R"({"objects": []})";  // the scene file of every hole
    int startAt = 1;
    std::map<std::string, int> prefs;  // written before the first scene loads
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    std::map<std::string, int> remote;  // the remote configuration's values
    bool start = true;
    int sceneCount = SCENE_COUNT;  // a shorter build ends its course early
};

class HoleWorld {
public:
    explicit HoleWorld(const HoleOptions& o = {}) {
        mg::registerGameComponents(registry);
        content.write("project.json", R"({"tags": ["Player", "Hole", "Game"]})");
        std::string build = R"({"scenes": [{"name": "menu", "file": "scenes/menu.json"})";
        for (int i = 1; i < o.sceneCount; ++i) {
            if (i == TRANSITION_SCENE)
                build += R"(, {"name": "transition", "file": "scenes/transition.json"})";
            else
                build += R"(, {"name": "hole)" + std::to_string(i) + R"(", "file": "scenes/hole.json"})";
        }
        content.write("build.json", build + "]}");
        content.scene("menu", R"({"objects": []})");
        content.scene("transition", R"({"objects": [{"name": "Loader", "components": [{"type": "TranstionLoader"}]}]})");
        content.scene("hole", o.hole);
        for (const char* clip : {"cup", "fail", "splash", "holeinone", "overpar", "underpar"}) {
            std::filesystem::create_directories(content.path() + "/assets/clips");
            std::filesystem::copy_file(std::string(MG_SOURCE_DIR) + "/content/assets/clips/" + clip + ".ogg",
                                       content.path() + "/assets/clips/" + clip + ".ogg");
        }
        mg::RuntimeOptions ro;
        ro.contentDir = content.path();
        ro.seed = 1;
        ro.recordTrace = true;
        ro.platform = o.platform;
        std::string remote = "{";
        for (const auto& [key, value] : o.remote)
            remote += (remote.size() > 1 ? ", \"" : "\"") + key + "\": " + std::to_string(value);
        content.write("remote.json", remote + "}");
        ro.remoteConfigFile = content.path() + "/remote.json";
        runtime = std::make_unique<mg::Runtime>(registry, ro);
        runtime->addSystem(&keys);
        for (const auto& [key, value] : o.prefs) runtime->prefs().setInt(key, value);
        if (o.start) runtime->start(o.startAt);
    }
    ~HoleWorld() {
        runtime.reset();
        EXPECT_EQ(hubtest::registeredHandlers(), 0u) << "a component left handlers registered";
        // The pause flag is process-wide; the next test starts unpaused whatever this one did.
        GameConfig::setPaused(false);
    }

    mg::Scene& scene() { return runtime->scene(); }
    void step(int frames = 1) { runtime->stepFrames(frames); }
    int sceneIndex() { return runtime->scene().index(); }

    mg::SceneObject& object(const std::string& path) { return mgtest::objectAt(scene(), path); }
    template <class T>
    T& component(const std::string& path) {
        return mgtest::componentAt<T>(scene(), path);
    }
    GameScript& game() { return component<GameScript>("Game"); }

    int pref(const std::string& key, int absent = -999) { return runtime->prefs().getInt(key, absent); }

    // Trace lines without their frame number, from line `from` on.
    std::vector<std::string> trace(size_t from = 0) const {
        std::vector<std::string> out;
        const auto& lines = runtime->traceLines();
        for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].substr(lines[i].find(' ') + 1));
        return out;
    }
    size_t traceSize() const { return runtime->traceLines().size(); }
    long traced(const std::string& line, size_t from = 0) const {
        auto t = trace(from);
        return std::count(t.begin(), t.end(), line);
    }
    // Hub raises and sounds only (no preference writes or log lines), in order.
    std::vector<std::string> events(size_t from = 0) const {
        std::vector<std::string> out;
        for (auto& l : trace(from))
            if (l.find("::") != std::string::npos || l.starts_with("AUDIO ")) out.push_back(l);
        return out;
    }
    long logged(const std::string& text) const { return mgtest::countLogLines(*runtime, text); }

    mgtest::ContentDir content;
    mg::Registry registry;
    KeyPresser keys;
    std::unique_ptr<mg::Runtime> runtime;
};

// A panel that slides: an Animator for the "SlideOut" flag.
inline std::string panel(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "Animator"}]})";
}

inline bool slideOut(mg::SceneObject& o) {
    const mg::Animator* a = o.get<mg::Animator>();
    return a && a->getBool("SlideOut");
}
inline bool slideOutSet(mg::SceneObject& o) {
    const mg::Animator* a = o.get<mg::Animator>();
    return a && a->hasParameter("SlideOut");
}

}  // namespace gametest
