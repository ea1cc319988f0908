// A water volume: each entry of the ball costs one of this volume's lives and sends the ball
// into its fall.
#pragma once

#include "ball/ball_trigger.h"
#include "core/ref.h"

class BallScript;

class WaterTrigger : public BallTrigger {
public:
    int Lifes = 3;  // this volume's own count; it may go below zero

    // The ball entering falls out of play.
    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    void OnStart() override;
    void OnTriggerEnter(mg::Collider& other) override;

private:
    mg::Ref<mg::SceneObject> m_player;
    mg::Ref<BallScript> m_ballScript;
};
