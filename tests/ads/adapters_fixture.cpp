/*
 * Builds the small run the adapter tests play in: a scene holding one object "Ads" with the
 * components a test names, opened with the options it gives. The constructor's order matters: the
 * scene and options are written before the run opens, and the reward counter wraps the opened
 * run's store before the scene starts. The two log searches read what that run has written so far.
 */
#include "adapters_fixture.h"

#include "app/game_components.h"

namespace adaptertest {

AdapterWorld::AdapterWorld(const AdapterWorldOptions& o) {
    // The video service's statics outlive a run; each test starts from none.
    EngineVideoAds::isNative = false;
    EngineVideoAds::_handleFinished = EngineVideoAds::_handleSkipped = EngineVideoAds::_handleFailed =
        EngineVideoAds::_onContinue = nullptr;
    mg::registerGameComponents(registry);
    content.write("project.json", "{}");
    oneScene(R"({"objects": [{"name": "Ads", "components": [)" + o.ids + (o.adapters.empty() ? "" : ", " + o.adapters) +
                 "]}]}",
             "ads");
    options.platform = mg::RunPlatform::Android;
    options.internetReachable = o.internet;
    options.adsWaitForClose = o.waitForClose;
    if (!o.ads.empty()) options.adsFile = content.write("ads.json", o.ads);
    open();
    // In place before the start below, so that reads made while the scene loads are counted too.
    rewards = std::make_unique<RewardCounter>(runtime->prefs(), *runtime);
    mg::services().prefs = rewards.get();
    mg::Prefs::setInt("isRewardedVideo", 1);
    if (o.start) runtime->start(0);
}

long AdapterWorld::indexOf(const std::string& text) const {
    auto all = logTexts();
    auto it = std::find(all.begin(), all.end(), text);
    return it == all.end() ? -1 : it - all.begin();
}

bool AdapterWorld::loggedAt(mg::LogLevel level, const std::string& text) const {
    for (const auto& l : runtime->logLines())
        if (l.level == level && l.text == text) return true;
    return false;
}

}  // namespace adaptertest
