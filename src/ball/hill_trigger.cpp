#include "ball/hill_trigger.h"

#include "ball/ball_script.h"
#include "core/physics.h"
#include "core/scene_object.h"

namespace {

// The ball whose body the collider belongs to, if it is one.
BallScript* ballOf(mg::Collider& collider) {
    if (auto* ball = collider.object().get<BallScript>()) return ball;
    mg::PhysicsBody* body = collider.attachedBody();
    return body ? body->object().get<BallScript>() : nullptr;
}

}  // namespace

void HillTrigger::OnTriggerEnter(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) ball->onHill(true, hillPhysXMat);
}

void HillTrigger::OnTriggerExit(mg::Collider& other) {
    if (BallScript* ball = ballOf(other)) ball->onHill(false, hillPhysXMat);
}
