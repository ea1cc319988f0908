// Headless runs for the bot's tests: small scenes written inline on top of the game's own
// project, templates and assets (so layers, the ball and the cup are the game's), or the
// game's content itself; the autoplay bot can be put in the frame as a player's hands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/autoplay_system.h"
#include "ball/ball_script.h"
#include "ball/shot_simulator.h"
#include "support/content_dir.h"
#include "support/world.h"

namespace bottest {

inline const std::string GAME_CONTENT = std::string(MG_SOURCE_DIR) + "/content";

// A content folder of the game's project, templates and assets, and one scene of the test's.
class InlineContent {
public:
    explicit InlineContent(const std::string& sceneJson);
    const std::string& path() const { return m_dir.path(); }

private:
    mgtest::ContentDir m_dir;
};

class BotWorld : public mgtest::World {
public:
    struct Setup {
        mg::RunPlatform platform = mg::RunPlatform::Desktop;
        uint64_t seed = 1;
        bool autoplay = false;
        bool recordTrace = false;
        bool playsMenus = false;  // the bot starts rounds from the menu
        bot::Level level = bot::Level::Hard;
    };
    BotWorld(const std::string& contentDir, int scene, const Setup& setup);
    BotWorld(const std::string& contentDir, int scene) : BotWorld(contentDir, scene, Setup{}) {}
    ~BotWorld() override;

    mg::Runtime& rt() { return *runtime; }
    BallScript& ball();
    const bot::AutoplayBot& bot() const { return m_bot->bot(); }
    // Frames until `done`, at most `seconds` of play; whether it came.
    template <class Done>
    bool playUntil(Done done, double seconds) {
        const double end = runtime->clock().unscaledTime() + seconds;
        while (!done()) {
            if (runtime->clock().unscaledTime() > end || runtime->quitRequested()) return false;
            runtime->step();
        }
        return true;
    }

    // A shot from where the ball rests, at `yaw` and `power`: foreseen by the shot simulation
    // (the bot's view of it), then struck as the game strikes it and played until the ball is
    // out of action or holed, at most `seconds`; `eachFrame` sees every frame of the run. The
    // live ball's end is the ball's own (`ball()`) once it returns.
    ball_feel::ShotResult foreseeThenStrike(float yaw, float power, const std::function<void()>& eachFrame = nullptr,
                                            double seconds = 15);

private:
    std::unique_ptr<mg::AutoplaySystem> m_bot;
};

}  // namespace bottest
