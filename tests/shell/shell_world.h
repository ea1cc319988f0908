// A headless run of small shell scenes: every game component registered, a build list of three
// scenes (0 "menu", 1 "play", 2 "chunks") whose files the test writes, preferences seeded
// before the first scene, the platform, screen size and input script of the test's choice,
// and the trace kept for counting scene loads and log lines.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/scene.h"
#include "core/scene_object.h"
#include "support/ads_object.h"
#include "support/world.h"

namespace shelltest {

inline const std::string EMPTY_SCENE = R"({"objects": []})";

using mgtest::ADS_WITH_NETWORKS;

struct WorldOptions {
    std::string menu = EMPTY_SCENE;                // scene 0
    std::string menuName = "menu";                 // its name in the build list
    std::string play = EMPTY_SCENE;                // scene 1
    std::string chunks = EMPTY_SCENE;              // scene 2
    std::map<std::string, std::string> templates;  // name -> text
    std::string project = "{}";                    // project.json beyond the tags
    std::map<std::string, int> prefs;              // written before the first scene loads
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    mg::Vec2 screen{1280, 720};
    std::string inputScript;  // text of an input script, or ""
    std::string adsObject;    // a kept-alive ads object, or "" for none
    std::map<std::string, int> remote;
    std::string dataDir;  // "" keeps preferences in memory
    int startAt = 0;
};

class ShellWorld : public mgtest::World {
public:
    explicit ShellWorld(const WorldOptions& o = {});

    int sceneIndex() { return runtime->scene().index(); }
    // Calls a bound operation by name, as a button's binding would.
    void call(const std::string& path, const std::string& type, const std::string& op, const mg::OpArg& arg = {});

    int pref(const std::string& key, int absent = -999) { return runtime->prefs().getInt(key, absent); }
    bool hasPref(const std::string& key) { return runtime->prefs().hasKey(key); }

    // Scene loads so far ("SCENE <index> <name>" trace lines), in order.
    std::vector<int> loads() const;
    // Log lines that start with `prefix`, in order.
    std::vector<std::string> loggedStarting(const std::string& prefix) const;
};

}  // namespace shelltest
