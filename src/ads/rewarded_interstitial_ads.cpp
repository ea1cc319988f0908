/*
 * Requests interstitials and rewarded interstitials ahead of time and shows them on demand.
 * OnStart configures the messaging SDK, names this scene object as its listener and asks for the
 * first ad of both kinds. Each TryShow method shows an ad that is ready, or else requests one for
 * a later call and returns false. The reward comes apart from the showing, as text in
 * onAdEventReceived, which grants it and loads the next rewarded ad.
 */
#include "ads/rewarded_interstitial_ads.h"

#include <charconv>
#include <vector>

#include "ads/ad_ids.h"
#include "ads/ad_sdk_calls.h"
#include "ads/reward_player.h"
#include "core/ad_sdks.h"
#include "core/scene_object.h"
#include "core/services.h"

namespace {

const std::string REWARD_EVENT = "REWARDAPPROVEDINFO";

// Keeps empty fields and returns at least one: "A|5|" gives "A", "5" and "", and an empty text
// gives one empty field.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        size_t bar = text.find('|', from);
        fields.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return fields;
        from = bar + 1;
    }
}

// The whole field must be a number; "12abc" is not an amount.
bool parseAmount(const std::string& field, double& amount) {
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, amount);
    return !field.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

void RewardedInterstitialAds::OnStart() {
    if (!instance) instance = this;
    mg::MessagingAdSdk* sdk = mg::adSdks().messaging;
    if (!sdk) return;
    const AdIds* ids = AdIds::_instance.get();
    adGuard([&] {
        sdk->setSdkKey(ids ? ids->RewardedInterstitialSdkKey : std::string());
        sdk->initialize();
        sdk->setEventListener(object().name());
        sdk->setRewardedVideoUserName("test");
        sdk->preloadInterstitial();
        sdk->loadRewardedInterstitial();
        return true;
    });
}

bool RewardedInterstitialAds::TryShowInterstitial() {
    mg::MessagingAdSdk* sdk = mg::adSdks().messaging;
    if (!sdk) return false;
    return adGuard([sdk] {
        if (sdk->hasPreloadedInterstitial()) {
            sdk->showInterstitial();
            return true;
        }
        sdk->preloadInterstitial();
        return false;
    });
}

bool RewardedInterstitialAds::TryShowRewardedInterstitial() {
    mg::MessagingAdSdk* sdk = mg::adSdks().messaging;
    if (!sdk) return false;
    return adGuard([sdk] {
        if (sdk->isRewardedInterstitialReady()) {
            sdk->showRewardedInterstitial();
            return true;
        }
        sdk->loadRewardedInterstitial();
        return false;
    });
}

void RewardedInterstitialAds::onAdEventReceived(const std::string& ev) {
    Log(ev);
    // Offline, an event is logged but earns nothing.
    if (!mg::App::internetReachable()) return;
    // The marker may stand anywhere in the text, while the amount and currency are read by
    // position.
    if (ev.find(REWARD_EVENT) == std::string::npos) return;
    // "REWARDAPPROVEDINFO|<amount>|<currency>..."; anything shorter or not a number earns nothing.
    std::vector<std::string> fields = splitFields(ev);
    double amount = 0;
    // The size test comes first, as fields[1] and fields[2] exist only with three fields or more.
    // The amount goes to the log alone: 5 and 50 earn the same save-me.
    if (fields.size() < 3 || !parseAmount(fields[1], amount)) return;
    Log("Rewarded " + doubleText(amount) + " " + fields[2]);
    RewardPlayer::GiveReward();
    if (mg::MessagingAdSdk* sdk = mg::adSdks().messaging)
        adGuard([sdk] {
            sdk->loadRewardedInterstitial();
            return true;
        });
}

void RewardedInterstitialAds::Log(const std::string& message) { mg::DebugLog::info(message); }
