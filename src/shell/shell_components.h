// Registers the app shell's components (button handlers, consent panel, chunk levels, font
// scaling, screenshot key, debug push, achievements) and the offline lobby's.
#pragma once

#include "core/registry.h"

void registerShellComponents(mg::Registry& registry);
