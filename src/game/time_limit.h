// A hole's optional time limit: drives the Timer on its object from the start of the hole
// until the hole ends, shows the time left, and raises GolfManager::timesUp once at expiry
// (the game controller then gives the hole up).
#pragma once

#include "core/component.h"
#include "core/ref.h"
#include "core/ui.h"

class Timer;

class TimeLimit : public mg::Component {
public:
    float seconds = 60.0f;       // time allowed for the hole, counted in game time from the start
    mg::Ref<mg::UiText> timeGT;  // optional: shows the time left as mm:ss

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onGameStart();
    void onFinishHole();

private:
    void showTime();

    mg::Ref<Timer> m_timer;
    bool m_raised = false;
};
