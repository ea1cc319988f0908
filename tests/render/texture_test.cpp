// Textures as the 3D scene samples them: close up the texels themselves, far off (minified
// through the mipmaps the renderer makes) their average, so fine patterns neither vanish nor
// shimmer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "render_fixture.h"

namespace {

using mg::BuiltinMesh;
using mg::Rgba;
using mgtest::RenderWorldFixture;
using mgtest::SHOT_H;
using mgtest::SHOT_W;

// Black and white columns a texel wide, 64 × 64 (and an odd 5 × 3 one, whose mipmaps do not
// halve evenly), as the material of a plane facing the camera.
class Striped : public RenderWorldFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content.path() + "/assets/textures");
        writeStripes("stripes", 64, 64);
        writeStripes("odd", 5, 3);
        content.write("assets/materials/stripes.json", R"({"shader": "Unlit", "texture": "stripes"})");
        content.write("assets/materials/odd.json", R"({"shader": "Unlit", "texture": "odd"})");
        RenderWorldFixture::SetUp();
        if (HasFatalFailure()) return;
        camera({0, 0, -5}, {0, 0, 0}, Rgba(1, 0, 0, 1));
    }
    void writeStripes(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                const uint8_t v = x % 2 ? 255 : 0;
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        ASSERT_EQ(IMG_SavePNG(s, (content.path() + "/assets/textures/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    // A square of `size` units at the origin facing the camera, in `material`.
    mg::MeshRenderer* quad(const std::string& material, float size) {
        mg::MeshRenderer& r = mesh("Quad", BuiltinMesh::Plane, {0, 0, 0}, Rgba::white(), mg::Shader::UNLIT);
        r.object().setEulerAngles({-90, 0, 0});
        r.object().setLocalScale({size, 1, size});
        const mg::Material* m = runtime->render().materials().find(material);
        if (m) r.setMaterial(*m);
        return &r;
    }
};

TEST_F(Striped, CloseUpShowsTheTexelsAndFarOffTheirAverage) {
    struct Case {
        const char* what;
        const char* material;
        float size;
        bool averaged;
    };
    const Case cases[] = {
        {"64 texels over ~200 pixels: stripes", "stripes", 10, false},
        {"64 texels over ~6 pixels: grey", "stripes", 0.3f, true},
        {"an odd size, far off: grey too", "odd", 0.05f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mg::MeshRenderer* q = quad(c.material, c.size);
        const mg::FrameImage f = frame();
        q->object().destroy();
        const auto centre = f.at(SHOT_W / 2, SHOT_H / 2);
        EXPECT_EQ(centre[0], centre[2]) << "the texture, not the red background";
        if (c.averaged) {
            EXPECT_NEAR(centre[0], 128, 40);
        } else {
            int lo = 255, hi = 0;
            for (int x = SHOT_W / 2 - 4; x <= SHOT_W / 2 + 4; ++x) {
                lo = std::min<int>(lo, f.at(x, SHOT_H / 2)[0]);
                hi = std::max<int>(hi, f.at(x, SHOT_H / 2)[0]);
            }
            EXPECT_LT(lo, 60);
            EXPECT_GT(hi, 195);
        }
    }
}

}  // namespace
