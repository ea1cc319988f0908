#include "ball/one_way_gate.h"

#include <algorithm>

#include "ball/ball_script.h"
#include "core/scene_object.h"
#include "core/services.h"

namespace {

constexpr float HELD_UP = 0.25f;  // seconds the flap stays up over a passing ball

}  // namespace

mg::Vec3 OneWayGate::way() const {
    // Level, whatever the piece's pitch: the flap swings about a level axis.
    mg::Vec3 w = object().forward();
    w.y = 0;
    return w.length() < 1e-4f ? mg::Vec3() : mg::normalize(w);
}

void OneWayGate::affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const {
    if (crossing != ball_feel::Crossing::Enter) return;
    const mg::Vec3 w = way();
    if (w == mg::Vec3()) return;
    ball.turnBack(w, kept);
}

void OneWayGate::OnStart() { m_hinge = object().findChild("Hinge"); }

void OneWayGate::OnFrame() {
    if (m_angle <= 0) return;
    const float dt = mg::Clock::delta();
    if (m_up > 0) m_up -= dt;
    else m_angle = std::max(0.0f, m_angle - fallSpeed * dt);
    // Turned about its own x the wrong way round, so its foot swings towards +z.
    if (m_hinge) m_hinge->setLocalRotation(mg::Quat::euler(-m_angle, 0, 0));
}

void OneWayGate::OnTriggerEnter(mg::Collider& other) {
    BallScript* ball = ballOf(other);
    if (!ball) return;
    const bool passing = mg::dot(ball->getVelocity(), way()) > 0;
    affect(*ball, ball_feel::Crossing::Enter);
    if (!passing) return;
    m_angle = swing;
    m_up = HELD_UP;
    if (m_hinge) m_hinge->setLocalRotation(mg::Quat::euler(-m_angle, 0, 0));
}
