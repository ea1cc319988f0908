/*
 * Runs a hole's countdown on a Timer found on the same object, and does nothing without one.
 * OnStart loads the time and stops the clock, onGameStart switches it on, OnFrame advances it and
 * onFinishHole switches it off. Once the hole has ended the stopped timer can therefore no longer
 * expire.
 */
#include "game/time_limit.h"

#include "core/scene_object.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/golf_manager.h"
#include "game/timer.h"

void TimeLimit::OnStart() {
    m_timer = object().get<Timer>();
    Timer* timer = m_timer.get();
    if (!timer) return;
    // A new Timer is switched on and init does not change that, hence the separate switch-off that
    // follows.
    timer->init(seconds);
    // The intro orbit is not part of the time: the clock waits for the start button.
    timer->setOn(false);
    showTime();
}

void TimeLimit::OnEnabled() {
    BaseGameManager::onGameStart.add<&TimeLimit::onGameStart>(this);
    GolfManager::onFinishHole.add<&TimeLimit::onFinishHole>(this);
}

void TimeLimit::OnDisabled() {
    BaseGameManager::onGameStart.remove<&TimeLimit::onGameStart>(this);
    GolfManager::onFinishHole.remove<&TimeLimit::onFinishHole>(this);
}

void TimeLimit::onGameStart() {
    if (Timer* timer = m_timer.get(); timer && !timer->hasExpired()) timer->setOn(true);
}

void TimeLimit::onFinishHole() {
    if (Timer* timer = m_timer.get()) timer->setOn(false);
}

void TimeLimit::OnFrame() {
    Timer* timer = m_timer.get();
    if (!timer) return;
    // Game time: a paused hole does not lose time.
    timer->update(mg::Clock::delta());
    showTime();
    // The timer stays expired, so m_raised is what limits the event to one frame. The text already
    // shows 00:00 by then.
    if (timer->hasExpired() && !m_raised) {
        m_raised = true;
        GolfManager::timesUp();
    }
}

void TimeLimit::showTime() {
    if (mg::UiText* text = timeGT.get()) {
        std::string value = m_timer ? m_timer->getAsString() : std::string();
        if (text->text != value) text->text = std::move(value);
    }
}
