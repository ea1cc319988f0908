// The order and timing of component hooks, driven frame by frame as the runtime drives them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/clock.h"
#include "core/scene.h"
#include "core/services.h"
#include "platform/runtime/scene_driver.h"
#include "support/recorder.h"
#include "support/scene_frames.h"

using mg::Scene;
using mg::SceneDriver;
using mg::SceneObject;
using mgtest::Journal;
using mgtest::Recorder;

namespace {

// Drives a scene by hand through building, waking, frames, destroys and unloading, and checks
// which component hooks run and in what order. Recorder components note their hooks in the shared
// journal, and take() hands over what was noted since the last take, so a test usually drops the
// waking hooks before it looks at a frame. Objects from built() sleep until SceneDriver::wake,
// while those made directly with scene.create() are live at once. The small helper components
// switch peers or cancel timers from inside a pass, where the order of steps in frame() decides
// the outcome.
class Lifecycle : public mgtest::SceneFrames {
protected:
    // One frame in the runtime's order, without physics and rendering.
    void frame() {
        clock.beginFrame(1.0f / 60.0f);
        // Starts come before the frame pass, so a component enabled between frames gets OnStart
        // and OnFrame in the same frame. One enabled later in the frame has missed this pass and
        // waits for the next.
        SceneDriver::runStarts(scene);
        SceneDriver::runFrame(scene);
        // Timers are measured against the game time that beginFrame has just moved on, so a timer
        // with no delay fires in the first frame after it is set.
        SceneDriver::runTimers(scene, clock.time());
        SceneDriver::runLateFrame(scene);
        // Destroys come after the last hook pass, so an object destroyed before or during the
        // frame still gets its OnFrame and OnLateFrame.
        SceneDriver::flushDestroys(scene);
        clock.endFrame();
    }
    // Objects built the way a scene file is: asleep, then woken together.
    SceneObject& built(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
        // Between beginBuild and endBuild, add() runs no hook; outside that pair it runs OnCreate
        // and OnEnabled at once. The caller must therefore pass the new object, or its parent, to
        // SceneDriver::wake before expecting hooks from it.
        SceneDriver::beginBuild(scene);
        SceneObject& o = scene.create(name, parent);
        o.setActive(active);
        o.add<Recorder>(&journal);
        SceneDriver::endBuild(scene);
        return o;
    }
};

TEST_F(Lifecycle, WakingCreatesAllBeforeEnablingAny) {
    SceneObject& a = built("A");
    SceneObject& b = built("B");
    EXPECT_TRUE(take().empty()) << "no hook runs while a scene is being built";
    SceneDriver::wake(scene, {&a, &b});
    EXPECT_EQ(take(), (Journal{"A.OnCreate", "B.OnCreate", "A.OnEnabled", "B.OnEnabled"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstFrameThenFrameThenLateFrame) {
    SceneObject& a = built("A");
    SceneDriver::wake(scene, {&a});
    take();
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnStart", "A.OnFrame", "A.OnLateFrame"}));
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnFrame", "A.OnLateFrame"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNoHooksUntilActivated) {
    SceneObject& a = built("A", nullptr, false);
    SceneDriver::wake(scene, {&a});
    frame();
    EXPECT_TRUE(take().empty());
    // Activating does the waking that was held back, inside this call: no second wake is needed,
    // and OnStart is left for the next frame.
    a.setActive(true);
    EXPECT_EQ(take(), (Journal{"A.OnCreate", "A.OnEnabled"}));
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnStart", "A.OnFrame", "A.OnLateFrame"}));
    a.setActive(false);
    a.setActive(true);
    EXPECT_EQ(take(), (Journal{"A.OnDisabled", "A.OnEnabled"})) << "OnCreate runs only the first time";
}

TEST_F(Lifecycle, ChildOfInactiveParentWakesWithIt) {
    SceneObject& parent = built("P", nullptr, false);
    built("C", &parent);
    // Only the parent is passed, since its children are reached through it. The child is active
    // itself, but that counts for nothing while its parent is off.
    SceneDriver::wake(scene, {&parent});
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    EXPECT_EQ(take(), (Journal{"P.OnCreate", "C.OnCreate", "P.OnEnabled", "C.OnEnabled"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledAndSkipsFrames) {
    SceneDriver::beginBuild(scene);
    SceneObject& a = scene.create("A");
    auto* r = a.add<Recorder>(&journal);
    r->setEnabled(false);
    SceneDriver::endBuild(scene);
    SceneDriver::wake(scene, {&a});
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnCreate"}));
    // OnCreate already ran at the wake, so this adds only OnEnabled. It comes between frames, in
    // time for the next frame's start pass.
    r->setEnabled(true);
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnEnabled", "A.OnStart", "A.OnFrame", "A.OnLateFrame"}));
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeIsLiveAtOnceAndStartsNextFrame) {
    SceneObject& a = built("A");
    SceneDriver::wake(scene, {&a});
    frame();
    take();
    // No build is open here, so the hooks run inside add() without a wake. In the next frame the
    // start pass goes over the whole scene first, which puts B.OnStart ahead of A.OnFrame.
    SceneObject& b = scene.create("B");
    b.add<Recorder>(&journal);
    EXPECT_EQ(take(), (Journal{"B.OnCreate", "B.OnEnabled"}));
    frame();
    EXPECT_EQ(take(), (Journal{"B.OnStart", "A.OnFrame", "B.OnFrame", "A.OnLateFrame", "B.OnLateFrame"}));
}

// Enables its peer from OnFrame: the peer is enabled at once but starts on the next frame.
class Enabler : public mg::Component {
public:
    Recorder* peer = nullptr;
    void OnFrame() override {
        if (peer && !peer->enabled()) peer->setEnabled(true);
    }
};

TEST_F(Lifecycle, EnabledDuringAFrameWaitsForTheNextFrameToStart) {
    SceneObject& a = built("A");
    auto* rec = a.get<Recorder>();
    // Switched off before the wake, so that the first OnEnabled can come only from the Enabler in
    // the middle of a frame.
    rec->setEnabled(false);
    a.add<Enabler>()->peer = rec;
    SceneDriver::wake(scene, {&a});
    take();
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnEnabled"})) << "not started yet, so neither OnFrame nor OnLateFrame";
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnStart", "A.OnFrame", "A.OnLateFrame"}));
}

// Switches its peer off, and maybe on again, from its OnFrame.
class Toggler : public mg::Component {
public:
    mg::Component* peer = nullptr;
    bool reEnable = false;
    bool armed = false;
    void OnFrame() override {
        if (!armed || !peer) return;
        // Disarmed before the peer is touched, so each arming switches it once and later frames
        // leave it alone.
        armed = false;
        peer->setEnabled(false);
        if (reEnable) peer->setEnabled(true);
    }
};

TEST_F(Lifecycle, ChangesToPeersDuringAPassTakeEffectSafely) {
    for (bool reEnable : {false, true}) {
        SCOPED_TRACE(reEnable ? "off and on again" : "off");
        SceneObject& a = scene.create(reEnable ? "A2" : "A");
        auto* toggler = a.add<Toggler>();
        // Many peers, so a list that grew under the pass would have moved beneath it.
        std::vector<Recorder*> peers;
        // The peers are added after the toggler, so its OnFrame comes before theirs. The recorders
        // get no journal because this test reads their frame counters instead.
        for (int i = 0; i < 40; ++i) peers.push_back(scene.create("B").add<Recorder>());
        toggler->peer = peers[0];
        toggler->reEnable = reEnable;
        // An unarmed frame gets everyone started, so the counts that follow differ only by what
        // the toggler does.
        frame();
        int before = peers[0]->frames;
        toggler->armed = true;
        frame();
        EXPECT_EQ(peers[0]->frames, before) << "switched off before its turn in the pass";
        EXPECT_EQ(peers[39]->frames, before + 1);
        // With reEnable the first peer missed one frame and now runs once: before + 1. A peer
        // listed twice after going off and on would show before + 2.
        frame();
        EXPECT_EQ(peers[0]->frames, before + (reEnable ? 1 : 0)) << "back on: runs from the next frame, once";
        a.destroy();
        for (auto* p : peers) p->object().destroy();
        // The destroys above are only requests. This frame carries them out, so the second round
        // begins without the first round's objects.
        frame();
    }
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameWithChildren) {
    SceneObject& parent = built("P");
    SceneObject& child = built("C", &parent);
    SceneDriver::wake(scene, {&parent});
    frame();
    take();
    // The reference does not keep the child alive: it turns false once the child is gone, which
    // makes it safe to test after the frame where &child would not be.
    mg::Ref<SceneObject> childRef(&child);
    parent.destroy();
    EXPECT_TRUE(childRef) << "still there until the frame ends";
    EXPECT_EQ(scene.find("P/C"), &child);
    frame();
    EXPECT_EQ(take(),
              (Journal{"P.OnFrame", "C.OnFrame", "P.OnLateFrame", "C.OnLateFrame", "P.OnDisabled", "C.OnDisabled"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.find("P"), nullptr);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Lifecycle, DestroyingTwiceOrChildAndParentIsSafe) {
    SceneObject& parent = built("P");
    SceneObject& child = built("C", &parent);
    SceneDriver::wake(scene, {&parent});
    // The child is now due to go twice over, by its own request and with its parent, and the
    // parent is asked twice. One flush has to remove each of them once.
    child.destroy();
    parent.destroy();
    parent.destroy();
    frame();
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Lifecycle, UnloadDisablesEverythingButKeptAliveObjects) {
    SceneObject& stay = built("Stay");
    SceneObject& go = built("Go");
    built("GoChild", &go);
    stay.keepAlive();
    SceneDriver::wake(scene, {&stay, &go});
    frame();
    take();
    // Unloading runs OnDisabled inside the call and does not wait for the end of a frame. Stay is
    // passed over, and afterwards it carries on without a new OnCreate or OnStart.
    SceneDriver::unload(scene, {});
    EXPECT_EQ(take(), (Journal{"Go.OnDisabled", "GoChild.OnDisabled"}));
    ASSERT_EQ(scene.keptAlive().size(), 1u);
    EXPECT_EQ(scene.find("Stay"), &stay);
    EXPECT_EQ(scene.find("Go"), nullptr);
    frame();
    EXPECT_EQ(take(), (Journal{"Stay.OnFrame", "Stay.OnLateFrame"}));
}

TEST_F(Lifecycle, ShutdownDisablesKeptAliveObjectsToo) {
    SceneObject& stay = built("Stay");
    stay.keepAlive();
    SceneDriver::wake(scene, {&stay});
    take();
    SceneDriver::shutdown(scene);
    EXPECT_EQ(take(), (Journal{"Stay.OnDisabled"}));
}

TEST_F(Lifecycle, KeepAliveDetachesFromParentKeepingWorldPose) {
    SceneObject& parent = scene.create("P");
    parent.setPosition({10, 0, 0});
    SceneObject& child = scene.create("C", &parent);
    child.setLocalPosition({1, 2, 3});
    // The parent has only a shift, so the child's world position is 10 + 1, 2, 3. Keeping the
    // local position instead would leave it at 1, 2, 3 after the detach.
    child.keepAlive();
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_TRUE(mg::approximately(child.position(), mg::Vec3(11, 2, 3)));
    EXPECT_TRUE(parent.children().empty());
}

// Counts its own ticks, and can cancel itself from inside a tick.
class Ticker : public mg::Component {
public:
    std::vector<int64_t> tickFrames;
    bool cancelOnThird = false;
    void tick() {
        tickFrames.push_back(mg::Clock::frameCount());
        // The timer is cancelled while its own callback is running, so the timer pass has to bear
        // an entry going away under it.
        if (cancelOnThird && tickFrames.size() == 3) cancelTimer("t");
    }
};

TEST_F(Lifecycle, RepeatingTimerFiresAfterDelayThenEveryInterval) {
    SceneObject& a = scene.create("A");
    auto* t = a.add<Ticker>();
    t->startTimer("t", 0.1f, 0.05f, [t] { t->tick(); });
    for (int i = 0; i < 18; ++i) frame();  // 0.3 s
    // Game time 0.1 is reached in frame 5 (6/60 s), then every 3 frames.
    EXPECT_EQ(t->tickFrames, (std::vector<int64_t>{5, 8, 11, 14, 17}));
}

TEST_F(Lifecycle, TimerStopsWhenCancelledFromItsOwnTickAndWhenOwnerIsDestroyed) {
    SceneObject& a = scene.create("A");
    auto* t = a.add<Ticker>();
    t->cancelOnThird = true;
    t->startTimer("t", 0.0f, 0.05f, [t] { t->tick(); });
    // Uncancelled, the timer would tick about 20 times in this second, so a count of 3 shows that
    // the cancel held.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(t->tickFrames.size(), 3u);
    EXPECT_FALSE(t->hasTimer("t"));

    SceneObject& b = scene.create("B");
    auto* t2 = b.add<Ticker>();
    int ticks = 0;
    t2->startTimer("t", 0.0f, 0.05f, [&ticks] { ++ticks; });
    frame();
    b.destroy();
    // The first of these frames still has the object, as it goes only at the flush. The second
    // tick is not due until the third frame after the start, so none slips in.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(ticks, 1) << "no tick once its owner is gone";
}

TEST_F(Lifecycle, TimerFasterThanTheFrameCatchesUp) {
    SceneObject& a = scene.create("A");
    int ticks = 0;
    a.add<Ticker>()->startTimer("t", 0.0f, 0.004f, [&ticks] { ++ticks; });
    // A frame of 1/60 s spans a little over four intervals of 0.004 s, so one timer pass has to
    // fire four or five times. Firing once a frame would give about 60.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(ticks, 251, 1) << "one second of game time at 250 ticks a second, plus the first at once";
}

TEST_F(Lifecycle, TimerRunsInGameTimeSoAZeroTimeScaleHoldsIt) {
    SceneObject& a = scene.create("A");
    auto* t = a.add<Ticker>();
    t->startTimer("t", 0.05f, 0.05f, [t] { t->tick(); });
    clock.setTimeScale(0);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(t->tickFrames.empty());
    clock.setTimeScale(1);
    // Three frames make 0.05 s, exactly the delay. Had the 30 held frames counted, the timer would
    // have ticked already.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(t->tickFrames.size(), 1u);
}

TEST_F(Lifecycle, RestartingATimerByNameReplacesIt) {
    SceneObject& a = scene.create("A");
    auto* t = a.add<Ticker>();
    int first = 0, second = 0;
    t->startTimer("t", 0.0f, 0.0f, [&first] { ++first; });
    t->startTimer("t", 0.0f, 0.0f, [&second] { ++second; });
    frame();
    frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "an interval of zero fires once";
}

TEST_F(Lifecycle, FindsByNamePathTagAndType) {
    SceneObject& hud = scene.create("HUD");
    SceneObject& panel = scene.create("Panel", &hud);
    SceneObject& button = scene.create("Button", &panel);
    button.setTag("Player");
    button.add<Recorder>();
    // The button stays active itself but now counts as inactive through its parent, so lookups
    // skip it unless their last argument is true.
    panel.setActive(false);

    EXPECT_EQ(scene.find("HUD/Panel/Button"), nullptr) << "inactive objects are not found by default";
    EXPECT_EQ(scene.find("HUD/Panel/Button", true), &button);
    EXPECT_EQ(scene.find("Button", true), &button);
    // findChild takes a path relative to the object and, unlike scene.find, reaches inactive
    // children without being asked.
    EXPECT_EQ(hud.findChild("Panel/Button"), &button);
    EXPECT_EQ(scene.findWithTag("Player"), nullptr);
    EXPECT_EQ(scene.findWithTag("Player", true), &button);
    EXPECT_EQ(scene.findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.findObjectOfType<Recorder>(true), button.get<Recorder>());
    panel.setActive(true);
    EXPECT_EQ(scene.find("HUD/Panel/Button"), &button);
    EXPECT_EQ(scene.findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(button.path(), "HUD/Panel/Button");
}

TEST_F(Lifecycle, ReparentingUnderADescendantIsRefused) {
    SceneObject& a = scene.create("A");
    SceneObject& b = scene.create("B", &a);
    // Accepting this would make a ring of parents with no root. The call changes nothing, so both
    // links must read as before.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
