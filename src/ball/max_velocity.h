// Caps the speed of its object's physics body once a frame, keeping the body's direction.
#pragma once

#include "core/component.h"

class MaxVelocity : public mg::Component {
public:
    float maxSpeed = 9.5f;  // world units per second

    void OnFrame() override;
};
