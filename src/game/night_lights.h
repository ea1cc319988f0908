// Night play ("Night" in the options): turns any hole into its night version when it starts.
// The sun becomes a dim moon, the sky dark, and lamps are placed along the hole's rails with a
// pool of light on the felt beside each, a lit cup and a flag that shows up in the dark. It
// works from the pieces a hole is built of (rails are the Wall-layer boards), so a hole names
// no lamp of its own. By day it changes nothing.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/math.h"

namespace mg {
class SceneObject;
}

class NightLights : public mg::Component {
public:
    float lampSpacing = 5;  // along a rail, about this far apart
    float lampGap = 2;      // no lamp nearer than this to another (where rails meet)
    float teeClear = 2;     // nor to where the ball starts: it would stand before the aim view
    mg::Rgba moonColor{0.62f, 0.70f, 1.0f, 1};
    float moonIntensity = 0.6f;
    mg::Rgba ambient{0.22f, 0.24f, 0.34f, 1};
    mg::Rgba skyTop{0.01f, 0.02f, 0.07f, 1};
    mg::Rgba skyHorizon{0.09f, 0.12f, 0.24f, 1};
    mg::Rgba bulbColor{1.0f, 0.88f, 0.55f, 1};
    mg::Rgba poolColor{1.0f, 0.82f, 0.45f, 0.30f};
    mg::Rgba cupGlowColor{1.0f, 0.92f, 0.62f, 0.38f};

    // Applied once the hole's own start-up has run (the flag stands, the ambient is set).
    void OnLateFrame() override;

    // The lamps placed (their bulbs' places), for tests.
    const std::vector<mg::Vec3>& lamps() const { return m_lamps; }

private:
    void darken();
    void placeLamps(mg::SceneObject& root);
    void lightCup(mg::SceneObject& root);
    static void unlight(mg::SceneObject& o);
    void placeLamp(mg::SceneObject& root, mg::Vec3 top);
    void placePool(mg::SceneObject& root, mg::Vec3 at, mg::Quat rotation, float radius, mg::Rgba color);

    bool m_applied = false;
    std::vector<mg::Vec3> m_lamps;
};
