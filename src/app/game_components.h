// Every component type of the game, registered in one place for the program and the tests.
#pragma once

#include "core/registry.h"

namespace mg {

void registerGameComponents(Registry& registry);

}  // namespace mg
