#include "platform/standins/ad_sdks.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/registry.h"
#include "core/remote_config.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "platform/runtime/content.h"

namespace mg {

using Json = nlohmann::json;

// ---------------------------------------------------------------- reading --ads

namespace {

// Keys accepted both at network level and inside a format's own object; load extends a copy of
// this list with the names valid only at network level.
const std::vector<std::string> FORMAT_KEYS = {"ready",       "loadSeconds",  "ending",
                                              "showSeconds", "rewardAmount", "rewardType"};

// One network's section of the --ads file: its key, where it goes, its formats.
struct NetworkFile {
    const char* key;
    // Pointer to member, so that one loop in load can fill whichever network the row stands for.
    AdNetworkBehaviour AdBehaviour::*member;
    std::vector<std::string> formats;
    bool video;  // has "supported" and "initSeconds"
};

const std::vector<NetworkFile>& networks() {
    static const std::vector<NetworkFile> sections = {
        {"bannerVideo", &AdBehaviour::bannerVideo, {"banner", "interstitial", "rewarded"}, false},
        {"engineVideo", &AdBehaviour::engineVideo, {"video", "rewardedVideo"}, true},
        {"rewardedInterstitial", &AdBehaviour::rewardedInterstitial, {"interstitial", "rewarded"}, false},
        {"mediation", &AdBehaviour::mediation, {"interstitial", "rewarded"}, false},
    };
    return sections;
}

// Refuses a value that is not an object, then any key outside `known`, so a misspelt key is
// reported instead of silently leaving a default in place.
void checkKnown(const Json& value, const JsonPath& at, const std::vector<std::string>& known) {
    if (!value.is_object()) content::expected(at, "an object", value);
    for (auto it = value.begin(); it != value.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            at.fail("unknown key " + content::quoteName(it.key()) + content::suggest(it.key(), known));
}

double readSeconds(const Json& v, const JsonPath& at, bool zeroAllowed) {
    if (!v.is_number()) content::expected(at, "a number of seconds", v);
    double d = v.get<double>();
    // The finite check keeps infinity out, so a file cannot ask for NEVER; a load that never ends
    // comes only from the built-in default. Zero suits a load, which is then due at once, but not
    // a show time.
    if (!std::isfinite(d) || d < 0 || (!zeroAllowed && d == 0))
        at.fail(std::string("expected a number of seconds ") + (zeroAllowed ? "of 0 or more" : "above 0") + ", got " +
                content::describe(v));
    return d;
}

// The behaviour keys present in `v` replace those of `b`.
void readFormatKeys(const Json& v, const JsonPath& at, AdFormatBehaviour& b) {
    if (v.contains("ready")) b.ready = content::readBool(v["ready"], at.key("ready"));
    if (v.contains("loadSeconds")) b.loadSeconds = readSeconds(v["loadSeconds"], at.key("loadSeconds"), true);
    if (v.contains("showSeconds")) b.showSeconds = readSeconds(v["showSeconds"], at.key("showSeconds"), false);
    if (v.contains("ending")) {
        const Json& ending = v["ending"];
        // A value that is not a string becomes an empty one here, matches none of the names and
        // ends in the error branch below, instead of making get throw a JSON type error.
        const std::string e = ending.is_string() ? ending.get<std::string>() : std::string();
        if (e == "finished") b.ending = AdEnding::Finished;
        else if (e == "skipped") b.ending = AdEnding::Skipped;
        else if (e == "failed") b.ending = AdEnding::Failed;
        else content::expected(at.key("ending"), "\"finished\", \"skipped\" or \"failed\"", ending);
    }
    if (v.contains("rewardAmount")) {
        const Json& amount = v["rewardAmount"];
        // The type test has to come first, since get<double> throws on a value that is not a
        // number. Zero and fractions are accepted.
        if (!amount.is_number() || !std::isfinite(amount.get<double>()) || amount.get<double>() < 0)
            content::expected(at.key("rewardAmount"), "a number of 0 or more", amount);
        b.rewardAmount = amount.get<double>();
    }
    if (v.contains("rewardType")) b.rewardType = content::readString(v["rewardType"], at.key("rewardType"));
}

}  // namespace

// The reference points into this object, so it must not outlive it.
const AdFormatBehaviour& AdNetworkBehaviour::format(const std::string& name) const {
    auto it = formats.find(name);
    return it == formats.end() ? defaults : it->second;
}

AdBehaviour AdBehaviour::load(const std::string& file) {
    const Json root = content::readFile(file);
    const JsonPath top(file);
    std::vector<std::string> names;
    // Taken from the same table the loop below walks, so a network added there is accepted here as
    // well.
    for (const NetworkFile& n : networks()) names.push_back(n.key);
    checkKnown(root, top, names);

    AdBehaviour result;
    for (const NetworkFile& section : networks()) {
        if (!root.contains(section.key)) continue;  // a network the file leaves out has no ads
        const Json& found = root[section.key];
        const JsonPath at = top.key(section.key);
        std::vector<std::string> known = FORMAT_KEYS;
        known.insert(known.end(), section.formats.begin(), section.formats.end());
        if (section.video) {
            known.push_back("supported");
            known.push_back("initSeconds");
        }
        // Format names are checked per network: "banner" is fine under "bannerVideo" but an
        // unknown key under "mediation".
        checkKnown(found, at, known);

        AdNetworkBehaviour& net = result.*section.member;
        // A network the file names has ads unless it says otherwise.
        net.defaults.ready = true;
        // Replaces NEVER, with which a load would stay under way for ever even though `ready` is
        // true.
        net.defaults.loadSeconds = 1;
        readFormatKeys(found, at, net.defaults);
        if (section.video) {
            if (found.contains("supported")) net.supported = content::readBool(found["supported"], at.key("supported"));
            if (found.contains("initSeconds"))
                net.initSeconds = readSeconds(found["initSeconds"], at.key("initSeconds"), true);
        }
        for (const std::string& f : section.formats) {
            if (!found.contains(f)) continue;
            const Json& format = found[f];
            checkKnown(format, at.key(f), FORMAT_KEYS);
            // Starts from the network's values, so this must follow the reading of the network's
            // own keys. With "loadSeconds": 3 on the network and only "ready": false in
            // "rewarded", a rewarded load fails after 3 seconds.
            AdFormatBehaviour b = net.defaults;
            readFormatKeys(format, at.key(f), b);
            net.formats[f] = b;
        }
    }
    return result;
}

std::map<std::string, int> loadRemoteConfig(const std::string& file) {
    const Json root = content::readFile(file);
    const JsonPath top(file);
    if (!root.is_object()) content::expected(top, "an object of names and integers", root);
    std::map<std::string, int> values;
    for (auto it = root.begin(); it != root.end(); ++it)
        values[it.key()] = content::readInt(it.value(), top.key(it.key()));
    return values;
}

// ---------------------------------------------------------------- loading

void AdSlot::load(const AdFormatBehaviour& b, double now) {
    // A loaded ad stays until it is shown, and a load under way is not started again.
    if (m_state != State::Empty) return;
    m_state = State::Loading;
    // The outcome is fixed when the load starts and only revealed by advance. Loaded at 10 with
    // loadSeconds 1, the slot is due at 11: advance(10.5) gives None, advance(11) gives Loaded or
    // Failed.
    m_willLoad = b.ready;
    m_due = now + b.loadSeconds;
}

AdSlot::Outcome AdSlot::advance(double now) {
    if (m_state != State::Loading || now < m_due) return Outcome::None;
    // Leaving Loading is what makes the outcome come out once. A failed slot goes back to Empty,
    // so load can be called on it again.
    m_state = m_willLoad ? State::Loaded : State::Empty;
    return m_willLoad ? Outcome::Loaded : Outcome::Failed;
}

// ---------------------------------------------------------------- the whole set

namespace {

// Returns the pointer by reference so that the constructor and destructor below can replace it.
StandInServices*& currentServices() {
    static StandInServices* current = nullptr;
    return current;
}

// SDL reports a minimised or restored window, or a phone's app going away and back, from
// inside its event pump on the main thread; the next update passes it on.
int watchPause(void* data, SDL_Event* e) {
    // Only stores a number, leaving the calls into components to update. A later change overwrites
    // one not yet taken, so update sees the latest.
    auto* change = static_cast<std::atomic<int>*>(data);
    const bool window = e->type == SDL_WINDOWEVENT;
    if (e->type == SDL_APP_WILLENTERBACKGROUND || (window && e->window.event == SDL_WINDOWEVENT_MINIMIZED))
        change->store(1);
    else if (e->type == SDL_APP_DIDENTERFOREGROUND || (window && e->window.event == SDL_WINDOWEVENT_RESTORED))
        change->store(0);
    return 1;
}

}  // namespace

StandInServices::StandInServices(Scene& scene, const std::function<double()>& now, StandInSettings settings)
    : m_scene(scene), m_settings(std::move(settings)) {
    // The screen comes first because every SDK keeps a reference to it; members are destroyed in
    // reverse order, so it also outlives them. The same holds for m_settings, whose behaviours the
    // SDKs refer to.
    m_screen = std::make_unique<AdScreen>(scene, m_settings.adsWaitForClose);
    m_banner = std::make_unique<StandInBannerSdk>(m_settings.ads.bannerVideo, *m_screen, now);
    m_video = std::make_unique<StandInVideoService>(m_settings.ads.engineVideo, *m_screen, now);
    m_messaging = std::make_unique<StandInMessagingSdk>(m_settings.ads.rewardedInterstitial, *m_screen, scene, now);
    m_mediation = std::make_unique<StandInMediationSdk>(m_settings.ads.mediation, *m_screen, now);
    // Saved before being overwritten, for the destructor to put back. Sets that overlap must
    // therefore be destroyed in the reverse order of their creation.
    m_previousSdks = adSdks();
    adSdks() = AdSdks{m_banner.get(), m_video.get(), m_messaging.get(), m_mediation.get()};
    m_previous = currentServices();
    currentServices() = this;
    SDL_AddEventWatch(watchPause, &m_pauseChange);
}

StandInServices::~StandInServices() {
    // The watch holds the address of m_pauseChange, so it has to go before that member does.
    // Likewise the global slots are restored while the SDKs they point to still exist.
    SDL_DelEventWatch(watchPause, &m_pauseChange);
    currentServices() = m_previous;
    adSdks() = m_previousSdks;
}

StandInServices* StandInServices::current() { return currentServices(); }

void StandInServices::update(double now) {
    // Reads and resets in one atomic step, so a change is passed on once; -1 means none is
    // waiting.
    if (int change = m_pauseChange.exchange(-1); change >= 0) applicationPaused(change == 1);
    m_screen->update(now);
    m_banner->update(now);
    m_video->update(now);
    m_messaging->update(now);
    m_mediation->update(now);
}

// Listeners are collected first and called afterwards, because a handler may change the scene
// while it is being visited. An operation of that name that does not take a bool is passed over.
void StandInServices::applicationPaused(bool paused) {
    struct Listener {
        Ref<Component> component;
        const OpInfo* op;
    };
    std::vector<Listener> listeners;
    m_scene.visit([&](SceneObject& o) {
        for (auto& c : o.components())
            if (c->isActiveAndEnabled() && c->typeInfo())
                if (const OpInfo* op = c->typeInfo()->findOp("OnApplicationPause"); op && op->arg == ArgKind::Bool)
                    listeners.push_back({c.get(), op});
        return true;
    });
    for (const Listener& l : listeners)
        if (Component* c = l.component.get()) l.op->call(*c, OpArg(paused));
}

// An absent key gives nothing rather than 0, so a caller can tell it from a configured 0 and use
// its own default.
std::optional<int> StandInServices::remoteInt(const std::string& key) const {
    auto it = m_settings.remote.find(key);
    if (it == m_settings.remote.end()) return std::nullopt;
    return it->second;
}

void StandInServices::showToast(const std::string& message, bool isLong) { showToast(message, message, isLong); }

void StandInServices::showToast(const std::string& logged, const std::string& shown, bool isLong) {
    DebugLog::info("TOAST " + logged);
    m_screen->toast(shown, isLong ? TOAST_LONG_SECONDS : TOAST_SHORT_SECONDS);
}

}  // namespace mg
