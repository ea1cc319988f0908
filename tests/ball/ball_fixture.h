// A hole built in code for the ball's tests: a runtime with the course layers, a floor, the
// ball (tagged "Player", with its aim indicator) and, as a test asks, the aim camera, the
// game controller, the stick, the cup and obstacles. Frames are 0.02 s, one physics step
// each, and input for a frame is queued before it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ball/ball_components.h"
#include "ball/ball_script.h"
#include "ball/vj_handler.h"
#include "cameras/aim_camera.h"
#include "core/audio.h"
#include "core/physics.h"
#include "core/render.h"
#include "core/scene.h"
#include "events/ball_manager.h"
#include "events/game_config.h"
#include "events/game_manager.h"
#include "game/game_script.h"
#include "platform/audio/components.h"
#include "platform/physics/components.h"
#include "support/physics_fixture.h"
#include "support/world.h"

namespace balltest {

using mg::Vec3;
using mgtest::need;

// Every announcement on the two state hubs, as "Game:<state>" and "Ball:<mode>".
class Announcements {
public:
    Announcements() {
        GameManager::onEnterState.add<&Announcements::game>(this);
        BallManager::onEnterState.add<&Announcements::ball>(this);
    }
    ~Announcements() {
        GameManager::onEnterState.remove<&Announcements::game>(this);
        BallManager::onEnterState.remove<&Announcements::ball>(this);
    }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    void game(const std::string& s) { lines.push_back("Game:" + s); }
    void ball(const std::string& s) { lines.push_back("Ball:" + s); }
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }

    std::vector<std::string> lines;
};

// Feeds queued events into the input state at the start of the next frame.
class InputFeed : public mg::FrameSystem {
public:
    void pollInput(mg::InputState& input) override {
        auto pending = std::move(next);
        next.clear();
        for (auto& f : pending) f(input);
    }
    std::vector<std::function<void(mg::InputState&)>> next;
};

class BallFixture : public ::testing::Test, protected mgtest::World {
protected:
    static constexpr float STEP = 0.02f;
    static constexpr float BALL_RADIUS = 0.1f;
    static constexpr float BALL_HEIGHT = 0.5f;  // centre above the floor: the ground ray reaches it

    BallFixture();
    ~BallFixture() override;

    mg::Runtime& start(mg::RunPlatform platform = mg::RunPlatform::Desktop);

    mg::SceneObject& object(const std::string& name, Vec3 position, int layer = 0) {
        mg::SceneObject& o = scene().create(name);
        o.setPosition(position);
        o.setLayer(layer);
        return o;
    }
    mg::SceneObject& box(const std::string& name, Vec3 centre, Vec3 size, int layer = 0,
                         const std::string& material = "") {
        mg::SceneObject& o = object(name, centre, layer);
        auto* c = o.add<mg::BoxCollider>();
        c->setSize(size);
        if (!material.empty()) c->setMaterial({material});
        return o;
    }
    mg::SceneObject& floor() { return box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

    // The ball at `position`, levelled and facing +z, with its aim indicator "TrailNode/Trail";
    // `beforeScript` may add components that come before the ball's script on its object.
    BallScript& makeBall(Vec3 position = {0, BALL_HEIGHT, 0}, bool gravity = false,
                         const std::function<void(mg::SceneObject&)>& beforeScript = {}) {
        mg::SceneObject& o = object("Ball", position, 11);
        o.setTag("Player");
        auto* c = o.add<mg::SphereCollider>();
        c->setRadius(BALL_RADIUS);
        c->setMaterial({"grass"});
        auto* b = o.add<mg::PhysicsBody>();
        b->setMass(2.0f);
        b->setUseGravity(gravity);
        b->setContinuousCollision(true);
        o.add<mg::AudioSource>();
        mg::SceneObject& node = scene().create("TrailNode", &o);
        mg::SceneObject& trail = scene().create("Trail", &node);
        trail.add<mg::MeshRenderer>();
        ballObject = &o;
        if (beforeScript) beforeScript(o);
        ball = o.add<BallScript>();
        ball->strokeAC = {"stroke"};
        ball->wallHitAC = {"wall"};
        return *ball;
    }
    // An aim camera whose glide is already over, so the ball takes aim input at once.
    AimCamera& aimCamera() {
        auto* cam = object("MainCamera", {0, 5, -5}).add<AimCamera>();
        cam->rotateTowardsTime = 0.0f;
        return *cam;
    }
    // The stick clears its direction before its first frame; set it after one.
    VJHandler& stick() { return *object("Stick", {}).add<VJHandler>(); }
    GameScript& game() {
        gameScript = object("Game", {}).add<GameScript>();
        gameScript->object().setTag("Game");
        return *gameScript;
    }
    mg::SceneObject& cup(Vec3 position) {
        mg::SceneObject& o = object("Cup", position);
        o.setTag("Hole");
        return o;
    }

    mg::PhysicsBody& body() { return need(ballObject->get<mg::PhysicsBody>()); }
    bool trailShown() { return need(ballObject->findChild("TrailNode/Trail")->get<mg::MeshRenderer>()).enabled(); }

    // One frame of STEP seconds, with `events` fed at its start.
    void frame(std::function<void(mg::InputState&)> events = {}) {
        if (events) feed.next.push_back(std::move(events));
        rt->step(STEP);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void holdFire() {
        frame([](mg::InputState& in) { in.mouseButtonEvent(1, true); });
    }
    void releaseFire() {
        frame([](mg::InputState& in) { in.mouseButtonEvent(1, false); });
    }
    void pressTab() {
        frame([](mg::InputState& in) {
            in.keyEvent(mg::Key::Tab, true);
            in.keyEvent(mg::Key::Tab, false);
        });
    }

    int countLines(const std::string& text) const { return static_cast<int>(logged(text)); }
    int audioPlays(const std::string& clip) const {
        int n = 0;
        // "F<frame> AUDIO <clip> <level>"
        for (auto& l : rt->traceLines()) n += l.find(" AUDIO " + clip + " ") != std::string::npos;
        return n;
    }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        rt->scene().visit([&](mg::SceneObject& o) {
            n += o.name() == name && !o.destroyPending();
            return true;
        });
        return n;
    }

    // The name these tests have always used for the run.
    std::unique_ptr<mg::Runtime>& rt = runtime;
    InputFeed feed;
    mg::SceneObject* ballObject = nullptr;
    BallScript* ball = nullptr;
    GameScript* gameScript = nullptr;
};

}  // namespace balltest
