// Rays cast into the world: the nearest hit, or every collider hit.
#include <algorithm>

#include "platform/physics/engine.h"

namespace mg {

namespace {

// A ray that skips layer 2, masked layers, the caster's own collider and, when the project
// says so, triggers; it keeps the nearest hit, or the nearest hit of each collider.
class RayFilter final : public btCollisionWorld::RayResultCallback {
public:
    // The part is a compound's child index, or -1 for other shapes. The fraction runs from 0 at
    // the origin to 1 at the ray's end, and the normal is in world space.
    struct Hit {
        PhysicsRecord* record;
        int part;
        btScalar fraction;
        btVector3 normal;
    };

    RayFilter(uint32_t mask, bool triggers, const Collider* ignore, bool all)
        : m_mask(mask), m_triggers(triggers), m_ignore(ignore), m_all(all) {}

    // Replaces Bullet's group and mask test, so these rules alone decide which objects the ray is
    // tried against. Foreign objects have no record and are passed over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsRecord* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!r) return false;
        int layer = r->object->layer();
        if (layer == Physics::IGNORE_RAYCAST_LAYER || !(m_mask & Physics::layerBit(layer))) return false;
        if (r->trigger && !m_triggers) return false;
        // Bullet tests a body as one object, so ignoring one of its colliders skips all the
        // colliders of that body.
        if (m_ignore &&
            (r->collider == m_ignore || std::find(r->parts.begin(), r->parts.end(), m_ignore) != r->parts.end()))
            return false;
        return true;
    }

    // Bullet drops hits beyond the fraction returned here. Nearest mode lowers it with each closer
    // hit; all mode leaves it at its starting value, so colliders behind the first one are still
    // reported.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        PhysicsRecord* r = recordOf(result.m_collisionObject);
        if (!r) return m_closestHitFraction;
        // For a compound Bullet passes the child index in the triangle field. On a mesh the same
        // field is a real triangle number, hence the check.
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
                // Hits may arrive in any order: a mesh struck at 0.5 and then at 0.3 keeps one
                // entry, at 0.3.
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

// Shared by both public queries: runs the filter through Bullet, then calls onHit for each kept
// hit, nearest first.
template <class Fn>
void PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, const Collider* ignore,
                           bool all, Fn&& onHit) {
    flush();
    syncTransforms();
    Vec3 dir = normalize(direction);
    // A direction that normalizes to zero, or a distance that is zero, negative or NaN, reports no
    // hit.
    if (dir == Vec3() || !(maxDistance > 0)) return;
    const float length = std::min(maxDistance, Physics::MAX_RAY_DISTANCE);
    const Vec3 to = origin + dir * length;
    RayFilter filter(layerMask, m_raysHitTriggers, ignore, all);
    m_engine->world.rayTest(toBt(origin), toBt(to), filter);
    // Bullet reports hits in the order it meets objects, not by distance. Equal fractions end up
    // in no fixed order.
    std::sort(filter.hits.begin(), filter.hits.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
    for (auto& h : filter.hits) {
        RaycastHit hit;
        // A fraction of 0.25 on a ray 20 long is a distance of 5, measured along the capped
        // length.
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

// A body whose shape is a compound can appear several times, once for each child hit.
std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 const Collider* ignore) {
    std::vector<RaycastHit> hits;
    castRay(origin, direction, maxDistance, layerMask, ignore, true, [&](const RaycastHit& h) { hits.push_back(h); });
    return hits;
}

}  // namespace mg
