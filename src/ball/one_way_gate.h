// A one-way gate's flap: a ball running through it along the piece's own +z passes, one
// running the other way is turned back as off a rail. Said once in affect(), so the shot
// simulation turns its ball back at the same gate.
#pragma once

#include "ball/ball_trigger.h"

class OneWayGate : public BallTrigger {
public:
    float kept = 0.5f;  // share of its speed a ball turned back keeps (a rail's bounce)

    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    void OnTriggerEnter(mg::Collider& other) override;
};
