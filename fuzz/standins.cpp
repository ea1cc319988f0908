// The --ads and --remote-config files: the first byte says which file the rest is.
#include <cstdint>

#include "core/ui.h"
#include "fuzz_support.h"
#include "platform/runtime/content.h"
#include "platform/standins/ad_sdks.h"

// The stand-ins' ad screen measures text through the screen UI, which this program leaves
// out; reading the files never draws.
float mg::Ui::canvasScale() { return 1; }
mg::Vec2 mg::Ui::textSize(std::string_view, const std::string&, int) { return {}; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool ads = data[0] & 1;
    std::string file = mgfuzz::scratch().write(ads ? "ads.json" : "remote.json", mgfuzz::asText(data + 1, size - 1));
    try {
        if (ads) mg::AdBehaviour::load(file);
        else mg::loadRemoteConfig(file);
    } catch (const mg::ContentError& e) {
        mgfuzz::checkMessage(e.what());
    }
    return 0;
}
