// A headless run of small hole scenes for the game-flow tests: every game component
// registered, a build list long enough for the course rules (scene 0 an empty menu, scenes
// 1..74 the same hole file, scene 73 the transition scene; or fewer), the game's clips, preferences
// seeded before the first scene, and the trace kept for counting raises, writes and sounds.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/animation.h"
#include "core/input.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "events/game_config.h"
#include "game/game_script.h"
#include "support/world.h"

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

class HoleWorld : public mgtest::World {
public:
    explicit HoleWorld(const HoleOptions& o = {});
    // The pause flag is process-wide; the next test starts unpaused whatever this one did.
    ~HoleWorld() override;

    int sceneIndex() { return runtime->scene().index(); }
    GameScript& game() { return component<GameScript>("Game"); }

    int pref(const std::string& key, int absent = -999) { return runtime->prefs().getInt(key, absent); }

    // Hub raises and sounds only (no preference writes or log lines), in order.
    std::vector<std::string> events(size_t from = 0) const;

    KeyPresser keys;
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
