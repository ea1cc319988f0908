// Adapter of the banner, interstitial and rewarded-video network.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class BannerVideoAds : public mg::Component {
public:
    static inline mg::Ref<BannerVideoAds> instance;

    bool _ShowInterstitial();
    bool _ShowRewardBasedVideo();
    void ShowBannerTop();
    void ShowBannerBottom();
    void ShowBannerTopLeft();
    void ShowBannerTopRight();
    void ShowBannerBottomLeft();
    void ShowBannerBottomRight();
    void ShowBanner();
    void HideBanner();
    void ShowSmartBannerTop();
    void ShowSmartBannerBottom();
    void HideSmartBanner();
};
