// EngineVideoAds: the start-up pre-checks and the initialised line, the show forms and their
// warnings, and which results earn a reward.
#include <regex>

#include "ads/adapters_fixture.h"
#include "ads/engine_video_ads.h"

namespace {

using adaptertest::AdapterWorld;
using adaptertest::with;
using mg::LogLevel;

const std::string VIDEO = R"({"type": "EngineVideoAds"})";
const std::string PRECHECK = "Running precheck for the video ad service initialization...";

// Counts the log lines that match as a whole; regex_match does not accept a match on part of a
// line.
long matching(const AdapterWorld& w, const std::regex& re) {
    auto lines = w.logTexts();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, re); });
}

// Checks that the end of initialisation is reported once, though the adapter goes on running after
// it.
TEST(EngineVideoAdsStart, InitialisesWithTheGameIdAndSaysOnceWhenItIsDone) {
    AdapterWorld w(with(R"({"type": "EngineVideoAds", "enableTestMode": true})",
                        R"({"engineVideo": {"initSeconds": 0.45}})"));
    w.frames(1);
    EXPECT_TRUE(w.loggedAt(LogLevel::Info, PRECHECK));
    // The word "test" at the end comes from enableTestMode; without that setting the call ends
    // after the game id.
    EXPECT_EQ(w.sdks().video().calls(), std::vector<std::string>{"initialize game-1 test"});
    // The measured time can vary with the frame steps, so the pattern fixes just its form, with
    // one decimal.
    const std::regex done(R"(The video ad service was initialized in \d+\.\d seconds\.)");
    EXPECT_EQ(matching(w, done), 0);
    w.seconds(1);
    EXPECT_EQ(matching(w, done), 1);
    // A further second shows that the finished line is not written again.
    w.seconds(1);
    EXPECT_EQ(matching(w, done), 1);
}

// Each case breaks one condition for starting, and must give its own message at its own level
// without an initialise call from the adapter.
TEST(EngineVideoAdsStart, PrechecksStopTheStart) {
    struct Case {
        const char* name;
        std::string ads;
        std::string ids;
        bool initialiseFirst;
        LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {"unsupported", R"({"engineVideo": {"supported": false}})", adaptertest::IDS, false, LogLevel::Warning,
         "The video ad service is not supported on the current run-time platform."},
        {"already initialised", R"({"engineVideo": {"initSeconds": 0}})", adaptertest::IDS, true, LogLevel::Warning,
         "The video ad service is already initialized."},
        {"no game id", R"({"engineVideo": {}})", R"({"type": "AdIds"})", false, LogLevel::Error,
         "The game ID value is not set. A valid game ID is required to initialize the video ad service."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = with(VIDEO, c.ads);
        o.ids = c.ids;
        AdapterWorld w(o);
        // Done before the first frame, so the service is already initialised when the adapter runs
        // its check.
        if (c.initialiseFirst) w.sdks().video().initialize("other", false);
        // Counted after the call above, so that call is not mistaken for one made by the adapter.
        const size_t before = w.sdks().video().calls().size();
        w.seconds(1);
        EXPECT_TRUE(w.loggedAt(LogLevel::Info, PRECHECK));
        EXPECT_TRUE(w.loggedAt(c.level, c.line));
        EXPECT_EQ(w.sdks().video().calls().size(), before);  // no initialise of its own
    }
}

// Showing without a placement and with an empty one both name the zone "default", hence the count
// of two, while a given placement appears under its own name.
TEST(EngineVideoAdsShow, NotReadyWarnsWithThePlacementOrDefault) {
    AdapterWorld w(with(VIDEO));  // no --ads: nothing is ever ready
    w.seconds(2);
    EXPECT_FALSE(EngineVideoAds::TryShowAd("rewardedVideo"));
    EngineVideoAds::ShowAd();
    EngineVideoAds::ShowAd("");
    EngineVideoAds::ShowAd("video");
    EXPECT_EQ(w.logged("Unable to show ad. The ad placement zone default is not ready."), 2);
    EXPECT_EQ(w.logged("Unable to show ad. The ad placement zone video is not ready."), 1);
    EXPECT_TRUE(w.loggedAt(LogLevel::Warning, "Unable to show ad. The ad placement zone video is not ready."));
    EXPECT_EQ(w.logged("Showing ad now..."), 0);
    // The refused shows must not reach the service: the start-up call is all that it has seen.
    EXPECT_EQ(w.sdks().video().calls(), std::vector<std::string>{"initialize game-1"});
}

// A reward needs both the rewarded placement and a finished result. The table varies the two
// separately, so "video" finished and "rewardedVideo" skipped both earn nothing.
TEST(EngineVideoAdsShow, OnlyAFinishedRewardedPlacementEarnsTheReward) {
    struct Case {
        const char* zone;
        const char* ending;
        size_t rewards;
        LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {"rewardedVideo", "finished", 1, LogLevel::Info, "The ad was successfully shown."},
        {"video", "finished", 0, LogLevel::Info, "The ad was successfully shown."},
        {"rewardedVideo", "skipped", 0, LogLevel::Warning, "The ad was skipped before reaching the end."},
        {"video", "skipped", 0, LogLevel::Warning, "The ad was skipped before reaching the end."},
        {"rewardedVideo", "failed", 0, LogLevel::Error, "The ad failed to be shown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.ending);
        AdapterWorld w(with(VIDEO, std::string(R"({"engineVideo": {"initSeconds": 0, "loadSeconds": 0.1,
            "showSeconds": 0.5, "ending": ")") +
                                       c.ending + "\"}}"));
        // Leaves ample time for the 0.1 second load before the show.
        w.seconds(0.5);
        ASSERT_TRUE(EngineVideoAds::TryShowAd(c.zone));
        // The flag is set for the "video" placement and stays false for the rewarded one.
        EXPECT_EQ(EngineVideoAds::isNative, std::string(c.zone) == "video");
        EXPECT_EQ(w.logged("Showing ad now..."), 1);
        EXPECT_EQ(w.sdks().video().calls().back(), std::string("show ") + c.zone);
        // Longer than the half second show, so the result has been delivered.
        w.seconds(1);
        EXPECT_TRUE(w.loggedAt(c.level, c.line));
        EXPECT_EQ(w.rewards->grants(), c.rewards);
        EXPECT_TRUE(w.rewardsOnMainThread());
        // Of the endings, finished is the one for which the flag is checked to be false again
        // afterwards.
        if (std::string(c.ending) == "finished") {
            EXPECT_FALSE(EngineVideoAds::isNative);
        }
    }
}

// The rewarded placement is set never to be ready and "video" to end as skipped, so one world
// offers both a refused show and a real one.
TEST(EngineVideoAdsShow, TheLastShowsCallbacksRunForItsResult) {
    AdapterWorld w(with(VIDEO, R"({"engineVideo": {"initSeconds": 0, "loadSeconds": 0, "showSeconds": 0.5,
        "video": {"ending": "skipped"}, "rewardedVideo": {"ready": false}}})"));
    w.seconds(0.2);
    std::vector<std::string> ran;
    // Makes a callback that notes its own name in ran. The pointer is copied into it, because the
    // parameter is gone by the time the callback runs.
    auto note = [&](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    // A show that cannot happen still replaces the callbacks.
    EngineVideoAds::ShowAd("rewardedVideo", note("stale finished"), note("stale skipped"));
    EngineVideoAds::ShowAd("video", note("finished"), note("skipped"), note("failed"), note("continue"));
    w.seconds(1);
    // The callback for the result comes first and the continue callback after it; the earlier set
    // must not run at all.
    EXPECT_EQ(ran, (std::vector<std::string>{"skipped", "continue"}));

    ran.clear();
    // Calling the handler directly shows that the callbacks outlive their show: the same set
    // answers two more results, with continue after each.
    EngineVideoAds::HandleShowResult(mg::ShowResult::Failed);
    EngineVideoAds::HandleShowResult(mg::ShowResult::Finished);
    EXPECT_EQ(ran, (std::vector<std::string>{"failed", "continue", "finished", "continue"}));
}

// The test never asks for a load, so the second successful show proves that the service fetched
// another ad by itself.
TEST(EngineVideoAdsShow, TheServiceLoadsTheNextAdByItself) {
    AdapterWorld w(with(VIDEO, R"({"engineVideo": {"initSeconds": 0, "loadSeconds": 0.5, "showSeconds": 0.2}})"));
    w.seconds(0.6);
    EXPECT_TRUE(EngineVideoAds::IsReady("rewardedVideo"));
    EXPECT_TRUE(EngineVideoAds::TryShowAd("rewardedVideo"));
    EXPECT_TRUE(EngineVideoAds::isShowing());
    // A second request is refused while an ad is on the screen.
    EXPECT_FALSE(EngineVideoAds::TryShowAd("rewardedVideo"));
    // 0.3 seconds ends the 0.2 second show but is too short for the next half second load, so
    // nothing is showing and nothing is ready.
    w.seconds(0.3);
    EXPECT_FALSE(EngineVideoAds::isShowing());
    EXPECT_FALSE(EngineVideoAds::IsReady("rewardedVideo"));
    w.seconds(0.6);
    EXPECT_TRUE(EngineVideoAds::TryShowAd("rewardedVideo"));
}

}  // namespace
