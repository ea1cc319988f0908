// Static colliders the step no longer looks at (they settle) must still follow every change
// made to them afterwards: a parent's move, a scale, a new size, a layer, being switched off.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/physics_fixture.h"

using mg::Vec3;
using mgtest::need;
using mgtest::PhysicsFixture;

namespace {

// One change made to a ledge that has already settled, and whether a ball dropped afterwards
// should still land on it.
struct SettledCase {
    const char* name;
    std::function<void(mg::SceneObject& scenery, mg::SceneObject& ledge)> change;
    bool ballRests;  // on the ledge, else it falls past where the ledge was
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the struct's namespace.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const SettledCase& c, std::ostream* os) { *os << c.name; }

class SettledStatics : public PhysicsFixture, public ::testing::WithParamInterface<SettledCase> {};

TEST_P(SettledStatics, FollowChangesMadeAfterTheySettled) {
    // Only the layer case depends on this pair: it moves the ledge to layer 4, and the ball must
    // then fall through.
    project(R"({"ignoreCollisions": [["Ball", "Water"]]})");
    start();
    mg::SceneObject& scenery = object("Scenery", {0, 0, 0});
    mg::SceneObject& ledge = scene().create("Ledge", &scenery);
    ledge.add<mg::BoxCollider>()->setSize({2, 1, 2});  // top at 0.5, x and z from -1 to 1
    // These steps let the ledge settle before it is changed; changing it earlier would not test
    // what happens to a settled collider.
    steps(5);
    GetParam().change(scenery, ledge);
    // x 0.8 is inside the full ledge, which reaches 1, but outside one of half the width, which
    // reaches 0.5. That is how the scaled and resized cases show.
    mg::SceneObject& b = ball({0.8f, 1.5f, 0});
    steps(60);
    // The ledge's top at 0.5 plus the ball's radius of 0.1 gives a resting centre of 0.6. There is
    // no floor below, so a ball that misses keeps falling past -2.
    if (GetParam().ballRests) EXPECT_NEAR(b.position().y, 0.6f, 0.05f);
    else EXPECT_LT(b.position().y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledStatics,
    ::testing::Values(SettledCase{"Unchanged", [](auto&, auto&) {}, true},
                      SettledCase{"ParentMoved",
                                  [](auto& s, auto&) {
                                      // The parent alone is moved; the ledge's own local position
                                      // is untouched, so the change has to reach it through the
                                      // hierarchy.
                                      s.setPosition({10, 0, 0});
                                  },
                                  false},
                      SettledCase{"ParentMovedAndBack",
                                  [](auto& s, auto&) {
                                      // Two moves that cancel out within one frame must leave the
                                      // ledge solid at its first place.
                                      s.setPosition({10, 0, 0});
                                      s.setPosition({0, 0, 0});
                                  },
                                  true},
                      SettledCase{"ParentScaled",
                                  [](auto& s, auto&) {
                                      s.setLocalScale({0.5f, 1, 0.5f});
                                  },
                                  false},
                      SettledCase{"Resized",
                                  [](auto&, auto& l) {
                                      // The parameter is auto, so its type is dependent and the
                                      // template keyword is needed for get to parse as a template
                                      // call.
                                      need(l.template get<mg::BoxCollider>()).setSize({1, 1, 1});
                                  },
                                  false},
                      SettledCase{"LayerIgnoredByTheBall", [](auto&, auto& l) { l.setLayer(4); }, false},
                      SettledCase{"SwitchedOff",
                                  [](auto&, auto& l) { need(l.template get<mg::BoxCollider>()).setEnabled(false); },
                                  false},
                      SettledCase{"Reparented",
                                  [](auto&, auto& l) {
                                      mg::SceneObject& away = l.scene().create("Away");
                                      away.setPosition({0, 0, 10});
                                      // With false the ledge takes its place relative to the new
                                      // parent, which puts it at z 10, out from under the ball.
                                      l.setParent(&away, false);
                                  },
                                  false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
