// Scene files and templates: the input is written as a scene and as the template "T", which
// a scene may copy (itself included, through "T"), with every kind of field a component has.
#include <cstdint>

#include "core/registry.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "fuzz_support.h"
#include "platform/runtime/scene_driver.h"
#include "platform/runtime/scene_loader.h"
#include "scene_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& dir = mgfuzz::scratch();
    dir.write("scenes/s.json", mgfuzz::asText(data, size));
    dir.write("templates/T.json", mgfuzz::asText(data, size));
    mg::Scene scene;
    mg::SceneLoader loader(dir.path(), mgfuzz::registry(), mgfuzz::project());
    try {
        loader.buildScene(scene, "scenes/s.json");
    } catch (const mg::ContentError& e) {
        mgfuzz::checkMessage(e.what());
    }
    try {
        loader.buildTemplate(scene, "T", nullptr);
    } catch (const mg::ContentError& e) {
        mgfuzz::checkMessage(e.what());
    }
    mg::SceneDriver::shutdown(scene);
    return 0;
}
