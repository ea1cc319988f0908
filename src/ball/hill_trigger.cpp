/*
 * Marks the ball as on a hill and swaps its surface, both undone on exit.
 */
#include "ball/hill_trigger.h"

#include "ball/ball_script.h"

void HillTrigger::affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const {
    const bool onHill = crossing == ball_feel::Crossing::Enter;
    ball.setOnHill(onHill);
    // Leaving gives back the ball's own surface, not the one it had on entry, so hills that
    // overlap do not nest.
    ball.setSurface(onHill ? hillPhysXMat : ball.ownSurface());
}

void HillTrigger::OnTriggerEnter(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Enter);
}

void HillTrigger::OnTriggerExit(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) affect(*ball, ball_feel::Crossing::Exit);
}
