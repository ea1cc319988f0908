// The kept-alive ads object as the game builds it, every ad network with its ids, for test
// worlds that play with the stand-in networks.
#pragma once

#include <string>

namespace mgtest {

inline const std::string ADS_WITH_NETWORKS = R"({"name": "Ads", "components": [
    {"type": "AdIds", "BannerVideoAppId": "app", "BannerVideoBannerId": "banner",
     "BannerVideoInterstitialId": "interstitial", "BannerVideoRewardedVideoId": "rewarded",
     "EngineVideoGameId": "game", "MediationAppKey": "key", "RewardedInterstitialSdkKey": "sdk"},
    {"type": "RewardPlayer"}, {"type": "AdsManager"},
    {"type": "BannerVideoAds"}, {"type": "EngineVideoAds"}, {"type": "RewardedInterstitialAds"},
    {"type": "MediationAds"}]})";

}  // namespace mgtest
