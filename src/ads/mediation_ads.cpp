/*
 * Connects the game to an ad-mediation SDK: it initialises the SDK, shows interstitials and
 * rewarded videos, and logs the SDK's events. OnCreate registers the instance, and OnStart
 * initialises both ad kinds, asks for a first interstitial and subscribes the handlers. The show
 * methods return whether an ad was started, so a caller can move on to another network. Two
 * handlers do more than log: closing an interstitial loads the next one, and the rewarded event
 * grants the reward.
 */
#include "ads/mediation_ads.h"

#include <string>

#include "ads/ad_ids.h"
#include "ads/ad_sdk_calls.h"
#include "ads/reward_player.h"
#include "core/services.h"

using mg::MediationEvent;

namespace {

const std::string CALLBACK = "BraskAdsManager --> Callback: ";

void say(const std::string& what) { mg::DebugLog::info(CALLBACK + what); }

}  // namespace

void MediationAds::OnCreate() {
    // A later component does not replace one that is still registered; once the reference is
    // empty, the next one created takes its place.
    if (!instance) instance = this;
}

void MediationAds::OnStart() {
    mg::MediationAdSdk* sdk = mg::adSdks().mediation;
    if (!sdk) return;
    const AdIds* ids = AdIds::_instance.get();
    const std::string appKey = ids ? ids->MediationAppKey : std::string();
    adGuard([&] {
        // Each ad kind is initialised by its own call with the same app key. Both calls come
        // before loadInterstitial, which needs the interstitial kind set up.
        sdk->init(appKey, {"rewardedvideo"});
        sdk->init(appKey, {"interstitial"});
        sdk->loadInterstitial();

        // The subscriptions hold a reference that can turn null instead of a raw this, because the
        // SDK may outlive this component. An event that arrives after its destruction finds no
        // target and is ignored.
        mg::Ref<MediationAds> self(this);
        // The handlers are plain function pointers, so the lambdas passed below cannot capture
        // anything and reach the component only through their first argument. They run directly
        // inside the SDK's callback, without a queue.
        auto on = [&](MediationEvent event, void (*handle)(MediationAds&, const mg::MediationEventArgs&)) {
            sdk->subscribe(event, [self, handle](const mg::MediationEventArgs& args) {
                if (MediationAds* a = self.get()) handle(*a, args);
            });
        };
        on(MediationEvent::InterstitialReady, [](MediationAds& a, const auto&) { a.InterstitialAdReadyEvent(); });
        on(MediationEvent::InterstitialLoadFailed,
           [](MediationAds& a, const auto& e) { a.InterstitialAdLoadFailedEvent(e.error); });
        on(MediationEvent::InterstitialShowSucceeded,
           [](MediationAds& a, const auto&) { a.InterstitialAdShowSucceededEvent(); });
        on(MediationEvent::InterstitialShowFailed,
           [](MediationAds& a, const auto& e) { a.InterstitialAdShowFailedEvent(e.error); });
        on(MediationEvent::InterstitialClicked, [](MediationAds& a, const auto&) { a.InterstitialAdClickedEvent(); });
        on(MediationEvent::InterstitialOpened, [](MediationAds& a, const auto&) { a.InterstitialAdOpenedEvent(); });
        on(MediationEvent::InterstitialClosed, [](MediationAds& a, const auto&) { a.InterstitialAdClosedEvent(); });
        on(MediationEvent::RewardedVideoOpened, [](MediationAds& a, const auto&) { a.RewardedVideoAdOpenedEvent(); });
        on(MediationEvent::RewardedVideoClosed, [](MediationAds& a, const auto&) { a.RewardedVideoAdClosedEvent(); });
        on(MediationEvent::RewardedVideoAvailabilityChanged,
           [](MediationAds& a, const auto& e) { a.RewardedVideoAvailabilityChangedEvent(e.available); });
        on(MediationEvent::RewardedVideoStarted, [](MediationAds& a, const auto&) { a.RewardedVideoAdStartedEvent(); });
        on(MediationEvent::RewardedVideoEnded, [](MediationAds& a, const auto&) { a.RewardedVideoAdEndedEvent(); });
        on(MediationEvent::RewardedVideoRewarded,
           [](MediationAds& a, const auto& e) { a.RewardedVideoAdRewardedEvent(e.placement); });
        on(MediationEvent::RewardedVideoShowFailed,
           [](MediationAds& a, const auto& e) { a.RewardedVideoAdShowFailedEvent(e.error); });

        sdk->validateIntegration();
        return true;
    });
}

// Passes both directions on, true for going to the background and false for coming back, and does
// nothing without an SDK.
void MediationAds::OnApplicationPause(bool isPaused) {
    if (mg::MediationAdSdk* sdk = mg::adSdks().mediation)
        adGuard([&] {
            sdk->onApplicationPause(isPaused);
            return true;
        });
}

// Shows an interstitial if one is ready. Otherwise it asks for a load and returns false at once
// without waiting, so the ad can serve a later call.
bool MediationAds::_showInterstitialAd() {
    mg::MediationAdSdk* sdk = mg::adSdks().mediation;
    if (!sdk) return false;
    return adGuard([sdk] {
        if (sdk->isInterstitialReady()) {
            // No load is requested on this path; InterstitialAdClosedEvent does that when the
            // player closes the ad.
            sdk->showInterstitial();
            return true;
        }
        sdk->loadInterstitial();
        return false;
    });
}

bool MediationAds::_showRewardedVideoAd() {
    mg::MediationAdSdk* sdk = mg::adSdks().mediation;
    if (!sdk) return false;
    // Rewarded videos are loaded by the SDK itself, so there is nothing to ask for here.
    return adGuard([sdk] {
        if (!sdk->isRewardedVideoAvailable()) return false;
        sdk->showRewardedVideo();
        return true;
    });
}

void MediationAds::InterstitialAdReadyEvent() { say("InterstitialAdReadyEvent()"); }
// Only logs, without loading again. The next _showInterstitialAd call that finds nothing ready
// makes the new request.
void MediationAds::InterstitialAdLoadFailedEvent(const mg::MediationError&) { say("InterstitialAdLoadFailedEvent()"); }
void MediationAds::InterstitialAdShowSucceededEvent() { say("InterstitialAdShowSucceededEvent()"); }
void MediationAds::InterstitialAdShowFailedEvent(const mg::MediationError& error) {
    say("InterstitialAdShowFailedEvent() error: " + error.toString());
}
void MediationAds::InterstitialAdClickedEvent() { say("InterstitialAdClickedEvent()"); }
void MediationAds::InterstitialAdOpenedEvent() { say("InterstitialAdOpenedEvent()"); }

// Loads the next interstitial as soon as this one is closed, so it has the time until the next
// show to arrive. The SDK is looked up again because the handler keeps no pointer to it.
void MediationAds::InterstitialAdClosedEvent() {
    say("InterstitialAdClosedEvent()");
    if (mg::MediationAdSdk* sdk = mg::adSdks().mediation)
        adGuard([sdk] {
            sdk->loadInterstitial();
            return true;
        });
}

void MediationAds::RewardedVideoAdOpenedEvent() { say("RewardedVideoAdOpenedEvent()"); }
void MediationAds::RewardedVideoAdClosedEvent() { say("RewardedVideoAdClosedEvent()"); }
void MediationAds::RewardedVideoAvailabilityChangedEvent(bool available) {
    // The flag is written as a word, so true gives "available:True" at the end of the line.
    say(std::string("RewardedVideoAvailabilityChangedEvent() available:") + (available ? "True" : "False"));
}
void MediationAds::RewardedVideoAdStartedEvent() { say("RewardedVideoAdStartedEvent()"); }
void MediationAds::RewardedVideoAdEndedEvent() { say("RewardedVideoAdEndedEvent()"); }

// The placement is only logged; GiveReward takes no argument, so the reward is the same for each
// placement.
void MediationAds::RewardedVideoAdRewardedEvent(const mg::MediationPlacement& placement) {
    // The reward is granted before the line is written.
    RewardPlayer::GiveReward();
    say("RewardedVideoAdRewardedEvent() placement: " + placement.toString());
}

// Grants nothing and starts no load; the error is only logged, as rewarded videos are loaded by
// the SDK.
void MediationAds::RewardedVideoAdShowFailedEvent(const mg::MediationError& error) {
    say("RewardedVideoAdShowFailedEvent() error: " + error.toString());
}
