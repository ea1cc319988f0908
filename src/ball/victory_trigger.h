// The cup: the ball entering its trigger volume ends the hole.
#pragma once

#include "ball/ball_trigger.h"
#include "core/ref.h"

class BallScript;

class VictoryTrigger : public BallTrigger {
public:
    // The ball entering is holed.
    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    void OnStart() override;
    void OnTriggerEnter(mg::Collider& other) override;

private:
    mg::Ref<mg::SceneObject> m_player;
    mg::Ref<BallScript> m_ballScript;
};
