// A scene's own look of shared pieces: MaterialSwap stands one material asset in for another
// (or tints it) on every renderer of the scene, and SkyMood sets the main camera's sky.
// Headless: what is checked is each renderer's material, not pixels.
#include <gtest/gtest.h>

#include <string>

#include "core/render.h"
#include "platform/render/world.h"
#include "support/world.h"

namespace mgtest {
namespace {

using mg::Rgba;

// Builds small scenes from four material assets and a two-part template, starts them, and reads
// back the material each renderer ends up with. SetUp() writes the shared content first, because
// the scenes refer to the template and the materials by name. play() then puts a look object
// before or after the pieces and starts the scene, while the tests that need two scenes or a
// camera write their own. The expected colours follow from the numbers in the asset files, so
// changing one of those means changing the expectations too.
class MaterialSwaps : public ::testing::Test, protected World {
protected:
    void SetUp() override {
        content.write("project.json", "{}");
        // The uneven texture scale is a marker: it shows later whether a swap leaves any of the
        // felt behind.
        content.write("assets/materials/felt.json", R"({"color": [0.2, 0.8, 0.2, 1], "textureScale": [3, 8]})");
        content.write("assets/materials/felt_cup.json", R"({"color": [0.4, 1, 0.4, 1]})");
        content.write("assets/materials/rail.json", R"({"color": [1, 1, 1, 1]})");
        // No texture scale is given here, so a renderer that takes this material over reads (1,
        // 1).
        content.write("assets/materials/stone.json", R"({"shader": "Unlit", "color": [0.5, 0.5, 0.5, 1]})");
        // A piece with its look inside, as the course's are.
        content.tmpl("piece", R"({"name": "Piece", "children": [
            {"name": "Felt", "components": [{"type": "MeshRenderer", "material": {"material": "felt"}}]},
            {"name": "Rail", "components": [{"type": "MeshRenderer", "material": {"material": "rail"}}]}]})");
        // The scenes name their components by type string, so the types are registered before a
        // test starts one.
        mg::registerRenderComponents(registry);
    }
    // A scene of a piece, a cup tile and the look's `entry`, which stands first or last.
    void play(const std::string& entry, bool lookFirst) {
        const std::string pieces = R"({"template": "piece", "name": "Lane"},
            {"name": "Cup", "components": [{"type": "MeshRenderer", "material": {"material": "felt_cup"}}]})";
        // The separating commas are added here, so `entry` has to be one complete JSON object
        // without a comma of its own.
        oneScene(R"({"objects": [)" + (lookFirst ? entry + ", " + pieces : pieces + ", " + entry) + "]}");
        start();
    }
    // Returns a copy, so a test can keep it while the renderer changes. The path starts at the
    // name given in the scene, as in "Lane/Felt", not at the template's own "Piece".
    mg::Material material(const std::string& path) { return component<mg::MeshRenderer>(path).material(); }
};

// Each case: the look, where it stands, and the colours then of the felt, the cup and the rail.
struct SwapCase {
    const char* what;
    // The JSON of a single component; the test wraps it in an object named "Look".
    const char* look;
    Rgba felt, cup, rail;
};

TEST_F(MaterialSwaps, ReachEveryRendererOfTheirMaterialsWhereverTheyStand) {
    // The colours as the asset files give them. A tint multiplies channel by channel: felt (0.2,
    // 0.8, 0.2) times (0.5, 1, 0.5) gives (0.1, 0.8, 0.1), and the cup's 0.4 becomes 0.2 while the
    // rail, not listed, stays white.
    const Rgba felt(0.2f, 0.8f, 0.2f, 1), cup(0.4f, 1, 0.4f, 1), white(1, 1, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);
    const SwapCase cases[] = {
        {"a tint of the felt and the cup",
         R"({"type": "MaterialSwap", "from": [{"material": "felt"}, {"material": "felt_cup"}], "tint": [0.5, 1, 0.5, 1]})",
         Rgba(0.1f, 0.8f, 0.1f, 1), Rgba(0.2f, 1, 0.2f, 1), white},
        {"the rail swapped for stone",
         R"({"type": "MaterialSwap", "from": [{"material": "rail"}], "to": [{"material": "stone"}]})", felt, cup, grey},
        {"lists of different lengths swap nothing",
         R"({"type": "MaterialSwap", "from": [{"material": "rail"}, {"material": "felt"}], "to": [{"material": "stone"}]})",
         felt, cup, white},
    };
    for (const SwapCase& c : cases)
        for (bool first : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (first ? ", the look first" : ", the look last"));
            play(R"({"name": "Look", "components": [)" + std::string(c.look) + "]}", first);
            EXPECT_EQ(c.felt, material("Lane/Felt").color);
            EXPECT_EQ(c.cup, material("Cup").color);
            EXPECT_EQ(c.rail, material("Lane/Rail").color);
            // Each round ends its world before the next play() starts another in the same fixture.
            end();
        }
}

// With both "to" and "tint", the tint works on the colour swapped in: stone's (0.5, 0.5, 0.5)
// times (1, 0.5, 1) gives (0.5, 0.25, 0.5). The felt's own green takes no part.
TEST_F(MaterialSwaps, KeepTheRestOfTheSwappedInMaterial) {
    play(R"({"name": "Look", "components": [{"type": "MaterialSwap", "from": [{"material": "felt"}],
        "to": [{"material": "stone"}], "tint": [1, 0.5, 1, 1]}]})",
         false);
    const mg::Material m = material("Lane/Felt");
    EXPECT_EQ("Unlit", m.shader.name());
    EXPECT_EQ(Rgba(0.5f, 0.25f, 0.5f, 1), m.color);
    EXPECT_EQ(mg::Vec2(1, 1), m.textureScale) << "the texture scale of the material swapped in";
}

TEST_F(MaterialSwaps, EndWithTheirScene) {
    // The place in this list is the index used below: 0 is the look's scene, 1 the plain one.
    buildList({"scenes/look.json", "scenes/plain.json"});
    content.scene("look", R"({"objects": [{"template": "piece", "name": "Lane"}, {"name": "Look",
        "components": [{"type": "MaterialSwap", "from": [{"material": "rail"}], "to": [{"material": "stone"}]}]}]})");
    content.scene("plain", R"({"objects": [{"template": "piece", "name": "Lane"}]})");
    start(0);
    EXPECT_EQ("Unlit", material("Lane/Rail").shader.name());
    // Both scenes use the same template and rail asset, so a swap that had altered either of them
    // for good would still show stone here. The step lets the load happen before the material is
    // read.
    runtime->loadScene(1);
    step();
    EXPECT_EQ(Rgba(1, 1, 1, 1), material("Lane/Rail").color);
    // The rail's file names no shader, so this is the default one.
    EXPECT_EQ("Diffuse", material("Lane/Rail").shader.name());
}

// The mood's horizon colour ends up as the camera's background colour. The mood is listed before
// the camera, so it has to work on one that comes later in the scene.
TEST_F(MaterialSwaps, ASkyMoodColoursTheMainCameraWhenTheSceneStarts) {
    oneScene(R"({"objects": [
        {"name": "Sun", "components": [{"type": "SkyMood", "skyColor": [0.9, 0.5, 0.3, 1], "horizonColor": [1, 0.8, 0.6, 1]}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    start();
    step();
    const mg::Camera& c = component<mg::Camera>("Main Camera");
    EXPECT_EQ(Rgba(0.9f, 0.5f, 0.3f, 1), c.skyColor);
    EXPECT_EQ(Rgba(1, 0.8f, 0.6f, 1), c.backgroundColor);
}

}  // namespace
}  // namespace mgtest
