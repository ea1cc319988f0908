/*
 * Flips the stored play mode and writes the button's label from the stored value, both on enabling
 * and after each flip.
 */
#include "frontend/play_mode_switch.h"

#include "core/services.h"
#include "frontend/level_select.h"
#include "persistence/constants.h"

namespace Tarn {

void PlayModeSwitch::OnEnabled() { show(); }

void PlayModeSwitch::toggle() {
    const bool trial = !::Constants::isTimeTrial();
    ::Constants::setTimeTrial(trial);
    mg::DebugLog::info(std::string("play mode ") + (trial ? "time trial" : "strokes"));
    show();
    // Comes after the mode is stored, since the records shown depend on it.
    if (LevelSelect* select = levelSelect.get()) select->showRecords();
}

void PlayModeSwitch::show() {
    if (mg::UiText* text = label.get()) text->text = ::Constants::isTimeTrial() ? timeTrialSTR : strokesSTR;
}

}  // namespace Tarn
