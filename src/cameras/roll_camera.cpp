/*
 * Switches on for the ROLL state and off for any other. While on, it looks the ball up again each
 * frame, eases the camera's facing towards a point ahead of the ball, then places the camera from
 * that facing. OnEnabled and OnDisabled add and remove the same handler, so state changes arrive
 * only between the two.
 */
#include "cameras/roll_camera.h"

#include "ball/ball_script.h"
#include "cameras/camera_peers.h"
#include "core/physics.h"
#include "core/services.h"
#include "events/game_manager.h"

using mg::Quat;
using mg::Vec3;

void RollCamera::OnEnabled() { GameManager::onEnterState.add<&RollCamera::onEnterState>(this); }

void RollCamera::OnDisabled() { GameManager::onEnterState.remove<&RollCamera::onEnterState>(this); }

void RollCamera::onEnterState(const std::string& stateID) {
    m_on = stateID == GameManager::stateName(GameManager::State::ROLL);
}

void RollCamera::OnFrame() {
    if (!m_on) return;
    m_ballScript = camerapeers::findBall(*this);
    if (!m_ballScript) return;
    updateLookAt();
}

void RollCamera::updateLookAt() {
    BallScript* ball = m_ballScript.get();
    if (!ball) return;
    const Vec3 p = ball->getPos();
    const mg::PhysicsBody* body = ball->object().get<mg::PhysicsBody>();
    const Vec3 v = body ? body->velocity() : Vec3::zero();
    const Vec3 ahead = p + mg::normalize(v) * LOOK_AHEAD;
    mg::SceneObject& self = object();
    // Taken at the camera's own height, so the facing it turns to is level.
    const Vec3 d{ahead.x - self.position().x, 0.0f, ahead.z - self.position().z};
    if (d.sqrLength() < 1e-10f) return;  // straight above the target: no facing to turn to
    // At lookSlerp 5 a 0.02 s frame turns a tenth of the way; from 0.2 s on, the clamp makes it
    // the whole way.
    const float t = mg::clamp01(mg::Clock::delta() * lookSlerp);
    self.setRotation(mg::slerp(self.rotation(), Quat::lookRotation(d, Vec3::up()), t));
    // Must follow setRotation: the offset behind the ball is taken along the new facing.
    self.setPosition(p + Vec3{0.0f, yOffset, 0.0f} - self.forward() * zOffset);
}
