#include "game/key_text.h"

#include "core/key_bindings.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/ui.h"

void KeyText::OnStart() {
    if (mg::UiText* text = object().get<mg::UiText>()) text->text = mg::Input::bindings().fill(text->text);
}
