// The look of each hole of the course: a felt template tints every felt of the hole alike, so
// no piece keeps the plain green beside the others (a felt material left out of the template's
// list would show as a patch of another colour).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/render.h"
#include "platform/render/world.h"
#include "scenario_fixture.h"

namespace {

// The tint a renderer's colour carries over its material asset's own, channel by channel.
mg::Rgba tintOf(const mg::MeshRenderer& r) {
    const mg::Material* asset = mg::RenderWorld::current()->materials().find(r.materialAsset.name);
    const mg::Rgba c = r.material().color, a = asset ? asset->color : mg::Rgba::white();
    auto ratio = [](float x, float y) { return y > 0 ? x / y : 1.0f; };
    return {ratio(c.r, a.r), ratio(c.g, a.g), ratio(c.b, a.b), ratio(c.a, a.a)};
}

bool near(const mg::Rgba& a, const mg::Rgba& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

TEST(CourseLook, EveryFeltOfAHoleCarriesTheSameTint) {
    mgtest::ContentDir scratch;
    const std::string script = scratch.write("none.txt", "");
    for (int hole = 1; hole <= 18; ++hole) {
        SCOPED_TRACE("hole " + std::to_string(hole));
        mgtest::Game game(mgtest::GAME_CONTENT, script);
        game.start(hole);
        game.step();
        const bool tinted = game.find("FeltLook") != nullptr;
        std::vector<const mg::MeshRenderer*> felts;
        // Felt is what is drawn with the felt's texture.
        for (const mg::MeshRenderer* r : game.scene().findObjectsOfType<mg::MeshRenderer>())
            if (r->material().texture.name == "green") felts.push_back(r);
        ASSERT_FALSE(felts.empty());
        const mg::Rgba first = tintOf(*felts.front());
        EXPECT_EQ(tinted, !near(first, mg::Rgba::white())) << felts.front()->object().path();
        for (const mg::MeshRenderer* r : felts) EXPECT_TRUE(near(first, tintOf(*r))) << r->object().path();
    }
}

}  // namespace
