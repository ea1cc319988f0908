#include "ball/one_way_gate.h"

#include "ball/ball_script.h"
#include "core/scene_object.h"

void OneWayGate::affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const {
    if (crossing != ball_feel::Crossing::Enter) return;
    // Level, whatever the piece's pitch: the flap swings about a level axis.
    mg::Vec3 way = object().forward();
    way.y = 0;
    if (way.length() < 1e-4f) return;
    ball.turnBack(mg::normalize(way), kept);
}

void OneWayGate::OnTriggerEnter(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Enter);
}
