// The menu's button handlers (loads after ad requests, the exit confirmation, the bottom banner
// on a phone) and the one-time consent panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/services.h"
#include "persistence/pref_keys.h"
#include "platform/runtime/content.h"
#include "platform/standins/ad_sdks.h"
#include "shell/gdpr_panel.h"
#include "shell/shell_urls.h"
#include "shell_world.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// A menu with the handlers and an exit panel, hidden until asked for.
const std::string MENU = R"({"objects": [
  {"name": "Buttons", "components": [{"type": "ButtonClickEvents", "Exitpanel": {"object": "ExitPanel"}}]},
  {"name": "ExitPanel", "active": false}
]})";

// A play scene that places chunk levels, with the progress they are kept in.
const std::string CHUNK_PLAY = R"({"objects": [
  {"name": "Data", "components": [{"type": "_DataManager"}]},
  {"name": "Buttons", "components": [{"type": "ButtonClickEvents"}]},
  {"name": "Chunks", "components": [{"type": "_GameManager",
    "chunks": [{"template": "chunkA"}, {"template": "chunkB"}, {"template": "chunkC"}]}]}
]})";

// Menu and play scene are built from the same text, so the handlers are there in scene 0 as well
// as in scene 1 and a test can call them on either side of a load.
WorldOptions menuWorld() {
    WorldOptions o;
    o.menu = MENU;
    o.play = MENU;
    return o;
}

// One handler and the scene it must lead to. op is the method name handed to ShellWorld::call, and
// scene is the index expected one frame after the call.
struct LoadCase {
    const char* name;
    const char* op;
    int scene;
};

class ButtonLoads : public ::testing::TestWithParam<LoadCase> {};

// The world starts in scene 0. Restart still expects 1, because it goes to the play scene
// whichever scene it is called from.
TEST_P(ButtonLoads, LoadTheirSceneAtTheEndOfTheFrame) {
    ShellWorld w(menuWorld());
    w.step();
    w.call("Buttons", "ButtonClickEvents", GetParam().op);
    // The handler only asks for the load. The scene index is read after this frame, since the load
    // is carried out in it.
    w.step();
    EXPECT_EQ(GetParam().scene, w.sceneIndex());
}

INSTANTIATE_TEST_SUITE_P(Handlers, ButtonLoads,
                         ::testing::Values(LoadCase{"Next", "OnNextButtonClick", 1},
                                           LoadCase{"Home", "OnHomeButtonClick", 0},
                                           LoadCase{"Restart", "OnRestartButtonClick", 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// The load is asked for directly from mg::Scenes and no handler is called, so the time scale of 1
// has to come with the arriving scene and not with a click.
TEST(ButtonClickEvents, ComingBackFromAPausedGameRunsTimeAgain) {
    ShellWorld w(menuWorld());
    // Time is stopped before the load is requested, as it would be on leaving a paused game. The
    // load has to go through even though the frame runs at scale 0.
    mg::Clock::setTimeScale(0);
    mg::Scenes::load(1);
    w.step();
    EXPECT_EQ(1, w.sceneIndex());
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
}

// With nothing stored the level is 0, which stands for chunkA. Next stores level 1 and unlocks it,
// then asks for scene 1 again, and that fresh scene reads level 1 and places chunkB.
TEST(ButtonClickEvents, NextAdvancesThePlacedChunkLevelBeforeLoading) {
    WorldOptions o = menuWorld();
    o.play = CHUNK_PLAY;
    // Only the play scene holds the chunk list here, so the world has to start in it for Next to
    // find a level to advance.
    o.startAt = 1;
    // The keys must match the template names in CHUNK_PLAY. Each template is a bare object
    // carrying its own name, which lets the test tell by find() which chunk was placed.
    for (const char* name : {"chunkA", "chunkB", "chunkC"})
        o.templates[name] = std::string(R"({"name": ")") + name + R"("})";
    ShellWorld w(o);
    w.step();
    w.call("Buttons", "ButtonClickEvents", "OnNextButtonClick");
    // Both values are checked before the frame that loads. If they were stored later, the reloaded
    // scene would read level 0 and place chunkA again.
    EXPECT_EQ(1, w.pref("CurrentActiveLevel"));
    EXPECT_EQ(1, w.pref("TotalUnlockedLevels"));
    w.step();
    EXPECT_EQ(1, w.sceneIndex());
    EXPECT_NE(nullptr, w.scene().find("chunkB")) << "the reloaded scene places the next chunk";
}

TEST(ButtonClickEvents, TheExitPanelAsksAndNoTakesItAwayAndOkQuits) {
    ShellWorld w(menuWorld());
    w.step();
    // This reference points into the current scene. It can be kept through the test because none
    // of the calls below loads another scene.
    mg::SceneObject& panel = w.object("ExitPanel");
    w.call("Buttons", "ButtonClickEvents", "OnExitButtonClick");
    // The panel is switched within the call itself, so no frame is stepped between a click and its
    // check.
    EXPECT_TRUE(panel.activeSelf());
    w.call("Buttons", "ButtonClickEvents", "no");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(w.runtime->quitRequested());
    // The panel is opened a second time so that OK is pressed in the state a player would see,
    // after an earlier refusal.
    w.call("Buttons", "ButtonClickEvents", "OnExitButtonClick");
    w.call("Buttons", "ButtonClickEvents", "OK");
    EXPECT_TRUE(w.runtime->quitRequested());
}

// The Exitpanel field is left out of the scene text, so both handlers run with no panel to switch.
// The frame after them gives a wrongly requested load time to show in the scene index.
TEST(ButtonClickEvents, WithoutAnExitPanelTheExitButtonsDoNothing) {
    WorldOptions o;
    o.menu = R"({"objects": [{"name": "Buttons", "components": [{"type": "ButtonClickEvents"}]}]})";
    ShellWorld w(o);
    w.step();
    w.call("Buttons", "ButtonClickEvents", "OnExitButtonClick");
    w.call("Buttons", "ButtonClickEvents", "no");
    w.step();
    EXPECT_EQ(0, w.sceneIndex());
    EXPECT_FALSE(w.runtime->quitRequested());
}

// The platform is the only thing that differs between the cases; banner says whether the calls are
// expected at all.
struct BannerCase {
    const char* name;
    mg::RunPlatform platform;
    bool banner;
};

class BottomBanner : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BottomBanner, IsAskedForOnAPhoneOnly) {
    WorldOptions o = menuWorld();
    o.platform = GetParam().platform;
    o.adsObject = shelltest::ADS_WITH_NETWORKS;
    o.remote = {{"AdsAmount", 4}};
    ShellWorld w(o);
    w.step(3);
    const auto& calls = w.runtime->standIns().banner().calls();
    EXPECT_EQ(GetParam().banner, std::find(calls.begin(), calls.end(), "banner0.setPosition bottom") != calls.end());
    EXPECT_EQ(GetParam().banner, std::find(calls.begin(), calls.end(), "banner0.show") != calls.end());
}

INSTANTIATE_TEST_SUITE_P(Platforms, BottomBanner,
                         ::testing::Values(BannerCase{"Android", mg::RunPlatform::Android, true},
                                           BannerCase{"IPhone", mg::RunPlatform::IPhone, true},
                                           BannerCase{"Desktop", mg::RunPlatform::Desktop, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the web pages ----

const nlohmann::json URLS = {{"urls",
                              {{"storePage", "https://store.example.org/game"},
                               {"developerPage", "https://store.example.org/dev"},
                               {"privacyPage", "https://example.org/privacy"}}}};

// The menu's handlers beside a consent panel.
const std::string PAGES_MENU = R"({"objects": [
  {"name": "Buttons", "components": [{"type": "ButtonClickEvents"}]},
  {"name": "ConsentPanel", "components": [{"type": "GDPRPanel"}]}
]})";

// One button and its web page. The test with settings uses url, the one without them uses page,
// which has to equal the key under urls because it appears in the log message.
struct PageCase {
    const char* name;
    const char* path;
    const char* type;
    const char* op;
    const char* page;  // the setting's name
    const char* url;
};

class WebPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(WebPages, OpenTheirConfiguredAddressThroughThePlatform) {
    const PageCase& c = GetParam();
    WorldOptions o;
    o.menu = PAGES_MENU;
    o.project = URLS.dump();
    ShellWorld w(o);
    w.step();
    w.call(c.path, c.type, c.op);
    EXPECT_EQ(1, w.logged(std::string("open URL ") + c.url)) << "a headless run logs the page instead of opening it";
    // The count above covers the exact line. Comparing the whole list also rules out a second page
    // being opened by the same click.
    EXPECT_EQ((std::vector<std::string>{std::string("open URL ") + c.url}), w.loggedStarting("open URL "));
}

// No project text is given here, so there are no addresses to look up. The handler must then log
// the missing key by name and open nothing.
TEST_P(WebPages, WithoutTheSettingNothingOpensAndTheLogSaysWhy) {
    const PageCase& c = GetParam();
    WorldOptions o;
    o.menu = PAGES_MENU;
    ShellWorld w(o);
    w.step();
    w.call(c.path, c.type, c.op);
    EXPECT_TRUE(w.loggedStarting("open URL ").empty());
    EXPECT_EQ(1, w.logged(std::string("no ") + c.page + " address in project.json's urls: nothing opened"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, WebPages,
                         ::testing::Values(PageCase{"LikeUs", "Buttons", "ButtonClickEvents", "OnLikeUsButtonClick",
                                                    "storePage", "https://store.example.org/game"},
                                           PageCase{"MoreApps", "Buttons", "ButtonClickEvents", "OnMoreAppsButtonClick",
                                                    "developerPage", "https://store.example.org/dev"},
                                           PageCase{"ConsentNo", "ConsentPanel", "GDPRPanel", "OnNoButtonClick",
                                                    "privacyPage", "https://example.org/privacy"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WebPages, TheShippedBuildNamesEveryPageTheShellOpens) {
    // This reads the real content directory of the source tree, so the build has to define
    // MG_SOURCE_DIR for the test.
    const mg::ProjectConfig project = mg::loadProject(std::string(MG_SOURCE_DIR) + "/content");
    for (const std::string& page : {shell::STORE_PAGE, shell::DEVELOPER_PAGE, shell::PRIVACY_PAGE}) {
        // The key is asserted first because the lookup on the next line needs it to exist. A
        // missing page therefore ends the test at that page.
        ASSERT_TRUE(project.urls.count(page)) << page;
        EXPECT_TRUE(project.urls.at(page).starts_with("https://")) << page;
    }
}

// ---- the consent panel ----

const std::string CONSENT = R"({"objects": [
  {"name": "ConsentPanel", "components": [{"type": "GDPRPanel"}]}
]})";

WorldOptions consentWorld() {
    WorldOptions o;
    o.menu = CONSENT;
    return o;
}

// The default of 0 is what makes an install without the key behave like one with a stored 0: the
// panel shows in both cases.
TEST(GDPRPanel, TheKeyIsTheStoresOwn) {
    const PrefKey* key = findPrefKey(GDPRPanel::GDPR_PANEL_ACTIVE);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(PrefValueType::Int, key->type);
    EXPECT_EQ(0.0, key->defaultValue);
}

struct ConsentCase {
    const char* name;
    int stored;  // -1: never stored
    bool shown;
};

class ConsentStart : public ::testing::TestWithParam<ConsentCase> {};

// The stored value afterwards is 1 for an absent key and for 0, while 1 stays 1 and 2 stays 2. Any
// value above 0 counts as already shown.
TEST_P(ConsentStart, ShowsOnlyWhileNothingIsStored) {
    WorldOptions o = consentWorld();
    // For -1 the key is left out entirely, so the case starts from a missing entry and not from a
    // negative number.
    if (GetParam().stored >= 0) o.prefs["GDPR_PANEL_ACTIVE"] = GetParam().stored;
    ShellWorld w(o);
    w.step();
    EXPECT_EQ(GetParam().shown, w.object("ConsentPanel").activeSelf());
    EXPECT_EQ(GetParam().stored > 0 ? GetParam().stored : 1, w.pref("GDPR_PANEL_ACTIVE"))
        << "shown once means stored at once; a stored value is left as it is";
}

INSTANTIATE_TEST_SUITE_P(Stored, ConsentStart,
                         ::testing::Values(ConsentCase{"FreshInstall", -1, true}, ConsentCase{"StoredZero", 0, true},
                                           ConsentCase{"ShownBefore", 1, false},
                                           ConsentCase{"AnyOtherValue", 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// No leads to the privacy page and so must keep the question on screen, even after a further
// frame. Yes closes the panel within the call.
TEST(GDPRPanel, YesClosesItAndNoLeavesItOpen) {
    ShellWorld w(consentWorld());
    w.step();
    w.call("ConsentPanel", "GDPRPanel", "OnNoButtonClick");
    w.step();
    EXPECT_TRUE(w.object("ConsentPanel").activeSelf());
    w.call("ConsentPanel", "GDPRPanel", "OnYesButtonClick");
    EXPECT_FALSE(w.object("ConsentPanel").activeSelf());
}

TEST(GDPRPanel, TheSecondStartKeepsItHiddenWhateverTheFirstAnswer) {
    // The directory is declared before both worlds so that it outlives them. It carries the stored
    // flag from the first start to the second.
    mgtest::ContentDir data;
    WorldOptions o = consentWorld();
    o.dataDir = data.path();
    {
        // The inner block ends the first world before the second one opens the same directory,
        // like closing and restarting the game.
        ShellWorld first(o);
        first.step();
        ASSERT_TRUE(first.object("ConsentPanel").activeSelf());
        first.call("ConsentPanel", "GDPRPanel", "OnNoButtonClick");
        first.step();
    }
    ShellWorld second(o);
    second.step();
    EXPECT_FALSE(second.object("ConsentPanel").activeSelf());
}

TEST(GDPRPanel, AfterAllDataIsDeletedItShowsAgain) {
    WorldOptions o = consentWorld();
    o.prefs["GDPR_PANEL_ACTIVE"] = 1;
    ShellWorld w(o);
    w.step();
    // The panel must be hidden at this point, or its showing at the end would prove nothing.
    ASSERT_FALSE(w.object("ConsentPanel").activeSelf());
    mg::Prefs::deleteAll();
    mg::Scenes::load(0);
    // The first frame carries out the load and the second is the new scene's own. The panel is
    // then looked up again, because the reload builds new objects.
    w.step(2);
    EXPECT_TRUE(w.object("ConsentPanel").activeSelf());
    EXPECT_EQ(1, w.pref("GDPR_PANEL_ACTIVE"));
}

}  // namespace
