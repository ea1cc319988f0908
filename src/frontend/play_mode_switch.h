// The level select's mode switch: STROKES or TIME TRIAL, one button that flips between them.
// The choice is kept in the preferences store, and the tiles show the records of the mode.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"
#include "core/translation.h"
#include "core/ui.h"

namespace Tarn {

class LevelSelect;

class PlayModeSwitch : public mg::Component {
public:
    mg::Ref<mg::UiText> label;
    mg::Ref<LevelSelect> levelSelect;  // its tiles' records follow the mode
    std::string strokesSTR = mg::trMark("MODE: STROKES");
    std::string timeTrialSTR = mg::trMark("MODE: TIME TRIAL");

    void OnEnabled() override;
    // The other mode, stored; logs "play mode <name>".
    void toggle();

private:
    void show();
};

}  // namespace Tarn
