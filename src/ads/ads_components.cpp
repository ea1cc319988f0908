/*
 * Enters the advertising components in the registry under string names, with pointers to the
 * members that can be reached by name: fields for data to fill in, operations for methods to call.
 * Nothing is created here. The strings stand apart from the C++ names, so renaming a member does
 * not rename its entry.
 */
#include "ads/ads_components.h"

#include "ads/ad_ids.h"
#include "ads/ads_manager.h"
#include "ads/banner_video_ads.h"
#include "ads/engine_video_ads.h"
#include "ads/game_play_gui.h"
#include "ads/mediation_ads.h"
#include "ads/reward_player.h"
#include "ads/rewarded_interstitial_ads.h"
#include "core/registry.h"

void registerAdsComponents(mg::Registry& registry) {
    // Registered without fields, so the rotation state and the network table keep their C++
    // initial values.
    registry.add<AdsManager>("AdsManager");
    registry.add<AdIds>("AdIds")
        .field("BannerVideoAppId", &AdIds::BannerVideoAppId)
        .field("BannerVideoBannerId", &AdIds::BannerVideoBannerId)
        .field("BannerVideoInterstitialId", &AdIds::BannerVideoInterstitialId)
        .field("BannerVideoRewardedVideoId", &AdIds::BannerVideoRewardedVideoId)
        .field("EngineVideoGameId", &AdIds::EngineVideoGameId)
        .field("MediationAppKey", &AdIds::MediationAppKey)
        .field("RewardedInterstitialSdkKey", &AdIds::RewardedInterstitialSdkKey);
    registry.add<RewardPlayer>("RewardPlayer");
    // The registered name starts with an underscore that the class name lacks; this string is the
    // one to look it up by.
    registry.add<GamePlayGUI>("_GamePlayGUI")
        .field("HUD", &GamePlayGUI::HUD)
        .field("GameOverPanel", &GamePlayGUI::GameOverPanel)
        .field("SaveMePanel", &GamePlayGUI::SaveMePanel)
        .field("remainingLife", &GamePlayGUI::remainingLife)
        .field("saveMetext", &GamePlayGUI::saveMetext)
        .op("OnSaveMeButtonClick", &GamePlayGUI::OnSaveMeButtonClick)
        .op("OnNoButtonClick", &GamePlayGUI::OnNoButtonClick);
    // The four network adapters; the SDKs call back the text-message one and the mediation
    // one through their bound operations.
    registry.add<BannerVideoAds>("BannerVideoAds");
    // The test mode switch is the one adapter member registered as a field.
    registry.add<EngineVideoAds>("EngineVideoAds").field("enableTestMode", &EngineVideoAds::enableTestMode);
    registry.add<RewardedInterstitialAds>("RewardedInterstitialAds")
        .op("onAdEventReceived", &RewardedInterstitialAds::onAdEventReceived);
    registry.add<MediationAds>("MediationAds").op("OnApplicationPause", &MediationAds::OnApplicationPause);
}
