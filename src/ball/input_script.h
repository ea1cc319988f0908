// Passes the fire control's press and release on to the ball. Placed on the fire control
// itself, its own pointer presses are the control's; a scene may also call OnButtonPress.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class BallScript;

class InputScript : public mg::Component {
public:
    void OnStart() override;
    // True when the fire control is pressed, false when it is released.
    void OnButtonPress(bool value);

    void OnDisabled() override;
    void OnPointerDown(const mg::PointerEvent& e) override;
    void OnPointerUp(const mg::PointerEvent& e) override;

private:
    mg::Ref<BallScript> m_ball;
    int m_held = 0;  // pointers holding the control
};
