#include "ball/max_velocity.h"

#include "core/physics.h"
#include "core/scene_object.h"

void MaxVelocity::OnFrame() {
    mg::PhysicsBody* body = object().get<mg::PhysicsBody>();
    if (!body) return;
    mg::Vec3 v = body->velocity();
    // A speed exactly at the limit is left as it is.
    if (v.length() > maxSpeed) body->setVelocity(v.normalized() * maxSpeed);
}
