/*
 * Relays the hub's finish event to two lists of scene bindings, and listens only while the
 * component is enabled.
 */
#include "game/hole_events.h"

#include "core/scene.h"
#include "core/scene_object.h"
#include "events/golf_manager.h"
#include "game/game_script.h"

void HoleEvents::OnEnabled() { GolfManager::onFinishHole.add<&HoleEvents::finishHole>(this); }

void HoleEvents::OnDisabled() { GolfManager::onFinishHole.remove<&HoleEvents::finishHole>(this); }

void HoleEvents::finishHole() {
    for (const mg::Binding& b : onFinishHole) b.invoke();
    mg::SceneObject* game = scene().findWithTag("Game");
    const GameScript* controller = game ? game->get<GameScript>() : nullptr;
    // With no GameScript found, the hole counts as played out and the second list still runs.
    if (controller && controller->hasGivenUp()) return;
    for (const mg::Binding& b : onPlayedOut) b.invoke();
}
