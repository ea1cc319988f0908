// Clamps chosen axes of its object's position after every frame update. The position is
// written back even when no axis is clamped.
#pragma once

#include "core/component.h"
#include "core/math.h"

class Constraint : public mg::Component {
public:
    bool constraintX = false;
    bool constraintY = false;
    bool constraintZ = false;
    mg::Vec2 xAxis{-10, 10};  // (minimum, maximum)
    mg::Vec2 yAxis{0, 40};
    mg::Vec2 zAxis{0, 40};

    void OnLateFrame() override;
};
