#pragma once

#include "core/registry.h"

// Registers the component types of this folder ("_DataManager").
void registerPersistenceComponents(mg::Registry& registry);
