// Adapter of the banner, interstitial and rewarded-video network. Its SDK raises events on a
// thread of its own, so every event's work is handed to the main thread and runs in OnFrame.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ad_sdks.h"
#include "core/component.h"
#include "core/ref.h"

class BannerVideoAds : public mg::Component {
public:
    static inline mg::Ref<BannerVideoAds> instance;

    std::unique_ptr<mg::BannerView> BannerView;
    std::unique_ptr<mg::BannerView> SmartBannerView;
    std::unique_ptr<mg::InterstitialAd> interstitial;
    mg::RewardedVideoAd* rewardBasedVideo = nullptr;
    mg::AdRequest RewardRequest;
    mg::AdRequest InterstitialRequest;
    mg::AdRequest BannerRequest;
    mg::AdRequest SmartBannerRequest;

    void OnStart() override;
    void OnFrame() override;

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    bool TryShowInterstitial();
    bool TryShowRewardBasedVideo();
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
    mg::AdRequest CreateAdRequest();

    // The rewarded video's events, run on the main thread.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    // Events the SDK's thread has handed over that the main thread has not run yet.
    size_t pendingEvents() const;

private:
    // Shared with the SDK's thread, which may still hold it after this component is gone.
    struct Inbox {
        mutable std::mutex mutex;
        std::vector<std::function<void(BannerVideoAds&)>> work;
    };

    void subscribe(mg::RewardedVideoEvent event,
                   std::function<void(BannerVideoAds&, const mg::RewardedVideoEventArgs&)> work);
    void showStandardBanner(mg::BannerPosition position);
    void showSmartBanner(mg::BannerPosition position);

    std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
};
