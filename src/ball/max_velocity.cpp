/*
 * Leaves a velocity at or below the cap untouched, and does nothing on an object without a body.
 */
#include "ball/max_velocity.h"

#include "ball/ball_feel.h"

#include "core/physics.h"
#include "core/scene_object.h"

void MaxVelocity::OnFrame() {
    mg::PhysicsBody* body = object().get<mg::PhysicsBody>();
    if (!body) return;
    const mg::Vec3 v = body->velocity();
    if (v.length() > maxSpeed) body->setVelocity(ball_feel::capSpeed(v, maxSpeed));
}
