// The cup: the ball entering its trigger volume ends the hole.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class BallScript;

class VictoryTrigger : public mg::Component {
public:
    void OnStart() override;
    void OnTriggerEnter(mg::Collider& other) override;

private:
    mg::Ref<mg::SceneObject> m_player;
    mg::Ref<BallScript> m_ballScript;
};
