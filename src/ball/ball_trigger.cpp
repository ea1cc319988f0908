/*
 * Finds the live ball behind a collider: first on the collider's own object, then on its attached
 * body's.
 */
#include "ball/ball_trigger.h"

#include "ball/ball_script.h"
#include "core/physics.h"
#include "core/scene_object.h"

BallScript* BallTrigger::ballOf(mg::Collider& collider) {
    if (auto* ball = collider.object().get<BallScript>()) return ball;
    mg::PhysicsBody* body = collider.attachedBody();
    return body ? body->object().get<BallScript>() : nullptr;
}
