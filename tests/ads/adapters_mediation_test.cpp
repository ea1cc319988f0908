// MediationAds: start-up calls, show requests, the fourteen event lines and pause forwarding.
#include "ads/adapters_fixture.h"
#include "ads/mediation_ads.h"

namespace {

using adaptertest::AdapterWorld;
using adaptertest::callsFrom;
using adaptertest::with;
using mg::MediationEvent;

const std::string ADAPTER = R"({"type": "MediationAds"})";
const std::string CB = "BraskAdsManager --> Callback: ";

// Creation and first frame are checked apart: loading the scene only registers the instance, and
// the SDK hears nothing until a frame has run.
TEST(MediationAdsStart, RegistersOnCreationThenInitialisesLoadsSubscribesAndValidates) {
    auto o = with(ADAPTER, R"({"mediation": {}})");
    // Held back so that the test itself starts the scene and can look before any frame has run.
    o.start = false;
    AdapterWorld w(o);
    w.runtime->start(0);
    EXPECT_EQ(MediationAds::instance.get(), &w.adapter<MediationAds>());  // before any frame
    EXPECT_TRUE(w.sdks().mediation().calls().empty());
    w.frames(1);
    // Compared as a whole, so order counts: both ad units are initialised before the first load,
    // the fourteen subscriptions follow the load, and the integration check comes last.
    const std::vector<std::string> expected = {
        "init (key) rewardedvideo",
        "init (key) interstitial",
        "loadInterstitial",
        "subscribe InterstitialReady",
        "subscribe InterstitialLoadFailed",
        "subscribe InterstitialShowSucceeded",
        "subscribe InterstitialShowFailed",
        "subscribe InterstitialClicked",
        "subscribe InterstitialOpened",
        "subscribe InterstitialClosed",
        "subscribe RewardedVideoOpened",
        "subscribe RewardedVideoClosed",
        "subscribe RewardedVideoAvailabilityChanged",
        "subscribe RewardedVideoStarted",
        "subscribe RewardedVideoEnded",
        "subscribe RewardedVideoRewarded",
        "subscribe RewardedVideoShowFailed",
        "validateIntegration",
    };
    EXPECT_EQ(w.sdks().mediation().calls(), expected);
    EXPECT_EQ(w.logged("ad mediation integration: application key set; ad units: rewardedvideo, interstitial"), 1);
}

// All cases share one run, so each is judged only by the lines added since it began. Comparing
// that whole slice with a single expected line also catches a handler that writes twice or writes
// something extra.
TEST(MediationAdsEvents, EachHandlerWritesItsLine) {
    struct Case {
        MediationEvent event;
        mg::MediationEventArgs args;
        std::string line;
    };
    mg::MediationEventArgs error;
    error.error = {509, "No ads to show"};
    mg::MediationEventArgs on;
    on.available = true;
    mg::MediationEventArgs placement;
    placement.placement = {"DefaultRewardedVideo", "coins", 5};
    // Fifteen cases cover fourteen events, because the availability event is raised once with true
    // and once with the default, which prints as False. A failed interstitial load is given an
    // error too, yet its line leaves the error out, unlike the two show failures.
    const Case cases[] = {
        {MediationEvent::InterstitialReady, {}, CB + "InterstitialAdReadyEvent()"},
        {MediationEvent::InterstitialLoadFailed, error, CB + "InterstitialAdLoadFailedEvent()"},
        {MediationEvent::InterstitialShowSucceeded, {}, CB + "InterstitialAdShowSucceededEvent()"},
        {MediationEvent::InterstitialShowFailed, error,
         CB + "InterstitialAdShowFailedEvent() error: code: 509, description: No ads to show"},
        {MediationEvent::InterstitialClicked, {}, CB + "InterstitialAdClickedEvent()"},
        {MediationEvent::InterstitialOpened, {}, CB + "InterstitialAdOpenedEvent()"},
        {MediationEvent::InterstitialClosed, {}, CB + "InterstitialAdClosedEvent()"},
        {MediationEvent::RewardedVideoOpened, {}, CB + "RewardedVideoAdOpenedEvent()"},
        {MediationEvent::RewardedVideoClosed, {}, CB + "RewardedVideoAdClosedEvent()"},
        {MediationEvent::RewardedVideoAvailabilityChanged, on,
         CB + "RewardedVideoAvailabilityChangedEvent() available:True"},
        {MediationEvent::RewardedVideoAvailabilityChanged,
         {},
         CB + "RewardedVideoAvailabilityChangedEvent() available:False"},
        {MediationEvent::RewardedVideoStarted, {}, CB + "RewardedVideoAdStartedEvent()"},
        {MediationEvent::RewardedVideoEnded, {}, CB + "RewardedVideoAdEndedEvent()"},
        {MediationEvent::RewardedVideoRewarded, placement,
         CB + "RewardedVideoAdRewardedEvent() placement: placement name: DefaultRewardedVideo, reward name: coins, "
              "reward amount: 5"},
        {MediationEvent::RewardedVideoShowFailed, error,
         CB + "RewardedVideoAdShowFailedEvent() error: code: 509, description: No ads to show"},
    };
    // No ads text is given, so nothing loads by itself and adds lines between the cases.
    AdapterWorld w(with(ADAPTER));
    w.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Taken before the event is raised, since it is the index of the first line the handler
        // can write.
        const size_t before = w.logTexts().size();
        w.sdks().mediation().raise(c.event, c.args);
        w.frames(1);
        auto lines = w.logTexts();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
                  std::vector<std::string>{c.line});
    }
    // Over all the cases the reward flag is read once: the rewarded event grants, while the
    // started, ended and closed events do not.
    EXPECT_EQ(w.rewards->grants(), 1u);
}

// The order is proved by arithmetic on the log. The counter notes how many lines existed when the
// flag was read; if that was 12, the next line written has index 12, so equality with the reward
// line's index means the grant came first.
TEST(MediationAdsEvents, TheRewardIsGrantedBeforeItsLineIsWritten) {
    AdapterWorld w(with(ADAPTER));
    w.frames(1);
    mg::MediationEventArgs placement;
    placement.placement = {"DefaultRewardedVideo", "coins", 1};
    w.sdks().mediation().raise(MediationEvent::RewardedVideoRewarded, placement);
    w.frames(1);
    // Stops the test here if no grant came, because the first element of logSizeAtGrant is read
    // below.
    ASSERT_EQ(w.rewards->grants(), 1u);
    const long line =
        w.indexOf(CB +
                  "RewardedVideoAdRewardedEvent() placement: placement name: DefaultRewardedVideo, reward name: coins, "
                  "reward amount: 1");
    // A missing line gives -1, which the cast below would turn into a huge unsigned number, so the
    // test stops first.
    ASSERT_GE(line, 0);
    EXPECT_EQ(static_cast<size_t>(line), w.rewards->logSizeAtGrant[0]);  // nothing was written between
    EXPECT_TRUE(w.rewardsOnMainThread());
}

TEST(MediationAdsEvents, AClosedInterstitialLoadsTheNext) {
    // Each wait in this test is a little longer than the stage it covers: 0.3 s for the 0.2 s
    // load, 0.6 s for the 0.5 s show, then 0.3 s for the second load.
    AdapterWorld w(with(ADAPTER, R"({"mediation": {"loadSeconds": 0.2, "showSeconds": 0.5}})"));
    w.frames(1);
    w.seconds(0.3);
    EXPECT_EQ(w.logged(CB + "InterstitialAdReadyEvent()"), 1);
    auto& ads = w.adapter<MediationAds>();
    // Leaves the start-up calls out of the comparisons. The mark stays put, so the later check
    // sees the show and the reload together.
    size_t mark = w.sdks().mediation().calls().size();
    EXPECT_TRUE(ads._showInterstitialAd());
    w.frames(1);
    EXPECT_EQ(w.logged(CB + "InterstitialAdOpenedEvent()"), 1);
    EXPECT_EQ(w.logged(CB + "InterstitialAdShowSucceededEvent()"), 1);
    // No load is asked for while the ad is still on screen; the next one follows the close event.
    EXPECT_EQ(callsFrom(w.sdks().mediation().calls(), mark), std::vector<std::string>{"showInterstitial"});
    w.seconds(0.6);
    EXPECT_EQ(w.logged(CB + "InterstitialAdClosedEvent()"), 1);
    EXPECT_EQ(callsFrom(w.sdks().mediation().calls(), mark),
              (std::vector<std::string>{"showInterstitial", "loadInterstitial"}));
    w.seconds(0.3);
    // The count covers the whole run: one ready event from the start-up load and one from the
    // reload.
    EXPECT_EQ(w.logged(CB + "InterstitialAdReadyEvent()"), 2);
}

TEST(MediationAdsShow, NotReadyInterstitialLoadsAndRewardedVideoLeavesLoadingToTheSdk) {
    AdapterWorld w(with(ADAPTER));  // no --ads: nothing ever loads
    w.frames(1);
    auto& ads = w.adapter<MediationAds>();
    size_t mark = w.sdks().mediation().calls().size();
    EXPECT_FALSE(ads._showInterstitialAd());
    EXPECT_FALSE(ads._showRewardedVideoAd());
    // Two refused requests add a single call. The interstitial request asks for a load before it
    // returns false, while the rewarded video request asks for nothing.
    EXPECT_EQ(callsFrom(w.sdks().mediation().calls(), mark), std::vector<std::string>{"loadInterstitial"});
}

TEST(MediationAdsShow, AWatchedRewardedVideoEarnsOneReward) {
    AdapterWorld w(with(ADAPTER, R"({"mediation": {"loadSeconds": 0.2, "showSeconds": 0.5}})"));
    // Covers the first frame, in which the adapter starts up, as well as the 0.2 s load.
    w.seconds(0.5);
    EXPECT_EQ(w.logged(CB + "RewardedVideoAvailabilityChangedEvent() available:True"), 1);
    EXPECT_TRUE(w.adapter<MediationAds>()._showRewardedVideoAd());
    w.seconds(1);
    EXPECT_EQ(w.logged(CB + "RewardedVideoAdEndedEvent()"), 1);
    EXPECT_EQ(w.logged(CB + "RewardedVideoAdClosedEvent()"), 1);
    // The ad runs through its started, rewarded, ended and closed stages, but the reward flag may
    // be read only once for the whole show.
    EXPECT_EQ(w.rewards->grants(), 1u);
}

TEST(MediationAdsPause, ThePauseStateIsForwardedToTheSdk) {
    AdapterWorld w(with(ADAPTER));
    w.frames(1);
    size_t mark = w.sdks().mediation().calls().size();
    w.sdks().applicationPaused(true);
    w.sdks().applicationPaused(false);
    // No frame is stepped between the pause calls and this check, so the adapter has to forward
    // each state at once, in order, and not on its next frame.
    EXPECT_EQ(callsFrom(w.sdks().mediation().calls(), mark),
              (std::vector<std::string>{"onApplicationPause true", "onApplicationPause false"}));
}

}  // namespace
