// A hill volume: the ball takes the hill's surface while inside it and holds off its
// slow-down.
#pragma once

#include "ball/ball_trigger.h"
#include "core/math.h"
#include "core/registry.h"

class HillTrigger : public BallTrigger {
public:
    mg::PhysicsMaterialRef hillPhysXMat;
    // Editor drawing of the volume; no effect in the game.
    bool drawGizmos = true;
    mg::Rgba color{0.5f, 1.0f, 0.5f, 0.5f};

    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    void OnTriggerEnter(mg::Collider& other) override;
    void OnTriggerExit(mg::Collider& other) override;
};
