// The one entry point for advertising: whether an ad may be asked for at all, which of the
// four networks goes first, and the fallback through the others.
#pragma once

#include <array>
#include <functional>

#include "core/component.h"
#include "core/ref.h"

class BannerVideoAds;

class AdsManager : public mg::Component {
public:
    // One network as the rotation sees it: its two show requests, each true when an ad started.
    struct Network {
        std::function<bool()> interstitial;
        std::function<bool()> rewarded;
    };
    static constexpr int NETWORK_COUNT = 4;
    // The four adapters in rotation order; an adapter that is not there has no ad ready.
    static std::array<Network, NETWORK_COUNT> adapterNetworks();

    static inline mg::Ref<AdsManager> instance;

    int rand = 0;
    int Old = 0;
    // What the rotation asks, index by index (the adapters unless replaced).
    std::array<Network, NETWORK_COUNT> networks = adapterNetworks();

    void OnCreate() override;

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

private:
    enum class Kind { Interstitial, Rewarded };

    bool request(int index, Kind kind) const;
    // Interstitial and video requests share all but the kind of ad asked for.
    void showLimited(Kind kind);
    // Picks the first network (never the previous start) and tries N of them in turn.
    bool rotate(Kind kind, int n);
    // The platform gate and "AdsAmount" for banners; null when banners are off.
    static BannerVideoAds* bannerNetwork();
};
