#include "platform/window/auto_quality.h"

#include <algorithm>

namespace mg {

AutoQuality::AutoQuality(std::vector<RenderQuality> levels, int first, int ceiling) : m_levels(std::move(levels)) {
    const int top = static_cast<int>(m_levels.size()) - 1;
    m_ceiling = std::clamp(ceiling, 0, std::max(top, 0));
    m_level = std::clamp(first, 0, m_ceiling);
    m_heldUntil.assign(m_levels.size(), 0);
    m_hold.assign(m_levels.size(), FIRST_HOLD);
    m_cost.assign(m_levels.size(), 0);
    m_stayUntil.assign(m_levels.size(), 0);
    m_stayHold.assign(m_levels.size(), FIRST_HOLD);
    m_samples.reserve(WINDOW);
}

AutoQuality AutoQuality::forRenderer(const std::vector<RenderQuality>& levels, int projectDefault, bool software) {
    const int top = static_cast<int>(levels.size()) - 1;
    if (!software) return AutoQuality(levels, projectDefault < 0 ? top : projectDefault, top);
    // The best level without multisampling or shadows, and no higher: on a CPU a shadowed frame
    // costs more than twice a plain one even where it still makes the frame rate (it keeps many
    // cores busy), so shadows there are the player's choice in the options, never automatic.
    int best = 0;
    for (int i = 0; i <= top; ++i) {
        const RenderQuality& q = levels[static_cast<size_t>(i)];
        const RenderQuality& b = levels[static_cast<size_t>(best)];
        if (q.antiAliasing <= 1 && !q.shadows && q.resolutionScale >= b.resolutionScale) best = i;
    }
    return AutoQuality(levels, best, best);
}

bool AutoQuality::frameDrawn(double busySeconds, double budgetSeconds, double now) {
    if (m_levels.size() < 2 || budgetSeconds <= 0) return false;
    m_samples.push_back(busySeconds);
    if (m_samples.size() < WINDOW) return false;
    std::nth_element(m_samples.begin(), m_samples.begin() + WINDOW / 2, m_samples.end());
    const double median = m_samples[WINDOW / 2];
    m_samples.clear();
    const auto at = static_cast<size_t>(m_level);
    m_cost[at] = median;
    // Lower levels only help when they are cheaper: where they are not, the level above is
    // the better picture for the same time.
    auto cheaperBelow = [&](size_t level) {
        return level == 0 || m_cost[level - 1] == 0 || m_cost[level - 1] < GAIN * m_cost[level];
    };
    if (m_level < m_ceiling && m_cost[at + 1] > 0 && median >= GAIN * m_cost[at + 1]) {
        m_stayUntil[at + 1] = now + m_stayHold[at + 1];
        m_stayHold[at + 1] *= 2;
        ++m_level;
        m_comfortable = 0;
        return true;
    }
    if (median > MISS * budgetSeconds && m_level > 0) {
        if (!cheaperBelow(at) || now < m_stayUntil[at]) return false;
        // Hold the level that failed for a while, longer each time it fails again.
        m_heldUntil[at] = now + m_hold[at];
        m_hold[at] *= 2;
        --m_level;
        m_comfortable = 0;
        return true;
    }
    if (median < COMFORT * budgetSeconds && m_level < m_ceiling) {
        if (++m_comfortable < COMFORTABLE_WINDOWS) return false;
        m_comfortable = 0;
        if (now < m_heldUntil[at + 1]) return false;
        ++m_level;
        return true;
    }
    m_comfortable = 0;
    return false;
}

}  // namespace mg
