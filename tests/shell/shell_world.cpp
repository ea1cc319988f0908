/*
 * Turns a WorldOptions into content files and a started run, then gives tests ways to act on it
 * and to read back what happened. The constructor writes the project, build list, scenes and
 * templates first, because opening the runtime comes after them. The query methods filter the
 * runtime's trace and log afresh on each call, so they can be asked again after more steps.
 */
#include "shell_world.h"

#include <nlohmann/json.hpp>

#include "app/game_components.h"

namespace shelltest {

ShellWorld::ShellWorld(const WorldOptions& o) {
    mg::registerGameComponents(registry);
    nlohmann::json project = nlohmann::json::parse(o.project);
    project["tags"] = {"Player", "Hole", "Game"};
    if (!o.adsObject.empty()) {
        // Both the project entry and the template are needed: the entry names the template to keep
        // alive.
        project["keptAlive"] = "Ads";
        content.tmpl("Ads", o.adsObject);
    }
    content.write("project.json", project.dump());
    nlohmann::json build = {
        {"scenes", {{{"name", o.menuName}, {"file", "scenes/menu.json"}}, "scenes/play.json", "scenes/chunks.json"}}};
    content.write("build.json", build.dump());
    content.scene("menu", o.menu);
    content.scene("play", o.play);
    content.scene("chunks", o.chunks);
    for (const auto& [name, text] : o.templates) content.tmpl(name, text);
    options.dataDir = o.dataDir;
    options.recordTrace = true;
    options.platform = o.platform;
    options.screenSize = o.screen;
    if (!o.inputScript.empty()) options.inputScript = content.write("input.txt", o.inputScript);
    options.remoteConfigFile = content.write("remote.json", nlohmann::json(o.remote).dump());
    open();
    // Preferences exist only once the runtime is open, and must be set before start loads the
    // first scene.
    for (const auto& [key, value] : o.prefs) runtime->prefs().setInt(key, value);
    runtime->start(o.startAt);
}

void ShellWorld::call(const std::string& path, const std::string& type, const std::string& op, const mg::OpArg& arg) {
    for (const auto& c : object(path).components())
        if (c->typeName() == type) {
            // Only the first component of that type is called; a failed assertion ends this
            // function, not the calling test.
            ASSERT_TRUE(registry.call(*c, op, arg)) << type << " has no operation " << op;
            return;
        }
    FAIL() << path << " has no " << type;
}

std::vector<int> ShellWorld::loads() const {
    std::vector<int> out;
    for (const auto& l : runtime->traceLines()) {
        const size_t at = l.find(" SCENE ");
        // " SCENE " is 7 characters long, so for " SCENE 1 play" stoi starts at the 1 and stops at
        // the space.
        if (at != std::string::npos) out.push_back(std::stoi(l.substr(at + 7)));
    }
    return out;
}

std::vector<std::string> ShellWorld::loggedStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : runtime->logLines())
        if (l.text.starts_with(prefix)) out.push_back(l.text);
    return out;
}

}  // namespace shelltest
