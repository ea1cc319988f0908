// The banner, interstitial and rewarded-video SDK. Its state lives on the main thread; its
// rewarded-video events are raised on a thread of its own, as the real SDK's are.
#include "platform/standins/ad_sdks.h"

namespace mg {

namespace {

// Supplies the event's text for subscribe()'s note. The switch has no default label, which lets a
// compiler warn when an enumerator is added without a case; "?" is reached only by a value outside
// the listed ones.
const char* eventName(RewardedVideoEvent e) {
    switch (e) {
        case RewardedVideoEvent::Loaded: return "Loaded";
        case RewardedVideoEvent::FailedToLoad: return "FailedToLoad";
        case RewardedVideoEvent::Opening: return "Opening";
        case RewardedVideoEvent::Started: return "Started";
        case RewardedVideoEvent::Rewarded: return "Rewarded";
        case RewardedVideoEvent::Closed: return "Closed";
        case RewardedVideoEvent::LeftApplication: return "LeftApplication";
    }
    return "?";
}

const char* sizeName(BannerSize s) { return s == BannerSize::Smart ? "smart" : "standard"; }

const char* positionName(BannerPosition p) {
    switch (p) {
        case BannerPosition::Top: return "top";
        case BannerPosition::Bottom: return "bottom";
        case BannerPosition::TopLeft: return "top-left";
        case BannerPosition::TopRight: return "top-right";
        case BannerPosition::BottomLeft: return "bottom-left";
        case BannerPosition::BottomRight: return "bottom-right";
    }
    return "?";
}

}  // namespace

// The SDK's constructor builds this object and rewardedVideo() hands out a reference to it, so
// callers share its slot and handlers. load() and show() run on the caller's side and queue events
// through raise(); deliver() calls the handlers later, on the SDK's thread.
class StandInBannerSdk::Rewarded final : public RewardedVideoAd {
public:
    explicit Rewarded(StandInBannerSdk& sdk) : m_sdk(sdk) {}

    void subscribe(RewardedVideoEvent event, std::function<void(const RewardedVideoEventArgs&)> handler) override {
        m_sdk.note(std::string("rewardedVideo.subscribe ") + eventName(event));
        // The lock guards m_handlers, which deliver() reads on the other thread. Handlers add up
        // in order of subscription, so one subscribed twice to an event is called twice for it.
        std::lock_guard lock(m_sdk.m_mutex);
        m_handlers[event].push_back(std::move(handler));
    }

    void load(const AdRequest&, const std::string& adUnitId) override {
        // Checked first, so a refused load throws before it is noted or touches the slot.
        m_sdk.requireInitialized("load a rewarded video");
        m_sdk.note("rewardedVideo.load " + adUnitId);
        // Only starts the load. update() advances the slot and turns its outcome into Loaded or
        // FailedToLoad.
        m_slot.load(m_sdk.m_behaviour.format("rewarded"), m_sdk.m_now());
    }

    bool isLoaded() const override { return m_slot.loaded(); }

    void show() override {
        m_sdk.note("rewardedVideo.show");
        // With nothing loaded the call is noted but raises no event.
        if (!m_slot.loaded()) return;
        // One load pays for one show: isLoaded() answers false from here on, and a second show()
        // without a new load stops at the test above.
        m_slot.clear();
        const AdFormatBehaviour& b = m_sdk.m_behaviour.format("rewarded");
        // A failed ending puts up no overlay and skips Opening and Started; the handlers hear
        // Closed alone.
        if (b.ending == AdEnding::Failed) {
            m_sdk.raise(RewardedVideoEvent::Closed);
            return;
        }
        m_sdk.raise(RewardedVideoEvent::Opening);
        m_sdk.raise(RewardedVideoEvent::Started);
        // The callbacks below run when the ad is clicked or ends, long after show() has returned.
        // They therefore hold the SDK by reference, which must outlive the overlay, and their own
        // copy of the behaviour.
        StandInBannerSdk& sdk = m_sdk;
        m_sdk.m_screen.showAd(
            "Test rewarded video\nbanner network", b.showSeconds,
            [&sdk, b] {
                // Only an ad that ran to its end pays out, and Rewarded is queued ahead of Closed,
                // so a game that settles up on Closed already has its reward.
                if (b.ending == AdEnding::Finished) {
                    RewardedVideoEventArgs reward;
                    reward.rewardType = b.rewardType;
                    reward.rewardAmount = b.rewardAmount;
                    sdk.raise(RewardedVideoEvent::Rewarded, reward);
                }
                sdk.raise(RewardedVideoEvent::Closed);
            },
            [&sdk] { sdk.raise(RewardedVideoEvent::LeftApplication); });
    }

    // Runs on the SDK's thread.
    void deliver(RewardedVideoEvent event, const RewardedVideoEventArgs& args) {
        // The list is copied under the lock and called after it is released. A handler may then
        // call subscribe(), which takes the same mutex; what it adds is heard from the next event
        // on.
        std::vector<std::function<void(const RewardedVideoEventArgs&)>> handlers;
        {
            std::lock_guard lock(m_sdk.m_mutex);
            handlers = m_handlers[event];
        }
        for (auto& h : handlers) h(args);
    }

    // Public so that the SDK's update() can advance it.
    AdSlot m_slot;

private:
    StandInBannerSdk& m_sdk;
    std::map<RewardedVideoEvent, std::vector<std::function<void(const RewardedVideoEventArgs&)>>> m_handlers;
};

class StandInBannerSdk::Interstitial final : public InterstitialAd {
public:
    // Registers its address so that update() can reach the slot; the destructor takes it out
    // again. The caller owns the object and has to destroy it while the SDK still exists.
    Interstitial(StandInBannerSdk& sdk) : m_sdk(sdk) { m_sdk.m_interstitials.push_back(this); }
    ~Interstitial() override { std::erase(m_sdk.m_interstitials, this); }

    void load(const AdRequest&) override {
        m_sdk.note("interstitial.load");
        // No event tells of the result: update() advances the slot and ignores the outcome, so
        // callers poll isLoaded().
        m_slot.load(m_sdk.m_behaviour.format("interstitial"), m_sdk.m_now());
    }
    bool isLoaded() const override { return m_slot.loaded(); }
    void show() override {
        m_sdk.note("interstitial.show");
        if (!m_slot.loaded()) return;
        m_slot.clear();
        const AdFormatBehaviour& b = m_sdk.m_behaviour.format("interstitial");
        // A failed ending uses up the loaded ad without showing anything. The callbacks are empty
        // because this format reports neither its end nor a click.
        if (b.ending != AdEnding::Failed)
            m_sdk.m_screen.showAd("Test interstitial\nbanner network", b.showSeconds, {}, {});
    }
    // Empties the slot but leaves the object registered, so it can load again until it is really
    // deleted.
    void destroy() override {
        m_sdk.note("interstitial.destroy");
        m_slot.clear();
    }

    AdSlot m_slot;

private:
    StandInBannerSdk& m_sdk;
};

class StandInBannerSdk::View final : public BannerView {
public:
    View(StandInBannerSdk& sdk, BannerSize size, BannerPosition position)
        : m_sdk(sdk), m_id(sdk.m_screen.addBanner(size)), m_position(position) {
        m_sdk.m_views.push_back(this);
    }
    ~View() override { std::erase(m_sdk.m_views, this); }

    void load(const AdRequest&) override {
        m_sdk.note("banner" + std::to_string(m_id) + ".load");
        m_slot.load(m_sdk.m_behaviour.format("banner"), m_sdk.m_now());
    }
    void show() override {
        m_sdk.note("banner" + std::to_string(m_id) + ".show");
        m_visible = true;
        refresh();
    }
    void hide() override {
        m_sdk.note("banner" + std::to_string(m_id) + ".hide");
        m_visible = false;
        refresh();
    }
    void setPosition(BannerPosition position) override {
        m_sdk.note("banner" + std::to_string(m_id) + ".setPosition " + positionName(position));
        m_position = position;
        refresh();
    }
    // Hands the whole state to the screen, which displays the banner only when it is both visible
    // and loaded. A show() before the load has finished is thus remembered and takes effect when
    // update() sees the load and calls this.
    void refresh() { m_sdk.m_screen.setBanner(m_id, m_visible, m_slot.loaded(), m_position); }

    AdSlot m_slot;

private:
    StandInBannerSdk& m_sdk;
    int m_id;
    BannerPosition m_position;
    bool m_visible = true;  // a new view shows as soon as it has loaded
};

StandInBannerSdk::StandInBannerSdk(const AdNetworkBehaviour& behaviour, AdScreen& screen, std::function<double()> now)
    : m_behaviour(behaviour), m_screen(screen), m_now(std::move(now)) {
    m_rewarded = std::make_unique<Rewarded>(*this);
    // Started last, because run() uses the mutex, the condition variable and the queue at once.
    m_thread = std::thread([this] { run(); });
}

StandInBannerSdk::~StandInBannerSdk() {
    {
        // Set under the lock so that run() cannot test m_stop, miss the change and then sleep
        // through the notification. Jobs already queued are still run before the thread ends and
        // join() returns.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StandInBannerSdk::requireInitialized(const char* what) const {
    if (!m_initialized) throw AdSdkError(std::string("banner ad SDK: cannot ") + what + " before it is initialised");
}

void StandInBannerSdk::initialize(const std::string& appId) {
    note("initialize " + appId);
    m_initialized = true;
}

AdRequest StandInBannerSdk::buildRequest() {
    note("buildRequest");
    return AdRequest{};
}

RewardedVideoAd& StandInBannerSdk::rewardedVideo() {
    note("rewardedVideo");
    return *m_rewarded;
}

std::unique_ptr<InterstitialAd> StandInBannerSdk::createInterstitial(const std::string& adUnitId) {
    requireInitialized("create an interstitial");
    note("createInterstitial " + adUnitId);
    return std::make_unique<Interstitial>(*this);
}

std::unique_ptr<BannerView> StandInBannerSdk::createBanner(const std::string& adUnitId, BannerSize size,
                                                           BannerPosition position) {
    requireInitialized("create a banner");
    auto view = std::make_unique<View>(*this, size, position);
    note("createBanner " + adUnitId + " " + sizeName(size) + " " + positionName(position));
    return view;
}

void StandInBannerSdk::raise(RewardedVideoEvent event, RewardedVideoEventArgs args) {
    // Only queues; handlers hear of it in a later step of update(). m_due needs no lock because
    // the main thread is waiting in update() whenever a handler on the SDK's thread raises
    // something.
    m_due.emplace_back(event, std::move(args));
}

void StandInBannerSdk::update(double now) {
    switch (m_rewarded->m_slot.advance(now)) {
        case AdSlot::Outcome::Loaded: raise(RewardedVideoEvent::Loaded); break;
        case AdSlot::Outcome::Failed: raise(RewardedVideoEvent::FailedToLoad, {"No fill", {}, 0}); break;
        case AdSlot::Outcome::None: break;
    }
    for (Interstitial* i : m_interstitials) i->m_slot.advance(now);
    for (View* v : m_views)
        if (v->m_slot.advance(now) == AdSlot::Outcome::Loaded) v->refresh();
    if (m_due.empty()) return;

    // Events that handlers raise during delivery go into the emptied m_due and are sent by the
    // next update(). The clear() matters because a moved-from container is not guaranteed to be
    // empty.
    auto due = std::move(m_due);
    m_due.clear();
    std::unique_lock lock(m_mutex);
    // The whole batch is one job, which keeps the events in the order they were raised.
    m_jobs.push_back([this, due = std::move(due)] {
        for (const auto& [event, args] : due) m_rewarded->deliver(event, args);
    });
    m_wake.notify_one();
    // The main thread waits for the raise, so the frame the work runs in is the same every run.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void StandInBannerSdk::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // The predicate covers wake-ups without cause and a job queued before the wait began.
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty()) return;  // stopping, with nothing left to raise
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set in the same locked stretch as the pop. Otherwise update() could find the queue empty
        // and the thread idle while the job had yet to run.
        m_busy = true;
        // Released for the job, since deliver() locks m_mutex itself.
        lock.unlock();
        job();
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

}  // namespace mg
