// Eases towards a target's position plus the offset the object started at.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene_object.h"

class SimpleCamera : public mg::Component {
public:
    std::string playerTag = "Player";
    bool zeroXOffset = false;
    bool zeroYOffset = false;
    bool zeroZOffset = false;
    float lerpSpeed = 5.0f;  // per second

    void OnStart() override;
    void OnFrame() override;

    void setTransform(mg::SceneObject* t);
    void updateOffset();
    mg::Vec3 targetPos() const { return m_targetPos; }

private:
    mg::Vec3 m_initalPos;
    mg::Vec3 m_targetPos;
    mg::Ref<mg::SceneObject> m_target;
};
