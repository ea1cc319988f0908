// The overview: rises above the course while the ball is in its bird's-eye mode.
#pragma once

#include "core/component.h"

class BirdsEyeCamera : public mg::Component {
public:
    float rotateTowardsTime = 1.0f;

    void rotateTransCam(float dt);
    bool isNotAiming() const { return rotateTowardsTime <= m_time; }
    void clearTime() { m_time = 0.0f; }

private:
    float m_time = 0.0f;
};
