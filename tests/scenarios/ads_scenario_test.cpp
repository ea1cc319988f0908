// The ads a hole asks for on a phone, played against the stand-in ad networks: the pause
// panel's interstitials under each remote "AdsAmount", and the save-me offer's rewarded video
// that gives the player one more life.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "platform/standins/ad_sdks.h"
#include "scenario_fixture.h"

namespace {

using mgtest::Game;
using mgtest::ScenarioContent;

// Every network loads at once and shows for a moment, so the panel is free to click again.
const char* READY_ADS = R"({"bannerVideo": {"loadSeconds": 0.1, "showSeconds": 0.2},
 "engineVideo": {"initSeconds": 0.1, "loadSeconds": 0.1, "showSeconds": 0.2},
 "rewardedInterstitial": {"loadSeconds": 0.1, "showSeconds": 0.2},
 "mediation": {"loadSeconds": 0.1, "showSeconds": 0.2}})";

int countOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// How many interstitials each network has shown so far, in the rotation's order.
std::vector<int> interstitialsShown() {
    mg::StandInServices* ads = mg::StandInServices::current();
    if (!ads) return {};
    return {countOf(ads->banner().calls(), "interstitial.show"), countOf(ads->video().calls(), "show video"),
            countOf(ads->messaging().calls(), "showInterstitial"),
            countOf(ads->mediation().calls(), "showInterstitial")};
}

int rewardedShown() {
    mg::StandInServices* ads = mg::StandInServices::current();
    if (!ads) return 0;
    return countOf(ads->banner().calls(), "rewardedVideo.show") + countOf(ads->video().calls(), "show rewardedVideo") +
           countOf(ads->messaging().calls(), "showRewardedInterstitial") +
           countOf(ads->mediation().calls(), "showRewardedVideo");
}

struct PauseAdsCase {
    const char* name;
    mg::RunPlatform platform;
    const char* remote;  // the remote configuration file, or null for none
    // Shows per network after the first resume, after the second, and after the give-up.
    std::vector<int> afterFirst, afterSecond, afterGiveUp;
    bool noAdsLogged;
};

class PauseAds : public ::testing::TestWithParam<PauseAdsCase> {};

TEST_P(PauseAds, ResumeAsksEveryTimeAndTheFirstGiveUpDoesNot) {
    const PauseAdsCase& c = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/long_green.json"});
    Game::Setup setup;
    setup.platform = c.platform;
    setup.adsFile = content.file("ads.json", READY_ADS);
    if (c.remote) setup.remoteConfigFile = content.file("remote.json", c.remote);
    Game g(content.path(),
           content.file("in.txt",
                        "0.3 click HUD/IntroPanel/StartButton\n"
                        "1.5 click HUD/PlayPanel/PauseButton\n2.0 click HUD/PausePanel/ResumeButton\n"
                        "3.0 click HUD/PlayPanel/PauseButton\n3.5 click HUD/PausePanel/ResumeButton\n"
                        "4.5 click HUD/PlayPanel/PauseButton\n5.0 click HUD/PausePanel/GiveUpButton\n"),
           setup);
    g.start(1);
    g.playUntil(2.3);
    EXPECT_EQ(1, mg::Clock::timeScale()) << "resumed";
    EXPECT_EQ(c.afterFirst, interstitialsShown());
    g.playUntil(3.8);
    EXPECT_EQ(2, g.count("GameManager::enterState PAUSE"));
    EXPECT_EQ(c.afterSecond, interstitialsShown());
    g.playUntil(5.5);
    EXPECT_TRUE(g.traced("BaseGameManager::gameover true")) << "given up";
    EXPECT_EQ(c.afterGiveUp, interstitialsShown());
    EXPECT_EQ(c.noAdsLogged, g.logged("No Ads Available"));
}

const std::vector<int> NONE{0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Scenarios, PauseAds,
    ::testing::Values(
        // No remote value: interstitials are off.
        PauseAdsCase{"AdsAmountAbsent", mg::RunPlatform::Android, nullptr, NONE, NONE, NONE, false},
        // One network: always the first.
        PauseAdsCase{"AdsAmount1",
                     mg::RunPlatform::Android,
                     R"({"AdsAmount": 1})",
                     {1, 0, 0, 0},
                     {2, 0, 0, 0},
                     {2, 0, 0, 0},
                     false},
        // Two networks: the first request of a run never starts with the first network, and
        // no request starts where the one before it started.
        PauseAdsCase{"AdsAmount2",
                     mg::RunPlatform::Android,
                     R"({"AdsAmount": 2})",
                     {0, 1, 0, 0},
                     {1, 1, 0, 0},
                     {1, 1, 0, 0},
                     false},
        // More networks than there are: nothing, and nothing said.
        PauseAdsCase{"AdsAmount5", mg::RunPlatform::Android, R"({"AdsAmount": 5})", NONE, NONE, NONE, false},
        // Off the phones no ad is ever asked for.
        PauseAdsCase{"Desktop", mg::RunPlatform::Desktop, R"({"AdsAmount": 2})", NONE, NONE, NONE, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PauseAdsWithoutNetworks, SayThatNoAdIsAvailable) {
    ScenarioContent content({"scenes/menu.json", "test/long_green.json"});
    Game::Setup setup;
    setup.platform = mg::RunPlatform::Android;
    setup.remoteConfigFile = content.file("remote.json", R"({"AdsAmount": 2})");
    Game g(content.path(),
           content.file("in.txt",
                        "0.3 click HUD/IntroPanel/StartButton\n"
                        "1.5 click HUD/PlayPanel/PauseButton\n2.0 click HUD/PausePanel/ResumeButton\n"),
           setup);
    g.start(1);
    g.playUntil(2.5);
    EXPECT_EQ(NONE, interstitialsShown());
    EXPECT_TRUE(g.logged("No Ads Available"));
    EXPECT_EQ(1, mg::Clock::timeScale()) << "the game goes on";
}

// Three balls into the water on a phone, charged on the fire control; the save-me panel's
// button then asks for a rewarded video.
const std::string THREE_INTO_WATER =
    "0.3 click HUD/IntroPanel/StartButton\n"
    "1.5 press HUD/PlayPanel/FireButton\n2.32 release HUD/PlayPanel/FireButton\n"
    "6.32 press HUD/PlayPanel/FireButton\n7.12 release HUD/PlayPanel/FireButton\n"
    "11.02 press HUD/PlayPanel/FireButton\n11.82 release HUD/PlayPanel/FireButton\n"
    "13.32 click HUD/SaveMePanel/SaveMeButton\n";

class SaveMe : public ::testing::Test {
protected:
    void playIntoTheWaterThreeTimes(Game& g) {
        g.start(1);
        g.playUntil(13.02);
        ASSERT_TRUE(g.shown("HUD/SaveMePanel"));
        ASSERT_EQ("0", g.text("HUD/PlayPanel/LivesBadge/Lives"));
    }
};

TEST_F(SaveMe, AFinishedRewardedVideoGivesOneLifeAndPlayGoesOn) {
    ScenarioContent content({"scenes/menu.json", "test/water_ahead.json"});
    Game::Setup setup;
    setup.platform = mg::RunPlatform::Android;
    setup.adsFile = content.file("ads.json", READY_ADS);
    Game g(content.path(),
           content.file("in.txt", THREE_INTO_WATER +
                                      "20.22 press HUD/PlayPanel/FireButton\n21.02 release HUD/PlayPanel/FireButton\n"),
           setup);
    playIntoTheWaterThreeTimes(g);
    const mg::Vec3 rest{0, 0.2f, 0};

    EXPECT_EQ(0, rewardedShown());
    g.playUntil(13.47);
    EXPECT_TRUE(g.traced("PREF isRewardedVideo 1"));
    EXPECT_EQ(1, rewardedShown());
    g.playUntil(14.22);
    EXPECT_TRUE(g.traced("PREF isRewardedVideo 0")) << "the reward was granted";
    EXPECT_FALSE(g.shown("HUD/SaveMePanel"));
    EXPECT_TRUE(g.shown("HUD/PlayPanel"));
    EXPECT_EQ("1", g.text("HUD/PlayPanel/LivesBadge/Lives"));

    // Well past the end of the countdown: still playing, the ball back where it rested.
    g.playUntil(19.72);
    EXPECT_FALSE(g.shown("HUD/GameOverPanel"));
    EXPECT_EQ(1, mg::Clock::timeScale());
    EXPECT_EQ(BallScript::BallMode::AIM, g.ball().getMode());
    EXPECT_LT((g.object("Ball").position() - rest).length(), 0.01f);
    EXPECT_EQ(3, g.game().getNomStrokes());

    // The life it gave is the last: the next ball into the water opens the offer again.
    g.playUntil(22.22);
    EXPECT_EQ("0", g.text("HUD/PlayPanel/LivesBadge/Lives"));
    EXPECT_TRUE(g.shown("HUD/SaveMePanel"));
}

TEST_F(SaveMe, WithNoVideoToShowTheToastSaysSoAndTheCountdownEndsTheGame) {
    ScenarioContent content({"scenes/menu.json", "test/water_ahead.json"});
    Game::Setup setup;
    setup.platform = mg::RunPlatform::Android;
    Game g(content.path(), content.file("in.txt", THREE_INTO_WATER), setup);
    playIntoTheWaterThreeTimes(g);
    g.playUntil(13.72);
    EXPECT_TRUE(g.traced("PREF isRewardedVideo 1"));
    EXPECT_TRUE(g.logged("TOAST No video Ad available at the moment."));
    EXPECT_EQ(0, rewardedShown());
    EXPECT_TRUE(g.shown("HUD/SaveMePanel")) << "the offer stays open while the countdown runs";
    g.playUntil(19.22);
    EXPECT_TRUE(g.shown("HUD/GameOverPanel"));
    EXPECT_EQ(0, mg::Clock::timeScale());
}

}  // namespace
