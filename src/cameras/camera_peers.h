// The two peers every camera behaviour works with, found afresh whenever they are needed:
// the ball (the first BallScript of the scene) and the scene's main camera.
#pragma once

#include "ball/ball_script.h"
#include "core/component.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"

namespace camerapeers {

inline BallScript* findBall(const mg::Component& self) { return self.scene().findObjectOfType<BallScript>(); }

inline mg::SceneObject* mainCamera() {
    mg::Camera* camera = mg::Camera::main();
    return camera ? &camera->object() : nullptr;
}

}  // namespace camerapeers
