// A trigger volume of the course that acts on the ball: a hill, the water, the cup, sand, ice,
// a belt, a one-way gate, and any obstacle to come. What it does to a ball is said once, in affect(). The live ball plays it
// when the physics reports the ball crossing the volume; the shot simulation plays the same
// affect() on its copy of the world, for every BallTrigger on a volume its ball crosses. So a
// new kind of volume is a BallTrigger with its own affect(), and the bot and the aim guide
// foresee it with no line of their own.
#pragma once

#include "ball/ball_feel.h"
#include "core/component.h"
#include "core/registry.h"

namespace ball_feel {

// The ball as a volume acts on it: the live ball (BallScript) or the one in a world copy.
class Ball {
public:
    virtual ~Ball() = default;
    // On a hill the roll's slow-down drags are held off, so a climbing ball is not braked.
    virtual void setOnHill(bool onHill) = 0;
    // The surface the ball rolls with (its friction and bounce), and its own, off every volume.
    virtual void setSurface(const mg::PhysicsMaterialRef& surface) = 0;
    virtual const mg::PhysicsMaterialRef& ownSurface() const = 0;
    // The ground the ball rolls on from now (sand, ice, a belt); a default Ground is the felt.
    // The ball's body takes the drags the roll then says (Roll::drags).
    virtual void setGround(const Ground& ground) = 0;
    // Sent back the way it came if it runs against `way` (a one-way gate's flap): its run along
    // `way` is turned about with `kept` of its speed; a ball running with `way` passes.
    virtual void turnBack(mg::Vec3 way, float kept) = 0;
    // In the cup: the hole is over.
    virtual void victory() = 0;
    // Out of play (the water): the ball falls, and comes back where it was struck.
    virtual void fallout() = 0;
};

enum class Crossing { Enter, Exit };

}  // namespace ball_feel

class BallScript;

class BallTrigger : public mg::Component {
public:
    // What this volume does to a ball crossing into or out of it.
    virtual void affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const = 0;
    // Whether it may carry a ball of this tuning further than the ball's own drags would (ice,
    // a belt): the shot simulation then sets no bound on how far a ball on the course still rolls.
    virtual bool carriesBall(const ball_feel::Tuning& /*tuning*/) const { return false; }

protected:
    // The live ball whose body the collider belongs to, if it is one.
    static BallScript* ballOf(mg::Collider& collider);
};
