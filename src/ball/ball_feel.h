// How a struck ball runs until it rests: the roll clock and its slow-down, the stop, the bounce
// off a bumper, the spin a wall takes, the speed limit and the ground check. The live ball
// (BallScript, MaxVelocity) and the shot simulation on a world copy play these same rules, so
// what the bot and the aim guide foresee is what a shot does.
#pragma once

#include <algorithm>
#include <limits>

#include "core/math.h"

namespace mg {
class Collider;
}  // namespace mg

class BallScript;

namespace ball_feel {

// Share of its spin the ball keeps after touching a wall.
constexpr float WALL_SPIN_KEPT = 0.65f;
// The ground must be this close below a resting ball, or it is out of bounds.
constexpr float GROUND_RAY_LENGTH = 1.0f;

// The tuning of a ball, from its components.
struct Tuning {
    float ballForce = 2200;
    float minRollTime = 1.2f;
    float maxRollTime = 5;
    float minVelocity = 1.5f;
    float requiredStoppedTime = 0.15f;
    float slowDownDrag = 1;
    float slowDownAngularDrag = 0.5f;
    float drag = 0;  // while it runs freely
    float angularDrag = 0;
    float maxSpeed = std::numeric_limits<float>::infinity();
};

// The layers whose contacts the ball answers (-1 when the project has no such layer).
struct ContactLayers {
    int bumper = -1;  // "triangle"
    int wall = -1;    // "Wall"
    int paper = -1;   // "PaperMache"
    static ContactLayers fromProject();
};

// What the ball's rules act on: the live body or the body of a world copy.
class Body {
public:
    virtual ~Body() = default;
    virtual mg::Vec3 velocity() const = 0;
    virtual void setVelocity(mg::Vec3 v) = 0;
    virtual mg::Vec3 angularVelocity() const = 0;
    virtual void setAngularVelocity(mg::Vec3 w) = 0;
};

enum class ContactPhase { Begin, Stay, End };

// The ground a ball rolls on, set by the volume it rolls in (sand, ice, a conveyor's belt);
// the default is the felt, which leaves the ball its own drags.
struct Ground {
    // The drag the ball and its spin roll with here instead of their own (sand more, ice
    // less); a negative one keeps the ball's own.
    float drag = -1;
    // The velocity the ground itself moves at, in the world's axes (a belt): the ball's drag
    // slows it towards that instead of towards rest.
    mg::Vec3 velocity{};
};

// The drags a body rolls with, as the physics applies them each step.
struct Drags {
    float linear = 0;
    float angular = 0;
};

// One shot's roll, from the strike to the stop.
class Roll {
public:
    // The strike at `power` along `direction`.
    void start(const Tuning& t, float power, mg::Vec3 direction);

    struct FrameResult {
        bool slowDownDrags = false;  // switch the body to the slow-down drags now
        bool stop = false;           // the stroke ends
    };
    // One frame of `dt` at the body's current speed.
    FrameResult frame(const Tuning& t, float dt, float speed);

    // A contact with the course; true for a wall or bumper hit (the live ball plays its
    // effect and sound for those).
    bool contact(const ContactLayers& layers, ContactPhase phase, int otherLayer, mg::Vec3 normal, Body& body);

    void setOnHill(bool onHill) { m_onHill = onHill; }
    bool onHill() const { return m_onHill; }
    void setGround(const Ground& ground) { m_ground = ground; }
    const Ground& ground() const { return m_ground; }
    // The drags the body rolls with now: the ground's, else the free roll's or the slow-down's.
    Drags drags(const Tuning& t) const;
    bool slowingDown() const { return m_slowDown; }
    // The direction bumpers mirror: the shot's, then where the last wall sent the ball.
    mg::Vec3 travel() const { return m_travel; }
    void setTravel(mg::Vec3 travel) { m_travel = travel; }
    // Bumper bounce: the travel direction mirrored about `normal`, at the body's speed.
    void bounce(mg::Vec3 normal, Body& body);
    // Ends the slow-down (the ball stopped or came back).
    void clearSlowDown() {
        m_slowDown = false;
        m_slowDrags = false;
    }
    // Roll time left before the slow-down begins (none once it has).
    float timeToSlowDown() const { return m_slowDown ? 0.0f : std::max(0.0f, m_maxRollTime - m_rollTime); }

private:
    float m_rollTime = 0;
    float m_maxRollTime = 0;
    float m_stoppedTime = 0;
    bool m_slowDown = false;
    bool m_slowDrags = false;  // the body has been switched to the slow-down drags
    bool m_onHill = false;
    Ground m_ground;
    mg::Vec3 m_travel{};
};

// A velocity turned back off a one-way gate: its part against `way` (a unit vector) reversed
// with `kept` of it; a velocity with `way`, or across it, is left as it is.
mg::Vec3 turnedBack(mg::Vec3 v, mg::Vec3 way, float kept);
// The speed limit: a velocity above `maxSpeed` keeps its direction at that speed.
mg::Vec3 capSpeed(mg::Vec3 v, float maxSpeed);
// Whether a ball resting at `position` has ground within reach straight below (its own
// collider ignored). Straight down, not along the ball's own down: a ball that has rolled
// can face any way up, and a ray along its own down missed the felt it lay on.
bool groundBelow(mg::Vec3 position, const mg::Collider* ballCollider);

}  // namespace ball_feel
