// Registers the physics components (PhysicsBody and the colliders) for scene files.
#pragma once

#include "core/registry.h"

namespace mg {

void registerPhysicsComponents(Registry& registry);

}  // namespace mg
