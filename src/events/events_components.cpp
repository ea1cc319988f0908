#include "events/events_components.h"

#include "events/game_config.h"

void registerEventsComponents(mg::Registry& registry) { registry.add<GameConfig>("GameConfig"); }
