/*
 * Counts a time down by the steps its owner passes in and formats what is left as text.
 */
#include "game/timer.h"

namespace {

std::string twoCharacters(int n) {
    std::string s = std::to_string(n);
    return s.size() == 1 ? "0" + s : s;
}

}  // namespace

void Timer::init(float time) { m_timeRemaining = m_initalTime = time; }

void Timer::update(float dt) {
    if (!m_on) return;
    m_timeRemaining -= dt;
    // With 0.01 s left, a step of 0.016 gives -0.006, which is set to 0 before anyone reads it.
    if (m_timeRemaining < 0) {
        m_timeRemaining = 0;
        m_expired = true;
        m_on = false;
    }
}

void Timer::addTime(float dt) {
    if (m_on && !m_expired) m_timeRemaining += dt;
}

std::string Timer::getAsString() const {
    // The fraction is cut off: 59.9 s reads 00:59, and 0.4 s reads 00:00 while the timer still
    // runs.
    const int t = static_cast<int>(m_timeRemaining);
    return twoCharacters((t / 60) % 60) + ":" + twoCharacters(t % 60);
}
