// The interstitial and rewarded-interstitial SDK that reports by text message: each event is
// a line of text, delivered on the main thread to the listener object's components through
// their bound operation of the SDK's callback name (like a message sent to an object).
#include <charconv>

#include "core/registry.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "platform/standins/ad_sdks.h"

namespace mg {

namespace {

// to_chars writes the shortest text that reads back as the same number and ignores the locale, so
// the decimal sign is a point everywhere: 10.0 gives "10" and 0.5 gives "0.5". If the conversion
// fails the text is "0".
std::string amountText(double amount) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

StandInMessagingSdk::StandInMessagingSdk(const AdNetworkBehaviour& behaviour, AdScreen& screen, Scene& scene,
                                         std::function<double()> now)
    : m_behaviour(behaviour), m_screen(screen), m_scene(scene), m_now(std::move(now)) {}

void StandInMessagingSdk::requireInitialized(const char* what) const {
    // Callers run this before they record the call or touch a slot, so a refused call leaves no
    // trace.
    if (!m_initialized) throw AdSdkError(std::string("message ad SDK: cannot ") + what + " before it is initialised");
}

void StandInMessagingSdk::setSdkKey(const std::string& key) {
    // The key itself stays out of the record: it is a credential of the build.
    m_calls.push_back(key.empty() ? "setSdkKey (empty)" : "setSdkKey (set)");
}

void StandInMessagingSdk::initialize() {
    m_calls.push_back("initialize");
    m_initialized = true;
}

void StandInMessagingSdk::setEventListener(const std::string& objectName) {
    m_calls.push_back("setEventListener " + objectName);
    // Only the name is kept. update() looks the object up for each message, so it may be created
    // after this call or replaced later.
    m_listener = objectName;
}

void StandInMessagingSdk::setRewardedVideoUserName(const std::string& name) {
    m_calls.push_back("setRewardedVideoUserName " + name);
    // Sent back as the last field of the reward message.
    m_userName = name;
}

void StandInMessagingSdk::preloadInterstitial() {
    requireInitialized("preload an interstitial");
    m_calls.push_back("preloadInterstitial");
    // The answer comes from update() as INTERSTITIAL_LOADED or INTERSTITIAL_LOAD_FAILED.
    m_interstitial.load(m_behaviour.format("interstitial"), m_now());
}

bool StandInMessagingSdk::hasPreloadedInterstitial() const {
    // Even a question throws before initialize(), though unlike the other calls it is not
    // recorded.
    requireInitialized("answer for an interstitial");
    return m_interstitial.loaded();
}

void StandInMessagingSdk::loadRewardedInterstitial() {
    requireInitialized("load a rewarded interstitial");
    m_calls.push_back("loadRewardedInterstitial");
    m_rewarded.load(m_behaviour.format("rewarded"), m_now());
}

bool StandInMessagingSdk::isRewardedInterstitialReady() const {
    requireInitialized("answer for a rewarded interstitial");
    return m_rewarded.loaded();
}

void StandInMessagingSdk::showInterstitial() {
    requireInitialized("show an interstitial");
    m_calls.push_back("showInterstitial");
    show(m_interstitial, m_behaviour.format("interstitial"), "INTERSTITIAL", false);
}

void StandInMessagingSdk::showRewardedInterstitial() {
    requireInitialized("show a rewarded interstitial");
    m_calls.push_back("showRewardedInterstitial");
    show(m_rewarded, m_behaviour.format("rewarded"), "REWARDED_INTERSTITIAL", true);
}

void StandInMessagingSdk::show(AdSlot& slot, const AdFormatBehaviour& b, const std::string& prefix, bool rewarded) {
    // Nothing loaded and a failed ending give the same message, for example
    // INTERSTITIAL_SHOW_FAILED. Clearing the slot means a failed ad has to be loaded again too.
    if (!slot.loaded() || b.ending == AdEnding::Failed) {
        slot.clear();
        send(prefix + "_SHOW_FAILED");
        return;
    }
    slot.clear();
    send(prefix + "_SHOWN");
    // The callbacks outlive this call, so they copy the behaviour and the prefix; the prefix is a
    // temporary string made from the caller's literal, and a reference to it would dangle.
    m_screen.showAd(
        rewarded ? "Test rewarded interstitial\nmessage network" : "Test interstitial\nmessage network", b.showSeconds,
        [this, b, prefix, rewarded] {
            // The reward goes out before the closing message. An amount of 5, type "coins" and
            // user "ann" give "REWARDAPPROVEDINFO|5|coins|ann". The user name is read when the ad
            // ends, so a change made while it is up counts.
            if (rewarded && b.ending == AdEnding::Finished)
                send("REWARDAPPROVEDINFO|" + amountText(b.rewardAmount) + "|" + b.rewardType + "|" + m_userName);
            send(prefix + "_CLOSED");
        },
        [this, prefix] { send(prefix + "_CLICKED"); });
}

void StandInMessagingSdk::update(double now) {
    // Advances one slot and reports a finished load under its prefix; both formats share these
    // steps.
    auto loads = [&](AdSlot& slot, const std::string& prefix) {
        switch (slot.advance(now)) {
            case AdSlot::Outcome::Loaded: send(prefix + "_LOADED"); break;
            case AdSlot::Outcome::Failed: send(prefix + "_LOAD_FAILED"); break;
            case AdSlot::Outcome::None: break;
        }
    };
    loads(m_interstitial, "INTERSTITIAL");
    loads(m_rewarded, "REWARDED_INTERSTITIAL");
    if (m_outbox.empty()) return;

    // Taken out first, so a message that a receiver causes waits for the next update() and does
    // not disturb this loop.
    std::vector<std::string> messages = std::move(m_outbox);
    m_outbox.clear();
    for (const std::string& message : messages) {
        // Found anew for each message, because the receivers of the one before may have removed
        // the object. Without a listener the message is logged and lost, not sent again later.
        SceneObject* listener = m_listener.empty() ? nullptr : m_scene.find(m_listener);
        if (!listener) {
            DebugLog::warning("message ad SDK: no object \"" + m_listener + "\" to send \"" + message + "\" to");
            continue;
        }
        // Receivers are collected before any is called, since a callback may add or remove
        // components. The references are checked again at the call, which skips a component
        // destroyed meanwhile; whether it is enabled is decided only here.
        std::vector<Ref<Component>> receivers;
        for (auto& c : listener->components())
            if (c->isActiveAndEnabled() && c->typeInfo())
                if (const OpInfo* op = c->typeInfo()->findOp(EVENT_CALLBACK); op && op->arg == ArgKind::String)
                    receivers.emplace_back(c.get());
        for (auto& r : receivers)
            if (Component* c = r.get()) c->typeInfo()->findOp(EVENT_CALLBACK)->call(*c, OpArg(message));
    }
}

}  // namespace mg
