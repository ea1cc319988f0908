// The frame clock the Runtime advances; game code reads it through the Clock facade.
#pragma once

#include <cstdint>

namespace mg {

class FrameClock {
public:
    // Longest scaled step a single frame may take, so a stall does not fling the ball.
    static constexpr float MAX_DELTA = 1.0f / 3.0f;

    explicit FrameClock(float fixedDelta = 0.02f) : m_fixedDelta(fixedDelta) {}

    // Starts a frame that lasted `unscaledSeconds` of real time.
    void beginFrame(float unscaledSeconds) {
        m_unscaledDelta = unscaledSeconds;
        m_delta = (unscaledSeconds < MAX_DELTA ? unscaledSeconds : MAX_DELTA) * m_timeScale;
        m_unscaledTime += unscaledSeconds;
        m_time += m_delta;
    }
    void endFrame() { ++m_frameCount; }

    float delta() const { return m_delta; }
    float unscaledDelta() const { return m_unscaledDelta; }
    float fixedDelta() const { return m_fixedDelta; }
    void setFixedDelta(float seconds) { m_fixedDelta = seconds; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    double time() const { return m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    int64_t frameCount() const { return m_frameCount; }

private:
    float m_fixedDelta;
    float m_delta = 0;
    float m_unscaledDelta = 0;
    float m_timeScale = 1;
    double m_time = 0;
    double m_unscaledTime = 0;
    int64_t m_frameCount = 0;
};

}  // namespace mg
