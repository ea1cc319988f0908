// The aim view behind the ball, reached by a glide; objects between camera and ball turn
// see-through.
#pragma once

#include <string>

#include "core/component.h"

class AimCamera : public mg::Component {
public:
    float rotateTowardsTime = 1.0f;

    void onEnterState(const std::string& stateID);
    void turnOn();
    // The glide to the aim pose has run its full time.
    bool isNotAiming() const { return rotateTowardsTime <= m_time; }

private:
    float m_time = 0.0f;
};
