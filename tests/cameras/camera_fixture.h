// A running empty scene with the main camera (tagged "MainCamera", carrying every camera
// behaviour that a test adds to it), an optional ball and cup, and walls with renderers.
// Frames are stepped with a chosen length so the camera clocks advance by exact amounts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ball/ball_components.h"
#include "ball/ball_script.h"
#include "cameras/cameras_components.h"
#include "core/math.h"
#include "core/physics.h"
#include "core/render.h"
#include "events/ball_manager.h"
#include "events/base_game_manager.h"
#include "events/game_manager.h"
#include "platform/render/world.h"
#include "support/physics_fixture.h"

namespace camtest {

inline void expectNear(mg::Vec3 actual, mg::Vec3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
    EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

class CameraFixture : public mgtest::PhysicsFixture {
protected:
    // A frame length that adds up without rounding.
    static constexpr float FRAME = 0.25f;

    CameraFixture() {
        mg::registerRenderComponents(registry);
        registerBallComponents(registry);
        registerCameraComponents(registry);
    }

    // Ending the runtime disables every camera, which must take all its handlers off the
    // process-wide hubs.
    void TearDown() override { end(); }

    // Starts the runtime and puts the main camera at `position`.
    mg::SceneObject& startWithCamera(mg::Vec3 position = {0, 10, -10}) {
        start();
        mg::SceneObject& cam = scene().create("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition(position);
        cam.add<mg::Camera>();
        camera = &cam;
        return cam;
    }

    // The ball, with the cup placed so that the ball faces along `facing` once it looks at it.
    BallScript& addBall(mg::Vec3 position, mg::Vec3 facing = {0, 0, 1}) {
        mg::SceneObject& cup = scene().create("Cup");
        cup.setTag("Hole");
        cup.setPosition(position + facing * 10.0f);
        mg::SceneObject& o = scene().create("Ball");
        o.setTag("Player");
        o.setPosition(position);
        o.setRotation(mg::Quat::lookRotation(facing));
        return mgtest::need(o.add<BallScript>());
    }

    // A wall with its own renderer and collider.
    mg::SceneObject& wall(const std::string& name, mg::Vec3 centre, mg::Vec3 size,
                          mg::Rgba color = {0.8f, 0.5f, 0.2f, 1}) {
        mg::SceneObject& o = box(name, centre, size);
        auto* r = o.add<mg::MeshRenderer>();
        r->material().color = color;
        return o;
    }
    static mg::Material& look(mg::SceneObject& o) { return mgtest::need(o.get<mg::MeshRenderer>()).material(); }
    static bool seeThrough(mg::SceneObject& o) { return look(o).shader.name() == mg::Shader::TRANSPARENT_DIFFUSE; }

    void frame(float seconds = FRAME) { rt->step(seconds); }
    void frames(int n, float seconds = FRAME) {
        for (int i = 0; i < n; ++i) rt->step(seconds);
    }

    mg::SceneObject* camera = nullptr;
};

}  // namespace camtest
