// A conveyor's belt: while the ball rolls on it, it is pushed steadily along the belt's own +z
// (turn the piece to turn the belt). The push works against the ball's drags, so a belt
// carries a slow ball along at about push / 1.6 once its roll has slowed down.
#pragma once

#include "ball/ball_trigger.h"

class ConveyorTrigger : public BallTrigger {
public:
    float push = 2.0f;  // units a second per second

    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    void OnTriggerEnter(mg::Collider& other) override;
    void OnTriggerExit(mg::Collider& other) override;
};
