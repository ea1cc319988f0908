// The save-me offer and the banners played through the real network adapters and the
// platform's stand-in networks: a video that is watched continues the hole, no video at all
// shows the toast and lets the countdown end the game, and banners land where asked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/game_play_gui.h"
#include "ads_world.h"
#include "core/services.h"
#include "core/ui.h"
#include "platform/standins/ad_sdks.h"

namespace {

using adstest::AdsWorld;
using adstest::WorldOptions;

// The save-me panel opens at 1.5 s (the networks have loaded by then) and the player asks
// for the video at 2 s.
WorldOptions saveMeRun(std::string adNetworks) {
    WorldOptions o;
    o.platform = mg::RunPlatform::Android;
    o.scene = adstest::PLAY_SCREEN;
    o.adsObject = adstest::ADS_WITH_NETWORKS;
    o.adNetworks = std::move(adNetworks);
    // The script's time counts from the start of the run, so a test has to open the panel before
    // 2.0 s and step past it for the click to land on the button.
    o.inputScript = "2.0 click Canvas/SaveMePanel/SaveMeButton\n";
    return o;
}

// The seconds are added to the time already run, so they equal the clock only on a fresh world.
void openSaveMeAt(AdsWorld& world, double seconds) {
    world.runtime->stepSeconds(seconds);
    world.component<GamePlayGUI>("Screen").ShowSaveMePanel();
}

// Follows one rewarded video from the click to the reward by stopping in the middle of it and
// after its end. The steps bring the run to 2.2 s, 3.7 s and 9.7 s, with the click at 2.0 s and a
// video of one second.
TEST(SaveMeFlow, AWatchedVideoContinuesTheHoleWithOneLife) {
    // Only the mediation network has a rewarded video; its video lasts one second.
    AdsWorld world(saveMeRun(R"({"mediation": {"interstitial": {"ready": false}, "showSeconds": 1}})"));
    openSaveMeAt(world, 1.5);
    world.runtime->stepSeconds(0.7);
    EXPECT_EQ(1, mg::Prefs::getInt("isRewardedVideo", 0)) << "the reward is pending while the video plays";
    EXPECT_EQ(1, world.runtime->standIns().screen().adsShowing());

    world.runtime->stepSeconds(1.5);
    EXPECT_EQ(0, world.runtime->standIns().screen().adsShowing());
    EXPECT_FALSE(world.object("Canvas/SaveMePanel").activeSelf());
    EXPECT_TRUE(world.object("Canvas/HUD").activeSelf());
    EXPECT_EQ("1", world.component<mg::UiText>("Canvas/HUD/Lives").text);
    // The default of 1 makes a missing key fail, so this passes only if 0 was really stored.
    EXPECT_EQ(0, mg::Prefs::getInt("isRewardedVideo", 1));
    EXPECT_EQ(0, world.toasts());

    // Left alone, the five-second countdown opened at 1.5 s would end near 6.5 s, well inside
    // these six seconds.
    world.runtime->stepSeconds(6);
    EXPECT_FALSE(world.object("Canvas/GameOverPanel").activeSelf()) << "the countdown no longer ends the game";
}

TEST(SaveMeFlow, NoVideoAnywhereShowsTheToastAndTheCountdownEndsTheGame) {
    AdsWorld world(saveMeRun(""));
    openSaveMeAt(world, 1.5);
    world.runtime->stepSeconds(1);
    EXPECT_EQ(1, world.toasts());
    EXPECT_TRUE(world.object("Canvas/SaveMePanel").activeSelf()) << "the panel stays open";
    EXPECT_FALSE(world.object("Canvas/GameOverPanel").activeSelf());

    // Brings the run to 7.0 s, past the 6.5 s at which a panel opened at 1.5 s runs out.
    world.runtime->stepSeconds(4.5);
    EXPECT_TRUE(world.object("Canvas/GameOverPanel").activeSelf());
    EXPECT_EQ(0.0f, mg::Clock::timeScale());
}

// ---- banners ----

struct BannerCase {
    const char* name;
    void (AdsManager::*op)();
    std::vector<std::string> calls;  // on the banner network's views, banner0 the standard one
};

class BannerTest : public ::testing::TestWithParam<BannerCase> {};

// An empty adsAmount leaves the key out of the remote configuration, which is a different case
// from a stored 0, though the tests expect no banner calls from both.
WorldOptions bannerRun(mg::RunPlatform platform, std::optional<int> adsAmount) {
    WorldOptions o;
    o.platform = platform;
    o.adsObject = adstest::ADS_WITH_NETWORKS;
    o.adNetworks = R"({"bannerVideo": {}})";
    if (adsAmount) o.remote["AdsAmount"] = *adsAmount;
    return o;
}

// Returns just the banner calls that op causes: the log's length is noted after the first frame
// and the entries from there on are collected, so calls made while the networks start are left
// out.
std::vector<std::string> bannerCallsOf(AdsWorld& world, void (AdsManager::*op)()) {
    world.runtime->step();  // the adapters start their networks before their first frame
    const size_t before = world.runtime->standIns().banner().calls().size();
    (AdsManager::instance.get()->*op)();
    const auto& calls = world.runtime->standIns().banner().calls();
    std::vector<std::string> out;
    for (size_t i = before; i < calls.size(); ++i)
        if (calls[i].starts_with("banner")) out.push_back(calls[i]);
    return out;
}

TEST_P(BannerTest, ShowsOneBannerWhereAskedAndHidesTheOther) {
    const BannerCase& c = GetParam();
    // A negative amount has to allow banners just as 1 and 5 do. A new world per amount keeps one
    // run's banner calls out of the next.
    for (int amount : {1, 5, -1}) {
        SCOPED_TRACE(amount);
        AdsWorld world(bannerRun(mg::RunPlatform::Android, amount));
        EXPECT_EQ(c.calls, bannerCallsOf(world, c.op));
    }
}

TEST_P(BannerTest, NothingWithoutTheRemoteLimitOrOffThePhones) {
    const BannerCase& c = GetParam();
    AdsWorld off(bannerRun(mg::RunPlatform::Android, 0));
    EXPECT_TRUE(bannerCallsOf(off, c.op).empty());
    AdsWorld absent(bannerRun(mg::RunPlatform::Android, std::nullopt));
    EXPECT_TRUE(bannerCallsOf(absent, c.op).empty());
    AdsWorld desktop(bannerRun(mg::RunPlatform::Desktop, 4));
    EXPECT_TRUE(bannerCallsOf(desktop, c.op).empty());
}

// Each show row expects position, show, then hide of the other view, in that order, since the
// vectors are compared element by element; a hide row touches just its own view.
INSTANTIATE_TEST_SUITE_P(
    Operations, BannerTest,
    ::testing::Values(
        BannerCase{"Top", &AdsManager::ShowBannerTop, {"banner0.setPosition top", "banner0.show", "banner1.hide"}},
        BannerCase{"TopLeft",
                   &AdsManager::ShowBannerTopLeft,
                   {"banner0.setPosition top-left", "banner0.show", "banner1.hide"}},
        BannerCase{"TopRight",
                   &AdsManager::ShowBannerTopRight,
                   {"banner0.setPosition top-right", "banner0.show", "banner1.hide"}},
        BannerCase{"Bottom",
                   &AdsManager::ShowBannerBottom,
                   {"banner0.setPosition bottom", "banner0.show", "banner1.hide"}},
        BannerCase{"BottomLeft",
                   &AdsManager::ShowBannerBottomLeft,
                   {"banner0.setPosition bottom-left", "banner0.show", "banner1.hide"}},
        BannerCase{"BottomRight",
                   &AdsManager::ShowBannerBottomRight,
                   {"banner0.setPosition bottom-right", "banner0.show", "banner1.hide"}},
        BannerCase{"SmartTop",
                   &AdsManager::ShowSmartBannerTop,
                   {"banner1.setPosition top", "banner1.show", "banner0.hide"}},
        BannerCase{"SmartBottom",
                   &AdsManager::ShowSmartBannerBottom,
                   {"banner1.setPosition bottom", "banner1.show", "banner0.hide"}},
        BannerCase{"HideSmart", &AdsManager::HideSmartBanner, {"banner1.hide"}},
        BannerCase{"Hide", &AdsManager::HideBanner, {"banner0.hide"}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the networks themselves ----

TEST(AdsManagerNetworks, AnInterstitialComesFromTheOnlyNetworkThatHasOne) {
    WorldOptions o;
    o.platform = mg::RunPlatform::Android;
    o.adsObject = adstest::ADS_WITH_NETWORKS;
    // Rewarded videos are switched off for this network and no other network is listed, which
    // leaves its interstitial as the single ad to show.
    o.adNetworks = R"({"rewardedInterstitial": {"rewarded": {"ready": false}}})";
    o.remote["AdsAmount"] = 4;
    AdsWorld world(o);
    world.runtime->stepSeconds(1.5);
    AdsManager::instance->ShowInterstitialAd();
    EXPECT_EQ(0, world.logged("No Ads Available"));
    EXPECT_EQ(1, world.runtime->standIns().screen().adsShowing());
    // No step runs between the two requests, so the first ad is still on screen and nothing new
    // can have loaded.
    AdsManager::instance->ShowInterstitialAd();
    EXPECT_EQ(1, world.logged("No Ads Available")) << "the one interstitial is in use and the next still loading";
}

TEST(AdsManagerNetworks, AbsentAdaptersHaveNoAds) {
    WorldOptions o;
    o.platform = mg::RunPlatform::Android;
    // The four networks are configured, but adsObject keeps its default ADS_ONLY, so the object
    // has no adapters to reach them. The interstitial request ends in the log line and the
    // rewarded one in the toast.
    o.adNetworks = R"({"bannerVideo": {}, "engineVideo": {}, "rewardedInterstitial": {}, "mediation": {}})";
    o.remote["AdsAmount"] = 4;
    AdsWorld world(o);  // the ads object without its adapters
    world.runtime->stepSeconds(1.5);
    AdsManager::instance->ShowInterstitialAd();
    AdsManager::instance->ShowRewardedAd();
    EXPECT_EQ(1, world.logged("No Ads Available"));
    EXPECT_EQ(1, world.toasts());
}

}  // namespace
