/*
 * Registers DataManager under the name that scene files use.
 */
#include "persistence/persistence_components.h"

#include "persistence/data_manager.h"

void registerPersistenceComponents(mg::Registry& registry) { registry.add<DataManager>("_DataManager"); }
