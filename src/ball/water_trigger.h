// A water volume: each entry of the ball costs one of this volume's lives and sends the ball
// into its fall.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class BallScript;

class WaterTrigger : public mg::Component {
public:
    int Lifes = 3;  // this volume's own count; it may go below zero

    void OnStart() override;
    void OnTriggerEnter(mg::Collider& other) override;

private:
    mg::Ref<mg::SceneObject> m_player;
    mg::Ref<BallScript> m_ballScript;
};
