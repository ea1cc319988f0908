// A countdown with an on/off switch, expiry and a minutes:seconds text. It does nothing by
// itself each frame: its owner calls update.
#pragma once

#include <string>

#include "core/component.h"

class Timer : public mg::Component {
public:
    // Sets the time left and the full time; the on and expired flags stay as they are.
    void init(float time);
    // The share of the full time left; not a number while no time was set.
    float getTimeAsScalar() const { return m_timeRemaining / m_initalTime; }
    void setOn(bool on) { m_on = on; }
    bool isOn() const { return m_on; }
    // Counts down while on; at zero it stays at zero, expired and off.
    void update(float dt);
    // Only while on and not expired.
    void addTime(float dt);
    float getTimeRemaining() const { return m_timeRemaining; }
    bool hasExpired() const { return m_expired; }
    // "mm:ss" of the whole seconds left; hours are dropped (3725 s reads 02:05).
    std::string getAsString() const;

private:
    float m_timeRemaining = 0;
    float m_initalTime = 0;
    bool m_expired = false;
    bool m_on = true;
};
