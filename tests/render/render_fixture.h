// A small window (hidden; SDL_VIDEODRIVER=offscreen needs no screen) drawing a runtime's
// scene, with helpers that build cameras, lights and meshes in code and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/render.h"
#include "core/scene_object.h"
#include "core/ui.h"
#include "platform/render/world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/components.h"
#include "platform/window/window.h"
#include "support/world.h"

namespace mgtest {

constexpr int SHOT_W = 160, SHOT_H = 120;

class RenderWorldFixture : public ::testing::Test, protected World {
protected:
    // Extra content (materials, project settings) goes in before setUp().
    void SetUp() override {
        if (!std::filesystem::exists(content.path() + "/project.json"))
            content.write("project.json", R"({"ui": {"referenceResolution": [160, 120], "match": 0}})");
        oneScene(firstScene);
        mg::registerRenderComponents(registry);
        mg::registerUiComponents(registry);
        options.screenSize = {SHOT_W, SHOT_H};
        open();
        std::string why;
        auto window = mg::Window::open("render test", SHOT_W, SHOT_H, why, true);
        ASSERT_TRUE(window) << "no GL window on this machine: " << why;
        system = std::make_unique<mg::WindowSystem>(*runtime, std::move(window));
        // Frames are read after the window swaps them.
        system->renderer().setRetainFrames(true);
        runtime->start(0);
    }
    void TearDown() override {
        system.reset();
        end();
    }

    // A main camera at `position` looking at `target`.
    mg::Camera& camera(mg::Vec3 position = {0, 0, -5}, mg::Vec3 target = {0, 0, 0},
                       mg::Rgba background = {0, 0, 0, 1}) {
        mg::SceneObject& o = scene().create("Main Camera");
        o.setTag("MainCamera");
        o.setPosition(position);
        o.lookAt(target);
        mg::Camera* c = o.add<mg::Camera>();
        c->backgroundColor = background;
        return *c;
    }
    // The sun shining along `direction`.
    mg::Light& light(mg::Vec3 direction, float intensity = 1) {
        mg::SceneObject& o = scene().create("Sun");
        o.setRotation(mg::Quat::lookRotation(direction));
        mg::Light* l = o.add<mg::Light>();
        l->intensity = intensity;
        return *l;
    }
    mg::MeshRenderer& mesh(const std::string& name, mg::BuiltinMesh kind, mg::Vec3 position, mg::Rgba color,
                           const char* shader = mg::Shader::DIFFUSE) {
        mg::SceneObject& o = scene().create(name);
        o.setPosition(position);
        mg::MeshRenderer* r = o.add<mg::MeshRenderer>();
        r->mesh = kind;
        mg::Material m = r->material();
        m.shader = mg::Shader::find(shader);
        m.color = color;
        r->setMaterial(m);
        return *r;
    }

    // Runs one frame and reads what it drew.
    mg::FrameImage frame() {
        runtime->step();
        return system->renderer().readFrame();
    }

    std::string firstScene = R"({"objects": []})";
    std::unique_ptr<mg::WindowSystem> system;
};

// Channels within a few steps of each other: llvmpipe rounds, multisampling blends edges.
inline ::testing::AssertionResult near(std::array<uint8_t, 4> got, int r, int g, int b, int tolerance = 3) {
    auto off = [&](int have, int want) { return std::abs(have - want) > tolerance; };
    if (off(got[0], r) || off(got[1], g) || off(got[2], b))
        return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
                                             << "), expected (" << r << ", " << g << ", " << b << ")";
    return ::testing::AssertionSuccess();
}

inline int brightness(std::array<uint8_t, 4> p) { return p[0] + p[1] + p[2]; }

}  // namespace mgtest
