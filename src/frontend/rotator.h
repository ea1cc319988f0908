// Keeps an object turning about one of its own axes (a spinning logo, a ball on the menu).
#pragma once

#include "core/component.h"
#include "core/math.h"

namespace Tarn {

class Rotator : public mg::Component {
public:
    float rotationSpeed = 55;  // degrees per second
    float direction = 1;       // sign (or scale) of the turn
    mg::Vec3 upVec{0, 1, 0};   // axis, in the object's own axes

    void OnFrame() override;
};

}  // namespace Tarn
