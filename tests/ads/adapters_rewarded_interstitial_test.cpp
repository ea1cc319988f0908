// RewardedInterstitialAds: start-up calls, show requests that load again, and the text events
// the SDK sends to the adapter's object by name.
#include "ads/adapters_fixture.h"
#include "ads/rewarded_interstitial_ads.h"

namespace {

using adaptertest::AdapterWorld;
using adaptertest::callsFrom;
using adaptertest::with;

const std::string ADAPTER = R"({"type": "RewardedInterstitialAds"})";

// The whole call list is compared, so the order is part of the rule: the key comes before
// initialisation, and the listener and user name are set before either load. The listener is
// registered as "Ads", the name of the object that holds the adapter.
TEST(RewardedInterstitialAdsStart, KeyInitialiseListenerUserAndBothLoadsInOrder) {
    AdapterWorld w(with(ADAPTER, R"({"rewardedInterstitial": {}})"));
    w.frames(1);
    EXPECT_EQ(RewardedInterstitialAds::instance.get(), &w.adapter<RewardedInterstitialAds>());
    EXPECT_EQ(w.sdks().messaging().calls(),
              (std::vector<std::string>{"setSdkKey (set)", "initialize", "setEventListener Ads",
                                        "setRewardedVideoUserName test", "preloadInterstitial",
                                        "loadRewardedInterstitial"}));
}

TEST(RewardedInterstitialAdsShow, FalseStartsALoadAndTrueShows) {
    // With a load of 0.5 s, neither ad is ready after the single frame below, so the first pair of
    // requests must fail.
    AdapterWorld w(with(ADAPTER, R"({"rewardedInterstitial": {"loadSeconds": 0.5}})"));
    w.frames(1);
    auto& ads = w.adapter<RewardedInterstitialAds>();
    size_t mark = w.sdks().messaging().calls().size();
    EXPECT_FALSE(ads.TryShowInterstitial());
    EXPECT_FALSE(ads.TryShowRewardedInterstitial());
    // Each refusal asks for a load of its own kind, on top of the one made at start-up.
    EXPECT_EQ(callsFrom(w.sdks().messaging().calls(), mark),
              (std::vector<std::string>{"preloadInterstitial", "loadRewardedInterstitial"}));
    w.seconds(0.6);
    // One loaded event for each kind, although a load was asked for twice: asking again while a
    // load is under way does not produce a second event.
    EXPECT_EQ(w.logged("INTERSTITIAL_LOADED"), 1);
    EXPECT_EQ(w.logged("REWARDED_INTERSTITIAL_LOADED"), 1);
    // Moved forward so that the last check holds only the two show calls; a successful show does
    // not itself ask for another load.
    mark = w.sdks().messaging().calls().size();
    EXPECT_TRUE(ads.TryShowInterstitial());
    EXPECT_TRUE(ads.TryShowRewardedInterstitial());
    EXPECT_EQ(callsFrom(w.sdks().messaging().calls(), mark),
              (std::vector<std::string>{"showInterstitial", "showRewardedInterstitial"}));
}

// A refusal by the SDK has to end inside the adapter, as a false result and an Error line, so that
// a caller can treat it like having no ad.
TEST(RewardedInterstitialAdsShow, AFailureOfTheSdkIsLoggedAndCountsAsNoAd) {
    AdapterWorld w(with(ADAPTER, R"({"rewardedInterstitial": {}})"));
    auto& ads = w.adapter<RewardedInterstitialAds>();
    // Before the adapter's first frame the SDK is not initialised and refuses.
    EXPECT_FALSE(ads.TryShowInterstitial());
    EXPECT_FALSE(ads.TryShowRewardedInterstitial());
    EXPECT_TRUE(w.loggedAt(mg::LogLevel::Error,
                           "message ad SDK: cannot answer for an interstitial before it is initialised"));
    EXPECT_TRUE(w.loggedAt(mg::LogLevel::Error,
                           "message ad SDK: cannot answer for a rewarded interstitial before it is initialised"));
}

// A reward text needs the marker, an amount that is a number to its last character, and a reward
// type. So "12abc" fails for its trailing letters and "REWARDAPPROVEDINFO|10" for its missing
// type. A fourth field is ignored, and the marker may have text in front of it, as in "EVENT
// REWARDAPPROVEDINFO|7|lives".
TEST(RewardedInterstitialAdsEvents, RewardTextsGrantOnlyWhenWellFormed) {
    struct Case {
        std::string event;
        std::string rewardLine;  // "" for none
    };
    const Case cases[] = {
        {"REWARDAPPROVEDINFO|10|coins", "Rewarded 10 coins"},
        {"REWARDAPPROVEDINFO|2.5|gems|test", "Rewarded 2.5 gems"},
        {"EVENT REWARDAPPROVEDINFO|7|lives", "Rewarded 7 lives"},
        {"REWARDAPPROVEDINFO|ten|coins", ""},
        {"REWARDAPPROVEDINFO|10", ""},
        {"REWARDAPPROVEDINFO|12abc|coins", ""},
        {"REWARDAPPROVEDINFO", ""},
        {"REWARDED_INTERSTITIAL_CLOSED", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // A new run for each case, so that the grant and line counts start from zero and an
        // earlier grant cannot hide a missing one.
        AdapterWorld w(with(ADAPTER, R"({"rewardedInterstitial": {}})"));
        w.frames(1);
        const size_t mark = w.sdks().messaging().calls().size();
        w.sdks().messaging().send(c.event);
        w.frames(1);
        EXPECT_EQ(w.logged(c.event), 1);  // every event is logged as it came
        const bool granted = !c.rewardLine.empty();
        EXPECT_EQ(w.rewards->grants(), granted ? 1u : 0u);
        if (granted) {
            EXPECT_EQ(w.logged(c.rewardLine), 1);
            // A granted reward is followed by one load of the next rewarded interstitial. The mark
            // was taken after start-up, so the load made there does not count.
            EXPECT_EQ(callsFrom(w.sdks().messaging().calls(), mark),
                      std::vector<std::string>{"loadRewardedInterstitial"});
        }
    }
}

// Sends the same text that earns 10 coins in the table above. The only difference is the missing
// connection, which stops the grant and its line but not the logging of the raw event.
TEST(RewardedInterstitialAdsEvents, OfflineARewardTextGrantsNothing) {
    auto o = with(ADAPTER, R"({"rewardedInterstitial": {}})");
    o.internet = false;
    AdapterWorld w(o);
    w.frames(1);
    w.sdks().messaging().send("REWARDAPPROVEDINFO|10|coins");
    w.frames(1);
    EXPECT_EQ(w.logged("REWARDAPPROVEDINFO|10|coins"), 1);
    EXPECT_EQ(w.logged("Rewarded 10 coins"), 0);
    EXPECT_EQ(w.rewards->grants(), 0u);
}

TEST(RewardedInterstitialAdsEvents, AWatchedRewardedInterstitialReachesTheAdapterByItsObjectName) {
    // The amount and type given here come back in the SDK's text as "3|balls", and the adapter's
    // line is built from that text. A load time of 0 has the ad ready within the two frames below.
    AdapterWorld w(with(ADAPTER, R"({"rewardedInterstitial": {"loadSeconds": 0, "showSeconds": 0.5,
        "rewardAmount": 3, "rewardType": "balls"}})"));
    w.frames(2);
    ASSERT_TRUE(w.adapter<RewardedInterstitialAds>().TryShowRewardedInterstitial());
    w.seconds(1);
    EXPECT_EQ(w.logged("REWARDED_INTERSTITIAL_SHOWN"), 1);
    // The last field matches the user name the adapter set at start-up, and it does not appear in
    // the "Rewarded" line.
    EXPECT_EQ(w.logged("REWARDAPPROVEDINFO|3|balls|test"), 1);
    EXPECT_EQ(w.logged("Rewarded 3 balls"), 1);
    EXPECT_EQ(w.logged("REWARDED_INTERSTITIAL_CLOSED"), 1);
    EXPECT_EQ(w.rewards->grants(), 1u);
    EXPECT_TRUE(w.rewardsOnMainThread());
}

// The SDK holds the listener's name, not the object. After a rename the text reaches nobody and a
// warning is logged; once the old name is back, delivery works again without registering the
// listener a second time.
TEST(RewardedInterstitialAdsEvents, MessagesFindTheListenerByItsName) {
    AdapterWorld w(with(ADAPTER, R"({"rewardedInterstitial": {}})"));
    w.frames(1);
    mg::SceneObject& ads = *w.runtime->scene().find("Ads");
    ads.setName("Renamed");
    w.sdks().messaging().send("LOST");
    w.frames(1);
    EXPECT_EQ(w.logged("LOST"), 0);
    EXPECT_TRUE(w.loggedAt(mg::LogLevel::Warning, "message ad SDK: no object \"Ads\" to send \"LOST\" to"));

    ads.setName("Ads");
    w.sdks().messaging().send("FOUND");
    w.frames(1);
    EXPECT_EQ(w.logged("FOUND"), 1);
}

}  // namespace
