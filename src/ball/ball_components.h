// The component types of the ball folder, for scene files.
#pragma once

#include "core/registry.h"

void registerBallComponents(mg::Registry& registry);
