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

// The orbit both the fly-around and the water view make: the offset turned `angle` degrees
// about the vertical around `centre`, looking at it.
inline void orbit(mg::SceneObject& camera, mg::Vec3 centre, float angle, mg::Vec3 offset) {
    camera.setPosition(centre + mg::Quat::angleAxis(angle, mg::Vec3::up()) * offset);
    camera.lookAt(centre, mg::Vec3::up());
}

}  // namespace camerapeers
