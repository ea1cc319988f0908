// A headless run with the kept-alive ads object reduced to AdIds and the adapters a test
// names, the stand-in SDKs behaving as a given --ads text, and a count of the rewards granted
// (each grant reads "isRewardedVideo" once), with the thread each came on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/engine_video_ads.h"
#include "core/services.h"
#include "platform/standins/ad_sdks.h"
#include "support/world.h"

namespace adaptertest {

const std::string IDS = R"({"type": "AdIds", "BannerVideoAppId": "app-1", "BannerVideoBannerId": "banner-1",
  "BannerVideoInterstitialId": "inter-1", "BannerVideoRewardedVideoId": "rewarded-1",
  "EngineVideoGameId": "game-1", "MediationAppKey": "key-1", "RewardedInterstitialSdkKey": "sdk-1"})";

// Passes everything on to the run's store; notes each read of the reward flag.
class RewardCounter : public mg::PrefsStore {
public:
    RewardCounter(mg::PrefsStore& inner, const mg::Runtime& runtime) : m_inner(inner), m_runtime(runtime) {}
    int getInt(const std::string& key, int defaultValue) override {
        if (key == "isRewardedVideo") {
            threads.push_back(std::this_thread::get_id());
            logSizeAtGrant.push_back(m_runtime.logLines().size());
        }
        return m_inner.getInt(key, defaultValue);
    }
    void setInt(const std::string& key, int value) override { m_inner.setInt(key, value); }
    float getFloat(const std::string& key, float defaultValue) override { return m_inner.getFloat(key, defaultValue); }
    void setFloat(const std::string& key, float value) override { m_inner.setFloat(key, value); }
    bool hasKey(const std::string& key) override { return m_inner.hasKey(key); }
    void deleteAll() override { m_inner.deleteAll(); }

    size_t grants() const { return threads.size(); }
    std::vector<std::thread::id> threads;
    std::vector<size_t> logSizeAtGrant;

private:
    mg::PrefsStore& m_inner;
    const mg::Runtime& m_runtime;
};

struct AdapterWorldOptions {
    std::string adapters;  // component entries after AdIds, e.g. R"({"type": "MediationAds"})"
    std::string ads;       // the --ads file's text, or "" for none
    std::string ids = IDS;
    bool internet = true;
    bool waitForClose = false;
    bool start = true;  // load the scene at once
};

inline AdapterWorldOptions with(std::string adapters, std::string ads = {}) {
    AdapterWorldOptions o;
    o.adapters = std::move(adapters);
    o.ads = std::move(ads);
    return o;
}

class AdapterWorld : public mgtest::World {
public:
    explicit AdapterWorld(const AdapterWorldOptions& o);
    ~AdapterWorld() override { end(); }

    mg::StandInServices& sdks() { return runtime->standIns(); }
    void frames(int n) { runtime->stepFrames(n); }
    void seconds(double s) { runtime->stepSeconds(s); }

    template <class T>
    T& adapter() {
        return component<T>("Ads");
    }

    // Index of the first line with exactly this text, or -1.
    long indexOf(const std::string& text) const;
    bool loggedAt(mg::LogLevel level, const std::string& text) const;
    // Every reward so far came on this (the main) thread.
    bool rewardsOnMainThread() const {
        return std::all_of(rewards->threads.begin(), rewards->threads.end(),
                           [&](std::thread::id t) { return t == mainThread; });
    }
    // Lets the next reward count: the flag a save-me request sets.
    void pendSaveMe() { mg::Prefs::setInt("isRewardedVideo", 1); }

    std::unique_ptr<RewardCounter> rewards;  // outlives the run, which may read prefs as it ends
    std::thread::id mainThread = std::this_thread::get_id();
};

// The calls recorded after the first `from` ones.
inline std::vector<std::string> callsFrom(const std::vector<std::string>& calls, size_t from) {
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
}

}  // namespace adaptertest
