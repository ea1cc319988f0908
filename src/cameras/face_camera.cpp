#include "cameras/face_camera.h"

#include <cmath>

#include "cameras/camera_peers.h"

namespace {
// Below this many degrees of change the object stays as it is: a still view draws no new frame.
constexpr float STILL_DEGREES = 0.05f;
}  // namespace

void FaceCamera::OnLateFrame() {
    mg::SceneObject* camera = camerapeers::mainCamera();
    if (!camera) return;
    const mg::Vec3 to = camera->position() - object().position();
    // Straight above or below there is no side to turn to.
    if (to.x * to.x + to.z * to.z < 1e-8f) return;
    const float yaw = std::atan2(to.x, to.z) * mg::RAD2DEG;
    if (std::fabs(mg::deltaAngle(object().eulerAngles().y, yaw)) < STILL_DEGREES) return;
    object().setRotation(mg::Quat::euler(0.0f, yaw, 0.0f));
}
