// The on-screen stick: a pointer drag on its container image becomes a direction, and the
// knob (the container's first child) follows it.
//
// Our screen has y growing downwards; the stick reports up on the screen as +y, the way a
// player reads a stick, so only the sign of y differs from the screen's axes.
#pragma once

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"

namespace mg {
class UiImage;
struct PointerEvent;
}  // namespace mg

class VJHandler : public mg::Component {
public:
    mg::Ref<mg::UiImage> jsContainer;  // this object's image, found before the first frame
    mg::Ref<mg::UiImage> joystick;     // the knob: the image of the first child
    // (x, y, 0), each in -1..1 and of length at most 1; zero at rest.
    mg::Vec3 InputDirection{};

    // The screen point where a pointer on the stick reads `direction` (x, y, as InputDirection
    // reports them): what a player's thumb, or the autoplay bot, holds to aim.
    mg::Vec2 pointFor(mg::Vec3 direction) const;

    void OnStart() override;
    void OnPointerDown(const mg::PointerEvent& e) override;
    void OnPointerDrag(const mg::PointerEvent& e) override;
    void OnPointerUp(const mg::PointerEvent& e) override;

private:
    void follow(const mg::PointerEvent& e);
    void placeKnob();
};
