// The one entry point for advertising: whether an ad may be asked for at all, which of the
// four networks goes first, and the fallback through the others.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class AdsManager : public mg::Component {
public:
    static inline mg::Ref<AdsManager> instance;

    int rand = 0;
    int Old = 0;

    void ShowInterstitialAd();
    void ShowVideoAd();
    void ShowRewardedVideoAd();
    void ShowRewardedAd();
    void ShowBannerTop();
    void ShowBannerTopLeft();
    void ShowBannerTopRight();
    void ShowBannerBottom();
    void ShowBannerBottomLeft();
    void ShowBannerBottomRight();
    void ShowSmartBannerTop();
    void ShowSmartBannerBottom();
    void HideSmartBanner();
    void HideBanner();
};
