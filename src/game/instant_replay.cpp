#include "game/instant_replay.h"

#include <algorithm>
#include <cmath>

#include "ball/ball_script.h"
#include "core/scene.h"
#include "core/services.h"

namespace {

// Below this a sample has not moved from the one before: the ball rests.
constexpr float STILL = 1e-4f;
// The travel the view follows is taken over this many samples.
constexpr size_t FACING_SPAN = 8;

}  // namespace

void InstantReplay::play() { start(1); }

void InstantReplay::playDouble() { start(2); }

void InstantReplay::start(int speed) {
    if (playing() || tape.path.empty() || tape.scene != scene().name()) return;
    auto* ball = scene().findObjectOfType<BallScript>();
    mg::SceneObject* camera = scene().findWithTag("MainCamera");
    if (!ball || !camera) return;
    // The samples shown: every moving one, and of a rest no more than MAX_REST_SECONDS.
    const float step = std::max(mg::Clock::fixedDelta(), 1e-4f);
    const auto maxRest = static_cast<size_t>(MAX_REST_SECONDS / step);
    m_frames.clear();
    size_t rest = 0;
    for (size_t i = 0; i < tape.path.size(); ++i) {
        const bool still = i > 0 && (tape.path[i] - tape.path[i - 1]).length() < STILL;
        rest = still ? rest + 1 : 0;
        if (rest <= maxRest) m_frames.push_back(i);
    }
    m_ball = &ball->object();
    m_camera = camera;
    m_ballAt = m_ball->position();
    m_cameraAt = camera->position();
    m_cameraTurn = camera->rotation();
    m_speed = speed;
    m_time = 0;
    m_at = 0;
    m_started = false;
    if (mg::SceneObject* panel = scorePanel.get()) panel->setActive(false);
    showSample(true);
}

void InstantReplay::OnLateFrame() {
    if (!playing()) return;
    // The press that started it is no press to end it.
    if (m_started && mg::Input::anyDown()) {
        stop();
        return;
    }
    m_started = true;
    m_time += static_cast<double>(mg::Clock::unscaledDelta()) * m_speed;
    const auto at = static_cast<size_t>(m_time / std::max(mg::Clock::fixedDelta(), 1e-4f));
    if (at >= m_frames.size()) {
        // Shown to where the shots ended; the card comes back.
        m_at = m_frames.size() - 1;
        showSample(false);
        stop();
        return;
    }
    m_at = at;
    showSample(false);
}

void InstantReplay::showSample(bool snap) {
    mg::SceneObject* ball = m_ball.get();
    mg::SceneObject* camera = m_camera.get();
    if (!ball || !camera) return;
    const size_t i = m_frames[m_at];
    const mg::Vec3 p = tape.path[i];
    ball->setPosition(p);
    mg::Vec3 travel = p - tape.path[i >= FACING_SPAN ? i - FACING_SPAN : 0];
    travel.y = 0;
    if (travel.length() > STILL * FACING_SPAN) m_facing = mg::normalize(travel);
    // The chase view: behind the ball along its travel and above it, turning after it.
    const mg::Vec3 want = p - m_facing * chaseDistance + mg::Vec3(0, chaseHeight, 0);
    const mg::Quat look = mg::Quat::lookRotation(p - want, mg::Vec3::up());
    // Smoothed on a pose of its own: the card's orbit camera moves the camera each frame too.
    const float t = snap ? 1.0f : mg::clamp01(mg::Clock::unscaledDelta() * lookSlerp * static_cast<float>(m_speed));
    m_viewAt = mg::lerp(m_viewAt, want, t);
    m_viewTurn = mg::slerp(m_viewTurn, look, t);
    camera->setPose(m_viewAt, m_viewTurn);
}

void InstantReplay::stop() {
    if (!playing()) return;
    m_speed = 0;
    if (mg::SceneObject* ball = m_ball.get()) ball->setPosition(m_ballAt);
    if (mg::SceneObject* camera = m_camera.get()) camera->setPose(m_cameraAt, m_cameraTurn);
    if (mg::SceneObject* panel = scorePanel.get()) panel->setActive(true);
}

void InstantReplay::OnDisabled() { stop(); }
