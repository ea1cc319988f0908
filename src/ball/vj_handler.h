// The on-screen stick: a pointer drag on its container image becomes a direction, and the
// knob (the container's first child) follows it.
#pragma once

#include "core/component.h"
#include "core/math.h"

class VJHandler : public mg::Component {
public:
    // (x, y, 0), each in -1..1 and of length at most 1; zero at rest.
    mg::Vec3 InputDirection{};
};
