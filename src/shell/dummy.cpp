/*
 * Turns a press on this object into a single push. Each frame OnFrame gathers the mouse button and
 * the newly begun touches into one flag, so two fingers landing together still push once.
 * pressedAt decides each press by casting a ray from the main camera and comparing what it hits
 * with this object.
 */
#include "shell/dummy.h"

#include <cmath>

#include "core/physics.h"
#include "core/render.h"
#include "core/scene_object.h"
#include "core/services.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265f / 180.0f;

}  // namespace

void Dummy::OnFrame() {
    bool pressed = mg::Input::mouseButtonDown(0) && pressedAt(mg::Input::mousePosition());
    for (const mg::Touch& t : mg::Input::touches())
        if (t.phase == mg::TouchPhase::Began && pressedAt(t.position)) pressed = true;
    if (!pressed) return;
    if (auto* body = object().get<mg::PhysicsBody>()) body->addVelocityChange(mg::Vec3::forward() * PUSH_SPEED);
}

bool Dummy::pressedAt(mg::Vec2 screenPoint) const {
    const mg::Camera* camera = mg::Camera::main();
    const mg::Vec2 screen = mg::App::screenSize();
    // Both sizes divide below, so an empty screen has to leave here.
    if (!camera || screen.x <= 0 || screen.y <= 0) return false;
    // The ray from the eye through the pixel, as the renderer's perspective projects it.
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * DEGREES_TO_RADIANS);
    // At 1280x720 with a 60 degree field of view, tanHalf is about 0.577: the right edge gives x =
    // 0.577 * 1.78, about 1.03, and the centre gives 0, straight ahead.
    const float x = (2 * screenPoint.x / screen.x - 1) * tanHalf * (screen.x / screen.y);
    // Screen y grows downwards, so the sign flips: the top row gives +tanHalf.
    const float y = (1 - 2 * screenPoint.y / screen.y) * tanHalf;
    const mg::SceneObject& eye = camera->object();
    const mg::Vec3 direction = eye.right() * x + eye.up() * y + eye.forward();
    const auto hit = mg::Physics::raycast(eye.position(), direction);
    // Something else hit by the ray blocks the press, as the hit must belong to this very object.
    return hit && hit->collider && &hit->collider->object() == &object();
}
