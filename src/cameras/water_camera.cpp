/*
 * While the game is in its water-hazard state, circles the main camera around the point where the
 * ball was when that state was entered.
 */
#include "cameras/water_camera.h"

#include "ball/ball_script.h"
#include "cameras/camera_peers.h"
#include "core/services.h"
#include "events/game_manager.h"

void WaterCamera::OnEnabled() { GameManager::onEnterState.add<&WaterCamera::onEnterState>(this); }

void WaterCamera::OnDisabled() { GameManager::onEnterState.remove<&WaterCamera::onEnterState>(this); }

void WaterCamera::onEnterState(const std::string& stateID) {
    if (stateID != GameManager::stateName(GameManager::State::WATER_HAZARD)) {
        m_on = false;
        return;
    }
    // With no ball in the scene the centre of the last orbit is kept.
    if (BallScript* ball = camerapeers::findBall(*this)) {
        const mg::Vec3 p = ball->getPos();
        m_waterPos = {p.x, 0.0f, p.z};
    }
    m_on = true;
}

void WaterCamera::OnFrame() {
    if (!m_on) return;
    if (mg::SceneObject* camera = camerapeers::mainCamera())
        camerapeers::orbit(*camera, m_waterPos, m_angle, cameraOffset);
    // Scaled by frame time: at 10 degrees per second, a 0.02 s frame adds 0.2 degrees. Nothing
    // resets the angle, so the next orbit starts from it.
    m_angle += mg::Clock::delta() * spinSpeed;
}
