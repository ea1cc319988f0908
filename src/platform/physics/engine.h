// Bullet's objects behind a PhysicsWorld, and the pair rules they share, for the world's own
// files (world, shapes, contacts, queries); nothing outside src/platform/physics includes it.
#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/record.h"
#include "platform/physics/world.h"

namespace mg::physics_detail {

inline bool related(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* p = a; p; p = p->parent())
        if (p == b) return true;
    for (const SceneObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// Pairs that can never interact: two static colliders, two triggers, an object (or its
// hierarchy) with itself.
inline bool mayPair(const PhysicsRecord& a, const PhysicsRecord& b) {
    if (!a.moving() && !b.moving()) return false;
    if (a.trigger && b.trigger) return false;
    return !related(a.object, b.object);
}

// Pairs worth testing now: anything against a dynamic body, and triggers against anything
// that moves. Static against static or kinematic report nothing.
inline bool touchWanted(const PhysicsRecord& a, const PhysicsRecord& b) {
    if (a.dynamic() || b.dynamic()) return true;
    return (a.trigger || b.trigger) && (a.moving() || b.moving());
}

// The first point of a manifold that counts as touching, or null when none is that close.
inline const btManifoldPoint* firstTouch(const btPersistentManifold& m) {
    for (int k = 0; k < m.getNumContacts(); ++k)
        if (m.getContactPoint(k).getDistance() < PhysicsWorld::TOUCH_DISTANCE) return &m.getContactPoint(k);
    return nullptr;
}

// A rigid body's Bullet settings, for the world's bodies and a copy's.
struct BodySetup {
    float mass = 1;
    bool kinematic = false;
    bool useGravity = true;
    btVector3 gravity{0, 0, 0};
    bool solid = true;      // it has a solid collider (else it has no inertia)
    float sweepRadius = 0;  // swept with a sphere of this radius; 0: not swept
};
void configureBody(btRigidBody& body, btCollisionShape* shape, const BodySetup& setup);
// Our drags, applied before a step: v <- v * (1 - drag * dt), never below zero.
void applyDrag(btRigidBody& body, float drag, float angularDrag, float dt, Vec3 groundVelocity);

inline PhysicsBody* liveBodyOf(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<PhysicsBody*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace mg::physics_detail

namespace mg {

struct PhysicsWorld::Engine {
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            const PhysicsRecord* a = recordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const PhysicsRecord* b = recordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            return !a || !b || physics_detail::mayPair(*a, *b);
        }
    };

    // Bullet's tree broadphase pairs a new collider with every one whose bounds it overlaps,
    // twice over (when it is added and when its bounds are first set), and keeps it among the
    // moving ones for two steps, where it is paired again. Our static colliders never pair with
    // each other (the filter above refuses them), so a heap of them in one place made that
    // quadratic for nothing. While `quiet` is set, a collider goes straight to the tree of
    // resting objects and is paired with the moving ones only (awake in the other tree, or
    // asleep in this one, found by the list of bodies). The world sets it only past a hole's
    // worth of statics: the tree takes another shape, so Bullet's order of pairs (and with it
    // the solver's) is kept where the scenes are of a size the game plays.
    struct Broadphase final : btDbvtBroadphase {
        bool quiet = false;

        btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                       int group, int mask, btDispatcher* pairDispatcher) override {
            if (!quiet)
                return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, pairDispatcher);
            auto* proxy =
                new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
            const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
            proxy->stage = STAGECOUNT;
            proxy->m_uniqueId = ++m_gid;
            proxy->leaf = m_sets[1].insert(volume, proxy);
            link(proxy, m_stageRoots[STAGECOUNT]);
            m_fixedleft = m_sets[1].m_leaves;  // let Bullet rebalance the resting tree
            pairWithMoving(proxy, volume);
            return proxy;
        }
        void setAabb(btBroadphaseProxy* p, const btVector3& aabbMin, const btVector3& aabbMax,
                     btDispatcher* d) override {
            auto* proxy = static_cast<btDbvtProxy*>(p);
            if (!quiet || proxy->stage != STAGECOUNT) return btDbvtBroadphase::setAabb(p, aabbMin, aabbMax, d);
            btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
            m_sets[1].update(proxy->leaf, volume);
            proxy->m_aabbMin = aabbMin;
            proxy->m_aabbMax = aabbMax;
            m_needcleanup = true;
            pairWithMoving(proxy, volume);
        }
        // The world's moving bodies, some of which may rest in the resting tree.
        const btAlignedObjectArray<btRigidBody*>* bodies = nullptr;

    private:
        // As Bullet's own pairing of a new proxy, against the moving tree only.
        struct PairWith final : btDbvt::ICollide {
            Broadphase* broadphase;
            btDbvtProxy* proxy;
            PairWith(Broadphase* b, btDbvtProxy* p) : broadphase(b), proxy(p) {}
            void Process(const btDbvtNode* n) override {
                auto* other = static_cast<btDbvtProxy*>(n->data);
                if (other == proxy) return;
                broadphase->m_paircache->addOverlappingPair(other, proxy);
                ++broadphase->m_newpairs;
            }
        };
        void pairWithMoving(btDbvtProxy* proxy, const btDbvtVolume& volume) {
            PairWith pairs(this, proxy);
            m_sets[0].collideTV(m_sets[0].m_root, volume, pairs);
            // Bodies asleep in the resting tree, found by the list of bodies rather than by a
            // walk of that tree, which holds every static collider.
            for (int i = 0; bodies && i < bodies->size(); ++i) {
                auto* other = static_cast<btDbvtProxy*>((*bodies)[i]->getBroadphaseHandle());
                if (other && other != proxy && other->stage == STAGECOUNT && Intersect(other->leaf->volume, volume))
                    pairs.Process(other->leaf);
            }
        }
        static void link(btDbvtProxy* item, btDbvtProxy*& list) {
            item->links[0] = nullptr;
            item->links[1] = list;
            if (list) list->links[0] = item;
            list = item;
        }
    };

    // Asked every step, so switching a body kinematic takes effect at once.
    struct Dispatcher final : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!btCollisionDispatcher::needsCollision(a, b)) return false;
            const PhysicsRecord* ra = recordOf(a);
            const PhysicsRecord* rb = recordOf(b);
            return !ra || !rb || physics_detail::touchWanted(*ra, *rb);
        }
    };

    // Bullet walks every collision object several times a step (bounds, islands, kinematic
    // poses). Our static colliders never need it: they sleep, carry no island and have their
    // bounds updated when placed. So those walks visit only the rigid bodies and the colliders
    // that move with one, in Bullet's own order; a world holding foreign non-rigid or static
    // rigid objects (a test's) keeps Bullet's walks.
    struct World;
    struct Islands final : btSimulationIslandManager {
        World* world = nullptr;
        void updateActivationState(btCollisionWorld* w, btDispatcher* d) override;
        void storeIslandActivationState(btCollisionWorld* w) override;
    };

    struct World final : btDiscreteDynamicsWorld {
        World(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
            : btDiscreteDynamicsWorld(d, b, s, c) {
            if (m_ownsIslandManager) {
                m_islandManager->~btSimulationIslandManager();
                btAlignedFree(m_islandManager);
            }
            m_islandManager = &islands;
            m_ownsIslandManager = false;
            islands.world = this;
        }
        // Bullet's speculative contacts for swept bodies carry no bounce: a fast ball would
        // arrive at a wall with its speed gone. The swept motion clamp alone stops it at the
        // wall with its speed, and the next step's contact bounces it as the materials say.
        void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

        // Bullet finds a body to remove by a search of its moving bodies, which makes a scene of
        // many bodies quadratic to leave; an index finds it at once. The order the list takes
        // is Bullet's own (the last one moves into the gap), so stepping is unchanged.
        void addRigidBody(btRigidBody* body) override {
            btDiscreteDynamicsWorld::addRigidBody(body);
            indexLastBody(body);
        }
        void addRigidBody(btRigidBody* body, int group, int mask) override {
            btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
            indexLastBody(body);
        }
        void removeRigidBody(btRigidBody* body) override {
            if (auto it = bodyIndex.find(body); it != bodyIndex.end()) {
                const int at = it->second;
                bodyIndex.erase(it);
                const int last = m_nonStaticRigidBodies.size() - 1;
                if (at != last) {
                    m_nonStaticRigidBodies.swap(at, last);
                    bodyIndex[m_nonStaticRigidBodies[at]] = at;
                }
                m_nonStaticRigidBodies.pop_back();
            }
            // The collision world's own removal, as Bullet's removeRigidBody does: this world's
            // removeCollisionObject would come back here for a rigid body.
            btCollisionWorld::removeCollisionObject(body);  // NOLINT(bugprone-parent-virtual-call)
        }
        void addCollisionObject(btCollisionObject* o, int group, int mask) override {
            if (!recordOf(o) && (!btRigidBody::upcast(o) || o->isStaticObject())) ++foreign;
            btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        }
        void removeCollisionObject(btCollisionObject* o) override {
            if (!recordOf(o) && (!btRigidBody::upcast(o) || o->isStaticObject())) --foreign;
            btDiscreteDynamicsWorld::removeCollisionObject(o);
        }
        void updateAabbs() override {
            if (foreign > 0) return btDiscreteDynamicsWorld::updateAabbs();
            for (btCollisionObject* o : walked())
                if (o->isActive()) updateSingleAabb(o);
        }
        void saveKinematicState(btScalar dt) override {
            if (foreign > 0) return btDiscreteDynamicsWorld::saveKinematicState(dt);
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                btRigidBody* b = m_nonStaticRigidBodies[i];
                if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(dt);
            }
        }
        // The rigid bodies and the awake colliders, in the order of Bullet's object array.
        const std::vector<btCollisionObject*>& walked() {
            m_walk.clear();
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_walk.push_back(m_nonStaticRigidBodies[i]);
            for (btCollisionObject* o : awakeColliders) m_walk.push_back(o);
            std::sort(m_walk.begin(), m_walk.end(),
                      [](auto* a, auto* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
            return m_walk;
        }

        Islands islands;
        int foreign = 0;
        // Our colliders that stay awake (they move with a body); the others sleep. walked()
        // puts them in Bullet's order.
        std::unordered_set<btCollisionObject*> awakeColliders;

    private:
        void indexLastBody(btRigidBody* body) {
            const int last = m_nonStaticRigidBodies.size() - 1;
            if (last >= 0 && m_nonStaticRigidBodies[last] == body) bodyIndex[body] = last;
        }
        // Where each moving body sits in m_nonStaticRigidBodies.
        std::unordered_map<const btRigidBody*, int> bodyIndex;
        std::vector<btCollisionObject*> m_walk;
    };

    Engine() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        broadphase.bodies = &world.getNonStaticRigidBodies();
        // Static colliders only move when game code moves them, and then we update them.
        world.setForceUpdateAllAabbs(false);
    }

    // Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, 4.4 MiB
    // written through when the world is made; a hole has a few dozen touching pairs. Past the
    // pools Bullet takes each one from the heap, so a busier scene only allocates a little more.
    static btDefaultCollisionConstructionInfo pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = CONTACT_POOL;
        info.m_defaultMaxCollisionAlgorithmPoolSize = CONTACT_POOL;
        return info;
    }
    static constexpr int CONTACT_POOL = 128;

    btDefaultCollisionConfiguration config{pools()};
    Dispatcher dispatcher{&config};
    Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

inline void PhysicsWorld::Engine::Islands::updateActivationState(btCollisionWorld* w, btDispatcher* d) {
    if (world->foreign > 0) return btSimulationIslandManager::updateActivationState(w, d);
    int index = 0;
    for (btCollisionObject* o : world->walked()) {
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(d, w);
}

inline void PhysicsWorld::Engine::Islands::storeIslandActivationState(btCollisionWorld* w) {
    if (world->foreign > 0) return btSimulationIslandManager::storeIslandActivationState(w);
    int index = 0;
    for (btCollisionObject* o : world->walked()) {
        if (!o->isStaticOrKinematicObject()) {
            o->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

}  // namespace mg
