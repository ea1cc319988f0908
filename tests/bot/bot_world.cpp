/*
 * Sets up a runtime over a content folder, with the autoplay bot in its frame on request, and
 * plays a simulated shot for real. The options are filled in before open(), and the bot is added
 * before start(), so it is present from the first frame.
 */
#include "bot_world.h"

#include <filesystem>
#include <stdexcept>

#include "app/game_components.h"

namespace bottest {

InlineContent::InlineContent(const std::string& sceneJson) {
    namespace fs = std::filesystem;
    // build.json is written below instead of linked, so the inline scene is the only one, at index
    // 0.
    for (const char* part : {"assets", "templates", "project.json"})
        fs::create_symlink(GAME_CONTENT + "/" + part, fs::path(m_dir.path()) / part);
    m_dir.scene("first", sceneJson);
    m_dir.write("build.json", R"({"scenes": ["scenes/first.json"]})");
}

BotWorld::BotWorld(const std::string& contentDir, int scene, const Setup& setup) {
    mg::registerGameComponents(registry);
    options.contentDir = contentDir;
    options.platform = setup.platform;
    options.seed = setup.seed;
    options.recordTrace = setup.recordTrace;
    open();
    if (setup.autoplay) {
        m_bot = std::make_unique<mg::AutoplaySystem>(setup.seed, setup.level);
        m_bot->bot().setPlaysMenus(setup.playsMenus);
        runtime->addSystem(m_bot.get());
    }
    runtime->start(scene);
}

BotWorld::~BotWorld() {
    // The runtime holds a plain pointer to the bot, and m_bot is destroyed before the base class's
    // members, so it is taken out first.
    if (m_bot) runtime->removeSystem(m_bot.get());
    end();
}

BallScript& BotWorld::ball() {
    auto* b = scene().findObjectOfType<BallScript>();
    if (!b) throw std::logic_error("no ball in the scene");
    return *b;
}

ball_feel::ShotResult BotWorld::foreseeThenStrike(float yaw, float power, const std::function<void()>& eachFrame,
                                                  double seconds) {
    BallScript& b = ball();
    ball_feel::ShotResult foreseen;
    auto sim = ball_feel::ShotSimulator::forBall(b, {1.0f / 60, 0.02f});
    EXPECT_NE(nullptr, sim);
    // Simulated before the strike, while getPos() is still the resting place.
    if (sim) foreseen = sim->simulate(b.getPos(), yaw, power);
    b.object().setRotation(mg::Quat::euler({0, yaw, 0}));
    b.m_currentPower = power;
    b.fireBall(power * b.ballForce);
    EXPECT_TRUE(playUntil(
        [&] {
            if (eachFrame) eachFrame();
            // A holed ball ends the wait even while its mode is still ACTION.
            return b.getMode() != BallScript::BallMode::ACTION || b.hasWon();
        },
        seconds));
    return foreseen;
}

}  // namespace bottest
