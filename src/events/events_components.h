// The component types of the events folder, for scene files.
#pragma once

#include "core/registry.h"

void registerEventsComponents(mg::Registry& registry);
