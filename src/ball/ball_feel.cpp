/*
 * Carries one shot from strike to rest. Roll::start() sets the clock, frame() advances it and
 * reports when to slow down or stop, and contact() answers walls and bumpers through the Body
 * interface, so the live ball and a simulated one share the code. The free functions hold the
 * rules that need no roll state.
 */
#include "ball/ball_feel.h"

#include "core/physics.h"

namespace ball_feel {

ContactLayers ContactLayers::fromProject() {
    return ContactLayers{mg::Physics::layerByName("triangle"), mg::Physics::layerByName("Wall"),
                         mg::Physics::layerByName("PaperMache")};
}

// The hill flag and the ground are not reset: they describe where the ball lies, not the shot.
void Roll::start(const Tuning& t, float power, mg::Vec3 direction) {
    // With the default times, power 0.5 gives 2.5 seconds, while power 0.1 gives 0.5 and is raised
    // to 1.2.
    m_maxRollTime = mg::clamp(power * t.maxRollTime, t.minRollTime, t.maxRollTime);
    m_travel = direction;
    m_stoppedTime = 0;
    m_rollTime = 0;
    m_slowDown = false;
    m_slowDrags = false;
}

Roll::FrameResult Roll::frame(const Tuning& t, float dt, float speed) {
    FrameResult r;
    // Stopped time adds up over the whole roll, in as many stretches as it takes.
    if (m_slowDown && speed < t.minVelocity) m_stoppedTime += dt;
    if (m_stoppedTime > t.requiredStoppedTime) {
        r.stop = true;
        return r;
    }
    m_rollTime += dt;
    if (m_rollTime > m_maxRollTime) {
        // Checked every frame, so a ball that leaves a hill late still slows down.
        r.slowDownDrags = !m_onHill;
        m_slowDrags = m_slowDrags || r.slowDownDrags;
        m_slowDown = true;
    }
    // A ball that never gets slow enough still ends its stroke, after 10 seconds by default.
    if (m_rollTime > 2.0f * t.maxRollTime) r.stop = true;
    return r;
}

Drags Roll::drags(const Tuning& t) const {
    if (m_ground.drag >= 0) return {m_ground.drag, m_ground.drag};
    return m_slowDrags ? Drags{t.slowDownDrag, t.slowDownAngularDrag} : Drags{t.drag, t.angularDrag};
}

bool Roll::contact(const ContactLayers& layers, ContactPhase phase, int otherLayer, mg::Vec3 normal, Body& body) {
    const bool bumper = layers.bumper >= 0 && otherLayer == layers.bumper;
    if (phase != ContactPhase::Begin) {
        // Spin is cleared for as long as they touch, but only the first contact bounces.
        if (bumper) body.setAngularVelocity(mg::Vec3::zero());
        return false;
    }
    if (bumper) {
        body.setAngularVelocity(mg::Vec3::zero());
        bounce(normal, body);
        return true;
    }
    if ((layers.wall >= 0 && otherLayer == layers.wall) || (layers.paper >= 0 && otherLayer == layers.paper)) {
        body.setAngularVelocity(body.angularVelocity() * WALL_SPIN_KEPT);
        // The engine's own bounce has already happened: record where it sent the ball.
        m_travel = mg::normalize(body.velocity());
        return true;
    }
    return false;
}

void Roll::bounce(mg::Vec3 normal, Body& body) {
    const mg::Vec3 n = mg::normalize(normal);
    const float speed = body.velocity().length();
    // Travel (1,0,0) against normal (-1,0,0) gives (-1,0,0). The stored direction is used because
    // the engine may already have turned the velocity.
    const mg::Vec3 r = m_travel - n * (2.0f * mg::dot(m_travel, n));
    body.setVelocity(r * speed);
    m_travel = r;
}

mg::Vec3 turnedBack(mg::Vec3 v, mg::Vec3 way, float kept) {
    const float against = mg::dot(v, way);
    if (against >= 0) return v;
    // At 4 against the way with 0.5 kept, 6 is added along it, leaving 2.
    return v - way * (against * (1.0f + kept));
}

mg::Vec3 capSpeed(mg::Vec3 v, float maxSpeed) {
    // A speed exactly at the limit is left as it is.
    return v.length() > maxSpeed ? v.normalized() * maxSpeed : v;
}

bool groundBelow(mg::Vec3 position, const mg::Collider* ballCollider) {
    return mg::Physics::raycast(position, mg::Vec3(0, -1, 0), GROUND_RAY_LENGTH, mg::Physics::ALL_LAYERS, ballCollider)
        .has_value();
}

}  // namespace ball_feel
