// The order the 3D scene is drawn in: the opaque surfaces nearest first, so what they hide
// fails the depth test before it is shaded (on a software rasteriser the shading is most of a
// frame's cost), and the ground after them all, since it covers most of the screen under
// everything else; then the transparent ones farthest first, each blended over what is behind.
// What lies wholly outside the camera's view is not drawn at all (the scenery round a hole
// behind the camera costs nothing).
#pragma once

#include <cstddef>
#include <vector>

namespace mg {

struct DrawEntry {
    float distance = 0;  // of its origin from the eye
    float reach = 0;     // the radius about its origin that holds all of it
    bool transparent = false;
    bool seen = true;  // some of it is inside the camera's view
};

struct DrawOrder {
    std::vector<size_t> opaque, transparent;  // indices of entries, in drawing order
    size_t ground = 0;                        // see groundOf
};

// The ground the course stands on: the biggest entry, when it is more than twice the next;
// entries.size() when there is none.
size_t groundOf(const std::vector<DrawEntry>& entries);

// Entries out of view are left out; the ground is chosen among them all, so it stays the
// same whichever way the camera looks.
DrawOrder drawOrder(const std::vector<DrawEntry>& entries);

}  // namespace mg
