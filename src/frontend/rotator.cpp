#include "frontend/rotator.h"

#include "core/scene_object.h"
#include "core/services.h"

namespace Tarn {

void Rotator::OnFrame() {
    const mg::Vec3 turn = upVec * (mg::Clock::delta() * rotationSpeed * direction);
    // Applied after the current rotation, so the axis is the object's own.
    object().setLocalRotation(object().localRotation() * mg::Quat::euler(turn));
}

}  // namespace Tarn
