// The pieces of screen layout and pointer delivery shared by the UI components and the UI
// system. Canvas units throughout unless a name says pixels.
#pragma once

#include "core/scene_object.h"
#include "core/ui.h"

namespace mg::uilayout {

// The canvas: the whole screen, in canvas units.
ScreenRect canvas(float scale);
// `rect` placed inside `parent` by its anchors, pivot, position and size.
ScreenRect place(const UiRect& rect, const ScreenRect& parent);
// The rectangle the children of `object` are laid out in: a canvas's is the screen, an
// element's its own, any other object passes its parent's on.
ScreenRect rectOf(const SceneObject* object, float scale);
ScreenRect toPixels(const ScreenRect& r, float scale);

// The screen rectangle of an object in pixels, whatever it is on the screen: a canvas
// element, a legacy screen image or text. False when it is none of them.
bool screenRectOf(const SceneObject& object, ScreenRect& out);

enum class Hook { Down, Up, Drag, Click, Enter, Exit };
// Calls the hook on every live component of `target`; components that stop being live while
// it runs are skipped.
void deliver(SceneObject& target, Hook hook, PointerEvent event);

}  // namespace mg::uilayout
