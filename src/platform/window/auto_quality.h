// The automatic quality level: a first guess from the renderer, then a step down when drawn
// frames miss the frame budget and a step up when they make it with room to spare. A level
// that was stepped down from is not tried again for a while, and the while doubles each time
// it fails again, so the picture never flickers between two levels. Each level's measured
// cost is remembered: a step down that did not make frames cheaper (the time goes elsewhere
// than pixels) is taken back, and not taken again for a while that doubles likewise.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/gl_renderer.h"

namespace mg {

class AutoQuality {
public:
    // What the renderer makes of each level (multisampling it cannot use already removed).
    // `first` is where the automatic choice starts; it never goes above `ceiling`.
    AutoQuality(std::vector<RenderQuality> levels, int first, int ceiling);

    // The levels a renderer may choose from, and its first guess: on a software rasteriser
    // every pixel is CPU time, so it starts at the best level without multisampling or shadows
    // and climbs at most to the first level above it that adds shadows (multisampling is
    // switched off there anyway); a GPU starts at the project's default level and may climb to
    // the top.
    static AutoQuality forRenderer(const std::vector<RenderQuality>& levels, int projectDefault, bool software);

    int level() const { return m_level; }
    // One drawn frame's busy time (seconds, sleep excluded) against the budget (1 / target
    // rate) at `now` seconds. Returns true when the level changed.
    bool frameDrawn(double busySeconds, double budgetSeconds, double now);
    // Forget the frames so far (a scene load's hitches say nothing about its frames).
    void reset() {
        m_samples.clear();
        m_comfortable = 0;
    }

    static constexpr size_t WINDOW = 30;     // frames judged together (their median)
    static constexpr double MISS = 0.92;     // of the budget: a missed frame
    static constexpr double COMFORT = 0.45;  // of the budget: room for the next level up
    static constexpr int COMFORTABLE_WINDOWS = 3;
    static constexpr double FIRST_HOLD = 8;  // seconds a failed level is not tried again

private:
    std::vector<RenderQuality> m_levels;
    int m_level = 0, m_ceiling = 0;
    std::vector<double> m_samples;
    int m_comfortable = 0;
    std::vector<double> m_heldUntil;     // by level: no step up to it before this time
    std::vector<double> m_hold;          // by level: how long the next hold lasts
    std::vector<double> m_stayUntil;     // by level: no step down from it before this time
    std::vector<double> m_stayHold;      // by level: how long the next such stay lasts
    std::vector<double> m_cost;          // by level: the last median busy time measured there (0: none)
    static constexpr double GAIN = 0.9;  // a level down must cost less than this of the one above
};

}  // namespace mg
