// A headless run of small shell scenes: every game component registered, a build list of three
// scenes (0 "menu", 1 "play", 2 "chunks") whose files the test writes, preferences seeded
// before the first scene, the platform, screen size and input script of the test's choice,
// and the trace kept for counting scene loads and log lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_components.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "events/hub_fixture.h"
#include "platform/runtime/runtime.h"
#include "support/ads_object.h"
#include "support/content_dir.h"
#include "support/log_lines.h"
#include "support/scene_lookup.h"

namespace shelltest {

inline const std::string EMPTY_SCENE = R"({"objects": []})";

using mgtest::ADS_WITH_NETWORKS;

struct WorldOptions {
    std::string menu = EMPTY_SCENE;    // scene 0
    std::string menuName = "menu";     // its name in the build list
    std::string play = EMPTY_SCENE;    // scene 1
    std::string chunks = EMPTY_SCENE;  // scene 2
    std::map<std::string, std::string> templates;  // name -> text
    nlohmann::json project = nlohmann::json::object();  // project.json beyond the tags
    std::map<std::string, int> prefs;  // written before the first scene loads
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    mg::Vec2 screen{1280, 720};
    std::string inputScript;  // text of an input script, or ""
    std::string adsObject;    // a kept-alive ads object, or "" for none
    std::map<std::string, int> remote;
    std::string dataDir;      // "" keeps preferences in memory
    int startAt = 0;
};

class ShellWorld {
public:
    explicit ShellWorld(const WorldOptions& o = {}) {
        mg::registerGameComponents(registry);
        nlohmann::json project = o.project;
        project["tags"] = {"Player", "Hole", "Game"};
        if (!o.adsObject.empty()) {
            project["keptAlive"] = "Ads";
            content.tmpl("Ads", o.adsObject);
        }
        content.write("project.json", project.dump());
        nlohmann::json build = {{"scenes", {{{"name", o.menuName}, {"file", "scenes/menu.json"}}, "scenes/play.json",
                                            "scenes/chunks.json"}}};
        content.write("build.json", build.dump());
        content.scene("menu", o.menu);
        content.scene("play", o.play);
        content.scene("chunks", o.chunks);
        for (const auto& [name, text] : o.templates) content.tmpl(name, text);
        mg::RuntimeOptions ro;
        ro.contentDir = content.path();
        ro.dataDir = o.dataDir;
        ro.seed = 1;
        ro.recordTrace = true;
        ro.platform = o.platform;
        ro.screenSize = o.screen;
        if (!o.inputScript.empty()) ro.inputScript = content.write("input.txt", o.inputScript);
        ro.remoteConfigFile = content.write("remote.json", nlohmann::json(o.remote).dump());
        runtime = std::make_unique<mg::Runtime>(registry, ro);
        for (const auto& [key, value] : o.prefs) runtime->prefs().setInt(key, value);
        runtime->start(o.startAt);
    }
    ~ShellWorld() {
        runtime.reset();
        EXPECT_EQ(hubtest::registeredHandlers(), 0u) << "a component left handlers registered";
    }

    mg::Scene& scene() { return runtime->scene(); }
    void step(int frames = 1) { runtime->stepFrames(frames); }
    int sceneIndex() { return runtime->scene().index(); }
    mg::SceneObject& object(const std::string& path) { return mgtest::objectAt(scene(), path); }
    template <class T>
    T& component(const std::string& path) {
        return mgtest::componentAt<T>(scene(), path);
    }
    // Calls a bound operation by name, as a button's binding would.
    void call(const std::string& path, const std::string& type, const std::string& op, const mg::OpArg& arg = {}) {
        for (const auto& c : object(path).components())
            if (c->typeName() == type) {
                ASSERT_TRUE(registry.call(*c, op, arg)) << type << " has no operation " << op;
                return;
            }
        FAIL() << path << " has no " << type;
    }

    int pref(const std::string& key, int absent = -999) { return runtime->prefs().getInt(key, absent); }
    bool hasPref(const std::string& key) { return runtime->prefs().hasKey(key); }

    // Scene loads so far ("SCENE <index> <name>" trace lines), in order.
    std::vector<int> loads() const {
        std::vector<int> out;
        for (const auto& l : runtime->traceLines()) {
            const size_t at = l.find(" SCENE ");
            if (at != std::string::npos) out.push_back(std::stoi(l.substr(at + 7)));
        }
        return out;
    }
    long logged(const std::string& text) const { return mgtest::countLogLines(*runtime, text); }
    // Log lines that start with `prefix`, in order.
    std::vector<std::string> loggedStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : runtime->logLines())
            if (l.text.starts_with(prefix)) out.push_back(l.text);
        return out;
    }

    mgtest::ContentDir content;
    mg::Registry registry;
    std::unique_ptr<mg::Runtime> runtime;
};

}  // namespace shelltest
