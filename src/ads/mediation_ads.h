// Adapter of the ad-mediation network.
#pragma once

#include "core/ad_sdks.h"
#include "core/component.h"
#include "core/ref.h"

// Holds no ad state of its own: the show methods ask the SDK each time whether an ad is ready, and
// the event methods are called back from subscriptions made in OnStart.
class MediationAds : public mg::Component {
public:
    // Set in OnCreate, ahead of OnStart, and empty until then.
    static inline mg::Ref<MediationAds> instance;

    void OnCreate() override;
    void OnStart() override;
    // The engine's call when the application goes to the background (true) and comes back.
    void OnApplicationPause(bool isPaused);

    // Both return true only if a show was requested, and false without an SDK or a ready ad.
    bool _showInterstitialAd();
    bool _showRewardedVideoAd();

    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const mg::MediationError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const mg::MediationError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const mg::MediationPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const mg::MediationError& error);
};
