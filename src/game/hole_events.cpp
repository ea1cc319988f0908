/*
 * Passes GolfManager::onFinishHole on to the bound calls, in list order, while the component is
 * enabled.
 */
#include "game/hole_events.h"

#include "events/golf_manager.h"

void HoleEvents::OnEnabled() { GolfManager::onFinishHole.add<&HoleEvents::finishHole>(this); }

void HoleEvents::OnDisabled() { GolfManager::onFinishHole.remove<&HoleEvents::finishHole>(this); }

void HoleEvents::finishHole() {
    for (const mg::Binding& b : onFinishHole) b.invoke();
}
