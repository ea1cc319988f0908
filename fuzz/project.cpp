// project.json and build.json: the first byte says which file the rest is.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/runtime/content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& dir = mgfuzz::scratch();
    static const bool prepared = [&] {
        // build.json may name these; templates/ads.json is a "keptAlive" the project may name.
        dir.write("scenes/menu.json", "{}");
        dir.write("scenes/hole01.json", "{}");
        dir.write("templates/ads.json", "{}");
        return true;
    }();
    (void)prepared;
    const bool build = data[0] & 1;
    dir.write(build ? "build.json" : "project.json", mgfuzz::asText(data + 1, size - 1));
    try {
        if (build) mg::loadBuildList(dir.path());
        else mg::loadProject(dir.path());
    } catch (const mg::ContentError& e) {
        mgfuzz::checkMessage(e.what());
    }
    return 0;
}
