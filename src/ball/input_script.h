// Passes the fire control's press and release on to the ball: the control's button binds its
// press to OnButtonPress(true) and its release to OnButtonPress(false).
#pragma once

#include "core/component.h"
#include "core/ref.h"

class BallScript;

class InputScript : public mg::Component {
public:
    void OnStart() override;
    // True when the fire control is pressed, false when it is released.
    void OnButtonPress(bool value);

private:
    mg::Ref<BallScript> m_ball;
};
