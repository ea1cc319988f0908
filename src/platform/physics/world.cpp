// The world's lifetime, its components coming and going, and the step. Shapes, contacts and
// ray queries are in shapes.cpp, contacts.cpp and queries.cpp beside it.
#include "platform/physics/world.h"

#include <algorithm>
#include <cmath>

#include "core/services.h"
#include "platform/physics/engine.h"
#include "platform/runtime/scene_driver.h"

namespace mg {

using physics_detail::liveBodyOf;

namespace {

constexpr float MIN_MASS = 1e-3f;
// Bullet's defaults put a slowly rolling ball to sleep; these only catch a body truly at rest.
constexpr float SLEEP_LINEAR = 0.02f;
constexpr float SLEEP_ANGULAR = 0.05f;
// A swept body is swept once it moves more than half its smallest part's inner radius in a
// step, with a sphere of that radius: it stops touching a wall, not inside it, since the push
// out of a shallow overlap would add speed to every bounce. (Bullet ignores hits it is moving
// away from or along, so the floor a ball rolls on does not stop it.)
constexpr float CCD_THRESHOLD = 0.5f;
constexpr float CCD_SWEEP = 1.0f;

btTransform poseOf(Vec3 p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsRecord* ra = recordOf(a);
    const PhysicsRecord* rb = recordOf(b);
    if (!ra || !rb) return std::min(a->getFriction() * b->getFriction(), btScalar(10));  // Bullet's own rule
    return combineSurfaces(ra->material->friction, ra->material->frictionCombine, rb->material->friction,
                           rb->material->frictionCombine);
}

btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsRecord* ra = recordOf(a);
    const PhysicsRecord* rb = recordOf(b);
    if (!ra || !rb) return a->getRestitution() * b->getRestitution();
    return combineSurfaces(ra->material->bounciness, ra->material->bounceCombine, rb->material->bounciness,
                           rb->material->bounceCombine);
}

// Bullet multiplies the two surfaces' values; the combine modes of the materials decide here.
// The hooks are process-wide and leave objects that are not ours to Bullet's rule.
void installCombiners() {
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
}

}  // namespace

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld(const ProjectConfig& project, PhysicsMaterialLibrary materials)
    : m_raysHitTriggers(project.raysHitTriggers),
      m_materials(std::move(materials)),
      m_engine(std::make_unique<Engine>()) {
    installCombiners();
    m_layerNames = project.layers;
    m_layerMasks.fill(Physics::ALL_LAYERS);
    for (auto [a, b] : project.ignoredCollisions) {
        m_layerMasks[static_cast<size_t>(a)] &= ~Physics::layerBit(b);
        m_layerMasks[static_cast<size_t>(b)] &= ~Physics::layerBit(a);
    }
    m_engine->world.setGravity(toBt(project.gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world forget it, silently: the runtime is ending.
    m_events.clear();
    m_pairs.clear();
    dropGone();
    for (auto& r : m_records) {
        if (r->body) r->body->m_record = nullptr;
        if (r->collider) r->collider->m_record = nullptr;
        for (Collider* c : r->parts)
            if (c) c->m_record = nullptr;
        removeFromBullet(*r);
    }
    m_records.clear();
    m_bodies.clear();
    m_watched.clear();
    m_settled.clear();
}

PhysicsWorld* PhysicsWorld::current() { return dynamic_cast<PhysicsWorld*>(services().physics); }

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= ProjectConfig::LAYER_COUNT || b >= ProjectConfig::LAYER_COUNT) return false;
    return (m_layerMasks[static_cast<size_t>(a)] & Physics::layerBit(b)) != 0;
}

int PhysicsWorld::layerByName(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < m_layerNames.size(); ++i)
        if (m_layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string PhysicsWorld::layerName(int layer) const {
    if (layer < 0 || layer >= ProjectConfig::LAYER_COUNT) return {};
    return m_layerNames[static_cast<size_t>(layer)];
}

Vec3 PhysicsWorld::gravity() const { return fromBt(m_engine->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) {
    dropGone();
    m_engine->world.setGravity(toBt(gravity));
    // Bullet passes the change to awake bodies only; a sleeping ball must fall under it too.
    for (auto& r : m_records)
        if (r->rigid && r->body->useGravity()) {
            r->rigid->setGravity(toBt(gravity));
            if (!r->body->isKinematic()) r->rigid->activate(true);
        }
}

// ---------------------------------------------------------------- components come and go

void PhysicsWorld::bodyEnabled(PhysicsBody& body) { m_pending.emplace_back(&body); }
void PhysicsWorld::colliderEnabled(Collider& collider) { m_pending.emplace_back(&collider); }

void PhysicsWorld::bodyDisabled(PhysicsBody& body, bool deliverNow) {
    if (!body.m_record) return;
    removeRecord(*body.m_record, !deliverNow);
    if (deliverNow) deliver();
}

void PhysicsWorld::colliderDisabled(Collider& collider, bool deliverNow) {
    PhysicsRecord* r = collider.m_record;
    if (!r) return;
    if (r->collider == &collider) {
        removeRecord(*r, !deliverNow);
    } else {
        // One part of a body: the body keeps its contacts and gets its new shape before the next step.
        collider.m_record = nullptr;
        std::replace(r->parts.begin(), r->parts.end(), &collider, static_cast<Collider*>(nullptr));
        shapeChanged(*r);
    }
    if (deliverNow) deliver();
}

void PhysicsWorld::bodySettingsChanged(PhysicsBody& body) {
    if (body.m_record && body.m_record->inBullet) applyBodySettings(*body.m_record);
}

void PhysicsWorld::materialChanged(Collider& collider) {
    if (collider.m_record) applyMaterial(*collider.m_record);
}

void PhysicsWorld::activate(PhysicsBody& body) {
    if (body.m_record && body.m_record->rigid && !body.isKinematic()) body.m_record->rigid->activate(true);
}

PhysicsRecord& PhysicsWorld::newRecord(SceneObject& object) {
    auto r = std::make_unique<PhysicsRecord>();
    r->id = m_nextId++;
    r->world = this;
    r->object = &object;
    m_watched.push_back(r.get());
    m_records.push_back(std::move(r));
    return *m_records.back();
}

void PhysicsWorld::flush() {
    if (m_pending.empty()) return;
    std::vector<Ref<Component>> pending;
    pending.swap(m_pending);
    // Bodies first, so their colliders join them instead of standing alone for a moment.
    for (auto& ref : pending)
        if (auto* b = dynamic_cast<PhysicsBody*>(ref.get()); b && b->isActiveAndEnabled() && !b->m_record)
            buildBody(*b);
    for (auto& ref : pending)
        if (auto* c = dynamic_cast<Collider*>(ref.get()); c && c->isActiveAndEnabled()) placeCollider(*c);
}

void PhysicsWorld::buildBody(PhysicsBody& body) {
    SceneObject& o = body.object();
    if (liveBodyOf(o) != &body) {
        DebugLog::warning(o.path() + " has more than one PhysicsBody; only the first one moves it");
        return;
    }
    PhysicsRecord& r = newRecord(o);
    r.body = &body;
    body.m_record = &r;
    for (auto& comp : o.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->m_isTrigger) {
            // A trigger on the object moves with the body from now on; Bullet is asked again
            // which pairs it may make.
            if (c->m_record) shapeChanged(*c->m_record);
            continue;
        }
        if (c->m_record) removeRecord(*c->m_record, false);  // it stood alone until now
        c->m_record = &r;
        r.parts.push_back(c);
    }
    rebuildShape(r);
}

void PhysicsWorld::placeCollider(Collider& c) {
    PhysicsBody* body = c.m_isTrigger ? nullptr : liveBodyOf(c.object());
    if (body && body->m_record) {
        PhysicsRecord& br = *body->m_record;
        if (c.m_record == &br) return;
        if (c.m_record) removeRecord(*c.m_record, false);
        c.m_record = &br;
        br.parts.push_back(&c);
        shapeChanged(br);
        return;
    }
    if (c.m_record && c.m_record->collider == &c) {
        shapeChanged(*c.m_record);
        return;
    }
    if (c.m_record) {  // it was part of a body and is a trigger now
        std::replace(c.m_record->parts.begin(), c.m_record->parts.end(), &c, static_cast<Collider*>(nullptr));
        shapeChanged(*c.m_record);
        c.m_record = nullptr;
    }
    buildLone(c);
}

void PhysicsWorld::buildLone(Collider& collider) {
    PhysicsRecord& r = newRecord(collider.object());
    r.collider = &collider;
    collider.m_record = &r;
    rebuildShape(r);
}

const PhysicsMaterial* PhysicsWorld::resolve(const PhysicsMaterialRef& ref) {
    if (ref.empty()) return &m_defaultMaterial;
    if (const PhysicsMaterial* m = m_materials.find(ref.name)) return m;
    if (std::find(m_reportedMaterials.begin(), m_reportedMaterials.end(), ref.name) == m_reportedMaterials.end()) {
        m_reportedMaterials.push_back(ref.name);
        DebugLog::error("no physics material \"" + ref.name + "\" (" + PhysicsMaterialLibrary::FOLDER + "/" + ref.name +
                        ".json); using the default surface");
    }
    return &m_defaultMaterial;
}
void PhysicsWorld::addToBullet(PhysicsRecord& r) {
    if (r.inBullet) return;
    int group = static_cast<int>(Physics::layerBit(r.layer));
    int mask = static_cast<int>(m_layerMasks[static_cast<size_t>(r.layer)]);
    if (r.body && r.parts.empty()) mask = 0;  // a body with no solid collider touches nothing
    auto& world = m_engine->world;
    if (r.rigid) {
        // Added as a dynamic body whatever it is, so Bullet keeps it among the bodies it moves
        // and it can stop being kinematic later without being added again.
        r.rigid->setCollisionFlags(r.rigid->getCollisionFlags() &
                                   ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        r.rigid->setMassProps(1, btVector3(1, 1, 1));
        world.addRigidBody(r.rigid, group, mask);
        r.inBullet = true;
        applyBodySettings(r);
    } else {
        // Past a hole's worth of static colliders, another goes in quietly: it never pairs
        // with a static one, and Bullet's own way costs a walk of all those it overlaps. Below
        // that, Bullet's way keeps the order in which it pairs things, so play is as it was.
        const bool still = !r.moving();
        m_engine->broadphase.quiet = still && m_staticsInBullet >= QUIET_AFTER;
        if (still) {
            r.countedStatic = true;
            ++m_staticsInBullet;
        }
        world.addCollisionObject(r.co.get(), group, mask);
        r.inBullet = true;
        // Static colliders sleep, so Bullet tests them only against what moves.
        r.co->forceActivationState(r.moving() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        if (r.moving()) m_engine->world.awakeColliders.insert(r.co.get());
    }
    world.updateSingleAabb(r.co.get());
    m_engine->broadphase.quiet = false;
}

void PhysicsWorld::removeFromBullet(PhysicsRecord& r) {
    if (!r.inBullet) return;
    if (r.countedStatic) {
        r.countedStatic = false;
        --m_staticsInBullet;
    }
    if (r.rigid) m_engine->world.removeRigidBody(r.rigid);
    else {
        m_engine->world.removeCollisionObject(r.co.get());
        m_engine->world.awakeColliders.erase(r.co.get());
    }
    r.inBullet = false;
}

void PhysicsWorld::applyBodySettings(PhysicsRecord& r) {
    PhysicsBody& b = *r.body;
    float mass = b.m_mass;
    if (!(mass >= MIN_MASS)) {
        if (!(mass > 0)) DebugLog::warning(b.object().path() + ": a PhysicsBody's mass must be above 0");
        mass = MIN_MASS;
    }
    physics_detail::BodySetup setup;
    setup.mass = mass;
    setup.kinematic = b.m_isKinematic;
    setup.useGravity = b.m_useGravity;
    setup.gravity = m_engine->world.getGravity();
    setup.solid = !r.parts.empty();
    setup.sweepRadius = b.m_continuousCollision ? r.innerRadius : 0;
    physics_detail::configureBody(*r.rigid, r.shape(), setup);
}

void physics_detail::configureBody(btRigidBody& rb, btCollisionShape* shape, const BodySetup& s) {
    btVector3 inertia(0, 0, 0);
    if (shape && s.solid) shape->calculateLocalInertia(s.mass, inertia);
    int flags = rb.getFlags();
    rb.setFlags(s.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    if (s.kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
        // Bullet reads a kinematic body's velocity from how far it moved since this pose.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(s.mass, inertia);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    // A body's own gravity holds only when set after it is in the world.
    rb.setGravity(s.useGravity ? s.gravity : btVector3(0, 0, 0));
    rb.setDamping(0, 0);  // drags are ours, applied before each step
    rb.setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    if (s.sweepRadius > 0) {
        rb.setCcdMotionThreshold(CCD_THRESHOLD * s.sweepRadius);
        rb.setCcdSweptSphereRadius(CCD_SWEEP * s.sweepRadius);
    } else {
        rb.setCcdMotionThreshold(0);
    }
}

void physics_detail::applyDrag(btRigidBody& rb, float drag, float angularDrag, float dt, Vec3 groundVelocity) {
    float linear = std::max(0.0f, 1 - drag * dt);
    float angular = std::max(0.0f, 1 - angularDrag * dt);
    const btVector3 ground = toBt(groundVelocity);
    if (linear != 1) rb.setLinearVelocity(ground + (rb.getLinearVelocity() - ground) * linear);
    if (angular != 1) rb.setAngularVelocity(rb.getAngularVelocity() * angular);
}

void PhysicsWorld::applyMaterial(PhysicsRecord& r) {
    const Collider* source = r.collider ? r.collider : (r.parts.empty() ? nullptr : r.parts.front());
    for (Collider* c : r.parts)
        if (c && !source) source = c;
    r.material = source ? resolve(source->material()) : &m_defaultMaterial;
    r.co->setFriction(r.material->friction);
    r.co->setRestitution(r.material->bounciness);
    if (r.rigid && r.inBullet && !r.body->isKinematic()) r.rigid->activate(true);
}

void PhysicsWorld::placeInBullet(PhysicsRecord& r, Vec3 position, Quat rotation) {
    btTransform t = r.collider ? poseOf(position + rotation * r.offset, rotation) : poseOf(position, rotation);
    if (r.rigid) {
        r.rigid->setCenterOfMassTransform(t);
        if (r.body->isKinematic()) r.rigid->setInterpolationWorldTransform(t);
        else r.rigid->activate(true);
    } else {
        r.co->setWorldTransform(t);
        r.co->setInterpolationWorldTransform(t);
    }
    if (!r.inBullet) return;
    m_engine->world.updateSingleAabb(r.co.get());
    if (!r.rigid) {
        // Bodies asleep on a collider that moved away must notice.
        auto& d = m_engine->dispatcher;
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            const btCollisionObject* other = m->getBody0() == r.co.get()   ? m->getBody1()
                                             : m->getBody1() == r.co.get() ? m->getBody0()
                                                                           : nullptr;
            if (other) const_cast<btCollisionObject*>(other)->activate(true);
        }
    }
}

void PhysicsWorld::removeRecord(PhysicsRecord& r, bool objectGoing) {
    endPairsOf(r);
    removeFromBullet(r);
    if (r.body) {
        // What the body was doing is kept, for when it is enabled again.
        r.body->m_velocity = fromBt(r.rigid->getLinearVelocity());
        r.body->m_angularVelocity = fromBt(r.rigid->getAngularVelocity()) * RAD2DEG;
        r.body->m_record = nullptr;
        for (Collider* c : r.parts) {
            if (!c) continue;
            c->m_record = nullptr;
            if (!objectGoing && c->isActiveAndEnabled()) m_pending.emplace_back(c);  // static from now on
        }
        if (!objectGoing)
            for (auto& comp : r.object->components())  // and its triggers stay where they are
                if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->m_record && c->m_record->collider == c)
                    shapeChanged(*c->m_record);
    }
    if (r.collider) r.collider->m_record = nullptr;
    if (r.settled) {
        unsettle(r);
        r.settled = false;
    }
    // Taken out of the lists at the next step, all at once: a scene of many objects leaving
    // one by one would otherwise search the lists once for each.
    r.gone = true;
    r.body = nullptr;
    r.collider = nullptr;
    r.parts.clear();
    ++m_gone;
}

void PhysicsWorld::dropGone() {
    if (m_gone == 0) return;
    auto isGone = [](const PhysicsRecord* r) { return r->gone; };
    std::erase_if(m_bodies, isGone);
    std::erase_if(m_watched, isGone);
    std::erase_if(m_records, [](const std::unique_ptr<PhysicsRecord>& r) { return r->gone; });
    m_gone = 0;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::shapeChanged(PhysicsRecord& r) {
    r.shapeDirty = true;
    unsettle(r);
}

void PhysicsWorld::settle(PhysicsRecord& r) {
    r.settled = true;
    m_settled.emplace(r.object, &r);
    Scene& scene = r.object->scene();
    if (std::find(m_watchedScenes.begin(), m_watchedScenes.end(), &scene) == m_watchedScenes.end())
        m_watchedScenes.push_back(&scene);
    SceneDriver::watchMoves(*r.object);
}

void PhysicsWorld::unsettle(PhysicsRecord& r) {
    if (!r.settled) return;
    r.settled = false;
    auto [from, to] = m_settled.equal_range(r.object);
    for (auto it = from; it != to; ++it)
        if (it->second == &r) {
            m_settled.erase(it);
            break;
        }
    m_watched.push_back(&r);
}

void PhysicsWorld::wakeMoved() {
    // Nothing settled: no scene is asked (one may be gone by now).
    if (m_settled.empty()) m_watchedScenes.clear();
    for (Scene* scene : m_watchedScenes) {
        SceneDriver::takeMoved(*scene, m_moved);
        for (auto& ref : m_moved) {
            SceneObject* o = ref.get();
            if (!o) continue;
            auto [from, to] = m_settled.equal_range(o);
            for (auto it = from; it != to; ++it) {
                it->second->settled = false;
                m_watched.push_back(it->second);
            }
            m_settled.erase(from, to);
        }
    }
}

void PhysicsWorld::syncTransforms() {
    // Only what may have changed is looked at: bodies and what they carry every step, static
    // colliders when their object moved (it says so) or their shape changed. Records are
    // visited in the order they were made, as when every one was checked.
    wakeMoved();
    std::sort(m_watched.begin(), m_watched.end(), [](auto* a, auto* b) { return a->id < b->id; });
    m_watched.erase(std::unique(m_watched.begin(), m_watched.end()), m_watched.end());
    size_t kept = 0;
    for (size_t i = 0; i < m_watched.size(); ++i) {
        PhysicsRecord& r = *m_watched[i];
        syncRecord(r);
        if (!r.body && !r.copyBody && !r.shapeDirty && r.inBullet && !r.moving()) settle(r);
        else m_watched[kept++] = &r;
    }
    m_watched.resize(kept);
}

void PhysicsWorld::syncRecord(PhysicsRecord& r) {
    SceneObject& o = *r.object;
    if (r.shapeDirty) {
        rebuildShape(r);
        return;
    }
    uint64_t version = o.transformVersion();
    if (version != r.version) {
        r.version = version;
        Vec3 s = o.lossyScale();
        if (s != r.scale) {
            rebuildShape(r);
            return;
        }
        // Game code set the pose (or wrote back the one we gave it): a teleport if it differs.
        Vec3 p = o.position();
        Quat q = o.rotation();
        if (p != r.position || q != r.rotation) {
            r.position = p;
            r.rotation = q;
            placeInBullet(r, p, q);
        }
    }
    if (o.layer() != r.layer) {
        r.layer = o.layer();
        if (btBroadphaseProxy* proxy = r.co->getBroadphaseHandle()) {
            proxy->m_collisionFilterGroup = static_cast<int>(Physics::layerBit(r.layer));
            proxy->m_collisionFilterMask = static_cast<int>(m_layerMasks[static_cast<size_t>(r.layer)]);
            m_engine->world.refreshBroadphaseProxy(r.co.get());
        }
    }
}

void PhysicsWorld::applyDrag(float dt) {
    for (PhysicsRecord* rp : m_bodies) {
        PhysicsRecord& r = *rp;
        if (!r.rigid || r.body->isKinematic() || !r.rigid->isActive()) continue;
        physics_detail::applyDrag(*r.rigid, r.body->m_drag, r.body->m_angularDrag, dt, r.body->m_groundVelocity);
    }
}

void PhysicsWorld::writeBack() {
    for (PhysicsRecord* rp : m_bodies) {
        PhysicsRecord& r = *rp;
        if (!r.rigid || r.body->isKinematic() || !r.rigid->isActive()) continue;
        const btTransform& t = r.rigid->getWorldTransform();
        SceneObject& o = *r.object;
        o.setPose(fromBt(t.getOrigin()), fromBt(t.getRotation()));
        r.position = o.position();
        r.rotation = o.rotation();
        r.version = o.transformVersion();
    }
}

void PhysicsWorld::fixedStep(float dt) {
    dropGone();
    flush();
    syncTransforms();
    applyDrag(dt);
    // One Bullet step of exactly dt: with no sub-steps a force acts over this step alone.
    m_engine->world.stepSimulation(dt, 0, dt);
    writeBack();
    collectContacts();
    deliver();
}

}  // namespace mg
