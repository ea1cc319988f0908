// A patch of ground that changes how the ball rolls while on it: sand that brakes it, ice that
// hardly slows it. The ball rolls with the patch's drag inside, its own outside.
#pragma once

#include "ball/ball_trigger.h"

class GroundTrigger : public BallTrigger {
public:
    // The drag the ball rolls with on the patch (its own is 0.25 free, 1.6 slowing down);
    // negative keeps the ball's own.
    float drag = -1;

    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    bool carriesBall(const ball_feel::Tuning& tuning) const override;
    void OnTriggerEnter(mg::Collider& other) override;
    void OnTriggerExit(mg::Collider& other) override;
};
