// Headless runs for the bot's tests: small scenes written inline on top of the game's own
// project, templates and assets (so layers, the ball and the cup are the game's), or the
// game's content itself; the autoplay bot can be put in the frame as a player's hands.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/autoplay_system.h"
#include "app/game_components.h"
#include "ball/ball_script.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "platform/runtime/runtime.h"
#include "support/content_dir.h"
#include "support/scene_lookup.h"

namespace bottest {

inline const std::string GAME_CONTENT = std::string(MG_SOURCE_DIR) + "/content";

// A content folder of the game's project, templates and assets, and one scene of the test's.
class InlineContent {
public:
    explicit InlineContent(const std::string& sceneJson) {
        namespace fs = std::filesystem;
        for (const char* part : {"assets", "templates", "project.json"})
            fs::create_symlink(GAME_CONTENT + "/" + part, fs::path(m_dir.path()) / part);
        m_dir.scene("first", sceneJson);
        m_dir.write("build.json", R"({"scenes": ["scenes/first.json"]})");
    }
    const std::string& path() const { return m_dir.path(); }

private:
    mgtest::ContentDir m_dir;
};

class BotWorld {
public:
    struct Setup {
        mg::RunPlatform platform = mg::RunPlatform::Desktop;
        uint64_t seed = 1;
        bool autoplay = false;
        bool recordTrace = false;
        bool playsMenus = false;  // the bot starts rounds from the menu
    };
    BotWorld(const std::string& contentDir, int scene, const Setup& setup) {
        mg::registerGameComponents(m_registry);
        mg::RuntimeOptions o;
        o.contentDir = contentDir;
        o.platform = setup.platform;
        o.seed = setup.seed;
        o.recordTrace = setup.recordTrace;
        m_rt = std::make_unique<mg::Runtime>(m_registry, o);
        if (setup.autoplay) {
            m_bot = std::make_unique<mg::AutoplaySystem>(setup.seed);
            m_bot->bot().setPlaysMenus(setup.playsMenus);
            m_rt->addSystem(m_bot.get());
        }
        m_rt->start(scene);
    }
    BotWorld(const std::string& contentDir, int scene) : BotWorld(contentDir, scene, Setup{}) {}
    ~BotWorld() {
        if (m_bot) m_rt->removeSystem(m_bot.get());
    }

    mg::Runtime& rt() { return *m_rt; }
    mg::Scene& scene() { return m_rt->scene(); }
    mg::SceneObject& object(const std::string& path) { return mgtest::objectAt(scene(), path); }
    BallScript& ball() {
        auto* b = scene().findObjectOfType<BallScript>();
        if (!b) throw std::logic_error("no ball in the scene");
        return *b;
    }
    const bot::AutoplayBot& bot() const { return m_bot->bot(); }
    // Frames until `done`, at most `seconds` of play; whether it came.
    template <class Done>
    bool playUntil(Done done, double seconds) {
        const double end = m_rt->clock().unscaledTime() + seconds;
        while (!done()) {
            if (m_rt->clock().unscaledTime() > end || m_rt->quitRequested()) return false;
            m_rt->step();
        }
        return true;
    }

private:
    mg::Registry m_registry;
    std::unique_ptr<mg::Runtime> m_rt;
    std::unique_ptr<mg::AutoplaySystem> m_bot;
};

}  // namespace bottest
