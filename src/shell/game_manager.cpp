/*
 * Places the stored level's chunk when enabled; UpdateLevel only stores the next level, whose
 * chunk appears when a later enable reads it back.
 */
#include "shell/game_manager.h"

#include <string>

#include "core/scene_object.h"
#include "core/services.h"
#include "persistence/data_manager.h"
#include "shell/chunk_progress.h"

void ChunkGameManager::OnEnabled() {
    DataManager* progress = shell::chunkProgress(scene(), "_GameManager");
    currentLevel = progress ? progress->CurrentActiveLevel() : 0;
    // With no chunks even level 0 is out of range, so nothing is placed.
    if (currentLevel < 0 || currentLevel >= static_cast<int>(chunks.size())) {
        mg::DebugLog::warning("_GameManager: no chunk for level " + std::to_string(currentLevel) + " of " +
                              std::to_string(chunks.size()));
        return;
    }
    // The chunk stands where its template puts it, unturned.
    if (mg::SceneObject* chunk = scene().instantiate(chunks[static_cast<size_t>(currentLevel)]))
        chunk->setRotation(mg::Quat::identity());
}

void ChunkGameManager::UpdateLevel() {
    if (chunks.empty()) return;
    // Wraps after the last chunk: with 3 chunks, level 2 gives (2 + 1) % 3 = 0.
    currentLevel = (currentLevel + 1) % static_cast<int>(chunks.size());
    DataManager* progress = shell::chunkProgress(scene(), "_GameManager");
    if (!progress) return;
    progress->setCurrentActiveLevel(currentLevel);
    progress->raiseTotalUnlockedLevels(currentLevel);
}
