/*
 * Looks for the registered manager first and searches the scene only when there is none, so a
 * caller that runs before the manager registers still gets it.
 */
#include "shell/chunk_progress.h"

#include <string>

#include "core/scene.h"
#include "core/services.h"
#include "persistence/data_manager.h"

namespace shell {

_DataManager* chunkProgress(const mg::Scene& scene, const char* who) {
    if (_DataManager::instance) return _DataManager::instance;
    if (auto* found = scene.findObjectOfType<_DataManager>(true)) return found;
    // Callers go on without progress, so each of them must handle the null.
    mg::DebugLog::warning(std::string(who) + ": no _DataManager in the scene, so no level progress");
    return nullptr;
}

}  // namespace shell
