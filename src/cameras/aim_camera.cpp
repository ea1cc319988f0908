#include "cameras/aim_camera.h"

#include <algorithm>
#include <vector>

#include "ball/ball_script.h"
#include "cameras/camera_peers.h"
#include "core/physics.h"
#include "core/services.h"
#include "events/ball_manager.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"

using mg::Quat;
using mg::Vec3;

namespace {

struct AimPose {
    Vec3 camera;
    Vec3 look;
};

// The offsets turn with the ball, so turning the ball to aim swings the camera around it.
AimPose aimPose(const AimCamera& aim, const BallScript& ball) {
    Vec3 p = ball.getPos();
    Quat r = ball.object().rotation();
    return {p + r * aim.zoomedOffset(), p + r * aim.targetOffset};
}

}  // namespace

void AimCamera::OnEnabled() {
    BallManager::onEnterState.add<&AimCamera::onEnterState>(this);
    BaseGameManager::onGameStart.add<&AimCamera::turnOn>(this);
}

void AimCamera::OnDisabled() {
    BallManager::onEnterState.remove<&AimCamera::onEnterState>(this);
    BaseGameManager::onGameStart.remove<&AimCamera::turnOn>(this);
}

void AimCamera::onEnterState(const std::string& stateID) {
    if (stateID == BallManager::modeName(BallManager::Mode::AIM)) turnOn();
    else m_on = false;
}

void AimCamera::turnOn() {
    if (BallScript* ball = camerapeers::findBall(*this)) ball->lookAtHole();
    if (mg::SceneObject* camera = camerapeers::mainCamera()) {
        m_cameraPos = camera->position();
        m_cameraRot = camera->rotation();
    }
    m_time = 0.0f;
    m_on = true;
}

// Along its line to the ball, so the ball stays in view however close.
mg::Vec3 AimCamera::zoomedOffset() const { return cameraOffset * m_zoom; }

void AimCamera::OnFrame() {
    const float dt = mg::Clock::delta();
    // The wheel away from the player brings the camera closer; a paused game keeps its view.
    if (const float notches = mg::Input::mouseWheel(); m_on && notches != 0.0f && !GameConfig::getPaused())
        m_zoom = mg::clamp(m_zoom - notches * zoomStep, std::min(minZoom, maxZoom), std::max(minZoom, maxZoom));
    if (!m_on) {
        raycastClearCamera();
    } else if (rotateTowardsTime > m_time) {
        rotateTransCam(dt);  // no ray cast while gliding
    } else {
        rotateCam(dt);
        raycastCamera();
    }
}

void AimCamera::rotateTransCam(float dt) {
    BallScript* ball = camerapeers::findBall(*this);
    mg::SceneObject* camera = camerapeers::mainCamera();
    if (!ball || !camera) return;  // the glide clock waits
    const AimPose pose = aimPose(*this, *ball);
    float t = m_time / rotateTowardsTime;
    m_time += dt;
    t = mg::clamp01(t);
    const Vec3 n = mg::lerp(m_cameraPos, pose.camera, t);
    const Vec3 look = pose.look - camera->position();
    // Standing on the point it looks at, the camera has no direction to turn to.
    if (look == Vec3::zero()) {
        camera->setPosition(n);
        return;
    }
    const Quat q = Quat::lookRotation(mg::normalize(look), Vec3::up());
    camera->setPose(n, mg::slerp(m_cameraRot, q, t));
}

void AimCamera::rotateCam(float /*dt*/) {
    BallScript* ball = camerapeers::findBall(*this);
    mg::SceneObject* camera = camerapeers::mainCamera();
    if (!ball || !camera) return;
    const AimPose pose = aimPose(*this, *ball);
    camera->setPosition(pose.camera);
    camera->lookAt(pose.look, Vec3::up());
}

void AimCamera::raycastCamera() {
    BallScript* ball = camerapeers::findBall(*this);
    const Vec3 origin = ball ? ball->getPos() : Vec3::zero();
    const Vec3 direction = mg::normalize(object().position() - origin);
    // The ray runs on past the camera: whatever stands behind it on the same line counts too.
    const std::vector<mg::RaycastHit> hits = mg::Physics::raycastAll(origin, direction, RAY_LENGTH);
    m_renderers2.clear();
    for (const mg::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        mg::MeshRenderer* renderer = hit.collider->object().get<mg::MeshRenderer>();
        if (!renderer) continue;
        const std::string& key = renderer->object().name();
        if (m_renderers.contains(key)) continue;  // one entry per name: the first one hit
        mg::Material& material = renderer->material();
        RendererEx record{renderer, material.shader};
        m_renderers.emplace(key, record);
        m_renderers2.emplace(key, record);
        material.shader = mg::Shader::find(mg::Shader::TRANSPARENT_DIFFUSE);
        material.color.a = alphaColor;
    }
    m_cleared = false;
}

void AimCamera::raycastClearCamera() {
    if (m_cleared) return;
    std::vector<std::string> restored;
    for (auto& [key, record] : m_renderers) {
        if (m_renderers2.contains(key)) continue;
        // Only the shader goes back; the colour keeps its lowered alpha.
        if (mg::MeshRenderer* renderer = record.renderer.get()) renderer->material().shader = record.shader;
        restored.push_back(key);
    }
    for (const std::string& key : restored) m_renderers.erase(key);
    m_cleared = true;
}
