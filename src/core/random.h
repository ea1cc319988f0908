// The one source of random draws, seedable so that runs and tests repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace mg {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) : m_engine(seed), m_seed(seed) {}
    void seed(uint64_t seed) { restore(seed, 0); }

    // Where the stream stands: its seed and the draws taken since. A recorded round keeps it at
    // each hole's start, so its courses are set up again as they were.
    uint64_t seedGiven() const { return m_seed; }
    uint64_t draws() const { return m_draws; }
    void restore(uint64_t seed, uint64_t draws) {
        m_engine.seed(seed);
        m_engine.discard(draws);
        m_seed = seed;
        m_draws = draws;
    }

    // Built on the raw 64-bit stream rather than std distributions, whose output differs
    // between standard libraries; the same seed gives the same game everywhere.
    float value() { return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24); }
    float range(float min, float max) {
        float t = static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
        return min + (max - min) * t;
    }
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<int64_t>(next() % span));
    }

private:
    uint64_t next() {
        ++m_draws;
        return m_engine();
    }

    std::mt19937_64 m_engine;
    uint64_t m_seed;
    uint64_t m_draws = 0;
};

}  // namespace mg
