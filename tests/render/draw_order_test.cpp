// The order the scene's surfaces are drawn in: opaque ones nearest first with the ground last
// of them, transparent ones farthest first; none out of view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/draw_order.h"

namespace {

using mg::DrawEntry;

// Gives small lists of surfaces to drawOrder and compares the two index lists and the ground it
// returns. An entry is written as distance, size, transparent and, where given, in view; leaving
// out the last means in view. Results are positions in the entries, so the order in which a case
// lists them matters, also for ties.
struct Case {
    const char* what;
    std::vector<DrawEntry> entries;
    std::vector<size_t> opaque, transparent;
    // The position of the ground, or the number of entries when there is none: 3 for three
    // surfaces without a ground, 0 for an empty list.
    size_t ground;
};

TEST(DrawOrder, OpaqueNearestFirstGroundLastTransparentFarthestFirst) {
    // In the first case size 200 is more than twice the next, 2, so entry 0 is the ground. The
    // rest go by distance 3, 6, 9, which are entries 2, 3, 1, and the ground follows. In the
    // third, 10 is less than twice 6, so no entry is held back.
    const Case cases[] = {
        {"a hole: the ground, enabled first, goes after the course",
         {{5, 200, false}, {9, 2, false}, {3, 1, false}, {6, 1, false}},
         {2, 3, 1, 0},
         {},
         0},
        {"the ground keeps its place last however near its centre is",
         {{1, 200, false}, {4, 1, false}, {2, 1, false}},
         {2, 1, 0},
         {},
         0},
        {"no ground when the biggest is not twice the next: all by distance",
         {{8, 10, false}, {2, 6, false}, {5, 1, false}},
         {1, 2, 0},
         {},
         3},
        {"transparent ones apart, farthest first, after every opaque one",
         {{4, 1, true}, {3, 1, false}, {9, 1, true}, {1, 100, false}, {6, 1, true}},
         {1, 3},
         {2, 4, 0},
         3},
        {"a transparent ground is blended with the rest, not drawn as opaque",
         {{1, 100, true}, {3, 1, false}, {4, 1, true}},
         {1},
         {2, 0},
         0},
        {"equal distances keep the order they were enabled in",
         {{2, 1, false}, {2, 1, false}, {1, 1, false}, {2, 1, true}, {2, 1, true}},
         {2, 0, 1},
         {3, 4},
         5},
        {"one surface alone is no ground", {{3, 50, false}}, {0}, {}, 1},
        {"what is out of view is not drawn, opaque or not",
         {{1, 200, false}, {4, 1, false, false}, {2, 1, false}, {3, 1, true, false}, {5, 1, true}},
         {2, 0},
         {4},
         0},
        {"a ground out of view is still the ground, and not drawn",
         {{1, 200, false, false}, {4, 1, false}, {2, 1, false}},
         {2, 1},
         {},
         0},
        {"nothing", {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const mg::DrawOrder order = mg::drawOrder(c.entries);
        EXPECT_EQ(order.opaque, c.opaque) << c.what;
        EXPECT_EQ(order.transparent, c.transparent) << c.what;
        // Checked apart from the lists, because a ground that is transparent or out of view is
        // still reported here without being last among the opaque ones.
        EXPECT_EQ(order.ground, c.ground) << c.what;
    }
}

}  // namespace
