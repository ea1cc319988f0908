/*
 * Gravity is world-wide, so the last SetGravity to start decides.
 */
#include "ball/set_gravity.h"

#include "core/physics.h"

void SetGravity::OnStart() { mg::Physics::setGravity(gravity); }
