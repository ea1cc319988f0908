/*
 * Builds the content folder a scenario runs on, then opens a headless game over it and answers
 * questions about its state. ScenarioContent links the real content and writes its own build.json.
 * Game fills in the options before open(), which leaves the runtime ready for preferences to be
 * set ahead of start(). After that playUntil moves time on, and the queries read the scene or the
 * recorded trace.
 */
#include "scenario_fixture.h"

#include <filesystem>

#include "app/game_components.h"
#include "core/animation.h"

namespace mgtest {

ScenarioContent::ScenarioContent(const std::vector<std::string>& scenes) {
    namespace fs = std::filesystem;
    for (const char* part : {"assets", "templates", "scenes", "project.json"})
        fs::create_symlink(GAME_CONTENT + "/" + part, fs::path(m_dir.path()) / part);
    fs::create_symlink(TEST_SCENES, fs::path(m_dir.path()) / "test");
    std::string list;
    // An entry that starts with a brace goes in as raw JSON, anything else is quoted as a path;
    // nothing is escaped.
    for (const std::string& s : scenes) list += (list.empty() ? "" : ", ") + (s.starts_with("{") ? s : "\"" + s + "\"");
    m_dir.write("build.json", "{\"scenes\": [" + list + "]}");
}

Game::Game(const std::string& contentDir, const std::string& inputScript, const Setup& setup) {
    mg::registerGameComponents(registry);
    options.contentDir = contentDir;
    options.inputScript = inputScript;
    options.platform = setup.platform;
    options.adsFile = setup.adsFile;
    options.remoteConfigFile = setup.remoteConfigFile;
    options.localeDirs = setup.localeDirs;
    options.dataDir = setup.dataDir;
    options.seed = setup.seed;
    options.recordTrace = true;
    open();
}

void Game::playUntil(double seconds) {
    const double now = runtime->clock().unscaledTime();
    // Times are absolute, so a moment already passed steps nothing.
    if (seconds > now) runtime->stepSeconds(seconds - now);
}

bool Game::shown(const std::string& path) {
    mg::SceneObject* o = find(path);
    // A missing object counts as not shown, so a misspelt path also satisfies EXPECT_FALSE.
    return o && o->activeInHierarchy();
}

bool Game::slidIn(const std::string& panel) {
    const auto* anim = object(panel).get<mg::PanelAnimation>();
    return anim && anim->shown();
}

std::optional<int> Game::frameOf(const std::string& line, int fromFrame) const {
    for (const std::string& l : runtime->traceLines()) {
        const size_t space = l.find(' ');
        if (space == std::string::npos || l.compare(space + 1, std::string::npos, line) != 0) continue;
        // A trace line is one character, the frame number, a space, then the text, which must
        // match whole.
        const int frame = std::stoi(l.substr(1, space - 1));
        if (frame >= fromFrame) return frame;
    }
    return std::nullopt;
}

}  // namespace mgtest
