/*
 * Opens the next level when unlock is called, and removes controls that have no use in the current
 * scene.
 */
#include "frontend/level_unlocker.h"

#include <string>

#include "core/scene_object.h"
#include "core/services.h"
#include "events/versus.h"
#include "frontend/tarn_constants.h"

namespace {
const mg::Rgba ALREADY_UNLOCKED_COLOR{0, 0, 1, 1};
}  // namespace

namespace Tarn {

void LevelUnlocker::OnStart() {
    const int current = mg::Scenes::currentIndex();
    mg::UiText* text = levelText.get();
    if (text) text->text = "Unlock level: " + std::to_string(current);
    // A maximum above this scene means the next level is open: at scene 3, a maximum of 4 removes
    // the unlocker.
    if (current < Constants::getMaxLevel()) {
        if (text) text->color = ALREADY_UNLOCKED_COLOR;
        object().destroy();
    }
}

void LevelUnlocker::unlock() {
    // Only a person's play opens the course; a bot seat's turn leaves it as it is.
    if (Versus::current().bot()) return;
    const int next = mg::Scenes::currentIndex() + 1;
    Constants::setMaxLevel(next);
    mg::DebugLog::info("unlock" + std::to_string(next));
    object().destroy();
}

}  // namespace Tarn

void DisableIfNoNextLevel::OnStart() {
    // Indexes end at count - 1: of 10 scenes, index 9 is the last.
    if (mg::Scenes::currentIndex() + 1 >= mg::Scenes::count()) object().destroy();
}
