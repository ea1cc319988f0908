#include "ball/vj_handler.h"

#include "core/scene_object.h"
#include "core/ui.h"

using mg::Vec2;
using mg::Vec3;

void VJHandler::OnStart() {
    jsContainer = object().get<mg::UiImage>();
    mg::SceneObject* knob = object().child(0);
    joystick = knob ? knob->get<mg::UiImage>() : nullptr;
    // Pointer events do not pass from the knob to its parent, so a press on the knob would
    // never reach the stick; the knob is only a picture.
    if (joystick) joystick->raycastTarget = false;
    InputDirection = Vec3::zero();
}

void VJHandler::OnPointerDown(const mg::PointerEvent& e) { follow(e); }

void VJHandler::OnPointerDrag(const mg::PointerEvent& e) { follow(e); }

void VJHandler::OnPointerUp(const mg::PointerEvent&) {
    InputDirection = Vec3::zero();
    mg::UiImage* knob = joystick.get();
    if (mg::UiRect* knobRect = knob ? knob->rect() : nullptr) knobRect->anchoredPosition = Vec2(0, 0);
}

void VJHandler::follow(const mg::PointerEvent& e) {
    mg::UiImage* container = jsContainer.get();
    mg::UiRect* rect = container ? container->rect() : nullptr;
    if (!rect) return;
    const Vec2 size = rect->size();
    if (size.x <= 0 || size.y <= 0) return;

    Vec2 local = rect->screenToLocal(e.position);
    local.x /= size.x;
    local.y /= size.y;
    // A pivot on the far edge puts the local point in -1..0, any other pivot is taken as the
    // near edge; the same rule for both axes, on the pivot values as the scene gives them.
    const float x = 2 * local.x + (rect->pivot.x == 1.0f ? 1.0f : -1.0f);
    const float y = 2 * local.y + (rect->pivot.y == 1.0f ? 1.0f : -1.0f);
    // Screen y grows downwards; up on the screen is +y for the player.
    InputDirection = Vec3(x, -y, 0);
    if (InputDirection.length() > 1) InputDirection = InputDirection.normalized();
    placeKnob();
}

Vec2 VJHandler::pointFor(Vec3 direction) const {
    mg::UiImage* container = jsContainer.get();
    mg::UiRect* rect = container ? container->rect() : nullptr;
    if (!rect) return {};
    const Vec2 size = rect->size();
    // follow() backwards: the local point of the wanted reading, then the screen point that
    // maps to it (the canvas maps the screen linearly, axis by axis).
    const Vec2 wanted((direction.x - (rect->pivot.x == 1.0f ? 1.0f : -1.0f)) / 2 * size.x,
                      (-direction.y - (rect->pivot.y == 1.0f ? 1.0f : -1.0f)) / 2 * size.y);
    const Vec2 origin = rect->screenToLocal(Vec2(0, 0));
    const Vec2 unit = rect->screenToLocal(Vec2(1, 1)) - origin;
    if (unit.x == 0 || unit.y == 0) return {};
    return {(wanted.x - origin.x) / unit.x, (wanted.y - origin.y) / unit.y};
}

void VJHandler::placeKnob() {
    mg::UiImage* knob = joystick.get();
    mg::UiRect* knobRect = knob ? knob->rect() : nullptr;
    mg::UiImage* container = jsContainer.get();
    mg::UiRect* rect = container ? container->rect() : nullptr;
    if (!knobRect || !rect) return;
    const Vec2 size = rect->size();
    // Back to screen axes: a positive anchored y moves the knob down.
    knobRect->anchoredPosition = Vec2(InputDirection.x * size.x / 3, -InputDirection.y * size.y / 3);
}
