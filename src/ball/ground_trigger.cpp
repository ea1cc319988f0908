#include "ball/ground_trigger.h"

#include "ball/ball_script.h"

void GroundTrigger::affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const {
    if (crossing == ball_feel::Crossing::Exit) {
        ball.setGround({});
        ball.setSurface(ball.ownSurface());
        return;
    }
    ball.setGround({drag, mg::Vec3::zero()});
    if (!surface.empty()) ball.setSurface(surface);
}

void GroundTrigger::OnTriggerEnter(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Enter);
}

void GroundTrigger::OnTriggerExit(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Exit);
}
