/*
 * Turns a request for an ad into calls on the network adapters. Interstitial and video requests
 * pass the platform check and the remote "AdsAmount" limit, then either ask network 0 alone or
 * rotate from a random start until one reports an ad; the save-me path skips the limit. The
 * rotation remembers its last start in Old, which both paths share. Banners do not rotate: they go
 * to the BannerVideoAds instance alone.
 */
#include "ads/ads_manager.h"

#include <exception>
#include <string>

#include "ads/banner_video_ads.h"
#include "ads/engine_video_ads.h"
#include "ads/mediation_ads.h"
#include "ads/rewarded_interstitial_ads.h"
#include "ads/toast_plugin.h"
#include "core/remote_config.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "persistence/pref_keys.h"

namespace {

// Read with a default of 0, so a config without this key turns off banners and limited ads.
const std::string ADS_AMOUNT = "AdsAmount";
const std::string IS_REWARDED_VIDEO = prefkeys::REWARDED_VIDEO;
const char* const NO_ADS = "No Ads Available";
// Looked up as the toast draws it; the log keeps it in English.
const char* const NO_VIDEO = mg::trMark("No video Ad available at the moment.");

// Only the phones show ads; desktops and the editor never ask a network.
bool adsPlatform() {
    mg::RunPlatform p = mg::App::platform();
    return p == mg::RunPlatform::Android || p == mg::RunPlatform::IPhone;
}

// Looks the adapter up at the moment of the request, so one created after the AdsManager is still
// found. A missing adapter gives false, and the rotation moves on to the next.
template <class Adapter, class Show>
bool askInstance(Show show) {
    Adapter* a = Adapter::instance.get();
    return a && (a->*show)();
}

}  // namespace

// The order matters: an "AdsAmount" of n uses the first n entries, so with 1 only the first is
// asked. The lambdas capture nothing, which lets the table be built before the adapters exist.
std::array<AdsManager::Network, AdsManager::NETWORK_COUNT> AdsManager::adapterNetworks() {
    return {{
        {[] { return askInstance<BannerVideoAds>(&BannerVideoAds::TryShowInterstitial); },
         [] { return askInstance<BannerVideoAds>(&BannerVideoAds::TryShowRewardBasedVideo); }},
        {[] { return EngineVideoAds::TryShowAd("video"); }, [] { return EngineVideoAds::TryShowAd("rewardedVideo"); }},
        {[] { return askInstance<RewardedInterstitialAds>(&RewardedInterstitialAds::TryShowInterstitial); },
         [] { return askInstance<RewardedInterstitialAds>(&RewardedInterstitialAds::TryShowRewardedInterstitial); }},
        {[] { return askInstance<MediationAds>(&MediationAds::_showInterstitialAd); },
         [] { return askInstance<MediationAds>(&MediationAds::_showRewardedVideoAd); }},
    }};
}

// The first one created takes the instance slot and a later one leaves it alone while it is set.
void AdsManager::OnCreate() {
    if (!instance) instance = this;
    object().keepAlive();
}

// The index must lie within the table, as it is not checked here; rotate() ensures that with its
// modulo. An empty function counts as no ad.
bool AdsManager::request(int index, Kind kind) const {
    const Network& net = networks[static_cast<size_t>(index)];
    const std::function<bool()>& show = kind == Kind::Interstitial ? net.interstitial : net.rewarded;
    return show && show();
}

// Needs n of at least 2 when Old is 0, since leaving out the previous start must still leave one
// to draw.
bool AdsManager::rotate(Kind kind, int n) {
    // One draw over the other starts gives the same odds as drawing again while the draw
    // repeats the previous start, and cannot spin on a random source stuck on one value.
    if (Old >= 0 && Old < n) {
        rand = mg::Random::range(0, n - 1);
        // Skips over the previous start: with n = 4 and Old = 1, draws of 0, 1 and 2 become 0, 2
        // and 3.
        if (rand >= Old) ++rand;
    } else {
        // Reached when Old is outside this rotation, as when a four-network round started at 3 and
        // the limit is now 2: there is no start to leave out.
        rand = mg::Random::range(0, n);
    }
    bool shown = false;
    // Wraps round so that each network is asked at most once: a start of 2 with n = 4 asks 2, 3,
    // 0, 1, stopping at the first that shows an ad.
    for (int i = 0; i < n && !shown; ++i) shown = request((rand + i) % n, kind);
    // Keeps the start, not the network that showed the ad, and does so even when none did.
    Old = rand;
    return shown;
}

void AdsManager::showLimited(Kind kind) {
    if (!adsPlatform()) return;
    const int n = mg::RemoteConfig::getInt(ADS_AMOUNT, 0);
    // A single network bypasses rotate(), which would have no other start to draw, and leaves Old
    // untouched. Amounts outside 1 to 4 ask nobody and log nothing.
    if (n == 1) {
        if (!request(0, kind)) mg::DebugLog::info(NO_ADS);
    } else if (n >= 2 && n <= NETWORK_COUNT) {
        if (!rotate(kind, n)) mg::DebugLog::info(NO_ADS);
    }
}

void AdsManager::ShowInterstitialAd() { showLimited(Kind::Interstitial); }

void AdsManager::ShowVideoAd() { showLimited(Kind::Rewarded); }

void AdsManager::ShowRewardedVideoAd() {
    try {
        // Stored before any network is asked, so the flag is already set by the time an ad starts.
        mg::Prefs::setInt(IS_REWARDED_VIDEO, 1);
        ShowRewardedAd();
    } catch (const std::exception& e) {
        mg::DebugLog::error(std::string("rewarded video request failed: ") + e.what());
    }
}

void AdsManager::ShowRewardedAd() {
    if (!adsPlatform()) return;
    // The save-me offer always asks every network, whatever the remote limit says.
    if (!rotate(Kind::Rewarded, NETWORK_COUNT)) ToastPlugin::Toast::ShowToast(NO_VIDEO, false);
}

// The pointer is borrowed and may also be null because the adapter is not there, so callers test
// it before each use.
BannerVideoAds* AdsManager::bannerNetwork() {
    if (!adsPlatform()) return nullptr;
    if (mg::RemoteConfig::getInt(ADS_AMOUNT, 0) == 0) return nullptr;
    return BannerVideoAds::instance.get();
}

// Each Show method for one kind of banner hides the other kind, so that the standard and the smart
// banner do not stay up together.
void AdsManager::ShowBannerTop() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowBannerTop();
        b->HideSmartBanner();
    }
}
void AdsManager::ShowBannerTopLeft() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowBannerTopLeft();
        b->HideSmartBanner();
    }
}
void AdsManager::ShowBannerTopRight() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowBannerTopRight();
        b->HideSmartBanner();
    }
}
void AdsManager::ShowBannerBottom() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowBannerBottom();
        b->HideSmartBanner();
    }
}
void AdsManager::ShowBannerBottomLeft() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowBannerBottomLeft();
        b->HideSmartBanner();
    }
}
void AdsManager::ShowBannerBottomRight() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowBannerBottomRight();
        b->HideSmartBanner();
    }
}
void AdsManager::ShowSmartBannerTop() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowSmartBannerTop();
        b->HideBanner();
    }
}
void AdsManager::ShowSmartBannerBottom() {
    if (BannerVideoAds* b = bannerNetwork()) {
        b->ShowSmartBannerBottom();
        b->HideBanner();
    }
}
void AdsManager::HideSmartBanner() {
    if (BannerVideoAds* b = bannerNetwork()) b->HideSmartBanner();
}
void AdsManager::HideBanner() {
    if (BannerVideoAds* b = bannerNetwork()) b->HideBanner();
}
