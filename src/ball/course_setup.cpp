/*
 * Dresses a hole when it starts: components here spawn templates at the cup or at their own place,
 * and remove objects that don't suit the platform. An empty template spawns nothing. The blob
 * shadow alone works every frame, following the player and showing its meshes only while sun
 * shadows are off.
 */
#include "ball/course_setup.h"

#include <algorithm>
#include <cmath>

#include "core/render.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "persistence/misc.h"

using mg::Quat;
using mg::Vec3;

namespace {

// A uniformly random point on the unit sphere: a uniform height and a uniform turn about
// the vertical give equal areas equal chances.
Vec3 randomOnUnitSphere() {
    const float y = mg::Random::range(-1.0f, 1.0f);
    const float turn = mg::Random::range(0.0f, 2 * mg::PI);
    // Keeps the point at distance 1: a height of 0.6 gives a ring of 0.8.
    const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    return {ring * std::cos(turn), y, ring * std::sin(turn)};
}

void destroyWithOthers(mg::SceneObject& self, const std::vector<mg::Ref<mg::SceneObject>>& others) {
    for (const auto& ref : others)
        if (mg::SceneObject* o = ref.get()) o->destroy();
    // Last, because `others` is held by a component on this very object.
    self.destroy();
}

}  // namespace

void FlagCreator::OnStart() {
    mg::SceneObject* cup = scene().findWithTag("Hole");
    if (!cup || flagPrefab.empty()) return;
    scene().instantiate(flagPrefab, cup->position(), Quat::identity());
}

void Creator::OnStart() {
    mg::TemplateRef chosen = objectToSpawn;
    if (!objectsToSpawn.empty())
        chosen = objectsToSpawn[static_cast<size_t>(mg::Random::range(0, static_cast<int>(objectsToSpawn.size())))];

    if (!chosen.empty()) {
        Vec3 p = object().position();
        if (spawnType == SpawnType::SPHERE) p += randomOnUnitSphere() * object().localScale().x;
        // Zeroed after the random offset, so a flagged axis ends at exactly 0 even for SPHERE.
        if (zeroXPos) p.x = 0;
        if (zeroYPos) p.y = 0;
        if (zeroZPos) p.z = 0;
        // The copy keeps the rotation its template gives it; only its place is ours.
        if (mg::SceneObject* copy = scene().instantiate(chosen)) {
            copy->setPosition(p);
            if (mg::SceneObject* parent = object().parent()) {
                copy->setParent(parent, true);
                // Only under a parent: copy and creator are then siblings, so equal local scales
                // mean equal size.
                if (useCreatorScale) copy->setLocalScale(object().localScale());
            }
        }
    }
    object().destroy();
}

void CreatorEx::OnCreate() {
    // A phone with an empty template of its own spawns nothing; it does not fall back to `prefab`.
    const mg::TemplateRef* chosen = &prefab;
    switch (mg::App::platform()) {
        case mg::RunPlatform::Android: chosen = &prefabDroid; break;
        case mg::RunPlatform::IPhone: chosen = &prefabIOS; break;
        case mg::RunPlatform::Desktop: break;
    }
    if (!chosen->empty()) scene().instantiate(*chosen, object().position(), Quat::identity());
}

void DestroyIfMobile::OnStart() {
    if (Misc::isMobilePlatform()) destroyWithOthers(object(), others);
}

void DestroyNonMobile::OnStart() {
    if (!Misc::isMobilePlatform()) destroyWithOthers(object(), others);
}

void ShadowFollow::OnFrame() {
    const bool blob = !mg::RenderSettings::sunShadows();
    if (m_blobShown != blob) {
        for (mg::MeshRenderer* r : object().getAll<mg::MeshRenderer>()) r->setEnabled(blob);
        m_blobShown = blob;
    }
    mg::SceneObject* player = scene().findWithTag("Player");
    if (!player) return;
    // Offset and tilt ignore the player's rotation, so a rolling ball doesn't swing its shadow
    // around.
    object().setPose(player->position() + Vec3(0, shadowHeight, 0), Quat::euler(m_initalRotX, 0, 0));
}
