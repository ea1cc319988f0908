// Screen-size scaling of the legacy screen texts: before its first frame it finds the screen's
// scale and moves every screen text of the loaded scene (inactive panels included, objects
// kept alive across loads not) by it, giving each its font's variant for that scale. Canvas texts need none of this: the canvas scales itself.
#pragma once

#include "core/component.h"
#include "core/math.h"

class FontResizer : public mg::Component {
public:
    // The scale found by the last one that started; (0, 0) before any did.
    inline static mg::Vec2 SCALAR{0, 0};

    void OnStart() override;

    // Every screen text of the loaded scene: offset scaled, then font changed.
    static void resizeScreenTexts(mg::Vec2 scale);
};
