#include "shell/font_resizer.h"

#include <vector>

#include "core/gui.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "persistence/constants.h"
#include "persistence/misc.h"

void FontResizer::OnStart() {
    SCALAR = Constants::getScreenScalar();
    resizeScreenTexts(SCALAR);
}

namespace {

// Texts on panels that come in later must read the same as the ones shown now, so inactive
// objects count too.
void collectTexts(const mg::SceneObject& o, std::vector<mg::ScreenText*>& out) {
    for (mg::ScreenText* t : o.getAll<mg::ScreenText>()) out.push_back(t);
    for (const mg::SceneObject* child : o.children()) collectTexts(*child, out);
}

}  // namespace

void FontResizer::resizeScreenTexts(mg::Vec2 scale) {
    mg::Scene* scene = mg::Scenes::current();
    if (!scene) return;
    // Only the loaded scene's own texts: objects kept alive across loads would be scaled again
    // at every load, pushing them further off each time.
    std::vector<mg::ScreenText*> texts;
    for (const mg::SceneObject* root : scene->roots()) collectTexts(*root, texts);
    for (mg::ScreenText* text : texts) {
        Misc::resizeScreenText(text, scale);
        Misc::changeFont(text, scale);
    }
}
