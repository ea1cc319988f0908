#include "ball/ball_components.h"

#include "ball/constraint.h"
#include "ball/max_velocity.h"
#include "ball/set_gravity.h"

void registerBallComponents(mg::Registry& registry) {
    registry.add<MaxVelocity>("MaxVelocity").field("maxSpeed", &MaxVelocity::maxSpeed);
    registry.add<SetGravity>("SetGravity").field("gravity", &SetGravity::gravity);
    registry.add<Constraint>("Constraint")
        .field("constraintX", &Constraint::constraintX)
        .field("constraintY", &Constraint::constraintY)
        .field("constraintZ", &Constraint::constraintZ)
        .field("xAxis", &Constraint::xAxis)
        .field("yAxis", &Constraint::yAxis)
        .field("zAxis", &Constraint::zAxis);
}
