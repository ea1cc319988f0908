/*
 * Writes the options into the world's content folder as a project file, an ads object, a scene and
 * a remote configuration, and calls start(0) last, once those files and the run options are in
 * place.
 */
#include "ads_world.h"

#include <nlohmann/json.hpp>

#include "app/game_components.h"

namespace adstest {

AdsWorld::AdsWorld(const WorldOptions& o) {
    mg::registerGameComponents(registry);
    content.write("project.json", R"({"tags": ["Player", "Hole", "Game"], "keptAlive": "Ads"})");
    content.tmpl("Ads", o.adsObject);
    oneScene(o.scene, "play");
    options.platform = o.platform;
    options.seed = o.seed;
    if (!o.inputScript.empty()) options.inputScript = content.write("input.txt", o.inputScript);
    options.remoteConfigFile = content.write("remote.json", nlohmann::json(o.remote).dump());
    if (!o.adNetworks.empty()) options.adsFile = content.write("ads.json", o.adNetworks);
    start(0);
}

}  // namespace adstest
