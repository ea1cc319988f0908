// A one-way gate's flap: a ball running through it along the piece's own +z passes, one
// running the other way is turned back as off a rail. Said once in affect(), so the shot
// simulation turns its ball back at the same gate. The flap itself is a look: it swings up
// as a ball passes and falls back, and hangs still against one turned back.
#pragma once

#include "ball/ball_trigger.h"
#include "core/ref.h"

class OneWayGate : public BallTrigger {
public:
    float kept = 0.5f;      // share of its speed a ball turned back keeps (a rail's bounce)
    float swing = 70;       // degrees the flap swings up as a ball passes
    float fallSpeed = 140;  // degrees a second it falls back, after a moment up

    void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(mg::Collider& other) override;

    // How far the flap stands up now, in degrees.
    float flapAngle() const { return m_angle; }

private:
    // The way through, level, in the world's axes; zero for a gate stood on end.
    mg::Vec3 way() const;

    mg::Ref<mg::SceneObject> m_hinge;  // the flap hangs from it ("Hinge")
    float m_angle = 0;
    float m_up = 0;  // seconds it stays up before it falls
};
