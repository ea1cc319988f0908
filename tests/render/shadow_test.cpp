// Sun shadows: at a level with shadows a box lit from the side darkens the ground on its far
// side, right from its foot, and nowhere else; at a level without them nothing is darkened.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "render_fixture.h"

namespace {

using mg::BuiltinMesh;
using mg::Rgba;
using mgtest::RenderWorldFixture;
using mgtest::SHOT_H;
using mgtest::SHOT_W;

// Seen from straight above: world +x to the right, +z up the picture. A unit box stands on a
// wide grey ground; the sun comes down at 45° from the -x side, so the box's shadow lies on
// the ground from x = 0.5 to x = 1.5.
class BoxInTheSun : public RenderWorldFixture {
protected:
    void SetUp() override {
        content.write("project.json", R"({"ui": {"referenceResolution": [160, 120], "match": 0},
            "quality": [{"name": "Plain"}, {"name": "Shadows", "shadows": true}]})");
        RenderWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        mg::Camera& c = camera({0, 8, 0});
        c.object().setEulerAngles({90, 0, 0});
        c.fieldOfView = 60;
        sun = &light({1, -1, 0});
        mg::MeshRenderer& ground = mesh("Ground", BuiltinMesh::Plane, {0, 0, 0}, Rgba(0.6f, 0.6f, 0.6f));
        ground.object().setLocalScale({12, 1, 12});
        box = &mesh("Box", BuiltinMesh::Cube, {0, 0.5f, 0}, Rgba(0.8f, 0.3f, 0.3f));
    }
    // The pixel over the ground at (x, 0, z).
    static std::array<uint8_t, 4> ground(const mg::FrameImage& f, float x, float z) {
        const float perUnit = (SHOT_H / 2.0f) / (8.0f * 0.57735f);  // half the height over 8·tan 30°
        return f.at(static_cast<int>(SHOT_W / 2.0f + x * perUnit), static_cast<int>(SHOT_H / 2.0f - z * perUnit));
    }
    mg::FrameImage at(int level) {
        runtime->setQualityLevel(level);
        return frame();
    }
    mg::MeshRenderer* box = nullptr;
    mg::Light* sun = nullptr;
};

TEST_F(BoxInTheSun, TheShadowDarkensTheGroundBehindTheBoxOnly) {
    const mg::FrameImage plain = at(0), shadowed = at(1);
    struct Spot {
        const char* what;
        float x, z;
        bool inShadow;
    };
    const Spot spots[] = {
        {"behind the box, mid-shadow", 1.0f, 0.0f, true},
        {"at the box's foot (no gap under it)", 0.65f, 0.0f, true},
        {"beside the shadow", 1.0f, 1.5f, false},
        {"in front of the box, in the sun", -1.5f, 0.0f, false},
        {"open ground far off (no speckle)", -3.0f, -3.0f, false},
        {"open ground past the shadow", 2.5f, 0.0f, false},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        const auto before = ground(plain, s.x, s.z), after = ground(shadowed, s.x, s.z);
        if (s.inShadow) {
            // Ambient 0.4 of the grey stays; the sun's cos 45° share goes.
            EXPECT_LT(mgtest::brightness(after), mgtest::brightness(before) * 2 / 3)
                << int(after[0]) << " against " << int(before[0]);
        } else {
            EXPECT_TRUE(mgtest::near(after, before[0], before[1], before[2]));
        }
    }
}

TEST_F(BoxInTheSun, ShadowsFollowTheLevelBothWays) {
    const int lit = mgtest::brightness(ground(at(0), 1.0f, 0.0f));
    const int dark = mgtest::brightness(ground(at(1), 1.0f, 0.0f));
    EXPECT_LT(dark, lit);
    EXPECT_EQ(mgtest::brightness(ground(at(0), 1.0f, 0.0f)), lit) << "back to a level without shadows";
}

// The map is kept while nothing that casts moves, so it must be drawn again as soon as
// something does: after a few still frames, the shadow is where the box and the sun now say.
TEST_F(BoxInTheSun, TheShadowFollowsWhatMovedAfterStillFrames) {
    struct Move {
        const char* what;
        std::function<void()> move;
        float darkX, darkZ;  // the middle of the shadow now
        float litX, litZ;    // where it was
    };
    const Move moves[] = {
        {"the box slides up the picture",
         [this] {
             box->object().setPosition({0, 0.5f, 2});
         },
         1.0f, 2.0f, 1.0f, 0.0f},
        {"the sun comes from the other side",
         [this] {
             sun->object().setRotation(mg::Quat::lookRotation({-1, -1, 0}));
         },
         -1.0f, 0.0f, 1.0f, 0.0f},
    };
    // Two posts out of sight, unevenly placed, hold the map's bounds, so it does not simply
    // follow the box.
    mesh("Post", BuiltinMesh::Cube, {-5.5f, 0.5f, -5.5f}, Rgba(0.8f, 0.3f, 0.3f));
    mesh("Post", BuiltinMesh::Cube, {3.5f, 0.5f, 5.5f}, Rgba(0.8f, 0.3f, 0.3f));
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        box->object().setPosition({0, 0.5f, 0});
        sun->object().setRotation(mg::Quat::lookRotation({1, -1, 0}));
        for (int i = 0; i < 3; ++i) at(1);
        const int lit = mgtest::brightness(ground(at(0), m.darkX, m.darkZ));
        ASSERT_LT(mgtest::brightness(ground(at(1), m.litX, m.litZ)), lit * 2 / 3) << "the shadow before the move";
        m.move();
        const mg::FrameImage moved = at(1);
        EXPECT_LT(mgtest::brightness(ground(moved, m.darkX, m.darkZ)), lit * 2 / 3) << "no shadow where it now falls";
        EXPECT_EQ(mgtest::brightness(ground(moved, m.litX, m.litZ)), lit) << "the old shadow stayed behind";
    }
}

// When one caster moves, only the texels under where it was and now is are drawn again: the
// picture must be the one a map drawn whole gives, here with a still box whose shadow lies in
// the moved box's old and new texels and a still post across the map.
TEST_F(BoxInTheSun, AMapDrawnAgainInPartIsTheMapDrawnWhole) {
    mg::MeshRenderer& still = mesh("Still", BuiltinMesh::Cube, {1.2f, 0.5f, 1.0f}, Rgba(0.3f, 0.3f, 0.8f));
    still.object().setLocalScale({0.6f, 1.4f, 0.6f});
    mesh("Post", BuiltinMesh::Cube, {-5.5f, 0.5f, -5.5f}, Rgba(0.8f, 0.3f, 0.3f));
    for (int i = 0; i < 3; ++i) at(1);
    box->object().setPosition({0, 0.5f, -1.5f});
    const mg::FrameImage inPart = at(1);
    // The sun turned away and back: every caster moves twice, so the last map is drawn whole.
    sun->object().setRotation(mg::Quat::lookRotation({-1, -1, 0}));
    at(1);
    sun->object().setRotation(mg::Quat::lookRotation({1, -1, 0}));
    const mg::FrameImage whole = at(1);
    ASSERT_EQ(inPart.rgba.size(), whole.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.rgba.size(); i += 4)
        if (!std::equal(&whole.rgba[i], &whole.rgba[i + 4], &inPart.rgba[i])) ++differing;
    EXPECT_EQ(differing, 0u) << "pixels of the map drawn in part that differ from the map drawn whole";
    // And the moved box's shadow is where it now stands, not where it stood.
    const int lit = mgtest::brightness(ground(at(0), 1.0f, -1.5f));
    EXPECT_LT(mgtest::brightness(ground(inPart, 1.0f, -1.5f)), lit * 2 / 3) << "no shadow where the box now stands";
    EXPECT_EQ(mgtest::brightness(ground(inPart, 1.0f, 0.0f)), lit) << "the old shadow stayed behind";
}

}  // namespace
