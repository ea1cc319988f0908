/*
 * Each Physics function looks up the current PhysicsService and forwards to it, or gives a fixed
 * answer when there is none. No state is kept here.
 */
#include "core/physics.h"

#include "core/services.h"

namespace mg {

namespace {
// Fetched anew on each call, so callers see a world that appears or goes away between calls. The
// result may be null and must be tested.
PhysicsService* world() { return services().physics; }
}  // namespace

Vec3 Physics::gravity() {
    auto* w = world();
    return w ? w->gravity() : DEFAULT_GRAVITY;
}

void Physics::setGravity(Vec3 gravity) {
    // Without a world the value is dropped, so gravity() still returns DEFAULT_GRAVITY afterwards.
    if (auto* w = world()) w->setGravity(gravity);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                           const Collider* ignore) {
    auto* w = world();
    if (!w) return std::nullopt;
    return w->raycast(origin, direction, maxDistance, layerMask, ignore);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                            const Collider* ignore) {
    auto* w = world();
    if (!w) return {};
    return w->raycastAll(origin, direction, maxDistance, layerMask, ignore);
}

int Physics::layerByName(std::string_view name) {
    // A world's answer is final, even -1; the names below are matched, case included, only without
    // one.
    if (auto* w = world()) return w->layerByName(name);
    if (name == "Default") return DEFAULT_LAYER;
    if (name == "Ignore Raycast") return IGNORE_RAYCAST_LAYER;
    return -1;
}

std::string Physics::layerName(int layer) {
    // Without a world, layer 2 gives "Ignore Raycast" and layer 1 gives an empty string.
    if (auto* w = world()) return w->layerName(layer);
    if (layer == DEFAULT_LAYER) return "Default";
    if (layer == IGNORE_RAYCAST_LAYER) return "Ignore Raycast";
    return {};
}

bool Physics::raysHitTriggers() {
    auto* w = world();
    return w ? w->raysHitTriggers() : true;
}

std::unique_ptr<PhysicsWorldCopy> Physics::copyWorld(const PhysicsBody& body) {
    auto* w = world();
    return w ? w->copyWorld(body) : nullptr;
}

}  // namespace mg
