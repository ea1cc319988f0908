// Rigid-body physics as game code sees it: bodies, colliders, the contacts they report and the
// queries facade. The platform simulates them (src/platform/physics/); docs/engine.md,
// "Physics", has the conventions: units, the drag formula, contact normals, layers, how two
// surfaces' materials combine, and what teleports a body.
//
// An object with a PhysicsBody moves by physics, with the non-trigger colliders on the same
// object as its shape. Every other collider is static: it stays where its object is, and
// follows the object when game code moves it. A trigger collider reports bodies passing
// through it instead of stopping them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/meshes.h"
#include "core/registry.h"

namespace mg {

class PhysicsBody;
class PhysicsWorld;
// The platform's simulation state of a body or of a collider of its own.
struct PhysicsRecord;

// A body moved by the physics steps. Angular velocities are in degrees per second, like every
// angle the engine shows; forces in mass units times world units per second squared.
class PhysicsBody final : public Component {
public:
    PhysicsBody() = default;
    ~PhysicsBody() override;

    float mass() const { return m_mass; }
    void setMass(float mass);
    // Drags slow the body each step: v <- v * (1 - drag * step), never below zero.
    float drag() const { return m_drag; }
    void setDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float angularDrag);
    // What the linear drag slows the body towards: zero, or the velocity of a moving ground (a
    // belt) it rests on: v <- g + (v - g) * (1 - drag * step).
    Vec3 groundVelocity() const { return m_groundVelocity; }
    void setGroundVelocity(Vec3 velocity) { m_groundVelocity = velocity; }
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool useGravity);
    // A kinematic body is moved only by game code; switching keeps its pose, and setting the
    // value it already has costs nothing.
    bool isKinematic() const { return m_isKinematic; }
    void setKinematic(bool kinematic);
    // Sweeps the body's motion each step so a fast body cannot pass through a thin wall.
    bool continuousCollision() const { return m_continuousCollision; }
    void setContinuousCollision(bool continuous);

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degreesPerSecond);
    // A continuous force: it acts over the next physics step only, so from rest it gives a
    // speed of force * step / mass. Ignored while kinematic.
    void addForce(Vec3 force);
    // Changes the velocity at once, whatever the mass. Ignored while kinematic.
    void addVelocityChange(Vec3 change);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    friend void registerPhysicsComponents(Registry& registry);

    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    Vec3 m_groundVelocity;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_continuousCollision = false;
    // Kept here while the body is not simulated (before its first step, while disabled).
    Vec3 m_velocity;
    Vec3 m_angularVelocity;
    Vec3 m_pendingForce;
    PhysicsRecord* m_record = nullptr;
};

// The shape of an object for physics. The concrete kinds follow; `center` is the shape's
// middle in the object's own (scaled) space.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger);
    // None means the default surface: friction 0.6, bounciness 0.
    const PhysicsMaterialRef& material() const { return m_material; }
    void setMaterial(const PhysicsMaterialRef& material);
    Vec3 center() const { return m_center; }
    void setCenter(Vec3 center);
    // The body this collider moves with, or null for a static collider.
    PhysicsBody* attachedBody() const;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    Collider() = default;
    // The shape changed; the world rebuilds it before it next steps or answers a query.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend void registerPhysicsComponents(Registry& registry);

    bool m_isTrigger = false;
    PhysicsMaterialRef m_material;
    Vec3 m_center;
    PhysicsRecord* m_record = nullptr;  // its own record, or the record of its body
};

class BoxCollider final : public Collider {
public:
    Vec3 size() const { return m_size; }
    void setSize(Vec3 size);

private:
    friend void registerPhysicsComponents(Registry& registry);
    Vec3 m_size = Vec3::one();
};

class SphereCollider final : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float radius);

private:
    friend void registerPhysicsComponents(Registry& registry);
    float m_radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };
    float radius() const { return m_radius; }
    void setRadius(float radius);
    // End to end, hemispheres included.
    float height() const { return m_height; }
    void setHeight(float height);
    Axis direction() const { return m_direction; }
    void setDirection(Axis axis);

private:
    friend void registerPhysicsComponents(Registry& registry);
    float m_radius = 0.5f;
    float m_height = 2.0f;
    Axis m_direction = Axis::Y;
};

// One of the built-in meshes, so ramps and bumpers collide as they look. Flat and hollow
// meshes (Plane, CupRing, CupDisc) are for static colliders; on a body the mesh's outer hull
// is used.
class MeshCollider final : public Collider {
public:
    BuiltinMesh mesh() const { return m_mesh; }
    void setMesh(BuiltinMesh mesh);

private:
    friend void registerPhysicsComponents(Registry& registry);
    BuiltinMesh m_mesh = BuiltinMesh::Cube;
};

// What OnContactBegin / Stay / End receive. The pointers are valid during the call.
struct Contact {
    SceneObject* other = nullptr;
    int otherLayer = 0;
    Collider* collider = nullptr;  // this object's collider in the contact
    Collider* otherCollider = nullptr;
    PhysicsBody* otherBody = nullptr;  // null when the other object is static
    // The first contact point, and its normal pointing from the other object towards this one
    // (out of the wall, for a ball touching a wall).
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;  // this object's velocity minus the other's
};

// One hit of a ray; the collider lives until the end of the frame at least.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

// What one step of a world copy reports of its moving body: the touches that began, stayed
// or ended, and the trigger volumes it entered or left, in the live world's own colliders.
struct CopyContact {
    enum class Kind { Begin, Stay, End, TriggerEnter, TriggerExit };
    Kind kind = Kind::Begin;
    Collider* other = nullptr;  // the live scene's collider; valid while it lives
    int otherLayer = 0;
    Vec3 point;
    Vec3 normal;  // from the other object towards the body
};

// A private copy of the physics world around one of its bodies, for trying moves ahead
// (the autoplay bot's candidate shots, the aim guide). Every other collider of the world is
// copied as it stands when the copy is made, with its shape, surface and layer, and stands
// still; the body moves under the same gravity, drags, surfaces, sweeping and step as in the
// world. The copy shares nothing that the live world may change, so stepping it leaves the
// game untouched and it may outlive the world's next steps.
class PhysicsWorldCopy {
public:
    virtual ~PhysicsWorldCopy() = default;

    // Puts the body at rest at a pose, with the drags and surface it had when copied.
    virtual void reset(Vec3 position, Quat rotation) = 0;
    virtual Vec3 position() const = 0;
    virtual Vec3 velocity() const = 0;
    virtual void setVelocity(Vec3 velocity) = 0;
    virtual Vec3 angularVelocity() const = 0;  // degrees per second
    virtual void setAngularVelocity(Vec3 degreesPerSecond) = 0;
    virtual void setDrag(float drag, float angularDrag) = 0;
    // As PhysicsBody::setGroundVelocity.
    virtual void setGroundVelocity(Vec3 velocity) = 0;
    // The body's surface; none for the default one.
    virtual void setMaterial(const PhysicsMaterialRef& material) = 0;
    // A continuous force over the next step, as PhysicsBody::addForce.
    virtual void addForce(Vec3 force) = 0;
    // One step of `dt`; `contacts` is refilled with what the step changed or kept.
    virtual void step(float dt, std::vector<CopyContact>& contacts) = 0;
    // Stands the copy of a kinematic body of the world at a pose (a lift where the hole's
    // clock puts it); false when the copy holds no such body.
    virtual bool place(const PhysicsBody& /*body*/, Vec3 /*position*/, Quat /*rotation*/) { return false; }
    // Whether a ray straight down from `from` meets a collider of the copy within `length`, as
    // Physics::raycast would in the world (layer 2 and the body itself left out).
    virtual bool hitsBelow(Vec3 from, float length) const = 0;
};

// The physics world behind the Physics facade; the platform implements it.
class PhysicsService {
public:
    virtual ~PhysicsService() = default;
    virtual Vec3 gravity() const = 0;
    virtual void setGravity(Vec3 gravity) = 0;
    virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                              const Collider* ignore) = 0;
    virtual std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                               const Collider* ignore) = 0;
    virtual int layerByName(std::string_view name) const = 0;
    virtual std::string layerName(int layer) const = 0;
    virtual bool raysHitTriggers() const = 0;
    // A copy of the world around `body` (see PhysicsWorldCopy), or null when the body is not
    // simulated.
    virtual std::unique_ptr<PhysicsWorldCopy> copyWorld(const PhysicsBody& /*body*/) { return nullptr; }
};

// Physics queries. Ray casts never hit objects on layer 2 ("Ignore Raycast") nor the collider
// passed as `ignore` (with the rest of its body); whether they hit triggers is a project
// setting. With no runtime running, rays hit nothing and gravity reads its default.
class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = 0xffffffffu;
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // Longer rays are cut to this length.
    static constexpr float MAX_RAY_DISTANCE = 10000.0f;
    static constexpr Vec3 DEFAULT_GRAVITY{0, -9.81f, 0};

    static Vec3 gravity();
    static void setGravity(Vec3 gravity);
    // The nearest hit along the ray, if any.
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = MAX_RAY_DISTANCE,
                                             uint32_t layerMask = ALL_LAYERS, const Collider* ignore = nullptr);
    // One hit for each collider on the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = MAX_RAY_DISTANCE,
                                              uint32_t layerMask = ALL_LAYERS, const Collider* ignore = nullptr);
    // The number of the named layer, or -1.
    static int layerByName(std::string_view name);
    // The name of a layer, or "" for an unnamed one.
    static std::string layerName(int layer);
    static bool raysHitTriggers();
    // A copy of the running world around `body`, or null (no runtime, or the body is not in
    // the world yet).
    static std::unique_ptr<PhysicsWorldCopy> copyWorld(const PhysicsBody& body);
    static constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace mg
