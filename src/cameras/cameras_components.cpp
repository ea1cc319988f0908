#include "cameras/cameras_components.h"

#include "core/registry.h"

void registerCameraComponents(mg::Registry& registry) {
    (void)registry;
}
