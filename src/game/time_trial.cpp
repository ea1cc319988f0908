#include "game/time_trial.h"

#include <algorithm>
#include <cmath>

#include "core/scene_object.h"
#include "core/services.h"
#include "events/golf_manager.h"
#include "game/game_script.h"
#include "game/score_state.h"
#include "game/time_limit.h"
#include "game/timer.h"
#include "persistence/constants.h"
#include "persistence/hole_record.h"

void TimeTrial::OnCreate() {
    m_on = Constants::isTimeTrial();
    if (!m_on) return;
    m_game = object().get<GameScript>();
    // A hole that states its own limit keeps it; every other gets one from its par. The clock
    // is made with the hole, so it has started before a retried hole starts itself.
    TimeLimit* limit = scene().findObjectOfType<TimeLimit>(true);
    if (!limit) {
        mg::SceneObject* clock = scene().instantiate(limitTemplate);
        limit = clock ? clock->get<TimeLimit>() : nullptr;
        // The card covers the top bar's badges and hides them; the clock's is one of them.
        if (ScoreState* card = scene().findObjectOfType<ScoreState>(); card && clock)
            card->hideWithCard.emplace_back(clock);
        // The controller's rule: a hole without a ParScript is a par 3.
        const ParScript* par = scene().findObjectOfType<ParScript>();
        if (limit) limit->seconds = static_cast<float>(HoleRecord::timeAllowed(par ? par->par : 3));
    }
    if (!limit) {
        mg::DebugLog::error(object().path() + ": the time trial has no clock; the hole plays for strokes");
        m_on = false;
        return;
    }
    m_limit = limit->seconds;
    m_timer = limit->object().get<Timer>();
}

void TimeTrial::OnEnabled() { GolfManager::onFinishHole.add<&TimeTrial::onFinishHole>(this); }

void TimeTrial::OnDisabled() { GolfManager::onFinishHole.remove<&TimeTrial::onFinishHole>(this); }

void TimeTrial::onFinishHole() {
    const GameScript* game = m_game.get();
    const Timer* timer = m_timer.get();
    if (!m_on || !game || !timer || m_timeTaken > 0) return;
    // Only a hole holed out in time has a time; one at the stroke limit, given up or out of
    // time has none.
    if (game->hasFailedToGetInHole() || game->hasGivenUp() || timer->hasExpired()) return;
    const float used = m_limit - timer->getTimeRemaining();
    m_timeTaken = std::max(1, static_cast<int>(std::lround(used * 100.0f)));
    m_newBest = HoleRecord::offerTime(game->getHole(), m_timeTaken);
}

bool TimeTrial::timedOut() const {
    const Timer* timer = m_timer.get();
    return m_on && timer && timer->hasExpired();
}
