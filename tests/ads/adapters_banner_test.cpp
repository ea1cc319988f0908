// BannerVideoAds: start-up calls, show requests that load again, the event lines, and the
// hand-over of events raised on the SDK's own thread to the main thread.
#include <mutex>

#include "ads/adapters_fixture.h"
#include "ads/banner_video_ads.h"

namespace {

using adaptertest::AdapterWorld;
using adaptertest::callsFrom;
using mg::RewardedVideoEvent;

const std::string BANNER = R"({"type": "BannerVideoAds"})";

// The whole call log is compared, so an extra, missing or reordered SDK call fails the test. The
// order carries meaning: the rewarded video handlers are subscribed before its first load, so no
// event of that load can be missed, and both banners are loaded and then hidden until something
// shows them. In the log, banner0 is the standard banner and banner1 the smart one.
TEST(BannerVideoAdsStart, InitialisesBuildsRequestsSubscribesCreatesAndLoadsInOrder) {
    AdapterWorld w(adaptertest::with(BANNER, R"({"bannerVideo": {}})"));
    w.frames(1);
    EXPECT_EQ(BannerVideoAds::instance.get(), &w.adapter<BannerVideoAds>());
    const std::vector<std::string> expected = {
        "initialize app-1",
        "buildRequest",
        "buildRequest",
        "buildRequest",
        "buildRequest",
        "rewardedVideo",
        "rewardedVideo.subscribe Loaded",
        "rewardedVideo.subscribe FailedToLoad",
        "rewardedVideo.subscribe Opening",
        "rewardedVideo.subscribe Started",
        "rewardedVideo.subscribe Rewarded",
        "rewardedVideo.subscribe Closed",
        "rewardedVideo.subscribe LeftApplication",
        "createInterstitial inter-1",
        "createBanner banner-1 standard bottom",
        "banner0.load",
        "banner0.hide",
        "createBanner banner-1 smart bottom",
        "banner1.load",
        "banner1.hide",
        "rewardedVideo.load rewarded-1",
        "interstitial.destroy",
        "interstitial.load",
    };
    EXPECT_EQ(w.sdks().banner().calls(), expected);
}

// The ids component is present but has no values. The adapter still makes its calls, so the
// expected lines end in the space that would come before the id.
TEST(BannerVideoAdsStart, MissingIdsArePassedOnEmpty) {
    auto o = adaptertest::with(BANNER, R"({"bannerVideo": {}})");
    o.ids = R"({"type": "AdIds"})";
    AdapterWorld w(o);
    w.frames(1);
    const auto& calls = w.sdks().banner().calls();
    EXPECT_EQ(calls.front(), "initialize ");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "createInterstitial "), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "rewardedVideo.load "), calls.end());
}

// Loading takes half a second here, which gives the test a time when the ad is not ready and one
// when it is.
TEST(BannerVideoAdsShow, InterstitialShowsWhenLoadedAndIsFalseUntilTheNextHasLoaded) {
    AdapterWorld w(adaptertest::with(BANNER, R"({"bannerVideo": {"loadSeconds": 0.5}})"));
    w.frames(1);
    auto& ads = w.adapter<BannerVideoAds>();
    // Remembers the length of the log, so that the later comparison covers just the calls made
    // after this point.
    size_t mark = w.sdks().banner().calls().size();
    EXPECT_FALSE(ads.TryShowInterstitial());  // still loading: asks again
    EXPECT_EQ(callsFrom(w.sdks().banner().calls(), mark),
              (std::vector<std::string>{"interstitial.destroy", "interstitial.load"}));

    // 0.6 seconds is past the 0.5 second load, so the ad asked for above is ready.
    w.seconds(0.6);
    mark = w.sdks().banner().calls().size();
    EXPECT_TRUE(ads.TryShowInterstitial());
    // A successful show is followed at once by destroy and load, which prepares the next ad
    // without waiting for this one to close.
    EXPECT_EQ(callsFrom(w.sdks().banner().calls(), mark),
              (std::vector<std::string>{"interstitial.show", "interstitial.destroy", "interstitial.load"}));
    EXPECT_EQ(w.sdks().screen().adsShowing(), 1);
    // The replacement has had no time to load. As shown above, a refused request asks for a load
    // again, so the following wait has to cover a full load time.
    EXPECT_FALSE(ads.TryShowInterstitial());
    w.seconds(0.6);
    EXPECT_TRUE(ads.TryShowInterstitial());
}

// Follows one video from refusal through loading and showing to its reward. The amount 2.5 also
// checks that a fraction reaches the log line unchanged.
TEST(BannerVideoAdsShow, RewardedVideoEndsWithItsLinesAndOneRewardOnTheMainThread) {
    AdapterWorld w(adaptertest::with(BANNER,
                                     R"({"bannerVideo": {"loadSeconds": 0.2, "showSeconds": 1, "rewardAmount": 2.5,
                                               "rewardType": "gems"}})"));
    w.frames(1);
    auto& ads = w.adapter<BannerVideoAds>();
    EXPECT_FALSE(ads.TryShowRewardBasedVideo());
    // 0.3 seconds is past the 0.2 second load time.
    w.seconds(0.3);
    EXPECT_EQ(w.logged("HandleRewardBasedVideoLoaded event received"), 1);
    size_t mark = w.sdks().banner().calls().size();
    EXPECT_TRUE(ads.TryShowRewardBasedVideo());
    // The next video is requested right after the show call, while the current one is still to
    // play.
    EXPECT_EQ(callsFrom(w.sdks().banner().calls(), mark),
              (std::vector<std::string>{"rewardedVideo.show", "rewardedVideo.load rewarded-1"}));
    // Two frames are enough for the opening and started events to reach the main thread, but far
    // short of the one second video, so no reward may exist yet.
    w.frames(2);
    EXPECT_EQ(w.logged("HandleRewardBasedVideoOpened event received"), 1);
    EXPECT_EQ(w.logged("HandleRewardBasedVideoStarted event received"), 1);
    EXPECT_EQ(w.rewards->grants(), 0u);

    // Runs past the one second show time, so the video has ended and its last events have been
    // handled.
    w.seconds(1.1);
    EXPECT_EQ(w.logged("HandleRewardBasedVideoRewarded event received for 2.5 gems"), 1);
    EXPECT_EQ(w.logged("HandleRewardBasedVideoClosed event received"), 1);
    EXPECT_EQ(w.rewards->grants(), 1u);
    EXPECT_TRUE(w.rewardsOnMainThread());
    // The reward has to be handled before the close.
    EXPECT_LT(w.indexOf("HandleRewardBasedVideoRewarded event received for 2.5 gems"),
              w.indexOf("HandleRewardBasedVideoClosed event received"));
}

// A video that ends early or fails still reports that it closed, so the close event alone must not
// grant anything.
TEST(BannerVideoAdsShow, SkippedOrFailedVideosEarnNothing) {
    for (const char* ending : {"skipped", "failed"}) {
        SCOPED_TRACE(ending);
        // The ending is spliced into the JSON text: the raw string stops just after an opening
        // quote, and the last piece supplies the closing quote and both braces.
        AdapterWorld w(adaptertest::with(
            BANNER,
            std::string(R"({"bannerVideo": {"loadSeconds": 0, "showSeconds": 0.5, "ending": ")") + ending + "\"}}"));
        w.frames(2);
        // Loading takes no time in this set-up, so two frames are enough for the video to be
        // ready.
        EXPECT_TRUE(w.adapter<BannerVideoAds>().TryShowRewardBasedVideo());
        w.seconds(1);
        EXPECT_EQ(w.logged("HandleRewardBasedVideoClosed event received"), 1);
        EXPECT_EQ(w.rewards->grants(), 0u);
    }
}

// Raises the events directly instead of playing a video, so each handler's text is checked by
// itself.
TEST(BannerVideoAdsEvents, EveryEventWritesItsLine) {
    struct Case {
        RewardedVideoEvent event;
        // In the cases below the three values are the error message, the reward type and the
        // amount; events that use none of them pass an empty set.
        mg::RewardedVideoEventArgs args;
        std::string line;
    };
    const Case cases[] = {
        {RewardedVideoEvent::Loaded, {}, "HandleRewardBasedVideoLoaded event received"},
        {RewardedVideoEvent::FailedToLoad,
         {"Network error", "", 0},
         "HandleRewardBasedVideoFailedToLoad event received with message: Network error"},
        {RewardedVideoEvent::Opening, {}, "HandleRewardBasedVideoOpened event received"},
        {RewardedVideoEvent::Started, {}, "HandleRewardBasedVideoStarted event received"},
        {RewardedVideoEvent::Closed, {}, "HandleRewardBasedVideoClosed event received"},
        {RewardedVideoEvent::Rewarded, {"", "coins", 10}, "HandleRewardBasedVideoRewarded event received for 10 coins"},
        {RewardedVideoEvent::Rewarded,
         {"", "lives", 0.25},
         "HandleRewardBasedVideoRewarded event received for 0.25 lives"},
        {RewardedVideoEvent::LeftApplication, {}, "HandleRewardBasedVideoLeftApplication event received"},
    };
    AdapterWorld w(adaptertest::with(BANNER));
    w.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        w.sdks().banner().raise(c.event, c.args);
        // One frame both raises the event on the SDK side and lets the adapter handle it.
        w.frames(1);
        // The world is shared by all the cases, but their lines differ, so each count is still
        // exactly one.
        EXPECT_EQ(w.logged(c.line), 1);
    }
    // Two of the cases are Rewarded events, and no other event may grant a reward.
    EXPECT_EQ(w.rewards->grants(), 2u);
}

// Splits a frame in two, first the SDK's raising of the event and then the adapter's handling of
// it, to show that nothing happens between them.
TEST(BannerVideoAdsEvents, AnEventRaisedOnTheSdkThreadRunsOnlyWhenTheMainThreadTakesIt) {
    AdapterWorld w(adaptertest::with(BANNER));
    w.frames(1);
    // The handler below runs on the SDK's thread, while the vector belongs to the test's main
    // thread.
    std::mutex m;
    std::vector<std::thread::id> raisedOn;
    // An extra subscriber beside the adapter's own, which records the thread that the event is
    // raised on.
    w.sdks().banner().rewardedVideo().subscribe(RewardedVideoEvent::Rewarded, [&](const auto&) {
        std::lock_guard lock(m);
        raisedOn.push_back(std::this_thread::get_id());
    });

    w.sdks().banner().raise(RewardedVideoEvent::Rewarded, {"", "coins", 3});
    // Updating the SDK alone, without a frame, leaves the adapter no chance to empty its queue.
    w.sdks().banner().update(w.runtime->clock().unscaledTime());  // raises it, as the next frame would
    // An assertion that stops the test, because the next lines read the first element.
    ASSERT_EQ(raisedOn.size(), 1u);
    EXPECT_NE(raisedOn[0], w.mainThread);
    EXPECT_EQ(raisedOn[0], w.sdks().banner().threadId());
    auto& ads = w.adapter<BannerVideoAds>();
    // The event has arrived but is just queued: no log line and no reward until the main thread
    // takes it.
    EXPECT_EQ(ads.pendingEvents(), 1u);
    EXPECT_EQ(w.logged("HandleRewardBasedVideoRewarded event received for 3 coins"), 0);
    EXPECT_EQ(w.rewards->grants(), 0u);

    // A full frame lets the adapter take the queued event, which writes the line and grants the
    // reward on the main thread.
    w.frames(1);
    EXPECT_EQ(ads.pendingEvents(), 0u);
    EXPECT_EQ(w.logged("HandleRewardBasedVideoRewarded event received for 3 coins"), 1);
    EXPECT_EQ(w.rewards->grants(), 1u);
    EXPECT_TRUE(w.rewardsOnMainThread());
}

// Calls the operations through member pointers and compares the exact SDK calls. Placements set
// the position before showing, so the banner does not first appear in its old place, while plain
// show and hide leave the position alone. The smart operations must touch banner1 and no other.
TEST(BannerVideoAdsBanners, EachPlacementSetsThePositionThenShows) {
    struct Case {
        void (BannerVideoAds::*op)();
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {&BannerVideoAds::ShowBannerTop, {"banner0.setPosition top", "banner0.show"}},
        {&BannerVideoAds::ShowBannerBottom, {"banner0.setPosition bottom", "banner0.show"}},
        {&BannerVideoAds::ShowBannerTopLeft, {"banner0.setPosition top-left", "banner0.show"}},
        {&BannerVideoAds::ShowBannerTopRight, {"banner0.setPosition top-right", "banner0.show"}},
        {&BannerVideoAds::ShowBannerBottomLeft, {"banner0.setPosition bottom-left", "banner0.show"}},
        {&BannerVideoAds::ShowBannerBottomRight, {"banner0.setPosition bottom-right", "banner0.show"}},
        {&BannerVideoAds::ShowBanner, {"banner0.show"}},
        {&BannerVideoAds::HideBanner, {"banner0.hide"}},
        {&BannerVideoAds::ShowSmartBannerTop, {"banner1.setPosition top", "banner1.show"}},
        {&BannerVideoAds::ShowSmartBannerBottom, {"banner1.setPosition bottom", "banner1.show"}},
        {&BannerVideoAds::HideSmartBanner, {"banner1.hide"}},
    };
    AdapterWorld w(adaptertest::with(BANNER, R"({"bannerVideo": {}})"));
    w.frames(1);
    for (const Case& c : cases) {
        // Taken anew for each case, since the world and its call log are shared.
        size_t mark = w.sdks().banner().calls().size();
        (w.adapter<BannerVideoAds>().*c.op)();
        EXPECT_EQ(callsFrom(w.sdks().banner().calls(), mark), c.calls);
    }
}

// Showing and loading are separate: a banner told to show while still loading appears when the
// load ends, without a second call.
TEST(BannerVideoAdsBanners, AShownBannerIsOnTheScreenOnceLoaded) {
    AdapterWorld w(adaptertest::with(BANNER, R"({"bannerVideo": {"banner": {"loadSeconds": 0.5}}})"));
    w.frames(1);
    w.adapter<BannerVideoAds>().ShowBannerBottom();
    w.frames(1);
    // Searches the scene at each call, because the banner's object comes and goes during the test.
    auto banner = [&] { return w.runtime->scene().find("AdBanners/Banner"); };
    EXPECT_EQ(banner(), nullptr);  // shown but not loaded yet
    w.seconds(0.6);
    ASSERT_NE(banner(), nullptr);
    w.adapter<BannerVideoAds>().HideBanner();
    // No frame runs after HideBanner, so the banner must be gone from the scene at once.
    EXPECT_EQ(banner(), nullptr);
}

// No frame has run, so the requests must come back without reaching the SDK. Unlike a refused
// request after start-up, these do not even ask for a load, and the call log stays empty.
TEST(BannerVideoAdsShow, BeforeItsFirstFrameNothingIsShown) {
    AdapterWorld w(adaptertest::with(BANNER));
    auto& ads = w.adapter<BannerVideoAds>();
    // Before its first frame the adapter has no SDK objects yet.
    EXPECT_FALSE(ads.TryShowInterstitial());
    EXPECT_FALSE(ads.TryShowRewardBasedVideo());
    ads.ShowBannerBottom();
    EXPECT_TRUE(w.sdks().banner().calls().empty());
}

}  // namespace
