// The one source of random draws, seedable so that runs and tests repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace mg {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) : m_engine(seed) {}
    void seed(uint64_t seed) { m_engine.seed(seed); }

    // Built on the raw 64-bit stream rather than std distributions, whose output differs
    // between standard libraries; the same seed gives the same game everywhere.
    float value() { return static_cast<float>(m_engine() >> 40) / static_cast<float>(1u << 24); }
    float range(float min, float max) {
        float t = static_cast<float>(m_engine() >> 40) / static_cast<float>((1u << 24) - 1);
        return min + (max - min) * t;
    }
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<int64_t>(m_engine() % span));
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace mg
