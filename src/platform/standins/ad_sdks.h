// The stand-ins for what the game reaches outside the engine: the four ad SDKs, the remote
// configuration and the Java bridge. They behave as `--ads FILE` and `--remote-config FILE`
// say (docs/formats.md), keep a record of the calls made on them for tests, and put a shown
// ad on the screen as a full-screen overlay with a close control.
//
// Everything here runs on the main thread except the banner SDK's event raising, which
// happens on that SDK's own thread, as the real one does. Time is the run's unscaled time, so
// a paused game does not hold an ad on the screen.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/ad_sdks.h"
#include "core/ref.h"
#include "core/scene.h"

namespace mg {

// ---------------------------------------------------------------- behaviour (--ads)

enum class AdEnding { Finished, Skipped, Failed };

constexpr double NEVER = std::numeric_limits<double>::infinity();

// How one ad format of a network behaves.
struct AdFormatBehaviour {
    bool ready = false;  // loads succeed (false: they fail once loadSeconds have passed)
    double loadSeconds = NEVER;
    AdEnding ending = AdEnding::Finished;
    double showSeconds = 5;  // how long a shown ad stays when nobody closes it (headless)
    double rewardAmount = 1;
    std::string rewardType = "coins";
};

struct AdNetworkBehaviour {
    AdFormatBehaviour defaults;                        // the network's own keys
    std::map<std::string, AdFormatBehaviour> formats;  // per-format overrides
    bool supported = true;                             // the video service only
    double initSeconds = 1;                            // the video service only

    // The format's behaviour, or the network's for a format the file does not name.
    const AdFormatBehaviour& format(const std::string& name) const;
};

struct AdBehaviour {
    AdNetworkBehaviour bannerVideo;
    AdNetworkBehaviour engineVideo;
    AdNetworkBehaviour rewardedInterstitial;
    AdNetworkBehaviour mediation;

    // Reads and checks a --ads file; a bad one throws ContentError naming the file and place.
    static AdBehaviour load(const std::string& file);
};

// Reads and checks a --remote-config file (an object of key -> integer); throws ContentError.
std::map<std::string, int> loadRemoteConfig(const std::string& file);

// ---------------------------------------------------------------- the screen

// Where shown ads, banners and the toast appear: canvases above the game's own, on objects
// kept alive across scene loads, made when first needed.
class AdScreen {
public:
    AdScreen(Scene& scene, bool waitForClose);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    // A full-screen ad. With waitForClose it stays until its close control is clicked;
    // otherwise it also goes after `seconds`. Either way `onEnd` runs once, on the main
    // thread; `onClick` runs each time the ad itself (not its close control) is clicked.
    void showAd(const std::string& caption, double seconds, std::function<void()> onEnd, std::function<void()> onClick);
    int adsShowing() const { return static_cast<int>(m_ads.size()); }

    // A banner slot: shown only while visible and loaded.
    int addBanner(BannerSize size);
    void setBanner(int id, bool visible, bool loaded, BannerPosition position);

    void toast(const std::string& message, double seconds);

    void update(double now);

private:
    struct ShownAd {
        int id;
        Ref<SceneObject> object;
        double endsAt;
        std::function<void()> onEnd;
    };
    struct Banner {
        BannerSize size;
        Ref<SceneObject> object;
    };
    void endAd(int id);
    SceneObject& bannerCanvas();

    Scene& m_scene;
    bool m_waitForClose;
    double m_now = 0;
    int m_nextSort = 0;
    std::vector<ShownAd> m_ads;
    std::vector<Banner> m_banners;
    Ref<SceneObject> m_bannerCanvas;
    Ref<SceneObject> m_toast;
    double m_toastEndsAt = 0;
};

// ---------------------------------------------------------------- loading

// One ad of one format: not there, on its way (ready or failing at `due`), or loaded.
class AdSlot {
public:
    enum class Outcome { None, Loaded, Failed };

    void load(const AdFormatBehaviour& b, double now);
    // What happened by `now`, once.
    Outcome advance(double now);
    bool loaded() const { return m_state == State::Loaded; }
    bool loading() const { return m_state == State::Loading; }
    void clear() { m_state = State::Empty; }
    // A paused SDK's clock stood still for `seconds`.
    void delay(double seconds) { m_due += seconds; }

private:
    enum class State { Empty, Loading, Loaded };
    State m_state = State::Empty;
    bool m_willLoad = false;
    double m_due = 0;
};

// ---------------------------------------------------------------- the banner SDK

class StandInBannerSdk final : public BannerAdSdk {
public:
    StandInBannerSdk(const AdNetworkBehaviour& behaviour, AdScreen& screen, std::function<double()> now);
    ~StandInBannerSdk() override;

    void initialize(const std::string& appId) override;
    AdRequest buildRequest() override;
    RewardedVideoAd& rewardedVideo() override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, BannerSize size,
                                             BannerPosition position) override;

    // Loads that are done and events that are due, raised on the SDK's thread; returns once
    // they have all been raised, so a run is the same every time.
    void update(double now);
    // Raises an event on the SDK's thread at the next update (tests).
    void raise(RewardedVideoEvent event, RewardedVideoEventArgs args = {});

    const std::vector<std::string>& calls() const { return m_calls; }
    std::thread::id threadId() const { return m_thread.get_id(); }

private:
    class Rewarded;
    class Interstitial;
    class View;
    friend class Rewarded;
    friend class Interstitial;
    friend class View;

    void note(std::string call) { m_calls.push_back(std::move(call)); }
    void requireInitialized(const char* what) const;
    void run();

    const AdNetworkBehaviour& m_behaviour;
    AdScreen& m_screen;
    std::function<double()> m_now;
    std::vector<std::string> m_calls;
    bool m_initialized = false;
    std::unique_ptr<Rewarded> m_rewarded;
    std::vector<Interstitial*> m_interstitials;
    std::vector<View*> m_views;

    // The SDK's thread and what the main thread hands it.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::vector<std::pair<RewardedVideoEvent, RewardedVideoEventArgs>> m_due;
    std::thread m_thread;
};

// ---------------------------------------------------------------- the video ad service

class StandInVideoService final : public VideoAdService {
public:
    StandInVideoService(const AdNetworkBehaviour& behaviour, AdScreen& screen, std::function<double()> now);

    bool isSupported() const override { return m_behaviour.supported; }
    bool isInitialized() const override;
    bool isShowing() const override { return m_showing; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::optional<std::string>& placement) const override;
    void show(const std::optional<std::string>& placement, std::function<void(ShowResult)> onResult) override;

    void update(double now);
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    const AdFormatBehaviour& behaviourOf(const std::string& placement) const;
    double readyAt(const std::string& placement) const;

    const AdNetworkBehaviour& m_behaviour;
    AdScreen& m_screen;
    std::function<double()> m_now;
    std::vector<std::string> m_calls;
    std::optional<double> m_initializedAt;
    bool m_showing = false;
    std::map<std::string, double> m_nextReady;     // a placement shown before: when its next ad is there
    std::vector<std::function<void()>> m_results;  // due at the next update
};

// ---------------------------------------------------------------- the text-message SDK

class StandInMessagingSdk final : public MessagingAdSdk {
public:
    StandInMessagingSdk(const AdNetworkBehaviour& behaviour, AdScreen& screen, Scene& scene,
                        std::function<double()> now);

    void setSdkKey(const std::string& key) override;
    void initialize() override;
    void setEventListener(const std::string& objectName) override;
    void setRewardedVideoUserName(const std::string& name) override;
    void preloadInterstitial() override;
    bool hasPreloadedInterstitial() const override;
    void showInterstitial() override;
    void loadRewardedInterstitial() override;
    bool isRewardedInterstitialReady() const override;
    void showRewardedInterstitial() override;

    // Delivers the messages that are due to the listener object.
    void update(double now);
    // Queues a message for the next update (tests).
    void send(std::string message) { m_outbox.push_back(std::move(message)); }

    const std::vector<std::string>& calls() const { return m_calls; }

private:
    void requireInitialized(const char* what) const;
    void show(AdSlot& slot, const AdFormatBehaviour& b, const std::string& prefix, bool rewarded);

    const AdNetworkBehaviour& m_behaviour;
    AdScreen& m_screen;
    Scene& m_scene;
    std::function<double()> m_now;
    std::vector<std::string> m_calls;
    bool m_initialized = false;
    std::string m_listener;
    std::string m_userName;
    AdSlot m_interstitial;
    AdSlot m_rewarded;
    std::vector<std::string> m_outbox;
};

// ---------------------------------------------------------------- the mediation SDK

class StandInMediationSdk final : public MediationAdSdk {
public:
    StandInMediationSdk(const AdNetworkBehaviour& behaviour, AdScreen& screen, std::function<double()> now);

    void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return m_interstitial.loaded(); }
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override { return m_rewardedAvailable; }
    void showRewardedVideo() override;
    void validateIntegration() override;
    void onApplicationPause(bool paused) override;
    void subscribe(MediationEvent event, std::function<void(const MediationEventArgs&)> handler) override;

    void update(double now);
    // Raises an event at the next update (tests).
    void raise(MediationEvent event, MediationEventArgs args = {}) { m_due.emplace_back(event, std::move(args)); }

    const std::vector<std::string>& calls() const { return m_calls; }

private:
    bool hasUnit(const std::string& unit) const;

    const AdNetworkBehaviour& m_behaviour;
    AdScreen& m_screen;
    std::function<double()> m_now;
    std::vector<std::string> m_calls;
    std::string m_appKey;
    std::vector<std::string> m_units;
    AdSlot m_interstitial;
    AdSlot m_rewarded;
    bool m_rewardedAvailable = false;
    std::optional<double> m_pausedAt;
    std::map<MediationEvent, std::vector<std::function<void(const MediationEventArgs&)>>> m_handlers;
    std::vector<std::pair<MediationEvent, MediationEventArgs>> m_due;
};

// ---------------------------------------------------------------- all of it, for one run

struct StandInSettings {
    AdBehaviour ads;                    // default: no network has an ad
    std::map<std::string, int> remote;  // remote configuration values
    // A shown ad waits for its close control (a window); otherwise it ends on its own time.
    bool adsWaitForClose = false;
};

class StandInServices {
public:
    // Installs the SDKs behind adSdks() and itself behind RemoteConfig and JavaBridge until
    // it is destroyed, when what was there before is put back.
    StandInServices(Scene& scene, const std::function<double()>& now, StandInSettings settings);
    ~StandInServices();
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

    // Once a frame on the main thread, before the components run.
    void update(double now);
    // The application went to the background (true) or came back: every component whose
    // type binds "OnApplicationPause" hears of it.
    void applicationPaused(bool paused);

    StandInBannerSdk& banner() { return *m_banner; }
    StandInVideoService& video() { return *m_video; }
    StandInMessagingSdk& messaging() { return *m_messaging; }
    StandInMediationSdk& mediation() { return *m_mediation; }
    AdScreen& screen() { return *m_screen; }

    // The running run's stand-ins, or null.
    static StandInServices* current();
    std::optional<int> remoteInt(const std::string& key) const;
    // The Java toast: a notice on the screen for about 2 s (3.5 s when long), and a log line.
    void showToast(const std::string& message, bool isLong);
    // A composed notice: `logged` (English) goes to the log, `shown` (the player's language)
    // on the screen.
    void showToast(const std::string& logged, const std::string& shown, bool isLong);

    static constexpr double TOAST_SHORT_SECONDS = 2.0;
    static constexpr double TOAST_LONG_SECONDS = 3.5;

private:
    Scene& m_scene;
    StandInSettings m_settings;
    std::unique_ptr<AdScreen> m_screen;
    std::unique_ptr<StandInBannerSdk> m_banner;
    std::unique_ptr<StandInVideoService> m_video;
    std::unique_ptr<StandInMessagingSdk> m_messaging;
    std::unique_ptr<StandInMediationSdk> m_mediation;
    AdSdks m_previousSdks;
    StandInServices* m_previous = nullptr;
    // Window events (minimised, restored) arrive through SDL's event watch: -1 none, else paused.
    std::atomic<int> m_pauseChange{-1};
};

}  // namespace mg
