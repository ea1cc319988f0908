// The component types of the events folder, for scene files.
#pragma once

#include "core/registry.h"

namespace mg {

void registerEventsComponents(Registry& registry);

}  // namespace mg
