// Where the game's ad requests go: the platform gate, the remote limit, the rotation over
// the four networks with its fallback, and the messages when nothing is ready. The networks
// here are stand-ins that note each request; save_me_flow_test plays the real adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ads/ads_manager.h"
#include "ads_world.h"
#include "core/services.h"

namespace {

using adstest::AdsWorld;
using adstest::WorldOptions;

constexpr const char* NO_ADS = "No Ads Available";

// The first two kinds are bound by the remote AdsAmount limit; Rewarded and SaveMe rotate over all
// four networks whatever that limit is.
enum class Ask { Interstitial, Video, Rewarded, SaveMe };
const char* askName(Ask a) {
    switch (a) {
        case Ask::Interstitial: return "Interstitial";
        case Ask::Video: return "Video";
        case Ask::Rewarded: return "Rewarded";
        case Ask::SaveMe: return "SaveMe";
    }
    // The switch handles every enumerator, so this serves only a value outside them.
    return "";
}

// Four networks that note every request and answer as told.
struct Networks {
    // The index is the network's place in the manager's array; the flag tells which of its two
    // callbacks was used.
    struct Call {
        int index;
        bool rewarded;
    };
    // Grows for the whole run. Tests that make several requests note its size first and look only
    // at what came after.
    std::vector<Call> calls;
    // Read when a network is asked, not when it is installed, so a test may change an answer
    // between requests.
    bool ready[AdsManager::NETWORK_COUNT] = {false, false, false, false};

    // Replaces each network's pair of callbacks, interstitial first and rewarded second. They hold
    // a pointer to this object, so it must stay at the same address while the manager can still
    // call them; a copy would leave the notes going to the original.
    void install(AdsManager& ads) {
        for (int i = 0; i < AdsManager::NETWORK_COUNT; ++i) {
            ads.networks[static_cast<size_t>(i)] = AdsManager::Network{[this, i] {
                                                                           calls.push_back({i, false});
                                                                           return ready[i];
                                                                       },
                                                                       [this, i] {
                                                                           calls.push_back({i, true});
                                                                           return ready[i];
                                                                       }};
        }
    }
    std::vector<int> indices() const {
        std::vector<int> out;
        for (const Call& c : calls) out.push_back(c.index);
        return out;
    }
};

WorldOptions runOptions(std::optional<int> adsAmount, mg::RunPlatform platform, uint64_t seed) {
    WorldOptions o;
    o.platform = platform;
    o.seed = seed;
    // With no amount the key is left out altogether, which is a different case from a stored 0.
    if (adsAmount) o.remote["AdsAmount"] = *adsAmount;
    return o;
}

// One run of the game with its ads manager asking the noting networks above.
struct AdsRun {
    explicit AdsRun(std::optional<int> adsAmount, mg::RunPlatform platform = mg::RunPlatform::Android,
                    uint64_t seed = 1)
        : world(runOptions(adsAmount, platform, seed)), ads(*AdsManager::instance) {
        networks.install(ads);
    }

    // Two method names are easily mixed up: ShowRewardedAd is the plain rewarded request, while
    // ShowRewardedVideoAd is the save-me request that also sets the reward flag.
    void ask(Ask a) {
        switch (a) {
            case Ask::Interstitial: ads.ShowInterstitialAd(); break;
            case Ask::Video: ads.ShowVideoAd(); break;
            case Ask::Rewarded: ads.ShowRewardedAd(); break;
            case Ask::SaveMe: ads.ShowRewardedVideoAd(); break;
        }
    }

    // The networks asked since call `from`, checked to be a run of consecutive ones modulo n
    // that starts at rand, which Old now holds; returns the start.
    int checkedRun(size_t from, int n) {
        std::vector<int> all = networks.indices();
        std::vector<int> run(all.begin() + static_cast<long>(from), all.end());
        EXPECT_FALSE(run.empty());
        // EXPECT_FALSE does not end the function, so this return keeps run[0] below from reading
        // an empty vector.
        if (run.empty()) return -1;
        // With n = 4 and a start of 2 the order must be 2, 3, 0, 1: at k = 2, (2 + 2) % 4 gives
        // network 0. The run may be shorter when a network had an ad.
        for (size_t k = 0; k < run.size(); ++k)
            EXPECT_EQ((run[0] + static_cast<int>(k)) % n, run[k]) << "request order from " << run[0];
        EXPECT_LE(run.size(), static_cast<size_t>(n));
        // The start has to be in both fields after the request: rand is the number drawn, and Old
        // is what the next draw must avoid.
        EXPECT_EQ(run[0], ads.rand);
        EXPECT_EQ(run[0], ads.Old);
        return run[0];
    }

    // Must stay declared before ads. Members are initialised in this order, and the manager's
    // instance can be dereferenced only once the run has created it.
    AdsWorld world;
    AdsManager& ads;
    Networks networks;
};

// ---- interstitial and video requests under the remote limit ----

struct LimitCase {
    std::optional<int> adsAmount;  // none: the remote configuration has no value
    int asked;                     // networks asked by one request when none has an ad
};

// Each limit is tried with both kinds of request, which share the limit and the rotation and
// differ only in the callback they use.
class LimitTest : public ::testing::TestWithParam<std::tuple<LimitCase, Ask>> {};

TEST_P(LimitTest, AsksTheFirstNNetworksAndSaysWhenNoneHadAnAd) {
    const auto& [c, kind] = GetParam();
    AdsRun r(c.adsAmount);
    r.ask(kind);
    EXPECT_EQ(static_cast<size_t>(c.asked), r.networks.calls.size());
    for (const auto& call : r.networks.calls) {
        // A limit of 2 means networks 0 and 1, not any two of the four.
        EXPECT_LT(call.index, c.asked);
        EXPECT_EQ(kind == Ask::Video, call.rewarded);
    }
    // One message for the whole request, however many networks were asked. A limit that asks none
    // also says nothing.
    EXPECT_EQ(c.asked > 0 ? 1 : 0, r.world.logged(NO_ADS));
    EXPECT_EQ(0, r.world.toasts());
    // The rotation needs at least two networks. With none or one, rand and Old must keep their
    // starting value of 0.
    if (c.asked >= 2) {
        // Old is 0 at the start of a run, so the rule against repeating the last start already
        // rules out network 0.
        EXPECT_NE(0, r.checkedRun(0, c.asked)) << "the first request of a run never starts with network 0";
        const std::vector<int> indices = r.networks.indices();
        EXPECT_EQ(static_cast<size_t>(c.asked), std::set<int>(indices.begin(), indices.end()).size())
            << "each network once";
    } else {
        EXPECT_EQ(0, r.ads.rand);
        EXPECT_EQ(0, r.ads.Old);
    }
}

// A limit of 5 is beyond the four networks and asks none of them; it is not cut down to 4. An
// absent, zero or negative limit has the same effect.
INSTANTIATE_TEST_SUITE_P(
    AdsAmount, LimitTest,
    ::testing::Combine(::testing::Values(LimitCase{std::nullopt, 0}, LimitCase{0, 0}, LimitCase{1, 1}, LimitCase{2, 2},
                                         LimitCase{3, 3}, LimitCase{4, 4}, LimitCase{5, 0}, LimitCase{-1, 0}),
                       ::testing::Values(Ask::Interstitial, Ask::Video)),
    [](const auto& p) {
        const std::optional<int> n = std::get<0>(p.param).adsAmount;
        // GoogleTest allows no minus sign in a test name, so -1 becomes "Minus1", as in
        // "InterstitialMinus1".
        const std::string amount = !n ? "Absent" : *n < 0 ? "Minus" + std::to_string(-*n) : std::to_string(*n);
        return std::string(askName(std::get<1>(p.param))) + amount;
    });

TEST(AdsManager, OneNetworkAsksOnlyTheFirstAndLeavesTheRotationAlone) {
    AdsRun r(1);
    // Two different non-zero values, so that a request which drew a number or reset the fields
    // would show in the checks at the end.
    r.ads.rand = 3;
    r.ads.Old = 2;
    r.networks.ready[0] = true;
    r.ads.ShowInterstitialAd();
    r.networks.ready[0] = false;
    r.ads.ShowVideoAd();
    r.ads.ShowInterstitialAd();
    EXPECT_EQ((std::vector<int>{0, 0, 0}), r.networks.indices());
    // Three requests but two messages, since the first one found an ad.
    EXPECT_EQ(2, r.world.logged(NO_ADS));
    EXPECT_EQ(3, r.ads.rand);
    EXPECT_EQ(2, r.ads.Old);
}

// Wherever the rotation starts, network 2 must be the last one asked: a start of 3 gives 3, 0, 1,
// 2, and a start of 2 ends at once.
TEST(AdsManager, StopsAtTheFirstNetworkWithAnAd) {
    AdsRun r(4);
    r.networks.ready[2] = true;
    for (int request = 0; request < 20; ++request) {
        const size_t from = r.networks.calls.size();
        r.ask(request % 2 ? Ask::Video : Ask::Interstitial);
        r.checkedRun(from, 4);
        EXPECT_EQ(2, r.networks.calls.back().index);
    }
    EXPECT_EQ(0, r.world.logged(NO_ADS));
}

// With two networks, avoiding the previous start leaves a single choice. Old begins at 0, so the
// starts run 1, 0, 1, 0 whatever the seed. Every third request is a video, which shows that both
// kinds share the same Old.
TEST(AdsManager, TwoNetworksAlternateStrictly) {
    AdsRun r(2);
    std::vector<int> starts;
    for (int request = 0; request < 6; ++request) {
        const size_t from = r.networks.calls.size();
        r.ask(request % 3 == 2 ? Ask::Video : Ask::Interstitial);
        starts.push_back(r.checkedRun(from, 2));
    }
    EXPECT_EQ((std::vector<int>{1, 0, 1, 0, 1, 0}), starts);
}

struct SequenceCase {
    int adsAmount;
    Ask kind;
    uint64_t seed;
};

class SequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceTest, NeverStartsWhereThePreviousRequestStarted) {
    const SequenceCase& c = GetParam();
    AdsRun r(c.adsAmount, mg::RunPlatform::Android, c.seed);
    // The plain rewarded request ignores the limit, so its cases with amounts 0 and 1 must still
    // rotate over all four.
    const int n = c.kind == Ask::Rewarded ? 4 : c.adsAmount;
    std::set<int> starts;
    // Matches the value Old has at the start of a run, so the first request is held to the same
    // rule as the later ones.
    int previous = 0;
    for (int request = 0; request < 300; ++request) {
        const size_t from = r.networks.calls.size();
        r.ask(c.kind);
        const int start = r.checkedRun(from, n);
        EXPECT_NE(previous, start) << "request " << request;
        starts.insert(start);
        previous = start;
    }
    // Avoiding the last start must not shut any network out for good. The seeds are fixed, so this
    // check gives the same result each time.
    EXPECT_EQ(static_cast<size_t>(n), starts.size()) << "every start comes up";
}

INSTANTIATE_TEST_SUITE_P(Rotation, SequenceTest,
                         ::testing::Values(SequenceCase{3, Ask::Interstitial, 1}, SequenceCase{4, Ask::Video, 2},
                                           SequenceCase{0, Ask::Rewarded, 3}, SequenceCase{1, Ask::Rewarded, 4}),
                         [](const auto& p) {
                             return std::string(askName(p.param.kind)) + std::to_string(p.param.adsAmount);
                         });

TEST(AdsManager, TheSameSeedGivesTheSameRotation) {
    // Each call plays a whole run and ends it before returning, so no two runs exist at once and
    // share the static AdsManager::instance.
    auto starts = [](uint64_t seed) {
        AdsRun r(4, mg::RunPlatform::Android, seed);
        std::vector<int> out;
        for (int request = 0; request < 30; ++request) {
            r.ask(request % 3 == 0 ? Ask::Rewarded : Ask::Interstitial);
            out.push_back(r.ads.rand);
        }
        return out;
    };
    EXPECT_EQ(starts(7), starts(7));
    EXPECT_NE(starts(7), starts(8));
}

// A start left by a request over four networks can lie outside a limit of two. Avoiding 3 then
// removes neither 0 nor 1, so either may come next, unlike the strict alternation above.
TEST(AdsManager, ARewardedRequestLeavingALaterStartFreesBothOfTwoNetworks) {
    AdsRun r(2);
    std::set<int> starts;
    for (int trial = 0; trial < 40; ++trial) {
        // Set again for each trial because every request overwrites Old with its own start.
        r.ads.Old = 3;  // as a save-me request that started with the last network leaves it
        const size_t from = r.networks.calls.size();
        r.ads.ShowInterstitialAd();
        starts.insert(r.checkedRun(from, 2));
    }
    EXPECT_EQ((std::set<int>{0, 1}), starts);
}

// ---- the save-me request ----

class SaveMeLimitTest : public ::testing::TestWithParam<std::optional<int>> {};

// The parameters are limits that ask no network or only one for an interstitial, yet each save-me
// request must ask all four.
TEST_P(SaveMeLimitTest, RotatesOverAllFourAndToastsWhenNoneHasAVideo) {
    AdsRun r(GetParam());
    for (int request = 0; request < 3; ++request) {
        // Cleared each time, so that the 1 read below can only come from this request.
        mg::Prefs::setInt("isRewardedVideo", 0);
        const size_t from = r.networks.calls.size();
        r.ads.ShowRewardedVideoAd();
        EXPECT_EQ(1, mg::Prefs::getInt("isRewardedVideo", 0));
        ASSERT_EQ(from + 4, r.networks.calls.size());
        for (size_t k = from; k < r.networks.calls.size(); ++k) EXPECT_TRUE(r.networks.calls[k].rewarded);
        const int start = r.checkedRun(from, 4);
        // Only the first start is bound to differ from 0; a later request may start there again if
        // the one before it did not.
        if (request == 0) {
            EXPECT_NE(0, start);
        }
        // Toasts add up over the run, one for each failed request. They take the place of the
        // logged message, which must not appear at all.
        EXPECT_EQ(request + 1, r.world.toasts());
    }
    EXPECT_EQ(0, r.world.logged(NO_ADS));
}

INSTANTIATE_TEST_SUITE_P(AdsAmount, SaveMeLimitTest, ::testing::Values(std::nullopt, 0, 1, -3, 5), [](const auto& p) {
    return !p.param       ? std::string("Absent")
           : *p.param < 0 ? "Minus" + std::to_string(-*p.param)
                          : std::to_string(*p.param);
});

// Network 0 is never the first start of a run, so the request has to pass at least one empty
// network: a start of 2 asks 2, 3, 0 and stops there.
TEST(AdsManager, SaveMeStopsAtTheFirstVideoAndShowsNoToast) {
    AdsRun r(0);
    r.networks.ready[0] = true;
    r.ads.ShowRewardedVideoAd();
    EXPECT_EQ(0, r.networks.calls.back().index);
    EXPECT_EQ(0, r.world.toasts());
}

TEST(AdsManager, SaveMeMarksTheRewardPendingBeforeAskingAndVideosDoNot) {
    AdsRun r(4);
    mg::Prefs::setInt("isRewardedVideo", 0);
    r.ads.ShowVideoAd();
    // The default of 1 makes the check fail if the stored 0 has gone missing, not only if the
    // request set the flag.
    EXPECT_EQ(0, mg::Prefs::getInt("isRewardedVideo", 1)) << "a video for the home or next button";

    // Neither of the flag's values, so a callback that was never reached cannot pass for one that
    // saw 0.
    int seenFlag = -1;
    for (auto& net : r.ads.networks)
        net.rewarded = [&] {
            seenFlag = mg::Prefs::getInt("isRewardedVideo", 0);
            return true;
        };
    r.ads.ShowRewardedVideoAd();
    EXPECT_EQ(1, seenFlag);
}

// The exception is caught inside the request. The flag was set before the networks were asked and
// stays set, but the toast is skipped and Old is not updated, so the failed request does not count
// in the rotation. The check on Old can tell, because a completed first request would have moved
// it away from 0.
TEST(AdsManager, AFailingSaveMeRequestIsLoggedAndGoesNoFurther) {
    AdsRun r(4);
    const int oldBefore = r.ads.Old;
    for (auto& net : r.ads.networks) net.rewarded = []() -> bool { throw std::runtime_error("sdk gone"); };
    r.ads.ShowRewardedVideoAd();
    EXPECT_EQ(1, mg::Prefs::getInt("isRewardedVideo", 0));
    const auto& lines = r.world.runtime->logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.level == mg::LogLevel::Error && l.text.find("sdk gone") != std::string::npos;
    }));
    EXPECT_EQ(0, r.world.toasts());
    EXPECT_EQ(oldBefore, r.ads.Old);
}

// ---- desktop ----

TEST(AdsManager, OnTheDesktopAsksNothingSaysNothingButStillMarksTheSaveMe) {
    AdsRun r(4, mg::RunPlatform::Desktop);
    mg::Prefs::setInt("isRewardedVideo", 0);
    // Comparing the size of the log catches any new line, not only the usual message about missing
    // ads.
    const size_t linesBefore = r.world.runtime->logLines().size();
    // Of the four requests only the save-me one sets the flag, and it does so even though the
    // platform gate then stops it from asking any network.
    for (Ask a : {Ask::Interstitial, Ask::Video, Ask::Rewarded, Ask::SaveMe}) r.ask(a);
    r.ads.ShowBannerBottom();
    r.ads.ShowSmartBannerTop();
    r.ads.HideBanner();
    EXPECT_TRUE(r.networks.calls.empty());
    EXPECT_EQ(linesBefore, r.world.runtime->logLines().size());
    EXPECT_EQ(1, mg::Prefs::getInt("isRewardedVideo", 0));
}

TEST(AdsManager, TheIPhoneAsksLikeAndroid) {
    AdsRun r(4, mg::RunPlatform::IPhone);
    r.ads.ShowInterstitialAd();
    r.ads.ShowRewardedVideoAd();
    // Four networks asked for the interstitial and four more for the save-me video. The one logged
    // message belongs to the interstitial.
    EXPECT_EQ(8u, r.networks.calls.size());
    EXPECT_EQ(1, r.world.logged(NO_ADS));
    EXPECT_EQ(0, r.world.toasts()) << "no Java on the iPhone, so no toast";
}

// ---- the ads object ----

TEST(AdsManager, TheFirstManagerRegistersAndTheAdsObjectOutlivesSceneLoads) {
    AdsRun r(4);
    // A second manager, added while the first is registered, must not take over the instance.
    AdsManager* second = r.world.scene().create("OtherAds").add<AdsManager>();
    EXPECT_EQ(&r.ads, AdsManager::instance.get());
    EXPECT_NE(second, AdsManager::instance.get());
    EXPECT_TRUE(r.ads.object().keptAlive());

    // Loads the scene again and steps once. The comparison after it holds only if the first
    // manager's object came through the load and is still the registered one.
    r.world.runtime->loadScene(0);
    r.world.runtime->step();
    EXPECT_EQ(&r.ads, AdsManager::instance.get());
}

}  // namespace
