// Where the chunk-level screens find the stored chunk progress: the scene's `_DataManager`,
// registered or (placed later in the file, so not yet created) found in the scene.
#pragma once

class DataManager;

namespace mg {
class Scene;
}

namespace shell {

// Null, with a warning naming `who`, when the scene has none.
DataManager* chunkProgress(const mg::Scene& scene, const char* who);

}  // namespace shell
