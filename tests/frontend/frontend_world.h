// A headless run for the front-end tests: every game component registered, a build list of
// `scenes` scene files written inline (scene 0 first), the game's own clips and textures,
// preferences seeded before the first scene, and the trace and log kept for assertions.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/scene.h"
#include "core/scene_object.h"
#include "support/world.h"

namespace fetest {

struct WorldOptions {
    std::vector<std::string> scenes = {R"({"objects": []})"};  // build index 0, 1, ...
    std::map<std::string, std::string> templates;              // name -> template file text
    std::map<std::string, int> prefs;                          // written before the first scene
    std::map<std::string, float> floatPrefs;
    std::string project = "{}";
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    int startAt = 0;

    WorldOptions& pref(const std::string& key, int value) {
        prefs[key] = value;
        return *this;
    }
    WorldOptions& pref(const std::string& key, float value) {
        floatPrefs[key] = value;
        return *this;
    }
    WorldOptions& at(int buildIndex) {
        startAt = buildIndex;
        return *this;
    }
};

using mgtest::need;

inline WorldOptions withScenes(std::vector<std::string> scenes) {
    WorldOptions o;
    o.scenes = std::move(scenes);
    return o;
}

// Keys and named buttons pressed at the start of the next frame, let go a frame later.
class Presser : public mg::FrameSystem {
public:
    void key(mg::Key k) { m_keys.push_back(k); }
    void button(const std::string& name) { m_buttons.push_back(name); }
    // Releases go out before presses, so a button queued for two frames in a row gets an up and
    // then a new down in the second one. Names queued before the same step all arrive in one
    // frame.
    void pollInput(mg::InputState& input) override {
        for (mg::Key k : m_heldKeys) input.keyEvent(k, false);
        for (const std::string& b : m_heldButtons) input.namedButtonEvent(b, false);
        // The queue must be copied before it is cleared below; these copies are what the next poll
        // lets go.
        m_heldKeys = m_keys;
        m_heldButtons = m_buttons;
        for (mg::Key k : m_keys) input.keyEvent(k, true);
        for (const std::string& b : m_buttons) input.namedButtonEvent(b, true);
        m_keys.clear();
        m_buttons.clear();
    }

private:
    std::vector<mg::Key> m_keys, m_heldKeys;
    std::vector<std::string> m_buttons, m_heldButtons;
};

class World : public mgtest::World {
public:
    explicit World(const WorldOptions& o = {});
    ~World() override { end(); }

    Presser press;
};

}  // namespace fetest
