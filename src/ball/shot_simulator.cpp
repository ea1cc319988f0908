#include "ball/shot_simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ball/ball_script.h"
#include "ball/ball_trigger.h"
#include "ball/rhythm_mover.h"
#include "core/scene_object.h"

namespace ball_feel {

namespace {

// Lost: fallen this far below where it was struck (nothing under the course stops it).
constexpr float FALL_LIMIT = 10.0f;

class CopyBody final : public Body {
public:
    explicit CopyBody(mg::PhysicsWorldCopy& copy) : m_copy(copy) {}
    mg::Vec3 velocity() const override { return m_copy.velocity(); }
    void setVelocity(mg::Vec3 v) override { m_copy.setVelocity(v); }
    mg::Vec3 angularVelocity() const override { return m_copy.angularVelocity(); }
    void setAngularVelocity(mg::Vec3 w) override { m_copy.setAngularVelocity(w); }

private:
    mg::PhysicsWorldCopy& m_copy;
};

// The drags the roll says, as the live ball's body gets them.
void applyDrags(mg::PhysicsWorldCopy& copy, const Roll& roll, const Tuning& tuning) {
    const Drags d = roll.drags(tuning);
    copy.setDrag(d.linear, d.angular);
    copy.setGroundVelocity(roll.ground().velocity);
}

// The copy's ball as the course's volumes act on it; the cup and the water end the run.
class CopyBall final : public Ball {
public:
    CopyBall(mg::PhysicsWorldCopy& copy, Roll& roll, const Tuning& tuning, const mg::PhysicsMaterialRef& surface)
        : m_copy(copy), m_roll(roll), m_tuning(tuning), m_surface(surface) {}
    void setOnHill(bool onHill) override { m_roll.setOnHill(onHill); }
    void setSurface(const mg::PhysicsMaterialRef& surface) override { m_copy.setMaterial(surface); }
    const mg::PhysicsMaterialRef& ownSurface() const override { return m_surface; }
    void setGround(const Ground& ground) override {
        m_roll.setGround(ground);
        applyDrags(m_copy, m_roll, m_tuning);
    }
    void turnBack(mg::Vec3 way, float kept) override {
        const mg::Vec3 v = turnedBack(m_copy.velocity(), way, kept);
        if (v == m_copy.velocity()) return;
        m_copy.setVelocity(v);
        m_roll.setTravel(mg::normalize(v));
    }
    void victory() override { end(ShotResult::End::Cup); }
    void fallout() override { end(ShotResult::End::Water); }

    std::optional<ShotResult::End> ended() const { return m_end; }

private:
    void end(ShotResult::End how) {
        if (!m_end) m_end = how;
    }

    mg::PhysicsWorldCopy& m_copy;
    Roll& m_roll;
    const Tuning& m_tuning;
    const mg::PhysicsMaterialRef& m_surface;
    std::optional<ShotResult::End> m_end;
};

ContactPhase phaseOf(mg::CopyContact::Kind kind) {
    using Kind = mg::CopyContact::Kind;
    return kind == Kind::Begin ? ContactPhase::Begin : kind == Kind::Stay ? ContactPhase::Stay : ContactPhase::End;
}

// The volume's rules, as the live game delivers them: each enabled BallTrigger on it, until
// one ends the run.
void cross(const mg::CopyContact& c, CopyBall& ball) {
    if (!c.other) return;
    const Crossing crossing = c.kind == mg::CopyContact::Kind::TriggerEnter ? Crossing::Enter : Crossing::Exit;
    for (const auto& component : c.other->object().components()) {
        const auto* trigger = dynamic_cast<const BallTrigger*>(component.get());
        if (!trigger || !trigger->isActiveAndEnabled()) continue;
        trigger->affect(ball, crossing);
        if (ball.ended()) return;
    }
}

}  // namespace

struct ShotSimulator::Run {
    // A negative `pathWanted` keeps no path.
    Run(mg::PhysicsWorldCopy& copy, const Tuning& tuning, const mg::PhysicsMaterialRef& surface, mg::Vec3 from,
        float pathWanted)
        : body(copy), ball(copy, roll, tuning, surface), start(from), keepPath(pathWanted >= 0), pathLeft(pathWanted) {}

    Roll roll;
    CopyBody body;
    CopyBall ball;
    mg::Vec3 start;
    bool keepPath;
    float pathLeft;          // the length of path still wanted
    double accumulator = 0;  // frame time not yet stepped
    ShotResult result;
};

mg::Vec3 headingOf(float yawDegrees) {
    const float a = yawDegrees * mg::DEG2RAD;
    return {std::sin(a), 0.0f, std::cos(a)};
}

float yawOf(mg::Vec3 d) { return std::atan2(d.x, d.z) * mg::RAD2DEG; }

std::unique_ptr<ShotSimulator> ShotSimulator::forBall(const BallScript& ball, Timing timing) {
    const mg::SceneObject& o = ball.object();
    const auto* body = o.get<mg::PhysicsBody>();
    if (!body) return nullptr;
    auto copy = mg::Physics::copyWorld(*body);
    if (!copy) return nullptr;
    std::unique_ptr<ShotSimulator> sim(new ShotSimulator());
    sim->m_copy = std::move(copy);
    sim->m_tuning = ball.tuning();
    sim->m_layers = ContactLayers::fromProject();
    sim->m_surface = ball.ownSurface();
    sim->m_timing = timing;
    for (const BallTrigger* trigger : o.scene().findObjectsOfType<BallTrigger>())
        if (trigger->isActiveAndEnabled() && trigger->carriesBall(sim->m_tuning)) sim->m_carried = true;
    for (const RhythmMover* mover : o.scene().findObjectsOfType<RhythmMover>()) {
        const auto* moving = mover->object().get<mg::PhysicsBody>();
        if (mover->isActiveAndEnabled() && moving && moving->isKinematic())
            sim->m_movers.push_back(moverOf(*mover, *moving));
    }
    return sim;
}

ShotResult ShotSimulator::simulate(mg::Vec3 start, float yawDegrees, float power, bool keepPath, float longestPath) {
    return play(start, yawDegrees, power, keepPath ? longestPath : -1, nullptr);
}

ShotResult ShotSimulator::simulate(mg::Vec3 start, float yawDegrees, float power, const GiveUp& giveUp) {
    return play(start, yawDegrees, power, -1, giveUp ? &giveUp : nullptr);
}

ShotResult ShotSimulator::play(mg::Vec3 start, float yawDegrees, float power, float pathLeft, const GiveUp* giveUp) {
    Run run(*m_copy, m_tuning, m_surface, start, pathLeft);
    strike(run, headingOf(yawDegrees), power);
    // The hard stop ends every roll; a few frames more for rounding.
    const int maxFrames = static_cast<int>(2.0f * m_tuning.maxRollTime / m_timing.frame) + 4;
    std::optional<End> end;
    for (int f = 0; f < maxFrames && !end; ++f) {
        end = playSteps(run);
        if (!end && endFrame(run)) break;
        if (!end && giveUp && (*giveUp)(Progress{m_copy->position(), reach(run)})) {
            run.result.givenUp = true;
            break;
        }
    }
    run.result.rest = m_copy->position();
    if (end) run.result.end = *end;
    // The ground under the rest in the copy: a lift stands where the run left it.
    else run.result.end = m_copy->hitsBelow(run.result.rest, GROUND_RAY_LENGTH) ? End::Rest : End::OutOfBounds;
    return std::move(run.result);
}

void ShotSimulator::strike(Run& run, mg::Vec3 direction, float power) {
    mg::PhysicsWorldCopy& copy = *m_copy;
    copy.reset(run.start, mg::Quat::identity());
    copy.setMaterial(m_surface);
    run.roll.start(m_tuning, power, direction);
    applyDrags(copy, run.roll, m_tuning);
    copy.addForce(direction * (power * m_tuning.ballForce));
    if (run.keepPath) run.result.path.push_back(run.start);
}

ShotSimulator::Mover ShotSimulator::moverOf(const RhythmMover& mover, const mg::PhysicsBody& body) {
    constexpr int SAMPLES = 48;  // poses over one rhythm: its eased ways bulge no further
    constexpr float BIG = std::numeric_limits<float>::max();
    Mover m{&mover, &body, mover.clock(), {BIG, BIG, BIG}, {-BIG, -BIG, -BIG}};
    const mg::Vec3 scale = mover.object().lossyScale();
    for (const auto& component : mover.object().components()) {
        const auto* box = dynamic_cast<const mg::BoxCollider*>(component.get());
        // A shape of another kind: its sweep is not worked out, so it may meet the ball anywhere.
        if (!box && dynamic_cast<const mg::Collider*>(component.get()))
            return {&mover, &body, mover.clock(), {-BIG, -BIG, -BIG}, {BIG, BIG, BIG}};
        if (!box) continue;
        for (int k = 0; k < SAMPLES; ++k) {
            const RhythmMover::Pose p = mover.poseAt(mover.period * static_cast<double>(k) / SAMPLES);
            for (int c = 0; c < 8; ++c) {
                const mg::Vec3 half = box->size() * 0.5f;
                const mg::Vec3 local = box->center() + mg::Vec3(c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y,
                                                                c & 4 ? half.z : -half.z);
                const mg::Vec3 w =
                    p.position + p.rotation * mg::Vec3(local.x * scale.x, local.y * scale.y, local.z * scale.z);
                m.low = {std::min(m.low.x, w.x), std::min(m.low.y, w.y), std::min(m.low.z, w.z)};
                m.high = {std::max(m.high.x, w.x), std::max(m.high.y, w.y), std::max(m.high.z, w.z)};
            }
        }
    }
    return m;
}

bool ShotSimulator::mayMeetMover(mg::Vec3 p, float reach) const {
    // The ball's own size and a little more, for a touch at the box's edge.
    constexpr float CONTACT_ROOM = 0.5f;
    for (const Mover& m : m_movers) {
        const float dx = std::max({m.low.x - p.x, 0.0f, p.x - m.high.x});
        const float dy = std::max({m.low.y - p.y, 0.0f, p.y - m.high.y});
        const float dz = std::max({m.low.z - p.z, 0.0f, p.z - m.high.z});
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= reach + CONTACT_ROOM) return true;
    }
    return false;
}

// The live pieces take their pose before each step the struck ball is in play, the clock one
// step further on each time.
void ShotSimulator::placeMovers(int steps) {
    for (const Mover& m : m_movers) {
        const RhythmMover::Pose p = m.mover->poseAt(m.clock + (steps + 1) * static_cast<double>(m_timing.step));
        m_copy->place(*m.body, p.position, p.rotation);
    }
}

std::optional<ShotSimulator::End> ShotSimulator::playSteps(Run& run) {
    const float step = m_timing.step;
    run.accumulator += m_timing.frame;
    while (step > 0 && run.accumulator >= step) {
        run.accumulator -= step;
        placeMovers(run.result.steps);
        m_copy->step(step, m_contacts);
        ++run.result.steps;
        if (std::optional<End> end = answerContacts(run)) return end;
        if (std::optional<End> end = followBall(run)) return end;
    }
    return std::nullopt;
}

// A volume crossed plays its rules; a touch of the course plays the ball's.
std::optional<ShotSimulator::End> ShotSimulator::answerContacts(Run& run) {
    using Kind = mg::CopyContact::Kind;
    for (const mg::CopyContact& c : m_contacts) {
        if (c.kind == Kind::TriggerEnter || c.kind == Kind::TriggerExit) {
            cross(c, run.ball);
            if (std::optional<End> end = run.ball.ended()) return end;
            continue;
        }
        if (run.roll.contact(m_layers, phaseOf(c.kind), c.otherLayer, c.normal, run.body)) run.result.bounced = true;
    }
    return std::nullopt;
}

// Where the step took the ball: the path the aim guide draws, and a fall off the course.
std::optional<ShotSimulator::End> ShotSimulator::followBall(Run& run) {
    if (run.keepPath) {
        std::vector<mg::Vec3>& path = run.result.path;
        path.push_back(m_copy->position());
        run.pathLeft -= (path.back() - path[path.size() - 2]).length();
        // What the aim guide shows ends there; so does the run it asked for.
        if (run.result.bounced || run.pathLeft < 0) return End::Rest;
    }
    if (m_copy->position().y < run.start.y - FALL_LIMIT) return End::OutOfBounds;
    return std::nullopt;
}

// A free roll loses speed to the drag until the slow-down, then to the slow-down's drag; a
// slope can add some way to that (the room is wide enough for the shipped holes' slopes). On a
// hill the slow-down is held off, on a course with ice or a belt the ball may be carried on, and
// so it may within reach of a moving piece; before the first step the ball has no speed yet: no
// bound.
float ShotSimulator::reach(const Run& run) const {
    constexpr float SLOPE_ROOM = 1.5f;
    if (run.result.steps == 0 || run.roll.onHill() || m_carried) return std::numeric_limits<float>::infinity();
    const float speed = m_copy->velocity().length();
    const float free = m_tuning.drag, slow = m_tuning.slowDownDrag;
    if (slow <= 0) return std::numeric_limits<float>::infinity();
    const float left = run.roll.timeToSlowDown();
    const float kept = std::exp(-free * left);
    const float freeRoll = free > 0 ? speed * (1.0f - kept) / free : speed * left;
    const float bound = freeRoll + speed * kept / slow + SLOPE_ROOM;
    // A lift the ball may still touch may carry it on.
    if (mayMeetMover(m_copy->position(), bound)) return std::numeric_limits<float>::infinity();
    return bound;
}

// The speed limit, then the ball's roll, as the live ball's components run them.
bool ShotSimulator::endFrame(Run& run) {
    mg::PhysicsWorldCopy& copy = *m_copy;
    const mg::Vec3 v = copy.velocity();
    if (v.length() > m_tuning.maxSpeed) copy.setVelocity(capSpeed(v, m_tuning.maxSpeed));
    const Roll::FrameResult r = run.roll.frame(m_tuning, m_timing.frame, copy.velocity().length());
    if (r.slowDownDrags) applyDrags(copy, run.roll, m_tuning);
    return r.stop;
}

}  // namespace ball_feel
