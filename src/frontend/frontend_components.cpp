#include "frontend/frontend_components.h"

#include "core/registry.h"

void registerFrontendComponents(mg::Registry& registry) {
    (void)registry;
}
