// One fixed step of a hole-sized world, through the runtime's physics world and straight on
// Bullet: a swept ball bouncing about a walled green among 95 blocks (100 static boxes with
// the floor and the walls) and 3 trigger volumes. The difference is our cost per step: taking
// over moved transforms, drags, writing the ball's pose back, and finding and delivering the
// step's contacts.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench_content.h"
#include "core/physics.h"
#include "core/registry.h"
#include "platform/physics/components.h"
#include "platform/physics/world.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr float STEP = 0.02f;
constexpr float BALL_RADIUS = 0.1f;
const mg::Vec3 BALL_START{0.5f, BALL_RADIUS, 0.25f};
const mg::Vec3 BALL_VELOCITY{7, 0, 5};

struct Box {
    mg::Vec3 centre;
    mg::Vec3 size;
    bool trigger = false;
};

// The hole: floor, four walls, a grid of blocks with gaps, three trigger volumes.
std::vector<Box> holeLayout() {
    std::vector<Box> boxes;
    boxes.push_back({{0, -0.5f, 0}, {20, 1, 20}});
    boxes.push_back({{10.1f, 0.5f, 0}, {0.2f, 1, 20}});
    boxes.push_back({{-10.1f, 0.5f, 0}, {0.2f, 1, 20}});
    boxes.push_back({{0, 0.5f, 10.1f}, {20, 1, 0.2f}});
    boxes.push_back({{0, 0.5f, -10.1f}, {20, 1, 0.2f}});
    // 95 blocks on a grid of 11 x 11 places, the ball's start and a few more left open.
    for (int i = 0; i < 11 && boxes.size() < 100; ++i)
        for (int j = 0; j < 11 && boxes.size() < 100; ++j) {
            if ((i + j) % 5 == 2) continue;
            boxes.push_back({{-9 + 1.8f * static_cast<float>(i), 0.25f, -9 + 1.8f * static_cast<float>(j)},
                             {0.4f, 0.5f, 0.4f}});
        }
    boxes.push_back({{3, 0.5f, 3}, {1, 1, 1}, true});
    boxes.push_back({{-4, 0.5f, 5}, {1, 1, 1}, true});
    boxes.push_back({{6, 0.5f, -6}, {1, 1, 1}, true});
    return boxes;
}

// Every few seconds of play the ball is shot again from the start, so each world repeats
// the same stretch of motion however long the benchmark runs.
constexpr int STEPS_PER_SHOT = 150;

class TempContent : public benchsupport::BenchContent {
public:
    TempContent() {
        write("project.json", R"({"layers": {"8": "Wall", "11": "Ball"}})");
        write("build.json", R"({"scenes": ["scenes/hole.json"]})");
        write("scenes/hole.json", R"({"objects": []})");
        // Products, as Bullet combines on its own, so both worlds bounce alike.
        write("assets/physics/lively.json",
              R"({"friction": 0, "bounciness": 1, "frictionCombine": "multiply", "bounceCombine": "multiply"})");
        write("assets/physics/floor.json",
              R"({"friction": 0, "bounciness": 0, "frictionCombine": "multiply", "bounceCombine": "multiply"})");
    }
};

void PhysicsStep_ours(benchmark::State& state) {
    TempContent content;
    mg::Registry registry;
    mg::registerPhysicsComponents(registry);
    mg::RuntimeOptions options;
    options.contentDir = content.path();
    mg::Runtime rt(registry, options);
    rt.start(0);
    bool first = true;
    for (const Box& b : holeLayout()) {
        mg::SceneObject& o = rt.scene().create("Box");
        o.setPosition(b.centre);
        o.setLayer(8);
        auto* c = o.add<mg::BoxCollider>();
        c->setSize(b.size);
        c->setTrigger(b.trigger);
        c->setMaterial({first ? "floor" : "lively"});
        first = false;
    }
    mg::SceneObject& ball = rt.scene().create("Ball");
    ball.setPosition(BALL_START);
    ball.setLayer(11);
    auto* sphere = ball.add<mg::SphereCollider>();
    sphere->setRadius(BALL_RADIUS);
    sphere->setMaterial({"lively"});
    auto* body = ball.add<mg::PhysicsBody>();
    body->setContinuousCollision(true);
    body->setAngularDrag(0);
    mg::PhysicsWorld& world = rt.physics();
    int step = 0;
    for (auto _ : state) {
        if (step++ % STEPS_PER_SHOT == 0) {
            ball.setPose(BALL_START, mg::Quat::identity());
            body->setVelocity(BALL_VELOCITY);
            body->setAngularVelocity({});
        }
        world.fixedStep(STEP);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PhysicsStep_ours)->Name("PhysicsStep/ours");

// Bullet as the runtime sets it up (swept bodies without speculative contacts, no bounding
// box updates for what does not move), so that both worlds simulate the same motion the same
// way and only the runtime's own work differs.
struct BaselineWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

void PhysicsStep_baseline(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BaselineWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    bool first = true;
    for (const Box& b : holeLayout()) {
        auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
        btTransform pose(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z));
        if (b.trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape.get());
            o->setWorldTransform(pose);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
            info.m_startWorldTransform = pose;
            info.m_friction = 0;
            info.m_restitution = first ? 0 : 1;
            auto o = std::make_unique<btRigidBody>(info);
            world.addRigidBody(o.get());
            objects.push_back(std::move(o));
        }
        first = false;
        shapes.push_back(std::move(shape));
    }
    btSphereShape sphere(BALL_RADIUS);
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(BALL_START.x, BALL_START.y, BALL_START.z));
    info.m_friction = 0;
    info.m_restitution = 1;
    btRigidBody ball(info);
    ball.setCcdMotionThreshold(0.5f * BALL_RADIUS);
    ball.setCcdSweptSphereRadius(BALL_RADIUS);
    world.addRigidBody(&ball);
    const btTransform start(btQuaternion::getIdentity(), btVector3(BALL_START.x, BALL_START.y, BALL_START.z));
    int step = 0;
    for (auto _ : state) {
        if (step++ % STEPS_PER_SHOT == 0) {
            ball.setCenterOfMassTransform(start);
            ball.setLinearVelocity(btVector3(BALL_VELOCITY.x, BALL_VELOCITY.y, BALL_VELOCITY.z));
            ball.setAngularVelocity(btVector3(0, 0, 0));
            ball.activate(true);
            world.updateSingleAabb(&ball);
        }
        world.stepSimulation(STEP, 0, STEP);
    }
    state.SetItemsProcessed(state.iterations());
    for (auto& o : objects) world.removeCollisionObject(o.get());
    world.removeRigidBody(&ball);
}
BENCHMARK(PhysicsStep_baseline)->Name("PhysicsStep/baseline");

}  // namespace
