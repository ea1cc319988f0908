// Real scenes played headless. A scenario's content folder sees the game's own project,
// assets, templates and scenes ("scenes/..."), and the small holes of this folder
// ("test/..."), under a build list the scenario chooses; the game then runs in-process with
// scripted input, exactly as `minigolf --input` would play it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "ball/ball_script.h"
#include "core/scene_object.h"
#include "core/ui.h"
#include "game/game_script.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"
#include "support/scene_lookup.h"

namespace mgtest {

inline const std::string GAME_CONTENT = std::string(MG_SOURCE_DIR) + "/content";
inline const std::string TEST_SCENES = std::string(MG_SOURCE_DIR) + "/tests/scenarios/scenes";

// A content folder of links to the game's content and to this folder's scenes.
class ScenarioContent {
public:
    explicit ScenarioContent(const std::vector<std::string>& scenes) {
        namespace fs = std::filesystem;
        for (const char* part : {"assets", "templates", "scenes", "project.json"})
            fs::create_symlink(GAME_CONTENT + "/" + part, fs::path(m_dir.path()) / part);
        fs::create_symlink(TEST_SCENES, fs::path(m_dir.path()) / "test");
        std::string list;
        // A path, or a whole entry ({"name": ..., "file": ...}) for a file listed twice.
        for (const std::string& s : scenes)
            list += (list.empty() ? "" : ", ") + (s.starts_with("{") ? s : "\"" + s + "\"");
        m_dir.write("build.json", "{\"scenes\": [" + list + "]}");
    }
    const std::string& path() const { return m_dir.path(); }
    // A scratch file beside the content (input scripts, ad and remote-config files).
    std::string file(const std::string& name, const std::string& text) const {
        return m_dir.write("scratch/" + name, text);
    }

private:
    ContentDir m_dir;
};

// One headless game: the runtime, its trace, and the pieces of a hole a scenario looks at.
class Game {
public:
    struct Setup {
        mg::RunPlatform platform = mg::RunPlatform::Desktop;
        std::string adsFile;           // the stand-in ad networks (--ads)
        std::string remoteConfigFile;  // --remote-config
        uint64_t seed = 7;
    };
    Game(const std::string& contentDir, const std::string& inputScript) : Game(contentDir, inputScript, Setup{}) {}
    Game(const std::string& contentDir, const std::string& inputScript, const Setup& setup) {
        mg::registerGameComponents(m_registry);
        mg::RuntimeOptions o;
        o.contentDir = contentDir;
        o.inputScript = inputScript;
        o.platform = setup.platform;
        o.adsFile = setup.adsFile;
        o.remoteConfigFile = setup.remoteConfigFile;
        o.seed = setup.seed;
        o.recordTrace = true;
        m_rt = std::make_unique<mg::Runtime>(m_registry, o);
    }

    mg::Runtime& rt() { return *m_rt; }
    void start(int buildIndex) { m_rt->start(buildIndex); }
    // Plays on until `seconds` of unscaled time have passed since the start.
    void playUntil(double seconds) {
        const double now = m_rt->clock().unscaledTime();
        if (seconds > now) m_rt->stepSeconds(seconds - now);
    }

    mg::SceneObject* find(const std::string& path) { return m_rt->scene().find(path, true); }
    mg::SceneObject& object(const std::string& path) { return mgtest::objectAt(m_rt->scene(), path); }
    template <class T>
    T& part(const std::string& path) {
        return mgtest::componentAt<T>(m_rt->scene(), path);
    }
    BallScript& ball() { return part<BallScript>("Ball"); }
    GameScript& game() { return part<GameScript>("Game"); }
    std::string text(const std::string& path) { return part<mg::UiText>(path).text; }
    bool shown(const std::string& path) {
        mg::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    // The frame of the first trace line that reads `line` (frame number left out), if any.
    std::optional<int> frameOf(const std::string& line, int fromFrame = 0) const {
        for (const std::string& l : m_rt->traceLines()) {
            const size_t space = l.find(' ');
            if (space == std::string::npos || l.compare(space + 1, std::string::npos, line) != 0) continue;
            const int frame = std::stoi(l.substr(1, space - 1));
            if (frame >= fromFrame) return frame;
        }
        return std::nullopt;
    }
    bool traced(const std::string& line) const { return frameOf(line).has_value(); }
    int count(const std::string& line) const {
        return static_cast<int>(
            std::count_if(m_rt->traceLines().begin(), m_rt->traceLines().end(), [&](const std::string& l) {
                const size_t space = l.find(' ');
                return space != std::string::npos && l.compare(space + 1, std::string::npos, line) == 0;
            }));
    }
    bool logged(const std::string& text) const {
        return std::any_of(m_rt->logLines().begin(), m_rt->logLines().end(),
                           [&](const auto& l) { return l.text == text; });
    }

private:
    mg::Registry m_registry;
    std::unique_ptr<mg::Runtime> m_rt;
};

}  // namespace mgtest
