/*
 * Plays a stroke to its end on two clocks: physics advances in fixed steps drained from an
 * accumulator, while the speed limit and the roll's own rules run once per frame. Contacts from
 * each step go to the roll, which can change the ball's motion through CopyBody. One simulator
 * serves many shots, one at a time, since they share the copied world and the contact list.
 */
#include "bot/shot_simulator.h"

#include <cmath>

#include "ball/ball_script.h"
#include "ball/hill_trigger.h"
#include "ball/victory_trigger.h"
#include "ball/water_trigger.h"
#include "core/scene_object.h"

namespace bot {

namespace {

// Lost: fallen this far below where it was struck (nothing under the course stops it).
constexpr float FALL_LIMIT = 10.0f;

// Lets the contact rules of ball_feel read and change the copied ball's motion. It only borrows
// the copy, so it must not outlive it; simulate makes one per shot.
class CopyBody final : public ball_feel::Body {
public:
    explicit CopyBody(mg::PhysicsWorldCopy& copy) : m_copy(copy) {}
    mg::Vec3 velocity() const override { return m_copy.velocity(); }
    void setVelocity(mg::Vec3 v) override { m_copy.setVelocity(v); }
    mg::Vec3 angularVelocity() const override { return m_copy.angularVelocity(); }
    void setAngularVelocity(mg::Vec3 w) override { m_copy.setAngularVelocity(w); }

private:
    mg::PhysicsWorldCopy& m_copy;
};

}  // namespace

// Unit length and level, so the force of a stroke depends on power alone.
mg::Vec3 headingOf(float yawDegrees) {
    const float a = yawDegrees * mg::DEG2RAD;
    return {std::sin(a), 0.0f, std::cos(a)};
}

// The inverse of headingOf: x comes first because yaw is measured from +z, so (1, 0, 0) gives 90.
// Height is ignored, and the result lies within -180 to 180.
float yawOf(mg::Vec3 d) { return std::atan2(d.x, d.z) * mg::RAD2DEG; }

std::unique_ptr<ShotSimulator> ShotSimulator::forBall(const BallScript& ball, Timing timing) {
    const mg::SceneObject& o = ball.object();
    const auto* body = o.get<mg::PhysicsBody>();
    if (!body) return nullptr;
    auto copy = mg::Physics::copyWorld(*body);
    if (!copy) return nullptr;
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<ShotSimulator> sim(new ShotSimulator());
    sim->m_copy = std::move(copy);
    sim->m_tuning = ball.tuning();
    sim->m_layers = ball_feel::ContactLayers::fromProject();
    sim->m_surface = ball.initialMaterial();
    // Borrowed from the ball's scene object, not owned.
    sim->m_ballCollider = o.get<mg::Collider>();
    sim->m_timing = timing;
    return sim;
}

ShotResult ShotSimulator::simulate(mg::Vec3 start, float yawDegrees, float power, bool keepPath) {
    ShotResult result;
    mg::PhysicsWorldCopy& copy = *m_copy;
    const mg::Vec3 dir = headingOf(yawDegrees);
    copy.reset(start, mg::Quat::identity());
    // Material and drag are set anew for each shot, as a hill or the slow-down may have changed
    // them during the one before.
    copy.setMaterial(m_surface);
    copy.setDrag(m_tuning.drag, m_tuning.angularDrag);
    CopyBody body(copy);
    ball_feel::Roll roll;
    roll.start(m_tuning, power, dir);
    copy.addForce(dir * (power * m_tuning.ballForce));
    if (keepPath) result.path.push_back(start);

    const float step = m_timing.step;
    const float frame = m_timing.frame;
    double accumulator = 0;
    // The hard stop ends every roll; a few frames more for rounding.
    const int maxFrames = static_cast<int>(2.0f * m_tuning.maxRollTime / frame) + 4;
    auto lost = [&](ShotResult::End end) {
        result.end = end;
        result.rest = copy.position();
        return result;
    };
    for (int f = 0; f < maxFrames; ++f) {
        accumulator += frame;
        // With a frame of 1/60 s and a step of 0.02 s, the first frame runs no step and the second
        // runs one, carrying about 0.013 s over. A step of zero would never drain the accumulator,
        // hence the guard.
        while (step > 0 && accumulator >= step) {
            accumulator -= step;
            copy.step(step, m_contacts);
            ++result.steps;
            for (const mg::CopyContact& c : m_contacts) {
                using Kind = mg::CopyContact::Kind;
                if (c.kind == Kind::TriggerEnter || c.kind == Kind::TriggerExit) {
                    if (!c.other) continue;
                    const mg::SceneObject& volume = c.other->object();
                    const bool enter = c.kind == Kind::TriggerEnter;
                    // Cup and water end the shot at once; later contacts of the same step are not
                    // looked at.
                    if (enter && volume.get<VictoryTrigger>()) return lost(ShotResult::End::Cup);
                    if (enter && volume.get<WaterTrigger>()) return lost(ShotResult::End::Water);
                    if (const auto* hill = volume.get<HillTrigger>()) {
                        roll.setOnHill(enter);
                        copy.setMaterial(enter ? hill->hillPhysXMat : m_surface);
                    }
                    continue;
                }
                const ball_feel::ContactPhase phase = c.kind == Kind::Begin  ? ball_feel::ContactPhase::Begin
                                                      : c.kind == Kind::Stay ? ball_feel::ContactPhase::Stay
                                                                             : ball_feel::ContactPhase::End;
                if (roll.contact(m_layers, phase, c.otherLayer, c.normal, body)) result.bounced = true;
            }
            if (keepPath) {
                result.path.push_back(copy.position());
                // What the aim guide shows ends there; so does the run it asked for.
                if (result.bounced) return lost(ShotResult::End::Rest);
            }
            // Measured from the start height: struck at y = 2, the ball is lost below -8.
            if (copy.position().y < start.y - FALL_LIMIT) return lost(ShotResult::End::OutOfBounds);
        }
        // The frame's components: the speed limit, then the ball's roll.
        const mg::Vec3 v = copy.velocity();
        // The cap comes before the roll's frame, which reads the velocity again and so judges the
        // limited speed.
        if (v.length() > m_tuning.maxSpeed) copy.setVelocity(ball_feel::capSpeed(v, m_tuning.maxSpeed));
        const ball_feel::Roll::FrameResult r = roll.frame(m_tuning, frame, copy.velocity().length());
        if (r.slowDownDrags) copy.setDrag(m_tuning.slowDownDrag, m_tuning.slowDownAngularDrag);
        if (r.stop) break;
    }
    // Reached when the roll stops or the frames run out. With no ground below, the ball is still
    // falling and counts as out of bounds.
    result.rest = copy.position();
    result.end = ball_feel::groundBelow(result.rest, m_ballCollider) ? ShotResult::End::Rest
                                                                                         : ShotResult::End::OutOfBounds;
    return result;
}

}  // namespace bot
