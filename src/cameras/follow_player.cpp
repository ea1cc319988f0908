/*
 * Finds a target by name once at start, or takes one from setTarget, and copies from it in the
 * late frame until the reference is emptied.
 */
#include "cameras/follow_player.h"

#include "core/scene.h"
#include "core/services.h"

void FollowPlayer::OnStart() {
    if (mg::SceneObject* found = scene().find(playerTag)) {
        mg::DebugLog::info("Startfound");
        setTarget(found);
    }
}

void FollowPlayer::OnLateFrame() {
    if (m_targetTransform) handleFollowPlayer(mg::Clock::delta());
}

void FollowPlayer::setTarget(mg::SceneObject* target) { m_targetTransform = target; }

// The follower then stays where it last was until setTarget gives it a new target.
void FollowPlayer::onLandInWater(mg::Vec3 /*vec*/) { m_targetTransform.reset(); }

void FollowPlayer::handleFollowPlayer(float /*dt*/) {
    mg::SceneObject* target = m_targetTransform.get();
    if (!target) return;
    mg::SceneObject& self = object();
    if (useYaw) {
        const mg::Vec3 own = self.eulerAngles();
        // Only the heading is taken; the follower keeps its own pitch and roll.
        self.setRotation(mg::Quat::euler(own.x, target->eulerAngles().y, own.z));
    }
    const mg::Vec3 p = target->position();
    // An axis that is not copied is pinned to 0, not left where it was.
    self.setPosition({useXOffset ? p.x : 0.0f, useYOffset ? p.y : 0.0f, useZOffset ? p.z : 0.0f});
}
