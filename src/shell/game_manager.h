// The chunk-level placement: one template per level, the chosen one copied into the scene, and
// the step to the next level that also unlocks it.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/scene.h"

// Scene files name it "_GameManager".
class ChunkGameManager : public mg::Component {
public:
    std::vector<mg::TemplateRef> chunks;  // one per level
    int currentLevel = 0;                 // the level placed in this scene

    // Places a copy of the stored current level's chunk; an index outside `chunks` places
    // nothing and says so.
    void OnEnabled() override;

    // Stores the next level (wrapping to 0 after the last) as current and, when it is above
    // the unlocked ones, as the highest unlocked. Nothing without chunks.
    void UpdateLevel();
};
