// A world with an empty scene for the tests that build physics in code (the physics, the
// ball, the cameras): objects are made in code, steps are taken one fixed step at a time (or
// as whole frames), and a Touches component journals the contact and trigger hooks its object
// receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics.h"
#include "core/registry.h"
#include "core/scene.h"
#include "platform/physics/components.h"
#include "platform/physics/world.h"
#include "support/world.h"

namespace mgtest {

struct Touch {
    std::string hook;   // "begin", "stay", "end", "enter", "exit"
    std::string other;  // the other object's name
    int otherLayer = -1;
    mg::Vec3 normal;
    mg::Vec3 velocity;  // this object's body velocity inside the hook
};

class Touches : public mg::Component {
public:
    void OnContactBegin(const mg::Contact& c) override { note("begin", c); }
    void OnContactStay(const mg::Contact& c) override { note("stay", c); }
    void OnContactEnd(const mg::Contact& c) override { note("end", c); }
    void OnTriggerEnter(mg::Collider& c) override {
        log.push_back({"enter", c.object().name(), c.object().layer(), {}, {}});
    }
    void OnTriggerExit(mg::Collider& c) override {
        log.push_back({"exit", c.object().name(), c.object().layer(), {}, {}});
    }

    // The hooks, with runs of "stay" folded into one.
    std::vector<std::string> sequence(const std::string& other = "") const {
        std::vector<std::string> out;
        for (auto& t : log)
            if ((other.empty() || t.other == other) && !(t.hook == "stay" && !out.empty() && out.back() == "stay"))
                out.push_back(t.hook);
        return out;
    }
    int count(const std::string& hook, const std::string& other = "") const {
        int n = 0;
        for (auto& t : log) n += t.hook == hook && (other.empty() || t.other == other);
        return n;
    }
    const Touch* first(const std::string& hook, const std::string& other = "") const {
        for (auto& t : log)
            if (t.hook == hook && (other.empty() || t.other == other)) return &t;
        return nullptr;
    }

    std::vector<Touch> log;

private:
    void note(const char* hook, const mg::Contact& c) {
        auto* body = object().get<mg::PhysicsBody>();
        log.push_back({hook, c.other ? c.other->name() : "", c.otherLayer, c.normal,
                       body ? body->velocity() : mg::Vec3()});
    }
};

class PhysicsFixture : public ::testing::Test, protected World {
protected:
    static constexpr float STEP = 0.02f;

    PhysicsFixture();

    // The physics section and anything else project.json should hold (layers 8 "Wall" and
    // 11 "Ball" are always there).
    void project(const std::string& physics = "{}", const std::string& more = "");
    void material(const std::string& name, const std::string& json) {
        content.write("assets/physics/" + name + ".json", json);
    }

    mg::Runtime& start();
    mg::PhysicsWorld& world() { return rt->physics(); }
    void steps(int n);

    mg::SceneObject& object(const std::string& name, mg::Vec3 position, int layer = 0) {
        mg::SceneObject& o = scene().create(name);
        o.setPosition(position);
        o.setLayer(layer);
        return o;
    }
    // A static box from its centre and full size.
    mg::SceneObject& box(const std::string& name, mg::Vec3 centre, mg::Vec3 size, int layer = 0,
                         const std::string& materialName = "") {
        mg::SceneObject& o = object(name, centre, layer);
        auto* c = o.add<mg::BoxCollider>();
        c->setSize(size);
        if (!materialName.empty()) c->setMaterial({materialName});
        return o;
    }
    mg::SceneObject& floor(float top = 0, const std::string& materialName = "") {
        return box("Floor", {0, top - 0.5f, 0}, {40, 1, 40}, 0, materialName);
    }
    mg::SceneObject& ball(mg::Vec3 position, float radius = 0.1f, const std::string& materialName = "") {
        mg::SceneObject& o = object("Ball", position, 11);
        auto* c = o.add<mg::SphereCollider>();
        c->setRadius(radius);
        if (!materialName.empty()) c->setMaterial({materialName});
        auto* b = o.add<mg::PhysicsBody>();
        b->setContinuousCollision(true);
        return o;
    }
    static mg::PhysicsBody& body(mg::SceneObject& o) { return need(o.get<mg::PhysicsBody>()); }

    // The name these tests have always used for the run.
    std::unique_ptr<mg::Runtime>& rt = runtime;

private:
    std::string m_project;
};

}  // namespace mgtest
