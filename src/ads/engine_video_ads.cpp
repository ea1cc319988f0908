/*
 * Starts the video ad service, shows its ads and turns their results into callbacks and rewards.
 * OnStart checks support, an earlier initialisation and the game ID before it initialises the
 * service, then polls until that is done. TryShowAd notes whether the placement earns a reward,
 * asks IsReady and goes through ShowAd, which stores the callbacks and names HandleShowResult as
 * the receiver of the result. That handler reads the static flag and callbacks, so they belong to
 * the latest request.
 */
#include "ads/engine_video_ads.h"

#include <cstdio>
#include <optional>

#include "ads/ad_ids.h"
#include "ads/ad_sdk_calls.h"
#include "ads/reward_player.h"
#include "core/services.h"

namespace {

// The default placement is passed as no value rather than as an empty string: "" becomes nullopt,
// "video" stays "video".
std::optional<std::string> placementOf(const std::string& zoneID) {
    if (zoneID.empty()) return std::nullopt;
    return zoneID;
}

}  // namespace

void EngineVideoAds::OnStart() {
    mg::DebugLog::info("Running precheck for the video ad service initialization...");
    mg::VideoAdService* service = mg::adSdks().video;
    // isSupported is also false when there is no service, so past this check the pointer can be
    // used without a null test.
    if (!isSupported()) {
        mg::DebugLog::warning("The video ad service is not supported on the current run-time platform.");
        return;
    }
    if (isInitialized()) {
        mg::DebugLog::warning("The video ad service is already initialized.");
        return;
    }
    const AdIds* ids = AdIds::_instance.get();
    const std::string gameId = ids ? ids->EngineVideoGameId : std::string();
    if (gameId.empty()) {
        mg::DebugLog::error(
            "The game ID value is not set. A valid game ID is required to initialize the video ad service.");
        return;
    }
    if (!adGuard([&] {
            service->initialize(gameId, enableTestMode);
            return true;
        }))
        return;

    // Initialising takes the service a while; say how long once it is done.
    m_initStartedAt = mg::Clock::time();
    // Polls each tenth of a second and cancels itself at the first success, so the time is logged
    // once; 2.34 seconds prints as 2.3.
    startTimer("LogWhenInitialized", 0.1f, 0.1f, [this] {
        if (!isInitialized()) return;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", mg::Clock::time() - m_initStartedAt);
        mg::DebugLog::info(std::string("The video ad service was initialized in ") + seconds + " seconds.");
        cancelTimer("LogWhenInitialized");
    });
}

bool EngineVideoAds::isShowing() {
    mg::VideoAdService* s = mg::adSdks().video;
    return s && adGuard([s] { return s->isShowing(); });
}

bool EngineVideoAds::isSupported() {
    mg::VideoAdService* s = mg::adSdks().video;
    return s && adGuard([s] { return s->isSupported(); });
}

bool EngineVideoAds::isInitialized() {
    mg::VideoAdService* s = mg::adSdks().video;
    return s && adGuard([s] { return s->isInitialized(); });
}

// Has no guard of its own; TryShowAd calls it inside one.
bool EngineVideoAds::IsReady(const std::string& zoneID) {
    mg::VideoAdService* s = mg::adSdks().video;
    return s && s->isReady(placementOf(zoneID));
}

void EngineVideoAds::ShowAd(const std::string& zoneID, std::function<void()> handleFinished,
                            std::function<void()> handleSkipped, std::function<void()> handleFailed,
                            std::function<void()> onContinue) {
    // All four are replaced together, so a call with the defaults, as from TryShowAd, drops the
    // callbacks of the ad before.
    _handleFinished = std::move(handleFinished);
    _handleSkipped = std::move(handleSkipped);
    _handleFailed = std::move(handleFailed);
    _onContinue = std::move(onContinue);

    const std::optional<std::string> placement = placementOf(zoneID);
    if (!IsReady(zoneID)) {
        mg::DebugLog::warning("Unable to show ad. The ad placement zone " + placement.value_or("default") +
                              " is not ready.");
        return;
    }
    mg::DebugLog::info("Showing ad now...");
    mg::adSdks().video->show(placement, &EngineVideoAds::HandleShowResult);
}

bool EngineVideoAds::TryShowAd(const std::string& zoneID) {
    return adGuard([&] {
        // Set before the ad can end, since HandleShowResult reads it to decide on the reward.
        isNative = zoneID == "video";
        if (!IsReady(zoneID)) return false;
        ShowAd(zoneID);
        return true;
    });
}

void EngineVideoAds::HandleShowResult(mg::ShowResult result) {
    switch (result) {
        case mg::ShowResult::Failed:
            mg::DebugLog::error("The ad failed to be shown.");
            if (_handleFailed) _handleFailed();
            break;
        case mg::ShowResult::Skipped:
            mg::DebugLog::warning("The ad was skipped before reaching the end.");
            if (_handleSkipped) _handleSkipped();
            break;
        case mg::ShowResult::Finished:
            mg::DebugLog::info("The ad was successfully shown.");
            if (_handleFinished) _handleFinished();
            // The interstitial placement earns nothing; only the rewarded one does.
            if (isNative) isNative = false;
            else RewardPlayer::GiveReward();
            break;
    }
    // Runs last whatever the result, after that result's own callback and any reward.
    if (_onContinue) _onContinue();
}
