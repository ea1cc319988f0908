// The time trial of the level select, on the hole's controller object: when the player chose
// it, the hole runs against a TimeLimit (the hole's own, or a copy of `limitTemplate` allowing
// HoleRecord::timeAllowed for its par), and a hole holed out in time offers its time as the
// hole's best. In strokes mode it does nothing at all.
#pragma once

#include "core/component.h"
#include "core/ref.h"
#include "core/scene.h"

class GameScript;
class TimeLimit;
class Timer;

class TimeTrial : public mg::Component {
public:
    mg::TemplateRef limitTemplate;  // the clock and its TIME badge

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void onFinishHole();

    // The hole is played against the clock.
    bool isOn() const { return m_on; }
    // Hundredths of a second the hole took to hole out; 0 until then, or when it did not.
    int timeTaken() const { return m_timeTaken; }
    bool isNewBest() const { return m_newBest; }
    // The clock ran out before the hole ended.
    bool timedOut() const;

private:
    bool m_on = false;
    float m_limit = 0;
    int m_timeTaken = 0;
    bool m_newBest = false;
    mg::Ref<GameScript> m_game;
    mg::Ref<Timer> m_timer;
};
