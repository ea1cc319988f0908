// A conveyor's belt: while the ball rolls on it, its speed along the belt's own +z (turn the
// piece to turn the belt) is taken towards the belt's, so it crosses a belt carried sideways and
// rides one that runs its way, and a belt against it holds it back.
#pragma once

#include "ball/ball_trigger.h"

class ConveyorTrigger : public BallTrigger {
public:
    float speed = 1.5f;  // units a second
    float grip = 1.2f;   // the ball's drag on the belt, towards the belt's own velocity

    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    bool carriesBall(const ball_feel::Tuning& /*tuning*/) const override { return speed != 0; }
    void OnTriggerEnter(mg::Collider& other) override;
    void OnTriggerExit(mg::Collider& other) override;
};
