// The runtime as a whole: scene loads at the end of the frame, kept-alive objects, bad files
// at run time, the trace, services installed and put back, preferences across restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/registry.h"
#include "core/services.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scripted_input.h"
#include "support/content_dir.h"
#include "support/recorder.h"

using mg::Runtime;
using mg::RuntimeOptions;
using mgtest::ContentDir;
using mgtest::Journal;
using mgtest::Recorder;

namespace {

// Journals into a process-wide list so that scene files can place it.
Journal g_journal;

// Records its hooks and asks for a scene load from inside a frame. The content files name it as a
// component type, so it needs a constructor without arguments and writes to the shared g_journal.
// A test finds a probe in the running scene, sets loadTo or loadName, and steps the runtime:
// OnFrame passes the request to mg::Scenes, and the runtime acts on it when that frame ends.
class Probe : public Recorder {
public:
    Probe() : Recorder(&g_journal) {}
    // Minus one means no request, because 0 is a real scene index, the menu.
    int loadTo = -1;
    std::string loadName;
    void OnFrame() override {
        Recorder::OnFrame();
        if (loadTo >= 0) mg::Scenes::load(loadTo);
        if (!loadName.empty()) mg::Scenes::load(loadName);
        // Cleared after use so that one request gives one load. A kept-alive probe would otherwise
        // ask again in each later frame.
        loadTo = -1;
        loadName.clear();
    }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal outlives each test, so hooks left from an earlier one would show up in the
        // first take().
        g_journal.clear();
        registry.add<Probe>("Probe").field("loadTo", &Probe::loadTo);
        content.write("project.json", R"({"tags": ["Player"]})");
        // The order here gives the scene numbers used throughout: 0 is the menu, 1 is hole01 and 2
        // is the broken one. The count of 3 also appears in an expected error message.
        content.write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/hole01.json", "scenes/broken.json"]})");
        content.scene("menu", R"({"objects": [{"name": "Menu", "components": [{"type": "Probe"}]},
                                              {"name": "Music", "keepAlive": true, "components": [{"type": "Probe"}]}]})");
        content.scene("hole01",
                      R"({"objects": [{"name": "Hole", "tag": "Player", "components": [{"type": "Probe"}]}]})");
        // The file is valid JSON, but Nope is never registered, so it fails only when the
        // component is built.
        content.scene("broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    }
    RuntimeOptions options() {
        RuntimeOptions o;
        o.contentDir = content.path();
        o.recordTrace = true;
        // A fixed seed, so that two runtimes made from these options draw the same random numbers.
        o.seed = 7;
        return o;
    }
    Journal take() {
        Journal j;
        // The swap hands the entries over and leaves the shared list empty, so the next take()
        // holds only newer hooks.
        j.swap(g_journal);
        return j;
    }
    // Starts on the menu and asks for the broken scene from a frame: the player stays on the
    // menu with an error logged. The error's text, for the test to check.
    std::string loadTheBrokenScene(Runtime& rt) {
        rt.start(0);
        rt.step();
        mg::SceneObject* menu = rt.scene().find("Menu");
        Probe* probe = menu ? menu->get<Probe>() : nullptr;
        if (!probe) {
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns a string. The failure is added by hand instead, and the early return avoids
            // using a null probe.
            ADD_FAILURE() << "the menu's probe is missing";
            return "";
        }
        // The probe passes this on during the next step, and the load is tried and refused at the
        // end of that same step.
        probe->loadTo = 2;
        rt.step();
        EXPECT_EQ(rt.currentIndex(), 0);
        EXPECT_NE(rt.scene().find("Menu"), nullptr);
        // Checked first because back() on an empty list is undefined, and a failed EXPECT would
        // not stop the function.
        if (rt.logLines().empty()) {
            ADD_FAILURE() << "nothing was logged";
            return "";
        }
        EXPECT_EQ(rt.logLines().back().level, mg::LogLevel::Error);
        return rt.logLines().back().text;
    }

    mg::Registry registry;
    ContentDir content;
};

TEST_F(RuntimeTest, LoadTakesEffectAtTheEndOfTheFrameAndKeepsKeptAliveObjects) {
    Runtime rt(registry, options());
    rt.start(0);
    EXPECT_EQ(take(), (Journal{"Menu.OnCreate", "Music.OnCreate", "Menu.OnEnabled", "Music.OnEnabled"}));
    rt.step();
    take();
    mg::Ref<mg::SceneObject> music(rt.scene().find("Music"));
    rt.scene().find("Menu")->get<Probe>()->loadTo = 1;
    rt.step();
    // The old scene finishes its whole frame before Menu is disabled and Hole is woken. Hole gets
    // no OnStart until the next step, and Music, kept alive, gets neither OnDisabled nor a second
    // OnCreate.
    EXPECT_EQ(take(), (Journal{"Menu.OnFrame", "Music.OnFrame", "Menu.OnLateFrame", "Music.OnLateFrame",
                               "Menu.OnDisabled", "Hole.OnCreate", "Hole.OnEnabled"}));
    EXPECT_EQ(rt.currentIndex(), 1);
    EXPECT_EQ(rt.currentName(), "hole01");
    EXPECT_EQ(rt.scene().find("Menu"), nullptr);
    EXPECT_EQ(rt.scene().find("Music"), music.get()) << "the kept-alive object is the same one";
    EXPECT_EQ(rt.scene().findWithTag("Player")->name(), "Hole");
    rt.step();
    EXPECT_EQ(take(),
              (Journal{"Hole.OnStart", "Music.OnFrame", "Hole.OnFrame", "Music.OnLateFrame", "Hole.OnLateFrame"}));
}

TEST_F(RuntimeTest, LoadByNameAndTheSceneLinesOfTheTrace) {
    Runtime rt(registry, options());
    rt.start(0);
    rt.step();
    rt.scene().find("Menu")->get<Probe>()->loadName = "hole01";
    rt.step();
    rt.step();
    std::vector<std::string> scenes;
    for (auto& line : rt.traceLines())
        if (line.find(" SCENE ") != std::string::npos) scenes.push_back(line);
    // Frames count from 0. The first step is frame 0, and the request is made and carried out in
    // the second, hence F1.
    EXPECT_EQ(scenes, (std::vector<std::string>{"F0 SCENE 0 menu", "F1 SCENE 1 hole01"}));
}

TEST_F(RuntimeTest, ABadSceneAtRunTimeIsLoggedAndThePlayerStays) {
    Runtime rt(registry, options());
    const std::string error = loadTheBrokenScene(rt);
    EXPECT_NE(error.find("broken.json: objects[0].components[0].type: unknown component type"), std::string::npos)
        << error;
    // The one root is Menu. Music is not counted, since kept-alive objects are held apart from the
    // roots.
    EXPECT_EQ(rt.scene().roots().size(), 1u) << "nothing of the bad file is left behind";
}

// A value nested far deeper than any scene needs, where a name is expected: refused while
// reading, so nothing walks it, and the player stays where they were.
TEST_F(RuntimeTest, ARunawayNestedSceneAtRunTimeIsLoggedAndThePlayerStays) {
    // The text before the brackets is 22 characters long and opens three levels. Bracket n
    // therefore stands at column 22 + n and opens level 3 + n, so level 1001, the first one too
    // deep, is bracket 998 at column 1020.
    content.scene("broken", R"({"objects": [{"name": )" + std::string(70000, '[') + std::string(70000, ']') + "}]}");
    Runtime rt(registry, options());
    EXPECT_EQ(loadTheBrokenScene(rt), content.path() +
                                          "/scenes/broken.json: parse error at line 1, column 1020: "
                                          "values nest more than 1000 levels deep");
}

// The shortest step allowed at 60 frames a second owes more steps than a frame may take: the
// frame takes its share and drops the rest, and the next frame owes only its own.
TEST_F(RuntimeTest, AFrameTakesAtMostItsShareOfPhysicsSteps) {
    struct StepCounter : mg::FrameSystem {
        int steps = 0;
        void fixedStep(float) override { ++steps; }
    } counter;
    // Replaces the project file from SetUp, and has to come before the runtime is made because its
    // constructor reads the file.
    content.write("project.json", R"({"tags": ["Player"], "physics": {"fixedStep": 0.0001}})");
    Runtime rt(registry, options());
    rt.start(0);
    rt.addSystem(&counter);
    rt.step(1.0f / 60);  // 166 steps owed
    EXPECT_EQ(counter.steps, Runtime::MAX_FIXED_STEPS_PER_FRAME);
    // 0.0042 / 0.0001 is 42, give or take one for rounding. Any steps carried over from the first
    // frame would push the total past that.
    rt.step(0.0042f);  // 42 owed, nothing carried over
    EXPECT_NEAR(counter.steps, Runtime::MAX_FIXED_STEPS_PER_FRAME + 42, 1);
    rt.removeSystem(&counter);
}

// Components that move with the physics' own time are called before each step, however the
// frames' steps fall (none in one frame, one in the next).
TEST_F(RuntimeTest, TheFixedStepPassRunsBeforeEachPhysicsStep) {
    struct StepCounter : mg::FrameSystem {
        int steps = 0;
        void fixedStep(float) override { ++steps; }
    } counter;
    struct BeforeStep : mg::Component {
        const int* steps = nullptr;
        std::vector<int> seen;  // the steps already taken each time it is called
        // There is no null check, so steps must be set before the first rt.step().
        void OnFixedStep() override { seen.push_back(*steps); }
    };
    Runtime rt(registry, options());
    rt.start(0);
    rt.addSystem(&counter);
    auto* before = rt.scene().create("Mover").add<BeforeStep>();
    before->steps = &counter.steps;
    for (int f = 0; f < 12; ++f) rt.step(1.0f / 60);
    // Twelve frames make 0.2 s. Without a lower bound, a run that took no steps at all would pass
    // the checks below.
    ASSERT_GE(counter.steps, 9);
    ASSERT_EQ(static_cast<int>(before->seen.size()), counter.steps);
    // Call k must find exactly k steps taken. If the pass ran after the step, the first entry
    // would be 1; if it ran once a frame, numbers would be skipped or repeated.
    for (int k = 0; k < counter.steps; ++k) EXPECT_EQ(before->seen[static_cast<size_t>(k)], k);
    rt.removeSystem(&counter);
}

TEST_F(RuntimeTest, ABadFirstSceneOrIndexThrows) {
    Runtime rt(registry, options());
    // At the start there is no running scene to stay on, so a bad file throws here where a later
    // load would only log it.
    EXPECT_THROW(rt.start(2), mg::ContentError);
    Runtime rt2(registry, options());
    // Valid indexes run from 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(rt2.start(3), mg::ContentError);
}

TEST_F(RuntimeTest, LoadingAnUnknownSceneLogsAndChangesNothing) {
    Runtime rt(registry, options());
    rt.start(0);
    mg::Scenes::load(9);
    mg::Scenes::load("hole99");
    rt.step();
    EXPECT_EQ(rt.currentIndex(), 0);
    ASSERT_EQ(rt.logLines().size(), 2u);
    EXPECT_EQ(rt.logLines()[0].text, "cannot load scene 9: the build has 3 scenes");
    EXPECT_EQ(rt.logLines()[1].text, "cannot load scene \"hole99\": no scene of that name in the build");
}

TEST_F(RuntimeTest, KeptAliveTemplateIsBuiltOnceWhateverSceneStartsFirst) {
    content.write("project.json", R"({"tags": ["Player"], "keptAlive": "Ads"})");
    content.tmpl("Ads", R"({"name": "AdsManager", "components": [{"type": "Probe"}]})");
    Runtime rt(registry, options());
    rt.start(1);
    // The kept-alive template is woken completely before the first scene is built, so its
    // OnEnabled comes ahead of Hole.OnCreate.
    EXPECT_EQ(take(), (Journal{"AdsManager.OnCreate", "AdsManager.OnEnabled", "Hole.OnCreate", "Hole.OnEnabled"}));
    mg::Scenes::load(1);
    rt.step();
    // The two are AdsManager and the fresh Hole. Building the template again on each load would
    // make three.
    EXPECT_EQ(rt.scene().findObjectsOfType<Probe>().size(), 2u) << "no second copy after a load";
    ASSERT_EQ(rt.scene().keptAlive().size(), 1u);
    EXPECT_EQ(rt.scene().keptAlive()[0]->name(), "AdsManager");
}

TEST_F(RuntimeTest, ServicesAreInstalledWhileRunningAndPutBackAfter) {
    // Taken before the runtime exists, to compare with what its destructor puts back at the end of
    // the inner block.
    mg::ServiceSet before = mg::services();
    {
        Runtime rt(registry, options());
        rt.start(0);
        EXPECT_EQ(mg::Scenes::current(), &rt.scene());
        EXPECT_EQ(mg::Scenes::count(), 3);
        mg::DebugLog::warning("careful");
        EXPECT_EQ(rt.traceLines().back(), "F0 LOG warning careful");
        // Set before the step, so that frame already runs at half speed: delta is halved while the
        // unscaled delta stays at 1/60.
        mg::Clock::setTimeScale(0.5f);
        rt.step();
        EXPECT_FLOAT_EQ(mg::Clock::delta(), 0.5f / 60.0f);
        EXPECT_FLOAT_EQ(mg::Clock::unscaledDelta(), 1.0f / 60.0f);
        EXPECT_EQ(mg::Clock::frameCount(), 1);
    }
    EXPECT_EQ(mg::services().scene, before.scene);
    EXPECT_EQ(mg::services().clock, before.clock);
    EXPECT_EQ(mg::Scenes::current(), nullptr);
    EXPECT_EQ(mg::Prefs::getInt("anything", 5), 5) << "with no runtime, reads give their defaults";
}

TEST_F(RuntimeTest, AFailedStartLeavesTheServicesAsTheyWere) {
    content.write("bad.txt", "0 fly\n");
    RuntimeOptions o = options();
    o.inputScript = content.path() + "/bad.txt";
    mg::ServiceSet before = mg::services();
    // A constructor that throws leaves no object whose destructor could restore the services, so
    // the constructor has to undo its own work. The project file is still good here, which lets
    // the script error be the one that shows.
    EXPECT_THROW(Runtime(registry, o), mg::InputScriptError);
    // Tags must be a list, so a number makes the constructor fail on the content instead.
    content.write("project.json", "{\"tags\": 3}");
    EXPECT_THROW(Runtime(registry, options()), mg::ContentError);
    EXPECT_EQ(mg::services().scene, before.scene);
    EXPECT_EQ(mg::services().log, before.log);
    EXPECT_EQ(mg::services().clock, before.clock);
}

TEST_F(RuntimeTest, RuntimeEndDisablesEveryComponentKeptAliveOnesToo) {
    {
        Runtime rt(registry, options());
        rt.start(0);
        take();
    }
    // The runtime's destructor ran these hooks when the block closed. No frame was stepped, so
    // nothing else was recorded after the take().
    EXPECT_EQ(take(), (Journal{"Menu.OnDisabled", "Music.OnDisabled"}));
}

TEST_F(RuntimeTest, PreferencesSurviveARestartOfTheRuntime) {
    std::string data = content.path() + "/data";
    {
        RuntimeOptions o = options();
        o.dataDir = data;
        Runtime rt(registry, o);
        rt.start(0);
        mg::Prefs::setInt("LAST_SCENE", 4);
        mg::Prefs::setFloat("AudioVolume", 0.25f);
        EXPECT_EQ(rt.traceLines().back(), "F0 PREF AudioVolume 0.25");
    }
    RuntimeOptions o = options();
    o.dataDir = data;
    Runtime rt(registry, o);
    // The fallback of 1 differs from the stored 4, so a lost value cannot pass for a saved one.
    // The second runtime is never started: preferences can be read as soon as it is constructed.
    EXPECT_EQ(mg::Prefs::getInt("LAST_SCENE", 1), 4);
    EXPECT_FLOAT_EQ(mg::Prefs::getFloat("AudioVolume", 1.0f), 0.25f);
    EXPECT_TRUE(std::filesystem::exists(data + "/minigolf.log"));
}

// The program keeps no copy of its log in memory (a long run would hold 10,000 lines); the
// file still gets every line.
TEST_F(RuntimeTest, WithoutALogCopyTheFileStillGetsEveryLine) {
    const std::string data = content.path() + "/data";
    {
        RuntimeOptions o = options();
        o.dataDir = data;
        o.recordLog = false;
        Runtime rt(registry, o);
        mg::App::openUrl("https://example.org/privacy");
        mg::App::openUrl("file:///etc/passwd");
        EXPECT_TRUE(rt.logLines().empty());
    }
    // Read only after the runtime is gone, so the result does not depend on when it writes its
    // lines out.
    std::ifstream file(data + "/minigolf.log");
    std::stringstream read;
    read << file.rdbuf();
    const std::string text = read.str();
    EXPECT_NE(text.find("open URL https://example.org/privacy"), std::string::npos) << text;
    EXPECT_NE(text.find("file:///etc/passwd"), std::string::npos) << text;
}

TEST_F(RuntimeTest, TheSameSeedGivesTheSameDraws) {
    // Each call makes its own runtime, so the generator begins again from the seed in options().
    // The order of the draws is part of what is compared.
    auto draws = [&] {
        Runtime rt(registry, options());
        std::vector<float> v;
        for (int i = 0; i < 5; ++i) v.push_back(mg::Random::range(0.0f, 10.0f));
        v.push_back(static_cast<float>(mg::Random::range(0, 1000)));
        return v;
    };
    EXPECT_EQ(draws(), draws());
}

TEST_F(RuntimeTest, OnlyWebAddressesAreOpened) {
    Runtime rt(registry, options());
    mg::App::openUrl("https://example.org/privacy");
    mg::App::openUrl("file:///etc/passwd");
    // The scheme is allowed, but the space in the address is enough to have it refused.
    mg::App::openUrl("https://example.org/a b");
    // Each refusal is a warning, and a toast tells the player.
    ASSERT_EQ(rt.logLines().size(), 5u);
    EXPECT_EQ(rt.logLines()[0].text, "open URL https://example.org/privacy");
    EXPECT_EQ(rt.logLines()[1].level, mg::LogLevel::Warning);
    EXPECT_EQ(rt.logLines()[2].text, "TOAST Could not open file:///etc/passwd");
    EXPECT_EQ(rt.logLines()[3].level, mg::LogLevel::Warning);
    EXPECT_EQ(rt.logLines()[4].text, "TOAST Could not open https://example.org/a b");
}

TEST_F(RuntimeTest, ScriptedInputReachesTheGameAndCanQuit) {
    content.write("input.txt", "0 key_down Escape\n0.05 key_up Escape\n0.1 quit\n");
    RuntimeOptions o = options();
    o.inputScript = content.path() + "/input.txt";
    Runtime rt(registry, o);
    rt.start(0);
    rt.step();
    EXPECT_TRUE(mg::Input::keyDown(mg::Key::Escape));
    EXPECT_TRUE(mg::Input::buttonDown("PauseGame") == false) << "this project maps no buttons";
    // A full second would be 60 frames. The script quits at 0.1 s, about six frames in, so a count
    // below 10 shows that stepping stops at the quit.
    rt.stepSeconds(1);
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_LT(mg::Clock::frameCount(), 10);
}

}  // namespace
