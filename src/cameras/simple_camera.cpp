/*
 * Keeps the object's start position as a fixed offset, looks for the tagged target once at start,
 * and each frame works out the goal again and moves part of the way to it.
 */
#include "cameras/simple_camera.h"

#include "core/scene.h"
#include "core/services.h"

void SimpleCamera::OnStart() {
    // The start position is the offset kept from the target.
    m_initalPos = object().position();
    if (mg::SceneObject* found = scene().findWithTag(playerTag)) setTransform(found);
}

void SimpleCamera::OnFrame() {
    if (!m_target) return;
    updateOffset();
    // At lerpSpeed 5 a 0.02 s frame covers a tenth of the remaining distance.
    object().setPosition(mg::lerp(object().position(), m_targetPos, mg::Clock::delta() * lerpSpeed));
}

void SimpleCamera::setTransform(mg::SceneObject* t) {
    m_target = t;
    updateOffset();
}

void SimpleCamera::updateOffset() {
    mg::SceneObject* target = m_target.get();
    if (!target) return;
    const mg::Vec3 t = target->position();
    // On a zeroed axis the goal stays at the start offset, wherever the target goes.
    m_targetPos = mg::Vec3{zeroXOffset ? 0.0f : t.x, zeroYOffset ? 0.0f : t.y, zeroZOffset ? 0.0f : t.z} + m_initalPos;
}
