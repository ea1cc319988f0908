/*
 * Listens for button presses only while enabled, and ignores ids other than START.
 */
#include "shell/network_events.h"

#include "core/services.h"
#include "events/base_game_manager.h"

namespace {

constexpr int PLAY_SCENE = 1;

}  // namespace

void NetworkEvents::OnEnabled() { BaseGameManager::onButtonPress.add<&NetworkEvents::onButtonPress>(this); }

// Names the same method and object as the add, so that exactly this subscription is taken off.
void NetworkEvents::OnDisabled() { BaseGameManager::onButtonPress.remove<&NetworkEvents::onButtonPress>(this); }

void NetworkEvents::onButtonPress(const std::string& str) {
    if (str == START) mg::Scenes::load(PLAY_SCENE);
}
