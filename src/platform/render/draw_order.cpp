/*
 * Picks one dominant entry by reach, then sorts indices of the visible entries into an opaque and
 * a transparent list; the entries themselves are neither moved nor changed.
 */
#include "platform/render/draw_order.h"

#include <algorithm>

namespace mg {

size_t groundOf(const std::vector<DrawEntry>& entries) {
    size_t ground = entries.size();
    float first = -1, second = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const float reach = entries[i].reach;
        if (reach > first) {
            // The old leader becomes the runner-up, so it must be saved before first is
            // overwritten.
            second = first;
            first = reach;
            ground = i;
        } else {
            second = std::max(second, reach);
        }
    }
    // A lone entry is never the ground. Reaches 10 and 4 give one (10 >= 8); 10 and 6 do not (10 <
    // 12).
    return entries.size() < 2 || first < 2 * second ? entries.size() : ground;
}

DrawOrder drawOrder(const std::vector<DrawEntry>& entries) {
    DrawOrder order;
    order.ground = groundOf(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].seen) continue;
        if (entries[i].transparent) order.transparent.push_back(i);
        else if (i != order.ground) order.opaque.push_back(i);
    }
    // Stable, so surfaces at the same distance keep the order they were enabled in.
    std::stable_sort(order.opaque.begin(), order.opaque.end(),
                     [&](size_t a, size_t b) { return entries[a].distance < entries[b].distance; });
    // Added after the sort so its distance cannot move it forward. A transparent ground is already
    // in the other list.
    if (order.ground < entries.size() && !entries[order.ground].transparent && entries[order.ground].seen)
        order.opaque.push_back(order.ground);
    std::stable_sort(order.transparent.begin(), order.transparent.end(),
                     [&](size_t a, size_t b) { return entries[a].distance > entries[b].distance; });
    return order;
}

}  // namespace mg
