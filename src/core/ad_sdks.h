// The four ad SDKs as the game sees them: exactly the operations and events its adapters use.
// The platform provides them behind adSdks() while a run lasts; with none running every slot
// is null and the adapters have nothing to show. Failures of an SDK call are thrown as
// AdSdkError, which the adapters catch and log.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {

struct AdSdkError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- the banner, interstitial and rewarded-video SDK ----
// Its rewarded-video events are raised on a thread of the SDK's own, never the main thread.

// What a load asks for beyond the ad unit: the game sets no keywords, targeting or extras,
// so its requests carry nothing.
struct AdRequest {};

enum class BannerSize { Standard, Smart };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setPosition(BannerPosition position) = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // Drops the loaded ad and any load under way; a later load starts afresh.
    virtual void destroy() = 0;
};

enum class RewardedVideoEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

struct RewardedVideoEventArgs {
    std::string message;      // FailedToLoad: why
    std::string rewardType;   // Rewarded
    double rewardAmount = 0;  // Rewarded
};

// The SDK's one rewarded-video object.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    // Handlers run on the SDK's thread.
    virtual void subscribe(RewardedVideoEvent event, std::function<void(const RewardedVideoEventArgs&)> handler) = 0;
    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class BannerAdSdk {
public:
    virtual ~BannerAdSdk() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual AdRequest buildRequest() = 0;
    virtual RewardedVideoAd& rewardedVideo() = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, BannerSize size,
                                                     BannerPosition position) = 0;
};

// ---- the engine maker's video ad service ----
// Placements are named; no placement (nullopt) is the service's default one. Results arrive on
// the main thread.

enum class ShowResult { Failed, Skipped, Finished };

class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isShowing() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::optional<std::string>& placement) const = 0;
    virtual void show(const std::optional<std::string>& placement, std::function<void(ShowResult)> onResult) = 0;
};

// ---- the interstitial and rewarded-interstitial SDK that reports by text message ----
// Each event is a line of text delivered on the main thread to the listener: the scene object
// of that name, through its components' bound operation EVENT_CALLBACK (one string argument).

class MessagingAdSdk {
public:
    static constexpr const char* EVENT_CALLBACK = "onAdEventReceived";

    virtual ~MessagingAdSdk() = default;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initialize() = 0;
    virtual void setEventListener(const std::string& objectName) = 0;
    virtual void setRewardedVideoUserName(const std::string& name) = 0;
    virtual void preloadInterstitial() = 0;
    virtual bool hasPreloadedInterstitial() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadRewardedInterstitial() = 0;
    virtual bool isRewardedInterstitialReady() const = 0;
    virtual void showRewardedInterstitial() = 0;
};

// ---- the ad-mediation SDK ----
// Events arrive on the main thread. Its adapter learns of the application going to the
// background and back as every component does that binds the operation "OnApplicationPause"
// (one bool): the platform calls it on each live one.

enum class MediationEvent {
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,
    RewardedVideoShowFailed,
};

struct MediationError {
    int code = 0;
    std::string description;
    // The SDK's own text form, as its handlers print it.
    std::string toString() const { return "code: " + std::to_string(code) + ", description: " + description; }
};

struct MediationPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
    std::string toString() const {
        return "placement name: " + placementName + ", reward name: " + rewardName +
               ", reward amount: " + std::to_string(rewardAmount);
    }
};

struct MediationEventArgs {
    MediationError error;          // the *Failed events
    bool available = false;        // RewardedVideoAvailabilityChanged
    MediationPlacement placement;  // RewardedVideoRewarded
};

class MediationAdSdk {
public:
    virtual ~MediationAdSdk() = default;
    virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo() = 0;
    // Checks the set-up and reports to the device log.
    virtual void validateIntegration() = 0;
    virtual void onApplicationPause(bool paused) = 0;
    virtual void subscribe(MediationEvent event, std::function<void(const MediationEventArgs&)> handler) = 0;
};

// ---- where the adapters find them ----

struct AdSdks {
    BannerAdSdk* banner = nullptr;
    VideoAdService* video = nullptr;
    MessagingAdSdk* messaging = nullptr;
    MediationAdSdk* mediation = nullptr;
};

inline AdSdks& adSdks() {
    static AdSdks sdks;
    return sdks;
}

}  // namespace mg
