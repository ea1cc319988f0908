// A headless run for the front-end tests: every game component registered, a build list of
// `scenes` scene files written inline (scene 0 first), the game's own clips and textures,
// preferences seeded before the first scene, and the trace and log kept for assertions.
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
#include "core/scene.h"
#include "core/scene_object.h"
#include "events/hub_fixture.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"
#include "support/log_lines.h"
#include "support/scene_lookup.h"

namespace fetest {

// The defaults describe one empty scene on the desktop platform, so a World made without options
// still starts. World reads these values in its constructor and keeps no reference to them.
struct WorldOptions {
    std::vector<std::string> scenes = {R"({"objects": []})"};  // build index 0, 1, ...
    std::map<std::string, std::string> templates;              // name -> template file text
    std::map<std::string, int> prefs;                          // written before the first scene
    std::map<std::string, float> floatPrefs;
    std::string project = "{}";
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    int startAt = 0;

    // Returns the same object so that calls can be chained. On a temporary the reference lasts
    // until the end of the full expression, which is long enough for passing it to World but not
    // for storing it.
    WorldOptions& pref(const std::string& key, int value) { prefs[key] = value; return *this; }
    // The type of the literal picks the map: 10 is written as an int, 0.0f as a float. A double
    // such as 0.5 is ambiguous between the two overloads and does not compile.
    WorldOptions& pref(const std::string& key, float value) { floatPrefs[key] = value; return *this; }
    WorldOptions& at(int buildIndex) { startAt = buildIndex; return *this; }
};

// The thing a pointer or a Ref points at; a test that finds nothing there fails instead of
// crashing.
template <class T>
T& need(T* p) {
    // GoogleTest by default catches the exception and reports the test as failed, then goes on
    // with the next one.
    if (!p) throw std::runtime_error("a part the test needs is missing");
    return *p;
}
template <class T>
T& need(const mg::Ref<T>& r) {
    return need(r.get());
}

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

class World {
public:
    explicit World(const WorldOptions& o = {}) {
        mg::registerGameComponents(registry);
        namespace fs = std::filesystem;
        // Copies the real clips and textures into this run's own content folder. The listing does
        // not go into subfolders, and copy_file throws on a directory, so both source folders must
        // hold plain files.
        for (const char* folder : {"assets/clips", "assets/textures"}) {
            fs::create_directories(content.path() + "/" + folder);
            for (const auto& f : fs::directory_iterator(std::string(MG_SOURCE_DIR) + "/content/" + folder))
                fs::copy_file(f.path(), fs::path(content.path()) / folder / f.path().filename());
        }
        content.write("project.json", o.project);
        std::string build;
        for (size_t i = 0; i < o.scenes.size(); ++i) {
            const std::string name = "s" + std::to_string(i);
            content.scene(name, o.scenes[i]);
            // Two scenes give "scenes/s0.json", "scenes/s1.json". The order in the array is the
            // build index that tests use to tell which scene is loaded.
            build += (i ? ", \"" : "\"") + ("scenes/" + name + ".json") + "\"";
        }
        content.write("build.json", "{\"scenes\": [" + build + "]}");
        for (const auto& [name, text] : o.templates) content.tmpl(name, text);
        mg::RuntimeOptions ro;
        ro.contentDir = content.path();
        // A fixed seed keeps a run repeatable.
        ro.seed = 1;
        // The trace lookups below read what this records.
        ro.recordTrace = true;
        ro.platform = o.platform;
        runtime = std::make_unique<mg::Runtime>(registry, ro);
        // The runtime gets a bare pointer, so press must outlive it. It is added before start so
        // that input queued before the first step is polled.
        runtime->addSystem(&press);
        // Written before start loads the first scene, so components that read a preference when
        // they are created find it.
        for (const auto& [key, value] : o.prefs) runtime->prefs().setInt(key, value);
        for (const auto& [key, value] : o.floatPrefs) runtime->prefs().setFloat(key, value);
        runtime->start(o.startAt);
    }
    ~World() {
        // The runtime goes first, which gives components their chance to unregister; counting
        // before this would also count handlers of a scene still standing.
        runtime.reset();
        EXPECT_EQ(hubtest::registeredHandlers(), 0u) << "a component left handlers registered";
    }

    mg::Scene& scene() { return runtime->scene(); }
    void step(int frames = 1) { runtime->stepFrames(frames); }
    mg::SceneObject* find(const std::string& path) { return scene().find(path, true); }
    mg::SceneObject& object(const std::string& path) { return mgtest::objectAt(scene(), path); }
    template <class T>
    T& component(const std::string& path) {
        return mgtest::componentAt<T>(scene(), path);
    }

    // Trace lines without their frame number.
    std::vector<std::string> trace() const {
        std::vector<std::string> out;
        // "12 AUDIO click" becomes "AUDIO click". For a line with no space, find returns npos,
        // npos + 1 wraps to 0 and the whole line is kept.
        for (const std::string& l : runtime->traceLines()) out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
    long traced(const std::string& line) const {
        // The lines cover the run since its start, so a count taken later in a test includes the
        // earlier matches.
        auto t = trace();
        return std::count(t.begin(), t.end(), line);
    }
    long tracedStarting(const std::string& prefix) const {
        auto t = trace();
        return std::count_if(t.begin(), t.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    }
    long logged(const std::string& text) const { return mgtest::countLogLines(*runtime, text); }

    // Members are destroyed in reverse order. Keep runtime last, after the folder, registry and
    // input source it was given.
    mgtest::ContentDir content;
    mg::Registry registry;
    Presser press;
    std::unique_ptr<mg::Runtime> runtime;
};

}  // namespace fetest
