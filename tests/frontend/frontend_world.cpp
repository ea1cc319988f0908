/*
 * Builds a content folder from the given options and starts a headless run on it. Scenes are named
 * s0, s1 and so on, and their order in the list is their build index. The preferences need the
 * runtime that open() makes, and have to be written before start() so that the first scene already
 * reads them.
 */
#include "frontend_world.h"

#include <filesystem>

#include "app/game_components.h"

namespace fetest {

World::World(const WorldOptions& o) {
    mg::registerGameComponents(registry);
    namespace fs = std::filesystem;
    for (const char* folder : {"assets/clips", "assets/textures"}) {
        fs::create_directories(content.path() + "/" + folder);
        for (const auto& f : fs::directory_iterator(std::string(MG_SOURCE_DIR) + "/content/" + folder))
            fs::copy_file(f.path(), fs::path(content.path()) / folder / f.path().filename());
    }
    content.write("project.json", o.project);
    std::vector<std::string> build;
    for (size_t i = 0; i < o.scenes.size(); ++i) {
        const std::string name = "s" + std::to_string(i);
        content.scene(name, o.scenes[i]);
        build.push_back("scenes/" + name + ".json");
    }
    buildList(build);
    for (const auto& [name, text] : o.templates) content.tmpl(name, text);
    options.recordTrace = true;
    options.platform = o.platform;
    open().addSystem(&press);
    for (const auto& [key, value] : o.prefs) runtime->prefs().setInt(key, value);
    for (const auto& [key, value] : o.floatPrefs) runtime->prefs().setFloat(key, value);
    runtime->start(o.startAt);
}

}  // namespace fetest
