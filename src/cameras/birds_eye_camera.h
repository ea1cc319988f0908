// The overview: rises above the course while the ball is in its bird's-eye mode.
#pragma once

#include <string>

#include "ball/ball_peers.h"
#include "core/math.h"

class BirdsEyeCamera : public OverviewView {
public:
    float rotateTowardsTime = 1.0f;
    // The point risen to, from the ball, in world axes: it does not turn with the ball.
    mg::Vec3 cameraOffset{0.0f, 45.0f, 0.0f};

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onEnterState(const std::string& stateID);
    void rotateTransCam(float dt);
    bool isNotAiming() const override { return rotateTowardsTime <= m_time; }
    void clearTime() { m_time = 0.0f; }
    bool isOn() const { return m_on; }

private:
    bool m_on = false;
    float m_time = 0.0f;
};
