// Adapter of the interstitial and rewarded-interstitial network, which reports by text message:
// its SDK finds this adapter's scene object by name and calls onAdEventReceived on it.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"

class RewardedInterstitialAds : public mg::Component {
public:
    static inline mg::Ref<RewardedInterstitialAds> instance;

    void OnStart() override;

    bool TryShowInterstitial();
    bool TryShowRewardedInterstitial();
    void onAdEventReceived(const std::string& ev);
    void Log(const std::string& message);
};
