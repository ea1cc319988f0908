#include "cameras/birds_eye_camera.h"

#include "ball/ball_script.h"
#include "cameras/camera_peers.h"
#include "core/services.h"
#include "events/ball_manager.h"

void BirdsEyeCamera::OnEnabled() { BallManager::onEnterState.add<&BirdsEyeCamera::onEnterState>(this); }

void BirdsEyeCamera::OnDisabled() { BallManager::onEnterState.remove<&BirdsEyeCamera::onEnterState>(this); }

void BirdsEyeCamera::onEnterState(const std::string& stateID) {
    if (stateID == BallManager::modeName(BallManager::Mode::BIRDS_EYE)) {
        m_time = 0.0f;
        m_on = true;
    } else {
        m_on = false;
    }
}

void BirdsEyeCamera::OnFrame() {
    // After the rise the camera stays where it got to until another camera moves it.
    if (m_on && rotateTowardsTime > m_time) rotateTransCam(mg::Clock::delta());
}

void BirdsEyeCamera::rotateTransCam(float dt) {
    BallScript* ball = camerapeers::findBall(*this);
    mg::SceneObject* camera = camerapeers::mainCamera();
    if (!ball || !camera) return;  // the clock waits
    const mg::Vec3 p = ball->getPos();
    const mg::Vec3 target = p + cameraOffset;
    const float t = mg::clamp01(m_time / rotateTowardsTime);
    m_time += dt;
    // From wherever the camera is now, by a growing share: it speeds up and ends near the target.
    camera->setPosition(mg::lerp(camera->position(), target, t));
    camera->lookAt(p, mg::Vec3::up());
}
