/*
 * Gives the ball this patch's drag on entry and an empty ground on exit, both through affect(),
 * which needs only a Ball.
 */
#include "ball/ground_trigger.h"

#include <algorithm>

#include "ball/ball_script.h"

void GroundTrigger::affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const {
    if (crossing == ball_feel::Crossing::Exit) ball.setGround({});
    else ball.setGround({drag, mg::Vec3::zero()});
}

// With the ball's own drags at 0.25 and 1.6, a patch of 0.1 carries it; 0.3 or a negative one does
// not.
bool GroundTrigger::carriesBall(const ball_feel::Tuning& tuning) const {
    return drag >= 0 && drag < std::min(tuning.drag, tuning.slowDownDrag);
}

void GroundTrigger::OnTriggerEnter(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Enter);
}

void GroundTrigger::OnTriggerExit(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Exit);
}
