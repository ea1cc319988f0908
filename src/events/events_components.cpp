/*
 * Makes GameConfig known to the registry under its own name.
 */
#include "events/events_components.h"

#include "events/game_config.h"

namespace mg {

void registerEventsComponents(Registry& registry) { registry.add<GameConfig>("GameConfig"); }

}  // namespace mg
