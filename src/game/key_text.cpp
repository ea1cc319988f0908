#include "game/key_text.h"

#include "core/key_bindings.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "core/ui.h"

// Looked up before the keys go in: the catalogue knows the text with its {Action} placeholders,
// not with the player's keys in them.
void KeyText::OnStart() {
    if (mg::UiText* text = object().get<mg::UiText>()) text->text = mg::Input::bindings().fill(mg::tr(text->text));
}
