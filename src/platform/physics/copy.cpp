// A copy of the world around one body, for trying moves ahead: the static colliders as they
// stand, the body alone moving. It shares only the immutable shapes with the world (a shape
// the world rebuilds stays alive for the copies holding it) and keeps its own surfaces, so it
// touches nothing of the live scene while it steps.
#include <algorithm>

#include "platform/physics/engine.h"

namespace mg {

// Holds its own Bullet world, with a fixed object for each live record it takes over and one rigid
// body for the ball. A caller sets a start with reset and the setters, then calls step repeatedly;
// each step fills the contact list by comparing the touches with those of the step before.
class PhysicsWorld::Copy final : public PhysicsWorldCopy {
public:
    Copy(const PhysicsWorld& world, const PhysicsRecord& ball)
        : m_materials(world.m_materials), m_raysHitTriggers(world.m_raysHitTriggers) {
        m_engine.world.setGravity(world.m_engine->world.getGravity());
        m_layerMasks = world.m_layerMasks;
        for (const auto& live : world.m_records) {
            if (live.get() == &ball || !live->inBullet || !live->shape()) continue;
            // Parts of the ball's own hierarchy never touch it.
            if (physics_detail::related(live->object, ball.object)) continue;
            m_statics.push_back(copyOf(*live));
            PhysicsRecord& r = *m_statics.back();
            // The live address is kept so that place can find this collider when the caller moves
            // the kinematic body.
            if (live->body && live->body->isKinematic()) m_kinematic.push_back({live->body, &r});
            r.co = std::make_unique<btCollisionObject>();
            r.co->setCollisionShape(r.shape());
            r.co->setWorldTransform(live->co->getWorldTransform());
            r.co->setInterpolationWorldTransform(live->co->getWorldTransform());
            // Everything but the ball becomes static here, whatever it is in the world, so a body
            // that moves there stands still in the copy unless place moves it.
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            // Without a response a trigger does not deflect the ball, yet Bullet still makes
            // manifolds for it, and collect reads those.
            if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            r.co->setCollisionFlags(flags);
            finish(r);
            m_engine.world.addCollisionObject(r.co.get(), static_cast<int>(Physics::layerBit(r.layer)),
                                              static_cast<int>(m_layerMasks[static_cast<size_t>(r.layer)]));
            // Bullet skips a pair when neither object is active, so with the statics asleep a ball
            // at rest costs no collision work.
            r.co->forceActivationState(ISLAND_SLEEPING);
            r.inBullet = true;
        }

        m_ball = copyOf(ball);
        PhysicsRecord& b = *m_ball;
        b.copyBody = true;
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.shape(), btVector3(0, 0, 0));
        auto rigid = std::make_unique<btRigidBody>(info);
        m_rigid = rigid.get();
        b.co = std::move(rigid);
        b.rigid = m_rigid;
        m_rigid->setWorldTransform(ball.co->getWorldTransform());
        finish(b);
        // A ball without collider parts gets mask 0 and so meets nothing; setup.solid below is
        // false in the same case.
        const int mask = ball.parts.empty() ? 0 : static_cast<int>(m_layerMasks[static_cast<size_t>(b.layer)]);
        m_engine.world.addRigidBody(m_rigid, static_cast<int>(Physics::layerBit(b.layer)), mask);
        b.inBullet = true;
        const PhysicsBody& body = *ball.body;
        physics_detail::BodySetup setup;
        // Bullet treats mass 0 as a static body, which would never move, so the mass is at least
        // 0.001.
        setup.mass = std::max(body.mass(), 1e-3f);
        setup.useGravity = body.useGravity();
        setup.gravity = m_engine.world.getGravity();
        setup.solid = !ball.parts.empty();
        setup.sweepRadius = body.continuousCollision() ? ball.innerRadius : 0;
        // This comes after addRigidBody because adding a body gives it the world's gravity, which
        // would overwrite a setting made earlier.
        physics_detail::configureBody(*m_rigid, b.shape(), setup);
        m_drag = body.drag();
        m_angularDrag = body.angularDrag();
        // Kept so that reset can undo a setMaterial made during a try.
        m_startMaterial = b.material;
    }

    // The records own the Bullet objects and are destroyed before m_engine, so the objects must
    // leave the world first; otherwise its destructor would reach freed memory.
    ~Copy() override {
        m_engine.world.removeRigidBody(m_rigid);
        for (auto& r : m_statics) m_engine.world.removeCollisionObject(r->co.get());
    }

    // Starts a new try: the ball stands at the given place, at rest, awake and with its first
    // surface. Drag and ground velocity keep the values last set.
    void reset(Vec3 position, Quat rotation) override {
        m_rigid->setCenterOfMassTransform(btTransform(toBt(rotation), toBt(position)));
        m_rigid->setInterpolationWorldTransform(m_rigid->getWorldTransform());
        m_rigid->setLinearVelocity(btVector3(0, 0, 0));
        m_rigid->setAngularVelocity(btVector3(0, 0, 0));
        m_rigid->clearForces();
        m_rigid->activate(true);
        setSurface(m_startMaterial);
        // What it touched belongs to the previous try; the next step begins afresh.
        m_touching.clear();
        // Dropping the cached pairs also drops their manifolds, so no old contact points or
        // impulses reach the next try. The box is then updated for the new position, where new
        // pairs are found.
        m_engine.world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(m_rigid->getBroadphaseHandle(),
                                                                                       &m_engine.dispatcher);
        m_engine.world.updateSingleAabb(m_rigid);
    }

    Vec3 position() const override { return fromBt(m_rigid->getWorldTransform().getOrigin()); }
    Vec3 velocity() const override { return fromBt(m_rigid->getLinearVelocity()); }
    void setVelocity(Vec3 v) override {
        m_rigid->setLinearVelocity(toBt(v));
        // Only a velocity other than zero wakes the ball; setting zero leaves a sleeping one
        // asleep.
        if (v != Vec3()) m_rigid->activate(true);
    }
    // Callers work in degrees per second and Bullet in radians: 180 here is about 3.14 there.
    Vec3 angularVelocity() const override { return fromBt(m_rigid->getAngularVelocity()) * RAD2DEG; }
    void setAngularVelocity(Vec3 w) override {
        m_rigid->setAngularVelocity(toBt(w * DEG2RAD));
        if (w != Vec3()) m_rigid->activate(true);
    }
    void setDrag(float drag, float angularDrag) override {
        m_drag = drag;
        m_angularDrag = angularDrag;
    }
    void setGroundVelocity(Vec3 velocity) override { m_groundVelocity = velocity; }
    void setMaterial(const PhysicsMaterialRef& ref) override { setSurface(resolve(ref)); }
    void addForce(Vec3 force) override {
        m_rigid->applyCentralForce(toBt(force));
        m_rigid->activate(true);
    }

    // Moves the collider that represents a kinematic body of the world. It jumps there with no
    // velocity of its own. False means the body was not kinematic, or was not taken over, when the
    // copy was made.
    bool place(const PhysicsBody& body, Vec3 position, Quat rotation) override {
        auto it =
            std::find_if(m_kinematic.begin(), m_kinematic.end(), [&](const Kinematic& k) { return k.live == &body; });
        if (it == m_kinematic.end()) return false;
        btCollisionObject& co = *it->copy->co;
        const btTransform t(toBt(rotation), toBt(position));
        co.setWorldTransform(t);
        co.setInterpolationWorldTransform(t);
        // Ray tests search by bounding box, so updating it now lets hitsBelow find the collider in
        // its new place before the next step.
        m_engine.world.updateSingleAabb(&co);
        return true;
    }

    bool hitsBelow(Vec3 from, float length) const override {
        // As the world's own rays: layer 2 and, unless the project says so, triggers pass.
        struct Filter final : btCollisionWorld::ClosestRayResultCallback {
            Filter(const btVector3& a, const btVector3& b, const btCollisionObject* body, bool triggers)
                : ClosestRayResultCallback(a, b), m_body(body), m_triggers(triggers) {}
            // This replaces Bullet's own group and mask test, so the layer masks play no part: a
            // ray can hit a layer the ball passes through.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                const PhysicsRecord* r = recordOf(o);
                if (!r || o == m_body || r->layer == Physics::IGNORE_RAYCAST_LAYER) return false;
                return m_triggers || !r->trigger;
            }
            const btCollisionObject* m_body;
            bool m_triggers;
        };
        // The ray runs straight down: from height 2 with length 0.5 it ends at 1.5.
        const btVector3 a = toBt(from), b = toBt(from + Vec3(0, -length, 0));
        Filter filter(a, b, m_rigid, m_raysHitTriggers);
        m_engine.world.rayTest(a, b, filter);
        return filter.hasHit();
    }

    void step(float dt, std::vector<CopyContact>& contacts) override {
        contacts.clear();
        if (m_rigid->isActive()) physics_detail::applyDrag(*m_rigid, m_drag, m_angularDrag, dt, m_groundVelocity);
        // With no substeps allowed, Bullet advances by exactly dt in one go and carries no
        // leftover time over, so equal calls advance equal time.
        m_engine.world.stepSimulation(dt, 0, dt);
        collect(contacts);
    }

private:
    struct Touch {
        // Points into m_statics, which is filled in the constructor and not changed afterwards.
        PhysicsRecord* other;
        uint64_t seen;
    };
    // A kinematic body of the world and the collider standing for it here.
    struct Kinematic {
        // Compared by address only, never read through.
        const PhysicsBody* live;
        PhysicsRecord* copy;
    };

    // A record of the copy standing for `live`: its shapes shared, its surface our own.
    std::unique_ptr<PhysicsRecord> copyOf(const PhysicsRecord& live) {
        auto r = std::make_unique<PhysicsRecord>();
        r->id = live.id;
        // The copy never reads the live objects while it steps; the colliders it reports are
        // only passed on.
        r->object = nullptr;
        r->collider = live.collider;
        r->parts = live.parts;
        r->compound = live.compound;
        r->trigger = live.trigger;
        r->layer = live.layer;
        r->shapes = live.shapes;
        r->meshes = live.meshes;
        r->innerRadius = live.innerRadius;
        const Collider* source = live.collider;
        // A record without a collider of its own takes the surface of its first part that is not
        // null.
        for (Collider* c : live.parts)
            if (!source && c) source = c;
        r->material = source ? resolve(source->material()) : &m_defaultMaterial;
        return r;
    }

    // Needs r.co and r.material to be set already. The tag and pointer let recordOf lead from a
    // Bullet object back to its record, in collect and in the ray filter.
    void finish(PhysicsRecord& r) {
        r.co->setUserIndex(PhysicsRecord::TAG);
        r.co->setUserPointer(&r);
        r.co->setFriction(r.material->friction);
        r.co->setRestitution(r.material->bounciness);
    }

    // An empty or unknown name gives the default material. The result points into this copy's own
    // members, so it stays valid as long as the copy does.
    const PhysicsMaterial* resolve(const PhysicsMaterialRef& ref) const {
        if (ref.empty()) return &m_defaultMaterial;
        const PhysicsMaterial* m = m_materials.find(ref.name);
        return m ? m : &m_defaultMaterial;
    }

    void setSurface(const PhysicsMaterial* material) {
        m_ball->material = material;
        m_rigid->setFriction(material->friction);
        m_rigid->setRestitution(material->bounciness);
    }

    // The body's touches after a step, reported like the world's contacts: what ended first,
    // then what began or stayed; a trigger reports its entry only.
    void collect(std::vector<CopyContact>& out) {
        ++m_step;
        m_fresh.clear();
        auto& d = m_engine.dispatcher;
        const int manifolds = d.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            const bool ballFirst = m->getBody0() == m_rigid;
            if (!ballFirst && m->getBody1() != m_rigid) continue;
            PhysicsRecord* other = recordOf(ballFirst ? m->getBody1() : m->getBody0());
            if (!other) continue;
            const btManifoldPoint* touch = physics_detail::firstTouch(*m);
            if (!touch) continue;
            auto it =
                std::find_if(m_touching.begin(), m_touching.end(), [&](const Touch& t) { return t.other == other; });
            const bool fresh = it == m_touching.end();
            // Two manifolds can join the ball to the same record; the first one with a touch is
            // reported and the rest are skipped.
            if (!fresh && it->seen == m_step) continue;
            if (fresh) m_touching.push_back(Touch{other, m_step});
            else it->seen = m_step;
            const btManifoldPoint& pt = *touch;
            CopyContact c;
            c.other = other->partCollider(ballFirst ? pt.m_index1 : pt.m_index0);
            c.otherLayer = other->layer;
            c.point = fromBt(pt.getPositionWorldOnB());
            // Bullet's normal points from body 1 towards body 0.
            c.normal = fromBt(pt.m_normalWorldOnB) * (ballFirst ? 1.0f : -1.0f);
            if (other->trigger) {
                // The touch was stamped above even though nothing is reported, so a ball resting
                // inside a trigger does not count as having left it.
                if (!fresh) continue;
                c.kind = CopyContact::Kind::TriggerEnter;
            } else {
                c.kind = fresh ? CopyContact::Kind::Begin : CopyContact::Kind::Stay;
            }
            // Held back until the ended touches are in out, so that leaving one collider is
            // reported before entering the next.
            m_fresh.push_back(c);
        }
        for (auto it = m_touching.begin(); it != m_touching.end();) {
            if (it->seen == m_step) {
                ++it;
                continue;
            }
            CopyContact c;
            c.kind = it->other->trigger ? CopyContact::Kind::TriggerExit : CopyContact::Kind::End;
            // No manifold is left to name the part that was touched, hence the index -1; point and
            // normal stay at their defaults.
            c.other = it->other->partCollider(-1);
            c.otherLayer = it->other->layer;
            out.push_back(c);
            it = m_touching.erase(it);
        }
        out.insert(out.end(), m_fresh.begin(), m_fresh.end());
    }

    // Declared first so that it is destroyed last, after the records whose shapes and objects it
    // worked with.
    Engine m_engine;
    PhysicsMaterialLibrary m_materials;
    PhysicsMaterial m_defaultMaterial;
    std::array<uint32_t, ProjectConfig::LAYER_COUNT> m_layerMasks{};
    std::vector<std::unique_ptr<PhysicsRecord>> m_statics;
    std::unique_ptr<PhysicsRecord> m_ball;
    btRigidBody* m_rigid = nullptr;
    const PhysicsMaterial* m_startMaterial = nullptr;
    float m_drag = 0;
    float m_angularDrag = 0;
    Vec3 m_groundVelocity;
    bool m_raysHitTriggers;
    std::vector<Kinematic> m_kinematic;
    std::vector<Touch> m_touching;
    std::vector<CopyContact> m_fresh;
    uint64_t m_step = 0;
};

// Pending changes and moved transforms are brought in first, so the copy starts from the scene as
// it now stands. Returns null unless the body has a rigid body in the Bullet world and is itself
// the one its record belongs to.
std::unique_ptr<PhysicsWorldCopy> PhysicsWorld::copyWorld(const PhysicsBody& body) {
    flush();
    syncTransforms();
    const PhysicsRecord* r = body.m_record;
    if (!r || !r->rigid || !r->inBullet || r->body != &body) return nullptr;
    return std::make_unique<Copy>(*this, *r);
}

}  // namespace mg
