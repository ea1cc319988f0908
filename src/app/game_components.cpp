#include "app/game_components.h"

#include "events/events_components.h"
#include "persistence/persistence_components.h"

namespace mg {

void registerGameComponents(Registry& registry) {
    registerEventsComponents(registry);
    registerPersistenceComponents(registry);
}

}  // namespace mg
