/*
 * Keeps the pause flag and the clock's time scale in step through one setter.
 */
#include "events/game_config.h"

#include "core/services.h"

bool GameConfig::getPaused() { return m_paused == 1; }

void GameConfig::setPaused(bool paused) {
    m_paused = paused ? 1 : 0;
    mg::Clock::setTimeScale(m_paused == 1 ? 0.0f : 1.0f);
}

void GameConfig::togglePause() { setPaused(m_paused == 0); }
