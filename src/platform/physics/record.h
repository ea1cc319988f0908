// Inside the physics world: what it keeps for each simulated body or lone collider, and the
// conversions between the engine's value types and Bullet's. Only the physics folder includes this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/physics.h"
#include "core/scene_object.h"
#include "platform/physics/materials.h"

namespace mg {

class PhysicsWorld;

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A triangle mesh Bullet reads in place.
struct MeshStorage {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// One Bullet collision object: a body with the colliders of its object as its shape, or one
// collider standing alone (static, or a trigger).
struct PhysicsRecord {
    // Bullet objects of ours carry this in their user index, so code meeting a foreign object
    // (a test's or a benchmark's) leaves it alone.
    static constexpr int TAG = 0x4d47;

    uint32_t id = 0;
    PhysicsWorld* world = nullptr;
    SceneObject* object = nullptr;
    PhysicsBody* body = nullptr;   // a body record
    Collider* collider = nullptr;  // a lone collider record
    std::vector<Collider*> parts;  // a body's colliders, by child shape (null once removed)
    bool compound = false;         // the shape is a compound of the parts
    Ref<PhysicsBody> carrier;      // a lone trigger on an object with a body: that body
    bool trigger = false;
    int layer = 0;
    const PhysicsMaterial* material = nullptr;

    std::unique_ptr<btCollisionObject> co;
    btRigidBody* rigid = nullptr;  // co, for body records
    // Shared with the world copies made while they were current; the root shape is last.
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    std::vector<std::shared_ptr<MeshStorage>> meshes;
    float innerRadius = 0;  // of the smallest part, for continuous collision
    Vec3 offset;            // a lone collider's centre in its object's space

    // The object's pose and scale as this record last took or wrote them.
    uint64_t version = 0;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    bool shapeDirty = false;
    // A static collider checked and unchanged: the step leaves it alone until its object
    // reports a move or its shape changes.
    bool settled = false;
    bool inBullet = false;
    bool countedStatic = false;  // counted among the world's static colliders in Bullet
    bool copyBody = false;       // the moving body of a world copy (it has no component)
    // Touching pairs this record is in, so that one with none leaves without a walk over all.
    int pairs = 0;
    // Removed from the world; dropped from its lists at the next step (its components may be gone).
    bool gone = false;

    btCollisionShape* shape() const { return shapes.empty() ? nullptr : shapes.back().get(); }
    bool dynamic() const {
        if (copyBody) return true;
        if (body) return !body->isKinematic();
        PhysicsBody* c = carrier.get();
        return c && c->isActiveAndEnabled() && !c->isKinematic();
    }
    bool moving() const {
        if (copyBody) return true;
        PhysicsBody* c = carrier.get();
        return body || (c && c->isActiveAndEnabled());
    }
    // The collider a contact or a hit on child shape `part` belongs to.
    Collider* partCollider(int part) const {
        if (collider) return collider;
        if (compound && part >= 0 && static_cast<size_t>(part) < parts.size() && parts[static_cast<size_t>(part)])
            return parts[static_cast<size_t>(part)];
        for (Collider* c : parts)
            if (c) return c;
        return nullptr;
    }
};

inline PhysicsRecord* recordOf(const btCollisionObject* co) {
    if (!co || co->getUserIndex() != PhysicsRecord::TAG) return nullptr;
    return static_cast<PhysicsRecord*>(co->getUserPointer());
}

}  // namespace mg
