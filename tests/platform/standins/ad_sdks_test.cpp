// The stand-ins outside the engine: the --ads and --remote-config files, the ad screen with
// its close control, the Java bridge and its toast, and the defaults with no files at all.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/java_bridge.h"
#include "core/remote_config.h"
#include "core/scene_object.h"
#include "core/ui.h"
#include "platform/runtime/content.h"
#include "platform/runtime/runtime.h"
#include "platform/standins/ad_sdks.h"
#include "support/content_dir.h"
#include "support/run_program.h"
#include "support/world.h"

namespace {

struct StandInWorldOptions {
    // When not empty, the text is written to a file and its path goes into the run's options, as
    // the command line would give it.
    std::string ads;     // --ads text, or ""
    std::string remote;  // --remote-config text, or ""
    // Android is the default because the Java classes used below are found on that platform alone.
    mg::RunPlatform platform = mg::RunPlatform::Android;
    // False lets an ad end when its time is up; true keeps it until its close control is clicked.
    bool waitForClose = false;
};

class StandInWorld : public mgtest::World {
public:
    // The content files and options have to be in place before start(), which runs last and brings
    // up the run from them.
    explicit StandInWorld(const StandInWorldOptions& o = {}) {
        content.write("project.json", "{}");
        oneScene(R"({"objects": []})", "empty");
        options.platform = o.platform;
        options.adsWaitForClose = o.waitForClose;
        if (!o.ads.empty()) options.adsFile = content.write("ads.json", o.ads);
        if (!o.remote.empty()) options.remoteConfigFile = content.write("remote.json", o.remote);
        start(0);
    }
    mg::StandInServices& sdks() { return runtime->standIns(); }
    // Active objects only.
    mg::SceneObject* find(const std::string& path) { return runtime->scene().find(path); }
};

// ---------------------------------------------------------------- --ads

TEST(AdBehaviourFile, MistakesAreReportedByPlace) {
    struct Case {
        std::string text;
        std::string message;  // after "<file>: "
    };
    // Each message is searched for inside the error text, so an entry may give just its beginning
    // where the rest doesn't matter. The entries cover wrong types, unknown keys, values out of
    // range and broken JSON. Some keys are valid at one level alone: "supported" is refused for
    // mediation and inside a format.
    const Case cases[] = {
        {"[]", "expected an object, got []"},
        {R"({"banner": {}})", "unknown key \"banner\""},
        {R"({"bannerVideo": {"loadSecond": 1}})",
         "bannerVideo: unknown key \"loadSecond\" (did you mean \"loadSeconds\"?)"},
        {R"({"bannerVideo": {"ready": "yes"}})", "bannerVideo.ready: expected"},
        {R"({"bannerVideo": {"loadSeconds": -1}})",
         "bannerVideo.loadSeconds: expected a number of seconds of 0 or more, got -1"},
        {R"({"mediation": {"showSeconds": 0}})", "mediation.showSeconds: expected a number of seconds above 0, got 0"},
        {R"({"engineVideo": {"ending": "closed"}})",
         "engineVideo.ending: expected \"finished\", \"skipped\" or \"failed\", got \"closed\""},
        {R"({"mediation": {"rewardAmount": "ten"}})",
         "mediation.rewardAmount: expected a number of 0 or more, got \"ten\""},
        {R"({"rewardedInterstitial": {"rewardType": 3}})", "rewardedInterstitial.rewardType: expected"},
        {R"({"rewardedInterstitial": {"video": {}}})", "rewardedInterstitial: unknown key \"video\""},
        {R"({"engineVideo": {"video": {"supported": false}}})", "engineVideo.video: unknown key \"supported\""},
        {R"({"mediation": {"supported": false}})", "mediation: unknown key \"supported\""},
        {R"({"engineVideo": {"initSeconds": "soon"}})", "engineVideo.initSeconds: expected a number of seconds"},
        {R"({"bannerVideo": 1})", "bannerVideo: expected an object, got 1"},
        {R"({"bannerVideo": {)", "ads.json"},
    };
    mgtest::ContentDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same file is overwritten for each case.
        dir.write("ads.json", c.text);
        const std::string file = dir.path() + "/ads.json";
        try {
            mg::AdBehaviour::load(file);
            // Records the failure and goes on with the next case.
            ADD_FAILURE() << "accepted";
        } catch (const mg::ContentError& e) {
            const std::string what = e.what();
            // A find at position 0 means the error starts with the file's path.
            EXPECT_EQ(what.rfind(file, 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(AdBehaviourFile, NamedNetworksHaveAdsAndFormatsOverrideTheirNetwork) {
    mgtest::ContentDir dir;
    // Values are looked up in layers: a format's own block first, then the network's, then the
    // built-in defaults.
    dir.write("ads.json", R"({"bannerVideo": {"loadSeconds": 2, "ending": "skipped", "rewardAmount": 4,
        "interstitial": {"ready": false}},
      "engineVideo": {"supported": false, "initSeconds": 0.5, "rewardedVideo": {"showSeconds": 9}}})");
    mg::AdBehaviour b = mg::AdBehaviour::load(dir.path() + "/ads.json");
    // "rewarded" has no block of its own, so it takes 2 seconds, skipped and 4 from the network.
    // It is ready because a network named in the file has ads unless told otherwise.
    const mg::AdFormatBehaviour& rewarded = b.bannerVideo.format("rewarded");
    EXPECT_TRUE(rewarded.ready);
    EXPECT_EQ(rewarded.loadSeconds, 2);
    EXPECT_EQ(rewarded.ending, mg::AdEnding::Skipped);
    EXPECT_EQ(rewarded.rewardAmount, 4);
    const mg::AdFormatBehaviour& inter = b.bannerVideo.format("interstitial");
    EXPECT_FALSE(inter.ready);
    EXPECT_EQ(inter.loadSeconds, 2);  // the rest comes from the network
    EXPECT_FALSE(b.engineVideo.supported);
    EXPECT_EQ(b.engineVideo.initSeconds, 0.5);
    EXPECT_EQ(b.engineVideo.format("rewardedVideo").showSeconds, 9);
    // Neither this format nor its network gives a show time, so the default of 5 applies; the 9
    // belongs to rewardedVideo alone.
    EXPECT_EQ(b.engineVideo.format("video").showSeconds, 5);
    // A network left out has nothing, ever.
    EXPECT_FALSE(b.mediation.format("interstitial").ready);
    EXPECT_EQ(b.mediation.format("interstitial").loadSeconds, mg::NEVER);
}

// Runs the built program rather than the loader, to check how a load error reaches the user: exit
// status 2 and one line on the error stream.
TEST(AdBehaviourFile, TheProgramRefusesABadFileWithOneLineAndStatusTwo) {
    mgtest::ContentDir dir;
    dir.write("ads.json", R"({"mediation": {"ending": 1}})");
    dir.write("remote.json", R"({"AdsAmount": 2.5})");
    struct Case {
        std::string option;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"--ads", dir.path() + "/ads.json", "mediation.ending: expected"},
        {"--remote-config", dir.path() + "/remote.json", "AdsAmount: expected an integer"},
        {"--ads", dir.path() + "/missing.json", "missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.file);
        // Headless and limited to one frame, so the program would also end by itself if it took
        // the file.
        mgtest::ProgramResult r = mgtest::runExecutable(MG_BINARY, {"--headless", "--frames", "1", c.option, c.file});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The option comes last with no value after it, which is refused while reading the arguments,
    // before any file matters.
    mgtest::ProgramResult r = mgtest::runExecutable(MG_BINARY, {"--ads"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--ads: missing value"), std::string::npos) << r.err;
}

// ---------------------------------------------------------------- no files

TEST(StandInDefaults, WithoutAnAdsFileNoNetworkEverHasAnAd) {
    // Each network is initialized and asked to load in its own way, then given a minute of
    // simulated time, so a "not ready" below can't come from a missing call or a short wait.
    StandInWorld w;
    auto& banner = w.sdks().banner();
    banner.initialize("app");
    banner.rewardedVideo().load({}, "unit");
    auto inter = banner.createInterstitial("unit");
    inter->load({});
    auto& video = w.sdks().video();
    video.initialize("game", false);
    auto& messaging = w.sdks().messaging();
    messaging.initialize();
    messaging.preloadInterstitial();
    messaging.loadRewardedInterstitial();
    auto& mediation = w.sdks().mediation();
    mediation.init("key", {"rewardedvideo", "interstitial"});
    mediation.loadInterstitial();

    w.runtime->stepSeconds(60);
    EXPECT_FALSE(banner.rewardedVideo().isLoaded());
    EXPECT_FALSE(inter->isLoaded());
    // Initialization still completes without a file; just the ads are absent.
    EXPECT_TRUE(video.isInitialized());
    // Asked once without naming a format and once with a name.
    EXPECT_FALSE(video.isReady(std::nullopt));
    EXPECT_FALSE(video.isReady("rewardedVideo"));
    EXPECT_FALSE(messaging.hasPreloadedInterstitial());
    EXPECT_FALSE(messaging.isRewardedInterstitialReady());
    EXPECT_FALSE(mediation.isInterstitialReady());
    EXPECT_FALSE(mediation.isRewardedVideoAvailable());
}

TEST(RemoteConfigValues, AbsentFileOrKeyGivesTheDefault) {
    // With no run alive there are no values at all, and the caller's default is returned.
    EXPECT_EQ(mg::RemoteConfig::getInt("AdsAmount", 7), 7);  // no run at all
    {
        StandInWorld w;
        // Two different defaults for the same key show that the result is the caller's value and
        // not a fixed 0.
        EXPECT_EQ(mg::RemoteConfig::getInt("AdsAmount", 0), 0);
        EXPECT_EQ(mg::RemoteConfig::getInt("AdsAmount", 3), 3);
    }
    {
        // The block ends this run before the last check, which depends on its values being gone.
        StandInWorldOptions o;
        o.remote = R"({"AdsAmount": 2, "Other": -5})";
        StandInWorld w(o);
        EXPECT_EQ(mg::RemoteConfig::getInt("AdsAmount", 0), 2);
        EXPECT_EQ(mg::RemoteConfig::getInt("Other", 0), -5);
        EXPECT_EQ(mg::RemoteConfig::getInt("Missing", 9), 9);
    }
    EXPECT_EQ(mg::RemoteConfig::getInt("AdsAmount", 7), 7);  // the run's values went with it
}

TEST(RemoteConfigValues, MistakesAreReported) {
    // Numbers have to be whole and fit an int: 1.5 fails the first rule, and 99999999999 is whole
    // but too large for 32 bits.
    const std::pair<std::string, std::string> cases[] = {
        {"[1]", "expected an object of names and integers"},
        {R"({"AdsAmount": "2"})", "AdsAmount: expected an integer"},
        {R"({"AdsAmount": 1.5})", "AdsAmount: expected an integer"},
        {R"({"AdsAmount": 99999999999})", "AdsAmount: expected an integer from"},
    };
    mgtest::ContentDir dir;
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        dir.write("remote.json", text);
        try {
            mg::loadRemoteConfig(dir.path() + "/remote.json");
            ADD_FAILURE() << "accepted";
        } catch (const mg::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// ---------------------------------------------------------------- the ad screen

TEST(AdScreenOverlay, HeadlessAnAdEndsAfterItsTimeAndCoversTheGame) {
    StandInWorld w;
    int ended = 0;
    // The first callback runs when the ad ends, the second when its body is clicked; here the
    // second is left empty.
    w.sdks().screen().showAd("Test", 1.0, [&] { ++ended; }, {});
    w.runtime->stepFrames(1);
    mg::SceneObject* overlay = w.find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->keptAlive());
    // The topmost object at this point is the ad's body, so clicks there go to the ad and not to
    // the game beneath.
    EXPECT_EQ(mg::Ui::objectAt({640, 400}), w.find("AdOverlay/Body"));
    // The two steps lie on either side of the ad's 1.0 second: still showing after about 0.9, over
    // after about 1.1.
    w.runtime->stepSeconds(0.9);
    EXPECT_EQ(ended, 0);
    w.runtime->stepSeconds(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.find("AdOverlay"), nullptr);
    EXPECT_EQ(w.sdks().screen().adsShowing(), 0);
}

TEST(AdScreenOverlay, InAWindowTheCloseControlEndsTheAdAndTheTimeDoesNot) {
    StandInWorldOptions o;
    o.waitForClose = true;
    StandInWorld w(o);
    int ended = 0, clicked = 0;
    w.sdks().screen().showAd(
        "Test", 1.0, [&] { ++ended; }, [&] { ++clicked; });
    // Five times the ad's length, to show that time alone doesn't end it in this mode.
    w.runtime->stepSeconds(5);
    EXPECT_EQ(ended, 0);
    // A click on the body is reported but leaves the ad running.
    mg::Ui::click(*w.find("AdOverlay/Body"));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(ended, 0);
    mg::SceneObject* close = w.find("AdOverlay/Close");
    ASSERT_NE(close, nullptr);
    // The pointer is used again right after this click, so the overlay's objects must outlive it;
    // their removal is checked after the next frame.
    mg::Ui::click(*close);
    mg::Ui::click(*close);  // a second click in the same frame changes nothing
    EXPECT_EQ(ended, 1);
    w.runtime->stepFrames(1);
    EXPECT_EQ(w.find("AdOverlay"), nullptr);
}

TEST(AdScreenOverlay, ClosingAnAdEndsItAsTheFileSays) {
    for (const char* ending : {"finished", "skipped"}) {
        SCOPED_TRACE(ending);
        StandInWorldOptions o;
        o.waitForClose = true;
        // Zero init and load times make the ad available after a single frame. The text is built
        // around the ending, for example "ending": "skipped".
        o.ads = std::string(R"({"engineVideo": {"initSeconds": 0, "loadSeconds": 0, "ending": ")") + ending + "\"}}";
        StandInWorld w(o);
        auto& video = w.sdks().video();
        video.initialize("game", false);
        // Initialization and loading are completed by stepping the run, so at least one frame has
        // to pass before show().
        w.runtime->stepFrames(1);
        std::vector<mg::ShowResult> results;
        video.show("rewardedVideo", [&](mg::ShowResult r) { results.push_back(r); });
        EXPECT_TRUE(video.isShowing());
        w.runtime->stepFrames(1);
        mg::Ui::click(*w.find("AdOverlay/Close"));
        // The result is read after one more frame, and exactly one must have arrived.
        w.runtime->stepFrames(1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], std::string(ending) == "finished" ? mg::ShowResult::Finished : mg::ShowResult::Skipped);
        EXPECT_FALSE(video.isShowing());
    }
}

// ---------------------------------------------------------------- application pause

class PauseListener : public mg::Component {
public:
    // What was heard, in order: true for a pause, false for a resume.
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) { heard.push_back(paused); }
};

TEST(ApplicationPause, AMinimisedAndRestoredWindowReachesEveryListener) {
    // The test pushes events itself, so SDL's event queue has to be up before the world starts.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        StandInWorld w;
        // The type must be registered before the attach calls below, which look it up by name;
        // op() ties the message name to the method.
        w.registry.add<PauseListener>("PauseListener").op("OnApplicationPause", &PauseListener::OnApplicationPause);
        mg::SceneObject& o = w.runtime->scene().create("Listener");
        // The object takes ownership of the component; the raw pointer is for looking inside and
        // is valid while the object lives.
        auto* on =
            static_cast<PauseListener*>(o.attach(std::make_unique<PauseListener>(), w.registry.find("PauseListener")));
        auto* off =
            static_cast<PauseListener*>(o.attach(std::make_unique<PauseListener>(), w.registry.find("PauseListener")));
        // A disabled component must not hear the message, as the empty list at the end shows.
        off->setEnabled(false);

        auto push = [](Uint8 windowEvent) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = windowEvent;
            SDL_PushEvent(&e);
        };
        // Each event gets its own frame, so the pause and the resume are delivered one after the
        // other.
        push(SDL_WINDOWEVENT_MINIMIZED);
        w.runtime->stepFrames(1);
        push(SDL_WINDOWEVENT_RESTORED);
        w.runtime->stepFrames(1);
        EXPECT_EQ(on->heard, (std::vector<bool>{true, false}));
        EXPECT_TRUE(off->heard.empty());
    }
    // The world is gone by now. Leftover events are dropped so they can't reach a later test, and
    // the quit call balances the init call at the top.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// ---------------------------------------------------------------- the Java bridge

TEST(JavaBridgeStandIn, KnowsTheToastAndPlayerClassesOnAndroidOnly) {
    {
        StandInWorld w;
        EXPECT_EQ(mg::JavaBridge::findClass("no.such.Class"), nullptr);
        auto player = mg::JavaBridge::findClass("com.engine.player.EnginePlayerActivity");
        ASSERT_NE(player, nullptr);
        // A static field comes back as a variant, so the kind is asserted before std::get, which
        // throws on a mismatch.
        mg::JavaValue activity = player->getStatic("currentActivity");
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<mg::JavaObject>>(activity));
        EXPECT_NE(std::get<std::shared_ptr<mg::JavaObject>>(activity), nullptr);
        // An unknown field gives the empty alternative rather than an error.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(player->getStatic("otherField")));
        EXPECT_NE(mg::JavaBridge::findClass("missing.toastplugin.ToastHelper"), nullptr);
    }
    // The same two class names must give null on the other platforms, so callers there have to
    // test the pointer before using it.
    for (mg::RunPlatform p : {mg::RunPlatform::Desktop, mg::RunPlatform::IPhone}) {
        StandInWorldOptions o;
        o.platform = p;
        StandInWorld w(o);
        EXPECT_EQ(mg::JavaBridge::findClass("missing.toastplugin.ToastHelper"), nullptr);
        EXPECT_EQ(mg::JavaBridge::findClass("com.engine.player.EnginePlayerActivity"), nullptr);
    }
}

TEST(JavaBridgeStandIn, ShowToastLogsAndShowsANoticeForItsDuration) {
    struct Case {
        bool isLong;
        double seconds;
    };
    for (const Case c : {Case{false, 2.0}, Case{true, 3.5}}) {
        SCOPED_TRACE(c.isLong ? "long" : "short");
        StandInWorld w;
        auto toast = mg::JavaBridge::findClass("missing.toastplugin.ToastHelper");
        auto activity =
            mg::JavaBridge::findClass("com.engine.player.EnginePlayerActivity")->getStatic("currentActivity");
        // The arguments are the text, the activity and whether the toast is long. The text is made
        // a std::string explicitly, as a bare literal is a pointer.
        ASSERT_TRUE(toast->callStatic("showToast",
                                      {std::string("No video Ad available at the moment."), activity, c.isLong}));
        EXPECT_EQ(w.logged("TOAST No video Ad available at the moment."), 1);
        // Looks 0.2 seconds before and after the expected end: at 1.8 and 2.2 for a short toast,
        // at 3.3 and 3.7 for a long one.
        w.runtime->stepSeconds(c.seconds - 0.2);
        EXPECT_NE(w.find("Toast/Notice"), nullptr);
        w.runtime->stepSeconds(0.4);
        EXPECT_EQ(w.find("Toast"), nullptr);
    }
}

TEST(JavaBridgeStandIn, ShowToastRefusesArgumentsThatDoNotFit) {
    StandInWorld w;
    auto toast = mg::JavaBridge::findClass("missing.toastplugin.ToastHelper");
    auto activity = mg::JavaBridge::findClass("com.engine.player.EnginePlayerActivity")->getStatic("currentActivity");
    // In order: no arguments, the flag missing, a number for the flag, a flag for the text, an
    // empty value for the activity, and one argument too many.
    const std::vector<std::vector<mg::JavaValue>> bad = {
        {},
        {std::string("hi"), activity},
        {std::string("hi"), activity, 1},
        {true, activity, false},
        {std::string("hi"), mg::JavaValue{}, false},
        {std::string("hi"), activity, false, false},
    };
    for (const auto& args : bad) EXPECT_FALSE(toast->callStatic("showToast", args));
    // Good arguments don't help when the method name is unknown; the call is refused in the same
    // way, by returning false.
    EXPECT_FALSE(toast->callStatic("makeText", {std::string("hi"), activity, false}));
    EXPECT_EQ(w.find("Toast"), nullptr);
}

}  // namespace
