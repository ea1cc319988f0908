#include "platform/physics/world.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "core/services.h"
#include "platform/render/meshes.h"
#include "platform/physics/record.h"

namespace mg {

namespace {

constexpr float MIN_EXTENT = 1e-3f;   // no shape is thinner than this, so none is degenerate
constexpr float BOX_MARGIN = 0.04f;   // Bullet's own; kept inside the box, so it changes no size
constexpr float HULL_MARGIN = 0.02f;  // hulls are shrunk by it first, so they keep their size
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

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }
float smallest(Vec3 v) { return std::min({v.x, v.y, v.z}); }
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

bool related(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* p = a; p; p = p->parent())
        if (p == b) return true;
    for (const SceneObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// Pairs that can never interact: two static colliders, two triggers, an object (or its
// hierarchy) with itself.
bool mayPair(const PhysicsRecord& a, const PhysicsRecord& b) {
    if (!a.moving() && !b.moving()) return false;
    if (a.trigger && b.trigger) return false;
    return !related(a.object, b.object);
}

// Pairs worth testing now: anything against a dynamic body, and triggers against anything
// that moves. Static against static or kinematic report nothing.
bool touchWanted(const PhysicsRecord& a, const PhysicsRecord& b) {
    if (a.dynamic() || b.dynamic()) return true;
    return (a.trigger || b.trigger) && (a.moving() || b.moving());
}

struct PartShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshStorage> mesh;
    float innerRadius = 0;
};

PartShape hullOf(const std::vector<float>& points, Vec3 extent) {
    PartShape out;
    btConvexHullComputer hull;
    const int count = static_cast<int>(points.size() / 3);
    btScalar shrunk = hull.compute(points.data(), static_cast<int>(3 * sizeof(float)), count, HULL_MARGIN, 0.25f);
    if (shrunk <= 0) shrunk = hull.compute(points.data(), static_cast<int>(3 * sizeof(float)), count, 0, 0);
    auto shape = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
    shape->recalcLocalAabb();
    shape->setMargin(shrunk > 0 ? shrunk : btScalar(0.001));
    out.shape = std::move(shape);
    out.innerRadius = std::max(smallest(extent) * 0.25f, MIN_EXTENT);
    return out;
}

PartShape meshShape(BuiltinMesh mesh, Vec3 s, bool onBody) {
    const MeshData& data = builtinMeshData(mesh);
    std::vector<float> points;
    points.reserve(data.positions.size() * 3);
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (Vec3 p : data.positions) {
        Vec3 q = scale(p, s);
        points.insert(points.end(), {q.x, q.y, q.z});
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    // A body moves only as a convex whole; a flat or hollow mesh gives it its outer hull.
    if (data.convex || onBody) return hullOf(points, (hi - lo) * 0.5f);
    PartShape out;
    auto storage = std::make_unique<MeshStorage>();
    storage->vertices = std::move(points);
    storage->indices.assign(data.indices.begin(), data.indices.end());
    storage->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(storage->indices.size() / 3), storage->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(storage->vertices.size() / 3), storage->vertices.data(), static_cast<int>(3 * sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(storage->array.get(), true);
    out.mesh = std::move(storage);
    out.innerRadius = MIN_EXTENT;
    return out;
}

// One collider's shape around its own centre, in its object's scale.
PartShape shapeOf(const Collider& c, Vec3 objectScale, bool onBody) {
    Vec3 s = absolute(objectScale);
    PartShape out;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 half = absolute(scale(box->size(), s)) * 0.5f;
        half = {std::max(half.x, MIN_EXTENT), std::max(half.y, MIN_EXTENT), std::max(half.z, MIN_EXTENT)};
        auto shape = std::make_unique<btBoxShape>(toBt(half));
        shape->setMargin(std::min(BOX_MARGIN, smallest(half) * 0.5f));
        out.shape = std::move(shape);
        out.innerRadius = smallest(half);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        float r = std::max(std::fabs(sphere->radius()) * largest(s), MIN_EXTENT);
        out.shape = std::make_unique<btSphereShape>(r);
        out.innerRadius = r;
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = static_cast<int>(capsule->direction());
        float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = std::max(std::fabs(capsule->radius()) * across, MIN_EXTENT);
        float side = std::max(std::fabs(capsule->height()) * along - 2 * r, 0.0f);
        if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, side);
        else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, side);
        else out.shape = std::make_unique<btCapsuleShapeZ>(r, side);
        out.innerRadius = r;
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        out = meshShape(mesh->mesh(), objectScale, onBody);
    } else {
        out.shape = std::make_unique<btEmptyShape>();
    }
    return out;
}

PhysicsBody* liveBodyOf(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<PhysicsBody*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// A ray that skips layer 2, masked layers, the caster's own collider and, when the project
// says so, triggers; it keeps the nearest hit, or the nearest hit of each collider.
class RayFilter final : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        PhysicsRecord* record;
        int part;
        btScalar fraction;
        btVector3 normal;
    };

    RayFilter(uint32_t mask, bool triggers, const Collider* ignore, bool all)
        : m_mask(mask), m_triggers(triggers), m_ignore(ignore), m_all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsRecord* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!r) return false;
        int layer = r->object->layer();
        if (layer == Physics::IGNORE_RAYCAST_LAYER || !(m_mask & Physics::layerBit(layer))) return false;
        if (r->trigger && !m_triggers) return false;
        if (m_ignore && (r->collider == m_ignore || std::find(r->parts.begin(), r->parts.end(), m_ignore) != r->parts.end()))
            return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        PhysicsRecord* r = recordOf(result.m_collisionObject);
        if (!r) return m_closestHitFraction;
        int part = (r->compound && result.m_localShapeInfo) ? result.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        if (!m_all) {
            if (result.m_hitFraction < m_closestHitFraction) {
                hits.assign(1, Hit{r, part, result.m_hitFraction, normal});
                m_closestHitFraction = result.m_hitFraction;
            }
            return m_closestHitFraction;
        }
        // A mesh reports each triangle it is hit on; each collider counts once, where it is hit first.
        for (Hit& h : hits)
            if (h.record == r && (h.part == part || !r->compound)) {
                if (result.m_hitFraction < h.fraction) h = Hit{r, part, result.m_hitFraction, normal};
                return m_closestHitFraction;
            }
        hits.push_back(Hit{r, part, result.m_hitFraction, normal});
        return m_closestHitFraction;
    }

    std::vector<Hit> hits;

private:
    uint32_t m_mask;
    bool m_triggers;
    const Collider* m_ignore;
    bool m_all;
};

}  // namespace

// ---------------------------------------------------------------- Bullet's objects

struct PhysicsWorld::Engine {
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            const PhysicsRecord* a = recordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const PhysicsRecord* b = recordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            return !a || !b || mayPair(*a, *b);
        }
    };

    // Asked every step, so switching a body kinematic takes effect at once.
    struct Dispatcher final : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!btCollisionDispatcher::needsCollision(a, b)) return false;
            const PhysicsRecord* ra = recordOf(a);
            const PhysicsRecord* rb = recordOf(b);
            return !ra || !rb || touchWanted(*ra, *rb);
        }
    };

    struct World final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        // Bullet's speculative contacts for swept bodies carry no bounce: a fast ball would
        // arrive at a wall with its speed gone. The swept motion clamp alone stops it at the
        // wall with its speed, and the next step's contact bounces it as the materials say.
        void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    };

    Engine() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders only move when game code moves them, and then we update them.
        world.setForceUpdateAllAabbs(false);
    }

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld(const ProjectConfig& project, PhysicsMaterialLibrary materials)
    : m_raysHitTriggers(project.raysHitTriggers), m_materials(std::move(materials)),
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
    for (auto& r : m_records) {
        if (r->body) r->body->m_record = nullptr;
        if (r->collider) r->collider->m_record = nullptr;
        for (Collider* c : r->parts)
            if (c) c->m_record = nullptr;
        removeFromBullet(*r);
    }
    m_records.clear();
    m_bodies.clear();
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
        r->shapeDirty = true;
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
    m_records.push_back(std::move(r));
    return *m_records.back();
}

void PhysicsWorld::flush() {
    if (m_pending.empty()) return;
    std::vector<Ref<Component>> pending;
    pending.swap(m_pending);
    // Bodies first, so their colliders join them instead of standing alone for a moment.
    for (auto& ref : pending)
        if (auto* b = dynamic_cast<PhysicsBody*>(ref.get()); b && b->isActiveAndEnabled() && !b->m_record) buildBody(*b);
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
            if (c->m_record) c->m_record->shapeDirty = true;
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
        br.shapeDirty = true;
        return;
    }
    if (c.m_record && c.m_record->collider == &c) {
        c.m_record->shapeDirty = true;
        return;
    }
    if (c.m_record) {  // it was part of a body and is a trigger now
        std::replace(c.m_record->parts.begin(), c.m_record->parts.end(), &c, static_cast<Collider*>(nullptr));
        c.m_record->shapeDirty = true;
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
        DebugLog::error("no physics material \"" + ref.name + "\" (" + PhysicsMaterialLibrary::FOLDER + "/" +
                        ref.name + ".json); using the default surface");
    }
    return &m_defaultMaterial;
}

void PhysicsWorld::rebuildShape(PhysicsRecord& r) {
    removeFromBullet(r);
    r.shapeDirty = false;
    SceneObject& o = *r.object;
    const Vec3 s = o.lossyScale();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<MeshStorage>> meshes;
    auto keep = [&](PartShape& part) {
        btCollisionShape* raw = part.shape.get();
        shapes.push_back(std::move(part.shape));
        if (part.mesh) meshes.push_back(std::move(part.mesh));
        return raw;
    };
    if (r.collider) {
        PartShape part = shapeOf(*r.collider, s, false);
        r.trigger = r.collider->m_isTrigger;
        r.carrier = r.trigger ? liveBodyOf(o) : nullptr;
        r.offset = scale(r.collider->center(), s);
        r.innerRadius = part.innerRadius;
        keep(part);
    } else {
        r.parts.erase(std::remove(r.parts.begin(), r.parts.end(), nullptr), r.parts.end());
        r.compound = false;
        r.innerRadius = 0;
        if (r.parts.size() == 1 && r.parts[0]->center() == Vec3()) {
            PartShape part = shapeOf(*r.parts[0], s, true);
            r.innerRadius = part.innerRadius;
            keep(part);
        } else if (!r.parts.empty()) {
            auto compound = std::make_unique<btCompoundShape>();
            for (Collider* c : r.parts) {
                PartShape part = shapeOf(*c, s, true);
                r.innerRadius = r.innerRadius > 0 ? std::min(r.innerRadius, part.innerRadius) : part.innerRadius;
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(scale(c->center(), s))), keep(part));
            }
            shapes.push_back(std::move(compound));
            r.compound = true;
        } else {
            shapes.push_back(std::make_unique<btEmptyShape>());
        }
    }
    btCollisionShape* root = shapes.back().get();
    if (!r.co) {
        if (r.body) {
            m_bodies.push_back(&r);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, root, btVector3(0, 0, 0));
            auto rigid = std::make_unique<btRigidBody>(info);
            r.rigid = rigid.get();
            r.rigid->setLinearVelocity(toBt(r.body->m_velocity));
            r.rigid->setAngularVelocity(toBt(r.body->m_angularVelocity * DEG2RAD));
            r.co = std::move(rigid);
        } else {
            r.co = std::make_unique<btCollisionObject>();
        }
        r.co->setUserIndex(PhysicsRecord::TAG);
        r.co->setUserPointer(&r);
    }
    r.co->setCollisionShape(root);
    // The shapes the object used until now go only after it holds the new ones.
    r.shapes.swap(shapes);
    r.meshes.swap(meshes);
    if (!r.rigid) {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.co->setCollisionFlags(flags);
    }
    r.scale = s;
    r.layer = o.layer();
    r.position = o.position();
    r.rotation = o.rotation();
    r.version = o.transformVersion();
    placeInBullet(r, r.position, r.rotation);
    applyMaterial(r);
    addToBullet(r);
    if (r.body && r.body->m_pendingForce != Vec3()) {
        if (!r.body->isKinematic()) r.rigid->applyCentralForce(toBt(r.body->m_pendingForce));
        r.body->m_pendingForce = Vec3();
    }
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
        world.addCollisionObject(r.co.get(), group, mask);
        r.inBullet = true;
        // Static colliders sleep, so Bullet tests them only against what moves.
        r.co->forceActivationState(r.moving() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    world.updateSingleAabb(r.co.get());
}

void PhysicsWorld::removeFromBullet(PhysicsRecord& r) {
    if (!r.inBullet) return;
    if (r.rigid) m_engine->world.removeRigidBody(r.rigid);
    else m_engine->world.removeCollisionObject(r.co.get());
    r.inBullet = false;
}

void PhysicsWorld::applyBodySettings(PhysicsRecord& r) {
    PhysicsBody& b = *r.body;
    btRigidBody& rb = *r.rigid;
    float mass = b.m_mass;
    if (!(mass >= MIN_MASS)) {
        if (!(mass > 0)) DebugLog::warning(b.object().path() + ": a PhysicsBody's mass must be above 0");
        mass = MIN_MASS;
    }
    btVector3 inertia(0, 0, 0);
    if (btCollisionShape* shape = r.shape(); shape && !r.parts.empty()) shape->calculateLocalInertia(mass, inertia);
    int flags = rb.getFlags();
    rb.setFlags(b.m_useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    if (b.m_isKinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
        // Bullet reads a kinematic body's velocity from how far it moved since this pose.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(mass, inertia);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    // A body's own gravity holds only when set after it is in the world.
    rb.setGravity(b.m_useGravity ? m_engine->world.getGravity() : btVector3(0, 0, 0));
    rb.setDamping(0, 0);  // drags are ours, applied before each step
    rb.setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    if (b.m_continuousCollision && r.innerRadius > 0) {
        rb.setCcdMotionThreshold(CCD_THRESHOLD * r.innerRadius);
        rb.setCcdSweptSphereRadius(CCD_SWEEP * r.innerRadius);
    } else {
        rb.setCcdMotionThreshold(0);
    }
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
            const btCollisionObject* other = m->getBody0() == r.co.get() ? m->getBody1()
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
                    c->m_record->shapeDirty = true;
    }
    if (r.collider) r.collider->m_record = nullptr;
    std::erase(m_bodies, &r);
    auto it = std::find_if(m_records.begin(), m_records.end(), [&](auto& p) { return p.get() == &r; });
    if (it != m_records.end()) m_records.erase(it);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncTransforms() {
    for (auto& rp : m_records) {
        PhysicsRecord& r = *rp;
        SceneObject& o = *r.object;
        if (r.shapeDirty) {
            rebuildShape(r);
            continue;
        }
        uint64_t version = o.transformVersion();
        if (version != r.version) {
            r.version = version;
            Vec3 s = o.lossyScale();
            if (s != r.scale) {
                rebuildShape(r);
                continue;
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
}

void PhysicsWorld::applyDrag(float dt) {
    for (PhysicsRecord* rp : m_bodies) {
        PhysicsRecord& r = *rp;
        if (!r.rigid || r.body->isKinematic() || !r.rigid->isActive()) continue;
        float linear = std::max(0.0f, 1 - r.body->m_drag * dt);
        float angular = std::max(0.0f, 1 - r.body->m_angularDrag * dt);
        if (linear != 1) r.rigid->setLinearVelocity(r.rigid->getLinearVelocity() * linear);
        if (angular != 1) r.rigid->setAngularVelocity(r.rigid->getAngularVelocity() * angular);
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
    flush();
    syncTransforms();
    applyDrag(dt);
    // One Bullet step of exactly dt: with no sub-steps a force acts over this step alone.
    m_engine->world.stepSimulation(dt, 0, dt);
    writeBack();
    collectContacts();
    deliver();
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::collectContacts() {
    ++m_step;
    std::vector<Event>& queue = m_stepEvents;
    queue.clear();
    queue.swap(m_events);  // anything already waiting goes first
    auto& d = m_engine->dispatcher;
    const int manifolds = d.getNumManifolds();
    std::vector<std::pair<uint64_t, bool>>& touched = m_touched;  // pair, and whether it is new
    touched.clear();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        PhysicsRecord* r0 = recordOf(m->getBody0());
        PhysicsRecord* r1 = recordOf(m->getBody1());
        if (!r0 || !r1 || !mayPair(*r0, *r1) || !touchWanted(*r0, *r1)) continue;
        int first = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < TOUCH_DISTANCE) {
                first = k;
                break;
            }
        if (first < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(first);
        const bool swapped = r0->id > r1->id;
        PhysicsRecord* a = swapped ? r1 : r0;
        PhysicsRecord* b = swapped ? r0 : r1;
        const uint64_t key = (static_cast<uint64_t>(a->id) << 32) | b->id;
        auto [it, fresh] = m_pairs.try_emplace(key);
        Pair& p = it->second;
        if (!fresh && p.seen == m_step) continue;  // a second manifold of the same two
        p.a = a;
        p.b = b;
        if (fresh) p.trigger = a->trigger || b->trigger;
        p.seen = m_step;
        // Bullet's normal points from body 1 towards body 0; ours from b towards a.
        p.normal = fromBt(pt.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
        p.point = fromBt(pt.getPositionWorldOnB());
        p.partA = a->partCollider(swapped ? pt.m_index1 : pt.m_index0);
        p.partB = b->partCollider(swapped ? pt.m_index0 : pt.m_index1);
        touched.emplace_back(key, fresh);
    }
    // Pairs no manifold touches any more end before anything begins, so a ball passing from
    // one volume into the next leaves the first before it enters the second.
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.seen != m_step) {
            queuePairEvents(it->first, it->second, false, true);
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, fresh] : touched) {
        const Pair& p = m_pairs.at(key);
        if (fresh || !p.trigger) queuePairEvents(key, p, fresh, false);
    }
    queue.insert(queue.end(), std::make_move_iterator(m_events.begin()), std::make_move_iterator(m_events.end()));
    m_events.swap(queue);
    queue.clear();
}

void PhysicsWorld::endPairsOf(PhysicsRecord& r) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.a == &r || it->second.b == &r) {
            queuePairEvents(it->first, it->second, false, true);
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
Vec3 velocityOf(const PhysicsRecord& r) { return r.rigid ? fromBt(r.rigid->getLinearVelocity()) : Vec3(); }
PhysicsBody* bodyOf(const PhysicsRecord& r) { return r.body ? r.body : r.carrier.get(); }
}  // namespace

void PhysicsWorld::queuePairEvents(uint64_t key, const Pair& p, bool begin, bool end) {
    EventKind kind = p.trigger ? (end ? EventKind::TriggerExit : EventKind::TriggerEnter)
                               : (end ? EventKind::ContactEnd : begin ? EventKind::ContactBegin : EventKind::ContactStay);
    if (kind == EventKind::ContactStay) {
        m_events.push_back(Event{kind, key, true, {}, {}, {}, {}, {}, 0, {}, {}, {}});
        m_events.push_back(Event{kind, key, false, {}, {}, {}, {}, {}, 0, {}, {}, {}});
        return;
    }
    const Vec3 va = velocityOf(*p.a);
    const Vec3 vb = velocityOf(*p.b);
    m_events.push_back(Event{kind, key, true, p.a->object, p.b->object, p.partA, p.partB, bodyOf(*p.b),
                             p.b->object->layer(), p.point, p.normal, va - vb});
    m_events.push_back(Event{kind, key, false, p.b->object, p.a->object, p.partB, p.partA, bodyOf(*p.a),
                             p.a->object->layer(), p.point, -p.normal, vb - va});
}

void PhysicsWorld::deliver() {
    // Hooks may enable, disable or move anything; what they cause is queued and sent from here.
    if (m_delivering) return;
    m_delivering = true;
    for (size_t i = 0; i < m_events.size(); ++i) {
        Event e = std::move(m_events[i]);
        SceneObject* self = nullptr;
        Collider* otherCollider = nullptr;
        Contact c;
        if (e.kind == EventKind::ContactStay) {
            auto it = m_pairs.find(e.pair);
            if (it == m_pairs.end()) continue;
            const Pair& p = it->second;
            const PhysicsRecord& me = e.sideA ? *p.a : *p.b;
            const PhysicsRecord& them = e.sideA ? *p.b : *p.a;
            self = me.object;
            otherCollider = (e.sideA ? p.partB : p.partA).get();
            c = Contact{them.object, them.object->layer(), (e.sideA ? p.partA : p.partB).get(), otherCollider,
                        bodyOf(them), p.point, e.sideA ? p.normal : -p.normal, velocityOf(me) - velocityOf(them)};
        } else {
            self = e.self.get();
            otherCollider = e.otherCollider.get();
            c = Contact{e.other.get(), e.otherLayer, e.collider.get(), otherCollider, e.otherBody.get(),
                        e.point,       e.normal,     e.relativeVelocity};
        }
        if (!self) continue;
        const bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerExit;
        if (trigger && !otherCollider) continue;
        // By index: a hook may add components to the object.
        for (size_t k = 0; k < self->components().size(); ++k) {
            Component* comp = self->components()[k].get();
            if (!comp->isActiveAndEnabled()) continue;
            switch (e.kind) {
                case EventKind::ContactBegin: comp->OnContactBegin(c); break;
                case EventKind::ContactStay: comp->OnContactStay(c); break;
                case EventKind::ContactEnd: comp->OnContactEnd(c); break;
                case EventKind::TriggerEnter: comp->OnTriggerEnter(*otherCollider); break;
                case EventKind::TriggerExit: comp->OnTriggerExit(*otherCollider); break;
            }
        }
    }
    m_events.clear();
    m_delivering = false;
}

// ---------------------------------------------------------------- queries

template <class Fn>
void PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, const Collider* ignore,
                           bool all, Fn&& onHit) {
    flush();
    syncTransforms();
    Vec3 dir = normalize(direction);
    if (dir == Vec3() || !(maxDistance > 0)) return;
    const float length = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
    const Vec3 to = origin + dir * length;
    RayFilter filter(layerMask, m_raysHitTriggers, ignore, all);
    m_engine->world.rayTest(toBt(origin), toBt(to), filter);
    std::sort(filter.hits.begin(), filter.hits.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
    for (auto& h : filter.hits) {
        RaycastHit hit;
        hit.distance = h.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = normalize(fromBt(h.normal));
        hit.collider = h.record->partCollider(h.part);
        onHit(hit);
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                const Collider* ignore) {
    std::optional<RaycastHit> nearest;
    castRay(origin, direction, maxDistance, layerMask, ignore, false, [&](const RaycastHit& h) {
        if (!nearest) nearest = h;
    });
    return nearest;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 const Collider* ignore) {
    std::vector<RaycastHit> hits;
    castRay(origin, direction, maxDistance, layerMask, ignore, true, [&](const RaycastHit& h) { hits.push_back(h); });
    return hits;
}

}  // namespace mg
