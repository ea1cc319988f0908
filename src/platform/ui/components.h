// Registers the screen UI's components (canvas, rectangles, texts, images, buttons, groups,
// animators and panel animations, legacy screen items, GUI skins) with every field a scene
// file may set.
#pragma once

#include "core/registry.h"

namespace mg {

void registerUiComponents(Registry& registry);

}  // namespace mg
