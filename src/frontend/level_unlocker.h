// Progress from inside a level: the unlocker raises the highest unlocked level past the scene
// it stands in, and DisableIfNoNextLevel removes a next-level control from the last scene.
#pragma once

#include "core/component.h"
#include "core/ref.h"
#include "core/ui.h"

namespace Tarn {

class LevelUnlocker : public mg::Component {
public:
    mg::Ref<mg::UiText> levelText;

    // Names the level it unlocks; where that level is open already, it removes itself.
    void OnStart() override;
    // Unlocks the level after this scene (the level-select scene being build index 0, level n
    // is build index n) and removes the unlocker. Bound where a level ends.
    void unlock();
};

}  // namespace Tarn

class DisableIfNoNextLevel : public mg::Component {
public:
    void OnStart() override;
};
