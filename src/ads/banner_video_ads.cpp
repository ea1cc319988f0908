/*
 * Drives one banner ad SDK: sets up its ad objects, keeps ads requested ahead of time, and answers
 * the manager's show and hide calls. Rewarded video events cross threads through a shared inbox:
 * the SDK's callback queues the work under a mutex and OnFrame runs it on the component. OnStart
 * must run first, since the other calls do nothing while their ad object is null. SDK calls go
 * through adGuard, which turns a thrown standard exception into false.
 */
#include "ads/banner_video_ads.h"

#include "ads/ad_ids.h"
#include "ads/ad_sdk_calls.h"
#include "ads/reward_player.h"
#include "core/services.h"

using mg::BannerPosition;
using mg::RewardedVideoEvent;

void BannerVideoAds::OnStart() {
    if (!instance) instance = this;
    mg::BannerAdSdk* sdk = mg::adSdks().banner;
    // With no SDK the instance is still set, but the ad objects stay null, so show requests return
    // false and banner calls do nothing.
    if (!sdk) return;
    const AdIds* ids = AdIds::_instance.get();
    // AdIds sets its instance in OnCreate, so it must exist by now for the ids to be found;
    // without it each id is an empty string.
    auto id = [ids](std::string AdIds::*field) { return ids ? ids->*field : std::string(); };
    // One guard covers the whole setup: a step that throws skips those after it, and whatever was
    // not yet created stays null.
    adGuard([&] {
        sdk->initialize(id(&AdIds::BannerVideoAppId));
        RewardRequest = CreateAdRequest();
        InterstitialRequest = CreateAdRequest();
        BannerRequest = CreateAdRequest();
        SmartBannerRequest = CreateAdRequest();

        // Points at an object the SDK holds. The subscriptions come before the first load request
        // further down, so that load's result cannot arrive with nobody listening.
        rewardBasedVideo = &sdk->rewardedVideo();
        subscribe(RewardedVideoEvent::Loaded, [](BannerVideoAds& a, const auto&) { a.HandleRewardBasedVideoLoaded(); });
        subscribe(RewardedVideoEvent::FailedToLoad,
                  [](BannerVideoAds& a, const auto& e) { a.HandleRewardBasedVideoFailedToLoad(e.message); });
        subscribe(RewardedVideoEvent::Opening,
                  [](BannerVideoAds& a, const auto&) { a.HandleRewardBasedVideoOpened(); });
        subscribe(RewardedVideoEvent::Started,
                  [](BannerVideoAds& a, const auto&) { a.HandleRewardBasedVideoStarted(); });
        subscribe(RewardedVideoEvent::Rewarded, [](BannerVideoAds& a, const auto& e) {
            a.HandleRewardBasedVideoRewarded(e.rewardType, e.rewardAmount);
        });
        subscribe(RewardedVideoEvent::Closed, [](BannerVideoAds& a, const auto&) { a.HandleRewardBasedVideoClosed(); });
        subscribe(RewardedVideoEvent::LeftApplication,
                  [](BannerVideoAds& a, const auto&) { a.HandleRewardBasedVideoLeftApplication(); });

        interstitial = sdk->createInterstitial(id(&AdIds::BannerVideoInterstitialId));

        BannerView =
            sdk->createBanner(id(&AdIds::BannerVideoBannerId), mg::BannerSize::Standard, BannerPosition::Bottom);
        // Loaded now and hidden at once, so a later Show call only has to position and reveal it.
        BannerView->load(BannerRequest);
        BannerView->hide();
        SmartBannerView =
            sdk->createBanner(id(&AdIds::BannerVideoBannerId), mg::BannerSize::Smart, BannerPosition::Bottom);
        SmartBannerView->load(BannerRequest);
        SmartBannerView->hide();

        // Both requests have guards of their own, so a failed video load does not keep the
        // interstitial from being requested.
        RequestRewardBasedVideo();
        RequestInterstitial();
        return true;
    });
}

// Call only once rewardBasedVideo is set, as it is used here without a check.
void BannerVideoAds::subscribe(RewardedVideoEvent event,
                               std::function<void(BannerVideoAds&, const mg::RewardedVideoEventArgs&)> work) {
    // Runs on the SDK's thread: it only queues, holding the inbox rather than this component.
    std::weak_ptr<Inbox> inbox = m_inbox;
    rewardBasedVideo->subscribe(event, [inbox, work = std::move(work)](const mg::RewardedVideoEventArgs& args) {
        // Locking the weak pointer keeps the inbox and its mutex alive until the push is done; if
        // the component has gone, the event is dropped.
        std::shared_ptr<Inbox> box = inbox.lock();
        if (!box) return;
        std::lock_guard lock(box->mutex);
        // Copies the arguments into the queued work, because the reference need not outlive this
        // callback.
        box->work.push_back([work, args](BannerVideoAds& a) { work(a, args); });
    });
}

// Takes the whole queue under the lock, then runs it with the lock released. The SDK's thread is
// not held up by slow handlers, and an event raised by a handler is queued for the next frame
// instead of meeting a mutex already held.
void BannerVideoAds::OnFrame() {
    std::vector<std::function<void(BannerVideoAds&)>> work;
    {
        std::lock_guard lock(m_inbox->mutex);
        work.swap(m_inbox->work);
    }
    for (auto& w : work) w(*this);
}

// Counts events queued but not yet run by OnFrame; it takes the lock because the SDK's thread may
// be adding to the vector.
size_t BannerVideoAds::pendingEvents() const {
    std::lock_guard lock(m_inbox->mutex);
    return m_inbox->work.size();
}

mg::AdRequest BannerVideoAds::CreateAdRequest() {
    mg::BannerAdSdk* sdk = mg::adSdks().banner;
    return sdk ? sdk->buildRequest() : mg::AdRequest{};
}

void BannerVideoAds::RequestInterstitial() {
    if (!interstitial) return;
    adGuard([&] {
        // Drops the previous ad before loading into the same object.
        interstitial->destroy();
        interstitial->load(InterstitialRequest);
        return true;
    });
}

void BannerVideoAds::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    const AdIds* ids = AdIds::_instance.get();
    // Looked up on each request rather than kept from OnStart, so the current AdIds decides the
    // unit.
    const std::string unit = ids ? ids->BannerVideoRewardedVideoId : std::string();
    adGuard([&] {
        rewardBasedVideo->load(RewardRequest, unit);
        return true;
    });
}

// True means that show() was called without throwing. False, whether from no loaded ad or an SDK
// failure, lets the manager's rotation try the next network.
bool BannerVideoAds::TryShowInterstitial() {
    if (!interstitial) return false;
    const bool shown = adGuard([&] {
        if (!interstitial->isLoaded()) return false;
        interstitial->show();
        return true;
    });
    // Asked for on either outcome, so a miss now also starts a load for the next attempt.
    RequestInterstitial();
    return shown;
}

// True says the video was asked to play, not that the player earned anything: the reward comes
// later, through the Rewarded event and OnFrame.
bool BannerVideoAds::TryShowRewardBasedVideo() {
    if (!rewardBasedVideo) return false;
    const bool shown = adGuard([&] {
        if (!rewardBasedVideo->isLoaded()) return false;
        rewardBasedVideo->show();
        return true;
    });
    RequestRewardBasedVideo();
    return shown;
}

// Positions the view before showing it, so it does not first appear at its old place.
void BannerVideoAds::showStandardBanner(BannerPosition position) {
    if (!BannerView) return;
    adGuard([&] {
        BannerView->setPosition(position);
        BannerView->show();
        return true;
    });
}

void BannerVideoAds::showSmartBanner(BannerPosition position) {
    if (!SmartBannerView) return;
    adGuard([&] {
        SmartBannerView->setPosition(position);
        SmartBannerView->show();
        return true;
    });
}

void BannerVideoAds::ShowBannerTop() { showStandardBanner(BannerPosition::Top); }
void BannerVideoAds::ShowBannerBottom() { showStandardBanner(BannerPosition::Bottom); }
void BannerVideoAds::ShowBannerTopLeft() { showStandardBanner(BannerPosition::TopLeft); }
void BannerVideoAds::ShowBannerTopRight() { showStandardBanner(BannerPosition::TopRight); }
void BannerVideoAds::ShowBannerBottomLeft() { showStandardBanner(BannerPosition::BottomLeft); }
void BannerVideoAds::ShowBannerBottomRight() { showStandardBanner(BannerPosition::BottomRight); }
void BannerVideoAds::ShowSmartBannerTop() { showSmartBanner(BannerPosition::Top); }
void BannerVideoAds::ShowSmartBannerBottom() { showSmartBanner(BannerPosition::Bottom); }

// Shows the banner wherever it was last placed, which is the bottom if no positioned call has come
// since OnStart.
void BannerVideoAds::ShowBanner() {
    if (!BannerView) return;
    adGuard([&] {
        BannerView->show();
        return true;
    });
}

// Hides the view but keeps it, so it can be shown again without being created anew.
void BannerVideoAds::HideBanner() {
    if (!BannerView) return;
    adGuard([&] {
        BannerView->hide();
        return true;
    });
}

void BannerVideoAds::HideSmartBanner() {
    if (!SmartBannerView) return;
    adGuard([&] {
        SmartBannerView->hide();
        return true;
    });
}

void BannerVideoAds::HandleRewardBasedVideoLoaded() {
    mg::DebugLog::info("HandleRewardBasedVideoLoaded event received");
}

// Only logs: the next load comes from the next show attempt, not from here.
void BannerVideoAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    mg::DebugLog::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void BannerVideoAds::HandleRewardBasedVideoOpened() {
    mg::DebugLog::info("HandleRewardBasedVideoOpened event received");
}

void BannerVideoAds::HandleRewardBasedVideoStarted() {
    mg::DebugLog::info("HandleRewardBasedVideoStarted event received");
}

// Reached through the inbox, so the reward is given during OnFrame and not on the SDK's thread.
// The type and amount go into the log alone (an amount of 2.5 prints as "2.5"); GiveReward takes
// neither.
void BannerVideoAds::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    mg::DebugLog::info("HandleRewardBasedVideoRewarded event received for " + doubleText(amount) + " " + type);
    RewardPlayer::GiveReward();
}

// No reload is needed on closing, since TryShowRewardBasedVideo already asked for the next video.
void BannerVideoAds::HandleRewardBasedVideoClosed() {
    mg::DebugLog::info("HandleRewardBasedVideoClosed event received");
}

void BannerVideoAds::HandleRewardBasedVideoLeftApplication() {
    mg::DebugLog::info("HandleRewardBasedVideoLeftApplication event received");
}
