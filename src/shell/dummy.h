// A debug push: pressing the object (mouse or finger, through the main camera) kicks its
// physics body along the world's forward axis.
#pragma once

#include "core/component.h"
#include "core/math.h"

class Dummy : public mg::Component {
public:
    static constexpr float PUSH_SPEED = 100;  // units per second added to the velocity

    void OnFrame() override;

private:
    bool pressedAt(mg::Vec2 screenPoint) const;
};
