// The ad-mediation SDK: interstitials load when asked, rewarded videos load by themselves once
// their ad unit is initialised, and every event arrives on the main thread.
#include <algorithm>
#include <cmath>

#include "core/services.h"
#include "platform/standins/ad_sdks.h"

namespace mg {

namespace {

const char* eventName(MediationEvent e) {
    switch (e) {
        case MediationEvent::InterstitialReady: return "InterstitialReady";
        case MediationEvent::InterstitialLoadFailed: return "InterstitialLoadFailed";
        case MediationEvent::InterstitialShowSucceeded: return "InterstitialShowSucceeded";
        case MediationEvent::InterstitialShowFailed: return "InterstitialShowFailed";
        case MediationEvent::InterstitialClicked: return "InterstitialClicked";
        case MediationEvent::InterstitialOpened: return "InterstitialOpened";
        case MediationEvent::InterstitialClosed: return "InterstitialClosed";
        case MediationEvent::RewardedVideoOpened: return "RewardedVideoOpened";
        case MediationEvent::RewardedVideoClosed: return "RewardedVideoClosed";
        case MediationEvent::RewardedVideoAvailabilityChanged: return "RewardedVideoAvailabilityChanged";
        case MediationEvent::RewardedVideoStarted: return "RewardedVideoStarted";
        case MediationEvent::RewardedVideoEnded: return "RewardedVideoEnded";
        case MediationEvent::RewardedVideoRewarded: return "RewardedVideoRewarded";
        case MediationEvent::RewardedVideoShowFailed: return "RewardedVideoShowFailed";
    }
    return "?";
}

// Fills in the error only; the other fields keep their defaults.
MediationEventArgs failure(int code, std::string description) {
    MediationEventArgs a;
    a.error = MediationError{code, std::move(description)};
    return a;
}

MediationEventArgs availability(bool available) {
    MediationEventArgs a;
    a.available = available;
    return a;
}

// The names are compared exactly with those given to init(), so "Interstitial" with a capital
// would not count as this unit.
const std::string INTERSTITIAL_UNIT = "interstitial";
const std::string REWARDED_UNIT = "rewardedvideo";

}  // namespace

StandInMediationSdk::StandInMediationSdk(const AdNetworkBehaviour& behaviour, AdScreen& screen,
                                         std::function<double()> now)
    : m_behaviour(behaviour), m_screen(screen), m_now(std::move(now)) {}

bool StandInMediationSdk::hasUnit(const std::string& unit) const {
    return std::find(m_units.begin(), m_units.end(), unit) != m_units.end();
}

void StandInMediationSdk::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    // The record tells whether a key was given, not the key. With a key and the unit
    // "interstitial" it reads "init (key) interstitial".
    std::string call = appKey.empty() ? "init (no key)" : "init (key)";
    for (const std::string& u : adUnits) call += " " + u;
    m_calls.push_back(call);
    m_appKey = appKey;
    // Units add up over several calls, and a name given twice is kept once.
    for (const std::string& u : adUnits)
        if (!hasUnit(u)) m_units.push_back(u);
    // Tests all units known so far, not just those of this call, so a later init() for another
    // unit starts the rewarded load again as well.
    if (hasUnit(REWARDED_UNIT)) m_rewarded.load(m_behaviour.format("rewarded"), m_now());
}

void StandInMediationSdk::loadInterstitial() {
    m_calls.push_back("loadInterstitial");
    if (!hasUnit(INTERSTITIAL_UNIT)) {
        // Even an immediate refusal goes through the queue: the caller hears of it from update(),
        // not from inside this call.
        raise(MediationEvent::InterstitialLoadFailed, failure(510, "The interstitial ad unit is not initialised"));
        return;
    }
    m_interstitial.load(m_behaviour.format("interstitial"), m_now());
}

void StandInMediationSdk::showInterstitial() {
    m_calls.push_back("showInterstitial");
    const AdFormatBehaviour& b = m_behaviour.format("interstitial");
    // Two failures are told apart: with nothing loaded the error is 509 and the slot is left
    // alone, while a loaded ad that cannot play gives 520 and is used up, because the slot is
    // cleared before the ending is looked at.
    if (!m_interstitial.loaded()) {
        raise(MediationEvent::InterstitialShowFailed, failure(509, "No ads to show"));
        return;
    }
    m_interstitial.clear();
    if (b.ending == AdEnding::Failed) {
        raise(MediationEvent::InterstitialShowFailed, failure(520, "The ad could not be played"));
        return;
    }
    // Both events are queued before the overlay is created. InterstitialClicked may then come
    // several times, once for each press on the ad, until InterstitialClosed.
    raise(MediationEvent::InterstitialOpened);
    raise(MediationEvent::InterstitialShowSucceeded);
    m_screen.showAd(
        "Test interstitial\nmediation network", b.showSeconds, [this] { raise(MediationEvent::InterstitialClosed); },
        [this] { raise(MediationEvent::InterstitialClicked); });
}

void StandInMediationSdk::showRewardedVideo() {
    m_calls.push_back("showRewardedVideo");
    const AdFormatBehaviour& b = m_behaviour.format("rewarded");
    // Asks the flag rather than the slot. The flag changes only where an availability event is
    // raised, so what show accepts matches what subscribers were last told or are about to be
    // told.
    if (!m_rewardedAvailable) {
        raise(MediationEvent::RewardedVideoShowFailed, failure(509, "No ads to show"));
        return;
    }
    // The shown video is used up; the SDK starts on the next one as soon as it is over.
    m_rewarded.clear();
    m_rewardedAvailable = false;
    raise(MediationEvent::RewardedVideoAvailabilityChanged, availability(false));
    if (b.ending == AdEnding::Failed) {
        raise(MediationEvent::RewardedVideoShowFailed, failure(520, "The ad could not be played"));
        // There is no overlay whose end could start the next load, so it starts here.
        m_rewarded.load(b, m_now());
        return;
    }
    raise(MediationEvent::RewardedVideoOpened);
    raise(MediationEvent::RewardedVideoStarted);
    m_screen.showAd("Test rewarded video\nmediation network", b.showSeconds,
                    [this, b] {
                        // Runs when the ad ends, on its own copy of the behaviour. A finished ad
                        // queues Ended, Rewarded and Closed in that order; any other ending queues
                        // Closed alone. Either way the next load begins.
                        if (b.ending == AdEnding::Finished) {
                            raise(MediationEvent::RewardedVideoEnded);
                            MediationEventArgs reward;
                            // The placement holds a whole number, so the amount is rounded to the
                            // nearest, halves away from zero: 2.4 becomes 2 and 2.5 becomes 3.
                            reward.placement = MediationPlacement{"DefaultRewardedVideo", b.rewardType,
                                                                  static_cast<int>(std::lround(b.rewardAmount))};
                            raise(MediationEvent::RewardedVideoRewarded, reward);
                        }
                        raise(MediationEvent::RewardedVideoClosed);
                        m_rewarded.load(b, m_now());
                    },
                    {});
}

void StandInMediationSdk::validateIntegration() {
    m_calls.push_back("validateIntegration");
    // The key is a credential of the build: only whether it is there is reported.
    std::string units;
    // The separator goes in front of each name but the first, as in "interstitial, rewardedvideo".
    for (const std::string& u : m_units) units += (units.empty() ? "" : ", ") + u;
    DebugLog::info(std::string("ad mediation integration: application key ") + (m_appKey.empty() ? "missing" : "set") +
                   "; ad units: " + (units.empty() ? "none" : units));
}

void StandInMediationSdk::onApplicationPause(bool paused) {
    m_calls.push_back(paused ? "onApplicationPause true" : "onApplicationPause false");
    // m_pausedAt is both the start time and the paused flag. A second pause keeps the first time,
    // and a resume without a pause is recorded but changes nothing. Paused at 10 and resumed at
    // 14, both slots are delayed by 4.
    if (paused && !m_pausedAt) {
        m_pausedAt = m_now();
    } else if (!paused && m_pausedAt) {
        // Loads stand still while the application is away.
        const double away = m_now() - *m_pausedAt;
        m_interstitial.delay(away);
        m_rewarded.delay(away);
        m_pausedAt.reset();
    }
}

void StandInMediationSdk::subscribe(MediationEvent event, std::function<void(const MediationEventArgs&)> handler) {
    m_calls.push_back(std::string("subscribe ") + eventName(event));
    // Handlers are called in the order they subscribed, and a repeated one is called again for
    // each subscription.
    m_handlers[event].push_back(std::move(handler));
}

void StandInMediationSdk::update(double now) {
    // While paused the slots are not advanced, but events already queued are still delivered
    // below.
    if (!m_pausedAt) {
        switch (m_interstitial.advance(now)) {
            case AdSlot::Outcome::Loaded: raise(MediationEvent::InterstitialReady); break;
            case AdSlot::Outcome::Failed:
                raise(MediationEvent::InterstitialLoadFailed, failure(509, "No ads to show"));
                break;
            case AdSlot::Outcome::None: break;
        }
        // Availability is announced only when it changes: a load that finishes while a video is
        // already on offer raises nothing, and neither does a failed load.
        if (m_rewarded.advance(now) == AdSlot::Outcome::Loaded && !m_rewardedAvailable) {
            m_rewardedAvailable = true;
            raise(MediationEvent::RewardedVideoAvailabilityChanged, availability(true));
        }
    }
    // The queue is emptied before any handler runs. A handler that shows an ad adds to m_due,
    // which would upset a loop running over it; its events go out on the next update() instead.
    auto due = std::move(m_due);
    m_due.clear();
    for (const auto& [event, args] : due) {
        auto it = m_handlers.find(event);
        // An event nobody has subscribed to is dropped, not kept for a later subscriber.
        if (it == m_handlers.end()) continue;
        auto handlers = it->second;  // a handler may subscribe more
        for (auto& h : handlers) h(args);
    }
}

}  // namespace mg
