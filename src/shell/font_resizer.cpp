#include "shell/font_resizer.h"

#include "core/gui.h"
#include "core/scene.h"
#include "core/services.h"
#include "persistence/constants.h"
#include "persistence/misc.h"

void FontResizer::OnStart() {
    SCALAR = Constants::getScreenScalar();
    resizeScreenTexts(SCALAR);
}

void FontResizer::resizeScreenTexts(mg::Vec2 scale) {
    mg::Scene* scene = mg::Scenes::current();
    if (!scene) return;
    // Texts on panels that come in later must read the same as the ones shown now.
    for (mg::ScreenText* text : scene->findObjectsOfType<mg::ScreenText>(true)) {
        Misc::resizeScreenText(text, scale);
        Misc::changeFont(text, scale);
    }
}
