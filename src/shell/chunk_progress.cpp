/*
 * Tries the registered instance first and searches the scene only when there is none, so callers
 * must handle null when both fail.
 */
#include "shell/chunk_progress.h"

#include <string>

#include "core/scene.h"
#include "core/services.h"
#include "persistence/data_manager.h"

namespace shell {

DataManager* chunkProgress(const mg::Scene& scene, const char* who) {
    if (DataManager::instance) return DataManager::instance;
    if (auto* found = scene.findObjectOfType<DataManager>(true)) return found;
    mg::DebugLog::warning(std::string(who) + ": no _DataManager in the scene, so no level progress");
    return nullptr;
}

}  // namespace shell
