// Two scenes loaded one after the other into one scene graph, as the game moves from one hole
// to the next: the input up to the first "\n---\n" is the first scene, the rest the second
// (with no such line, the input is both). Objects the first keeps alive meet the second, and
// the first's objects leave as the second's arrive.
#include <cstdint>
#include <string_view>

#include "core/scene.h"
#include "fuzz_support.h"
#include "platform/runtime/scene_driver.h"
#include "platform/runtime/scene_loader.h"
#include "scene_types.h"

namespace {

// Builds a scene file over what is loaded; a bad one leaves what was there, as in the game.
void load(mg::Scene& scene, mg::SceneLoader& loader, const char* file) {
    std::vector<mg::SceneObject*> roots;
    try {
        roots = loader.buildScene(scene, file);
    } catch (const mg::ContentError& e) {
        mgfuzz::checkMessage(e.what());
        return;
    }
    mg::SceneDriver::unload(scene, roots);
    mg::SceneDriver::wake(scene, roots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = mgfuzz::asText(data, size);
    const size_t split = text.find("\n---\n");
    auto& dir = mgfuzz::scratch();
    dir.write("scenes/a.json", text.substr(0, split));
    dir.write("scenes/b.json", split == std::string_view::npos ? text : text.substr(split + 5));
    dir.write("templates/T.json", text.substr(0, split));
    mg::Scene scene;
    mg::SceneLoader loader(dir.path(), mgfuzz::registry(), mgfuzz::project());
    load(scene, loader, "scenes/a.json");
    load(scene, loader, "scenes/b.json");
    mg::SceneDriver::shutdown(scene);
    return 0;
}
