// Night play on a small hole built of the shipped pieces: the hole names no lamp, yet by night
// its standing rails carry lamps, the felt beside them and the cup glow, the flag is unlit and
// the sun and sky are the night's; by day nothing of that is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "persistence/constants.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

constexpr float RAIL_TOP = 0.45f;

std::vector<mg::SceneObject*> named(mg::SceneObject* root, const std::string& name) {
    std::vector<mg::SceneObject*> out;
    if (root)
        for (mg::SceneObject* c : root->children())
            if (c->name() == name) out.push_back(c);
    return out;
}

struct NightHole {
    ScenarioContent content{{"test/night_lane.json"}};
    Game game{content.path(), ""};
    explicit NightHole(bool night) {
        game.open();
        Constants::setNight(night);
        game.start(0);
        game.step(3);
    }
};

TEST(Night, TheRailsCarryLampsWithPoolsOfLightOnTheFelt) {
    NightHole h(true);
    mg::SceneObject* night = h.game.find("Night");
    ASSERT_NE(nullptr, night);
    const auto bulbs = named(night, "LampBulb");
    ASSERT_FALSE(bulbs.empty());
    const mg::Vec3 tee = h.game.object("Ball").position();
    bool left = false, right = false, end = false;
    for (size_t i = 0; i < bulbs.size(); ++i) {
        const mg::Vec3 p = bulbs[i]->position();
        EXPECT_GT(p.y, RAIL_TOP + 0.3f) << "on a post above the rail";
        EXPECT_TRUE(std::abs(std::abs(p.x) - 2.2f) < 0.01f || std::abs(p.x) < 0.01f) << "over a rail, x " << p.x;
        left |= p.x < -2;
        right |= p.x > 2;
        EXPECT_GE(std::hypot(p.x - tee.x, p.z - tee.z), 2.0f) << "a lamp before the aim view, on the back rail";
        end |= std::abs(p.x) < 0.1f && p.z > 14;
        for (size_t k = 0; k < i; ++k) {
            const mg::Vec3 q = bulbs[k]->position();
            EXPECT_GE(std::hypot(p.x - q.x, p.z - q.z), 2.0f) << "two lamps where rails meet";
        }
    }
    EXPECT_TRUE(left && right && end) << "every standing rail away from the tee has its lamp";

    const auto pools = named(night, "LampPool");
    ASSERT_GT(pools.size(), bulbs.size()) << "a pool beside each lamp over felt, and the cup's";
    for (mg::SceneObject* pool : pools) {
        const mg::Vec3 p = pool->position();
        EXPECT_LT(std::abs(p.x), 2.0f) << "on the felt inside the rails";
        EXPECT_NEAR(0.012f, p.y, 0.001f) << "just over the felt";
        const mg::Material& m = pool->get<mg::MeshRenderer>()->material();
        EXPECT_EQ(mg::Shader::TRANSPARENT_UNLIT, m.shader.name());
    }
    const mg::Vec3 cup = h.game.scene().findWithTag("Hole")->position();
    EXPECT_TRUE(std::any_of(pools.begin(), pools.end(), [&](mg::SceneObject* p) {
        return std::hypot(p->position().x - cup.x, p->position().z - cup.z) < 0.01f;
    })) << "the cup glows";
}

// A turning bar and a gate on a moving body are left dark: a lamp placed on them would stay
// behind as they move.
TEST(Night, WhatMovesCarriesNoLamp) {
    NightHole h(true);
    for (mg::SceneObject* bulb : named(h.game.find("Night"), "LampBulb")) {
        const mg::Vec3 p = bulb->position();
        EXPECT_FALSE(std::abs(p.x) < 2 && p.z > 2 && p.z < 9) << "a lamp on the bar or gate at " << p.x << ", " << p.z;
    }
}

TEST(Night, TheSunIsAMoonTheSkyDarkAndTheFlagUnlit) {
    NightHole h(true);
    const auto& sun = h.game.component<mg::Light>("Sun");
    EXPECT_LT(sun.intensity, 0.85f);
    EXPECT_GT(sun.color.b, sun.color.r) << "moonlight is blue";
    const auto& camera = h.game.component<mg::Camera>("MainCamera");
    EXPECT_LT(camera.skyColor.r + camera.skyColor.g + camera.skyColor.b, 0.3f);
    EXPECT_LT(mg::RenderSettings::ambientLight().r, 0.3f);
    const mg::SceneObject* flag = &h.game.object("Flag");
    int flagParts = 0;
    for (mg::MeshRenderer* r : h.game.scene().findObjectsOfType<mg::MeshRenderer>())
        for (const mg::SceneObject* o = &r->object(); o; o = o->parent())
            if (o == flag) {
                ++flagParts;
                EXPECT_FALSE(r->material().shader.lit()) << r->object().path();
            }
    EXPECT_EQ(2, flagParts) << "the pole and the cloth";
}

// A course's own night may set the spacing; set to nothing it still places a lamp every half
// unit at most, thinned by the gap, instead of asking for lamps without end.
TEST(Night, ASpacingOfNothingStillPlacesAFewLamps) {
    ScenarioContent content({"scratch/close.json"});
    content.file("close.json", R"({"objects": [
        {"template": "hole_game", "components": [{"type": "NightLights", "lampSpacing": 0}]},
        {"template": "ball", "position": [0, 0.2, 1.5]},
        {"template": "piece_fairway", "name": "Lane", "position": [0, 0, 5], "scale": [4, 1, 10]}]})");
    Game game(content.path(), "");
    game.open();
    Constants::setNight(true);
    game.start(0);
    game.step(3);
    const size_t bulbs = named(game.find("Night"), "LampBulb").size();
    EXPECT_GE(bulbs, 6u);
    EXPECT_LE(bulbs, 10u) << "two 10-long rails, a lamp every 2 at the closest";
}

TEST(Night, ByDayTheHoleIsAsBuilt) {
    NightHole h(false);
    EXPECT_EQ(nullptr, h.game.find("Night"));
    const auto& sun = h.game.component<mg::Light>("Sun");
    EXPECT_FLOAT_EQ(0.85f, sun.intensity);
    const auto& camera = h.game.component<mg::Camera>("MainCamera");
    EXPECT_FLOAT_EQ(0.86f, camera.skyColor.b);
    for (mg::MeshRenderer* r : h.game.scene().findObjectsOfType<mg::MeshRenderer>())
        EXPECT_NE(mg::Shader::TRANSPARENT_UNLIT, r->material().shader.name()) << r->object().path();
}

}  // namespace

namespace {

// The peaks' holes are lit from their pieces like any other: lamps on the rails (the jump's
// tall ones, the bank's boards, a tunnel's walls) and the cup aglow, with nothing of the
// hole's own for night.
class PeaksAtNight : public testing::TestWithParam<int> {};

TEST_P(PeaksAtNight, EveryHoleHasLampsAndALitCup) {
    Game game{mgtest::GAME_CONTENT, ""};
    game.open();
    Constants::setNight(true);
    game.start(GetParam());
    game.step(3);
    mg::SceneObject* night = game.find("Night");
    ASSERT_NE(nullptr, night);
    EXPECT_GE(named(night, "LampBulb").size(), 6u);
    const auto pools = named(night, "LampPool");
    const mg::Vec3 cup = game.scene().findWithTag("Hole")->position();
    EXPECT_TRUE(std::any_of(pools.begin(), pools.end(), [&](mg::SceneObject* p) {
        return std::hypot(p->position().x - cup.x, p->position().z - cup.z) < 0.01f;
    })) << "the cup glows";
}

INSTANTIATE_TEST_SUITE_P(Peaks, PeaksAtNight, testing::Range(37, 46),
                         [](const auto& param) { return "Hole" + std::to_string(param.param); });

}  // namespace
