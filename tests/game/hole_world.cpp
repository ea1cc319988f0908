/*
 * Builds a throwaway project around one hole file and runs it. The constructor writes scenes,
 * build list, clips and remote values, then opens the runtime on them, so content has to be
 * complete before open(). Preferences go in between open() and start(), because they live in the
 * runtime and the first scene must already find them.
 */
#include "hole_world.h"

#include <filesystem>

#include "app/game_components.h"

namespace gametest {

HoleWorld::HoleWorld(const HoleOptions& o) {
    mg::registerGameComponents(registry);
    content.write("project.json", R"({"tags": ["Player", "Hole", "Game"]})");
    std::vector<std::string> build = {R"({"name": "menu", "file": "scenes/menu.json"})"};
    // Index 0 is the menu, so a sceneCount of 3 gives the menu, hole1 and hole2; the transition
    // entry needs a count above 73.
    for (int i = 1; i < o.sceneCount; ++i) {
        if (i == TRANSITION_SCENE) build.push_back(R"({"name": "transition", "file": "scenes/transition.json"})");
        else build.push_back(R"({"name": "hole)" + std::to_string(i) + R"(", "file": "scenes/hole.json"})");
    }
    buildList(build);
    content.scene("menu", R"({"objects": []})");
    content.scene("transition", R"({"objects": [{"name": "Loader", "components": [{"type": "TranstionLoader"}]}]})");
    content.scene("hole", o.hole);
    for (const char* clip : {"cup", "fail", "splash", "holeinone", "overpar", "underpar"}) {
        std::filesystem::create_directories(content.path() + "/assets/clips");
        std::filesystem::copy_file(std::string(MG_SOURCE_DIR) + "/content/assets/clips/" + clip + ".ogg",
                                   content.path() + "/assets/clips/" + clip + ".ogg");
    }
    options.recordTrace = true;
    options.platform = o.platform;
    std::string remote = "{";
    // A size above 1 means a pair already follows the brace, so the next one needs a comma first.
    for (const auto& [key, value] : o.remote)
        remote += (remote.size() > 1 ? ", \"" : "\"") + key + "\": " + std::to_string(value);
    options.remoteConfigFile = content.write("remote.json", remote + "}");
    open().addSystem(&keys);
    for (const auto& [key, value] : o.prefs) runtime->prefs().setInt(key, value);
    if (o.start) runtime->start(o.startAt);
}

HoleWorld::~HoleWorld() {
    end();
    GameConfig::setPaused(false);
}

std::vector<std::string> HoleWorld::events(size_t from) const {
    std::vector<std::string> out;
    for (auto& l : trace(from))
        if (l.find("::") != std::string::npos || l.starts_with("AUDIO ")) out.push_back(l);
    return out;
}

}  // namespace gametest
