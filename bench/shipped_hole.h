// The shipped course as the benchmarks play it: the game's components, the content folder of
// the source tree, a fixed seed, and a headless runtime that records no screen draw list.
#pragma once

#include "app/game_components.h"
#include "ball/ball_script.h"
#include "core/registry.h"
#include "core/scene.h"
#include "events/base_game_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/system.h"

namespace bench {

inline mg::RuntimeOptions shippedOptions() {
    mg::RuntimeOptions o;
    o.contentDir = MG_SOURCE_DIR "/content";
    o.seed = 1;
    return o;
}

// The shipped course in a headless runtime, not started yet, so systems (bots) go in first.
struct ShippedGame {
    mg::Registry registry;
    mg::Runtime runtime;

    ShippedGame() : runtime((mg::registerGameComponents(registry), registry), shippedOptions()) {
        runtime.ui().setDrawScreen(false);
    }
};

// One hole of the shipped course, started headless, as the bot and the tests play it.
struct ShippedHole : ShippedGame {
    explicit ShippedHole(int hole) { runtime.start(hole); }
};

// Right after a hole (re)loads: starts the game and waits out the aim camera's glide. The ball,
// aimed and ready to shoot, or null when the hole has none.
inline BallScript* aimedBall(mg::Runtime& runtime) {
    runtime.step();
    BaseGameManager::startGame();
    BallScript* ball = runtime.scene().findObjectOfType<BallScript>();
    if (!ball) return nullptr;
    for (int i = 0; i < 600 && !ball->isNotAiming(); ++i) runtime.step();
    runtime.step();
    return ball;
}

}  // namespace bench
