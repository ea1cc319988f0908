// Adapter of the ad-mediation network.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class MediationAds : public mg::Component {
public:
    static inline mg::Ref<MediationAds> instance;

    bool _showInterstitialAd();
    bool _showRewardedVideoAd();
};
