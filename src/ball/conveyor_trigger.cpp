#include "ball/conveyor_trigger.h"

#include "ball/ball_script.h"
#include "core/scene_object.h"

void ConveyorTrigger::affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const {
    if (crossing == ball_feel::Crossing::Exit) {
        ball.setGround({});
        return;
    }
    // Level, whatever the piece's pitch: the belt runs across the ground, gravity does the rest.
    mg::Vec3 along = object().forward();
    along.y = 0;
    ball.setGround({grip, mg::normalize(along) * speed});
}

void ConveyorTrigger::OnTriggerEnter(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Enter);
}

void ConveyorTrigger::OnTriggerExit(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Exit);
}
