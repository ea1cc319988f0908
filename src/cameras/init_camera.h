// The slow orbit around the ball before a hole starts and behind the score screens.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"

class InitCamera : public mg::Component {
public:
    float spinSpeed = 10.0f;  // degrees per second
    mg::Vec3 cameraOffset{30.0f, 30.0f, 30.0f};

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onEnterState(const std::string& stateID);
    void onGameStart();
    bool isOn() const { return m_on; }
    float angle() const { return m_angle; }

private:
    // Never reset, so the orbit goes on where it left off.
    float m_angle = 0.0f;
    bool m_on = false;
};
