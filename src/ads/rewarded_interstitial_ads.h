// Adapter of the interstitial and rewarded-interstitial network, which reports by text message.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"

class RewardedInterstitialAds : public mg::Component {
public:
    static inline mg::Ref<RewardedInterstitialAds> instance;

    bool _ShowInterstitial();
    bool _ShowRewardedInterstitial();
    void onAdEventReceived(const std::string& ev);
};
