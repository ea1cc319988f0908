/*
 * Moves the piece as a pure function of its clock: shareAt() gives the eased share of the way, and
 * poseAt() applies it to the pose stored by OnStart(), which must therefore run before poseAt()
 * means anything.
 */
#include "ball/rhythm_mover.h"

#include <algorithm>
#include <cmath>

#include "ball/ball_script.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"

float RhythmMover::shareAt(double clock) const {
    if (!(period > 0)) return 0;
    // Capped so the moving time cannot go negative. A period of 6 with a hold of 1.5 leaves 1.5
    // each way; at 2 seconds along is 1/3, eased to about 0.26.
    const float holdTime = std::clamp(hold, 0.0f, period / 2);
    const float way = period / 2 - holdTime;
    float t = static_cast<float>(std::fmod(clock + phase, static_cast<double>(period)));
    // fmod keeps the sign, so a negative phase can land below zero.
    if (t < 0) t += period;
    // Out: hold at the placed end, move; back: hold at the far end, move.
    float along = 0;
    if (t < holdTime) along = 0;
    else if (t < holdTime + way) along = (t - holdTime) / way;
    else if (t < 2 * holdTime + way) along = 1;
    else along = 1 - (t - 2 * holdTime - way) / way;
    // Eased at both ends, so the ball on it is not jolted.
    return along * along * (3 - 2 * along);
}

RhythmMover::Pose RhythmMover::poseAt(double clock) const {
    const float s = shareAt(clock);
    Pose p;
    p.position = m_placed.position + travel * s;
    p.rotation = m_placed.rotation * mg::Quat::euler(turn * s);
    return p;
}

void RhythmMover::OnStart() {
    // A second start would take the moved pose for the placed one.
    if (m_started) return;
    m_started = true;
    m_placed = {object().position(), object().rotation()};
    const Pose p = poseAt(m_clock);
    object().setPose(p.position, p.rotation);
}

void RhythmMover::OnFixedStep() {
    if (!ballInPlay()) return;
    m_clock += mg::Clock::fixedDelta();
    const Pose p = poseAt(m_clock);
    object().setPose(p.position, p.rotation);
}

bool RhythmMover::ballInPlay() {
    if (!m_ball) m_ball = mg::Ref<BallScript>(object().scene().findObjectOfType<BallScript>());
    return m_ball && m_ball->getMode() == BallScript::BallMode::ACTION && !m_ball->hasWon();
}
