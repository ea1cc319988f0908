// The slow orbit around the spot where the ball went into the water, at height 0.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"

class WaterCamera : public mg::Component {
public:
    float spinSpeed = 10.0f;  // degrees per second
    mg::Vec3 cameraOffset{30.0f, 30.0f, 30.0f};

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onEnterState(const std::string& stateID);
    bool isOn() const { return m_on; }
    mg::Vec3 waterPos() const { return m_waterPos; }

private:
    float m_angle = 0.0f;
    bool m_on = false;
    // Fixed when the fall is announced; it does not follow the ball afterwards.
    mg::Vec3 m_waterPos;
};
