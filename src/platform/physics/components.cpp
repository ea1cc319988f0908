// The physics components' own operations. They keep their settings themselves and hand the
// world what changed; while a component waits for its first step (or is disabled) the
// settings simply wait with it.
#include "platform/physics/components.h"

#include "core/physics.h"
#include "platform/physics/record.h"
#include "platform/physics/world.h"

namespace mg {

// ---------------------------------------------------------------- PhysicsBody

PhysicsBody::~PhysicsBody() {
    // The world is reached through the record, not through current(), so the body leaves the very
    // world that holds it.
    if (m_record) m_record->world->bodyDisabled(*this, false);
}

void PhysicsBody::OnEnabled() {
    // Without a current world the body gets no record here, and its setters go on writing to the
    // members alone.
    if (auto* world = PhysicsWorld::current()) world->bodyEnabled(*this);
}

void PhysicsBody::OnDisabled() {
    if (m_record) m_record->world->bodyDisabled(*this, true);
}

// Unlike the flag setters below, this does not compare first: setting the same mass again still
// notifies the world.
void PhysicsBody::setMass(float mass) {
    m_mass = mass;
    if (m_record) m_record->world->bodySettingsChanged(*this);
}

// Both drags are only stored; no bodySettingsChanged follows, as it does for the mass and the
// flags.
void PhysicsBody::setDrag(float drag) { m_drag = drag; }
void PhysicsBody::setAngularDrag(float angularDrag) { m_angularDrag = angularDrag; }

void PhysicsBody::setUseGravity(bool useGravity) {
    if (m_useGravity == useGravity) return;
    m_useGravity = useGravity;
    if (m_record) m_record->world->bodySettingsChanged(*this);
}

void PhysicsBody::setKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    if (m_record) m_record->world->bodySettingsChanged(*this);
}

void PhysicsBody::setContinuousCollision(bool continuous) {
    if (m_continuousCollision == continuous) return;
    m_continuousCollision = continuous;
    if (m_record) m_record->world->bodySettingsChanged(*this);
}

// Once there is a record the rigid body holds the true velocity, and m_velocity is only the value
// kept for when there is none.
Vec3 PhysicsBody::velocity() const { return m_record ? fromBt(m_record->rigid->getLinearVelocity()) : m_velocity; }

void PhysicsBody::setVelocity(Vec3 velocity) {
    if (!m_record) {
        m_velocity = velocity;
        return;
    }
    m_record->rigid->setLinearVelocity(toBt(velocity));
    // Bullet does not move a sleeping body, and setting its velocity does not wake it, so the
    // world is asked to.
    m_record->world->activate(*this);
}

Vec3 PhysicsBody::angularVelocity() const {
    // Bullet works in radians per second and this class in degrees: a half turn per second is pi
    // there and 180 here.
    return m_record ? fromBt(m_record->rigid->getAngularVelocity()) * RAD2DEG : m_angularVelocity;
}

void PhysicsBody::setAngularVelocity(Vec3 degreesPerSecond) {
    if (!m_record) {
        m_angularVelocity = degreesPerSecond;
        return;
    }
    m_record->rigid->setAngularVelocity(toBt(degreesPerSecond * DEG2RAD));
    m_record->world->activate(*this);
}

void PhysicsBody::addForce(Vec3 force) {
    if (m_isKinematic) return;
    if (!m_record) {
        // Forces add up while the body waits: two calls with (0, 1, 0) leave (0, 2, 0) pending.
        m_pendingForce += force;
        return;
    }
    // Bullet gathers it for its next step and forgets it after.
    m_record->rigid->applyCentralForce(toBt(force));
    m_record->world->activate(*this);
}

void PhysicsBody::addVelocityChange(Vec3 change) {
    if (m_isKinematic) return;
    // Going through the accessors makes this work with or without a record. The mass plays no
    // part: a change of 2 adds 2 to a light body and a heavy one alike.
    setVelocity(velocity() + change);
}

// ---------------------------------------------------------------- colliders

Collider::~Collider() {
    if (m_record) m_record->world->colliderDisabled(*this, false);
}

void Collider::OnEnabled() {
    if (auto* world = PhysicsWorld::current()) world->colliderEnabled(*this);
}

void Collider::OnDisabled() {
    if (m_record) m_record->world->colliderDisabled(*this, true);
}

void Collider::setTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    // A solid collider and a trigger are simulated differently: it goes and comes back.
    PhysicsWorld* world = m_record ? m_record->world : PhysicsWorld::current();
    // A collider that is not active only remembers the flag; OnEnabled hands it to the world with
    // the new value.
    if (!world || !isActiveAndEnabled()) return;
    world->colliderDisabled(*this, true);
    // Asked again rather than assumed: should taking the collider out have led to its being
    // switched off, it must not be put back.
    if (isActiveAndEnabled()) world->colliderEnabled(*this);
}

void Collider::setMaterial(const PhysicsMaterialRef& material) {
    // The reference is stored and passed on even when it is the same as before; without a record
    // it just waits in the member.
    m_material = material;
    if (m_record) m_record->world->materialChanged(*this);
}

void Collider::setCenter(Vec3 center) {
    m_center = center;
    shapeChanged();
}

// Looks on the collider's own object only, not its parents, and takes the first active body in
// component order. Triggers have none, so callers must expect null.
PhysicsBody* Collider::attachedBody() const {
    if (m_isTrigger) return nullptr;
    for (auto& c : object().components())
        if (auto* b = dynamic_cast<PhysicsBody*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// The shape setters of every collider kind end here, after storing their value, so the world sees
// the new size when it looks. Without a record there is no shape to rebuild.
void Collider::shapeChanged() {
    if (m_record) m_record->world->shapeChanged(*m_record);
}

void BoxCollider::setSize(Vec3 size) {
    m_size = size;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    m_radius = radius;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    m_radius = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    m_direction = axis;
    shapeChanged();
}

void MeshCollider::setMesh(BuiltinMesh mesh) {
    m_mesh = mesh;
    shapeChanged();
}

// ---------------------------------------------------------------- registration

void registerPhysicsComponents(Registry& r) {
    // The two velocity fields bind the members that the getters read only while there is no
    // record; the angular one is in degrees per second.
    r.add<PhysicsBody>("PhysicsBody")
        .field("mass", &PhysicsBody::m_mass)
        .field("drag", &PhysicsBody::m_drag)
        .field("angularDrag", &PhysicsBody::m_angularDrag)
        .field("useGravity", &PhysicsBody::m_useGravity)
        .field("isKinematic", &PhysicsBody::m_isKinematic)
        .field("continuousCollision", &PhysicsBody::m_continuousCollision)
        .field("velocity", &PhysicsBody::m_velocity)
        .field("angularVelocity", &PhysicsBody::m_angularVelocity);

    // Every kind of collider has the fields of Collider first.
    auto collider = []<class T>(TypeBuilder<T> builder) {
        // A pointer to an inherited member has the type of a Collider member even when named
        // through T, so each is cast to the member type of the class being built.
        builder.field("isTrigger", static_cast<bool T::*>(&Collider::m_isTrigger))
            .field("material", static_cast<PhysicsMaterialRef T::*>(&Collider::m_material))
            .field("center", static_cast<Vec3 T::*>(&Collider::m_center));
        // Handed back so that each kind can chain its own fields after the shared ones.
        return builder;
    };
    collider(r.add<BoxCollider>("BoxCollider")).field("size", &BoxCollider::m_size);
    collider(r.add<SphereCollider>("SphereCollider")).field("radius", &SphereCollider::m_radius);
    collider(r.add<CapsuleCollider>("CapsuleCollider"))
        .field("radius", &CapsuleCollider::m_radius)
        .field("height", &CapsuleCollider::m_height)
        .field("direction", &CapsuleCollider::m_direction, {"X", "Y", "Z"});
    collider(r.add<MeshCollider>("MeshCollider")).field("mesh", &MeshCollider::m_mesh, builtinMeshNames());
}

}  // namespace mg
