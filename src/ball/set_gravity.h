// Sets the physics world's gravity for the hole, before its first frame.
#pragma once

#include "core/component.h"
#include "core/math.h"

class SetGravity : public mg::Component {
public:
    mg::Vec3 gravity{0, -79, 0};  // world units per second squared

    void OnStart() override;
};
