// The chase view while the shot ball rolls: behind and above the ball, easing its facing
// towards where the ball is going.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"

class BallScript;

class RollCamera : public mg::Component {
public:
    // How far ahead of the ball, along its motion, the camera turns to look.
    static constexpr float LOOK_AHEAD = 5.0f;

    float lookSlerp = 5.0f;  // per second
    float zOffset = 5.0f;
    float yOffset = 2.0f;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onEnterState(const std::string& stateID);
    void updateLookAt();
    bool isOn() const { return m_on; }

private:
    bool m_on = false;
    mg::Ref<BallScript> m_ballScript;
};
