// Copies chosen axes of a target's position, and optionally its heading, after all frame
// updates.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene_object.h"

class FollowPlayer : public mg::Component {
public:
    bool useXOffset = true;
    bool useYOffset = true;
    bool useZOffset = true;
    // Looked up by name, not by tag, despite what it is called.
    std::string playerTag = "Player";
    bool useYaw = false;

    void OnStart() override;
    void OnLateFrame() override;

    void setTarget(mg::SceneObject* target);
    void onLandInWater(mg::Vec3 vec);
    void handleFollowPlayer(float dt);
    mg::SceneObject* target() const { return m_targetTransform.get(); }

private:
    mg::Ref<mg::SceneObject> m_targetTransform;
};
