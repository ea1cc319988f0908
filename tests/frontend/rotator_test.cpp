// The rotator turns its object about the object's own axis at its speed.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend_world.h"

namespace {

TEST(Rotator, TurnsAboutItsOwnAxisAtItsSpeed) {
    // Tilted 90 degrees about x, the object's own y is the world's z; a reversed direction
    // turns it the other way.
    fetest::World w(fetest::withScenes({R"({"objects": [{"name": "Logo", "rotation": [90, 0, 0],
        "components": [{"type": "Tarn::Rotator", "rotationSpeed": 54, "direction": -1}]}]})"}));
    w.step(60);  // a second
    const mg::Vec3 f = w.object("Logo").right();
    const float turned = std::atan2(f.y, f.x) * 180.0f / 3.14159265f;
    EXPECT_NEAR(54.0f, std::fabs(turned), 0.05f);
    EXPECT_NEAR(0, f.z, 1e-4f) << "the turn stays about the object's own axis";
}

}  // namespace
