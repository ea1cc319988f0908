#include "game/game_components.h"

#include "core/registry.h"

void registerGameFlowComponents(mg::Registry& registry) {
    (void)registry;
}
