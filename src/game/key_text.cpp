#include "game/key_text.h"

#include "core/key_bindings.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "core/ui.h"

void KeyText::OnStart() {
    // The phrase is looked up before the keys go in: the catalogue knows it with its
    // placeholders, not with the keys of this player.
    if (mg::UiText* text = object().get<mg::UiText>()) text->text = mg::Input::bindings().fill(mg::tr(text->text));
}
