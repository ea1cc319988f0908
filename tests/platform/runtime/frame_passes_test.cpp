// Each frame pass calls only the components whose type overrides its hook, in the order they
// began running, with the usual rules for components joining or leaving during a pass; and a
// transform change is pushed down the hierarchy and reported once to a watcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/gui.h"
#include "core/registry.h"
#include "core/scene.h"
#include "core/services.h"
#include "platform/runtime/scene_driver.h"
#include "support/scene_frames.h"

using mg::Component;
using mg::Scene;
using mg::SceneDriver;
using mg::SceneObject;
namespace bits = mg::hook_bits;

namespace {

using mgtest::Journal;

class Plain : public Component {};
class OnlyFrame : public Component {
public:
    void OnFrame() override {}
};
class FromOnlyFrame : public OnlyFrame {};  // inherits an override: still called
class HiddenLate : public Component {
    void OnLateFrame() override {}  // private: cannot be seen, so it counts as overridden
};
class OnlyStart : public Component {
public:
    void OnStart() override {}
};
class OnlyGui : public Component {
public:
    void OnGui(mg::Gui&) override {}
};
class OnlyFixedStep : public Component {
public:
    void OnFixedStep() override {}
};

TEST(FramePassHooks, EachTypeIsCalledOnlyByThePassesItOverrides) {
    struct Case {
        const char* type;
        uint8_t hooks;
        uint8_t expected;
    };
    const Case cases[] = {
        {"Plain", Component::hooksOf<Plain>(), 0},
        {"OnlyFrame", Component::hooksOf<OnlyFrame>(), bits::FRAME},
        {"FromOnlyFrame", Component::hooksOf<FromOnlyFrame>(), bits::FRAME},
        {"HiddenLate", Component::hooksOf<HiddenLate>(), bits::LATE_FRAME},
        {"OnlyStart", Component::hooksOf<OnlyStart>(), bits::START},
        {"OnlyGui", Component::hooksOf<OnlyGui>(), bits::GUI},
        {"OnlyFixedStep", Component::hooksOf<OnlyFixedStep>(), bits::FIXED_STEP},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.type;
}

TEST(FramePassHooks, TheRegistryRecordsThemAndAttachAppliesThem) {
    mg::Registry registry;
    registry.add<OnlyFrame>("OnlyFrame");
    const mg::TypeInfo* type = registry.find("OnlyFrame");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->hooks, bits::FRAME);
    Scene scene;
    SceneObject& o = scene.create("O");
    Component* made = o.attach(type->make(), type);
    EXPECT_EQ(made->hooks(), bits::FRAME);
    // A type made elsewhere and attached without one is called by every pass.
    Component* unknown = o.attach(std::make_unique<Plain>(), nullptr);
    EXPECT_EQ(unknown->hooks(), bits::ALL);
    SceneDriver::shutdown(scene);
}

// Journals the passes it overrides; what it does inside a hook is up to the test.
class FrameAndLate : public Component {
public:
    Journal* journal = nullptr;
    std::function<void()> inFrame;
    void OnFrame() override {
        journal->push_back(object().name() + ".OnFrame");
        if (inFrame) inFrame();
    }
    void OnLateFrame() override { journal->push_back(object().name() + ".OnLateFrame"); }
};
class LateOnly : public Component {
public:
    Journal* journal = nullptr;
    void OnLateFrame() override { journal->push_back(object().name() + ".OnLateFrame"); }
};
class Lifecycle : public Component {
public:
    Journal* journal = nullptr;
    void OnEnabled() override { journal->push_back(object().name() + ".OnEnabled"); }
    void OnDisabled() override { journal->push_back(object().name() + ".OnDisabled"); }
};

class FramePasses : public mgtest::SceneFrames {
protected:
    void frame() {
        clock.beginFrame(1.0f / 60.0f);
        SceneDriver::runStarts(scene);
        SceneDriver::runFrame(scene);
        SceneDriver::runLateFrame(scene);
        SceneDriver::flushDestroys(scene);
        clock.endFrame();
    }
    template <class T>
    T* add(const std::string& name) {
        // Added while the object is inactive, so its hooks find the journal in place.
        SceneObject& o = scene.create(name);
        o.setActive(false);
        T* c = o.add<T>();
        c->journal = &journal;
        o.setActive(true);
        return c;
    }
};

TEST_F(FramePasses, EachPassKeepsTheOrderComponentsBeganIn) {
    add<LateOnly>("A");
    add<FrameAndLate>("B");
    add<LateOnly>("C");
    frame();
    EXPECT_EQ(take(), (Journal{"B.OnFrame", "A.OnLateFrame", "B.OnLateFrame", "C.OnLateFrame"}));
}

TEST_F(FramePasses, JoiningAndLeavingDuringAPassWorkAsBefore) {
    FrameAndLate* a = add<FrameAndLate>("A");
    LateOnly* b = add<LateOnly>("B");
    FrameAndLate* c = add<FrameAndLate>("C");
    frame();
    take();
    // Switched off and on again during the frame pass, B is back for this frame's late pass;
    // C, switched off before its turn, misses both.
    a->inFrame = [&] {
        b->setEnabled(false);
        b->setEnabled(true);
        c->setEnabled(false);
    };
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnFrame", "A.OnLateFrame", "B.OnLateFrame"}));
    a->inFrame = nullptr;
    c->setEnabled(true);
    frame();
    EXPECT_EQ(take(), (Journal{"A.OnFrame", "C.OnFrame", "A.OnLateFrame", "B.OnLateFrame", "C.OnLateFrame"}))
        << "a component enabled again joins the end of each pass it overrides";
}

class StepOnly : public Component {
public:
    Journal* journal = nullptr;
    void OnFixedStep() override { journal->push_back(object().name() + ".OnFixedStep"); }
};

// One that never joined the step pass leaves it as it was when it goes: the pass's first
// place is not taken for its own.
TEST_F(FramePasses, AComponentLeavingAnotherPassLeavesTheStepPassWhole) {
    add<StepOnly>("S");
    FrameAndLate* other = add<FrameAndLate>("O");
    frame();
    take();
    other->object().destroy();
    frame();
    take();
    SceneDriver::runFixedStep(scene);
    EXPECT_EQ(take(), (Journal{"S.OnFixedStep"}));
}

TEST_F(FramePasses, AComponentWithNoFrameHooksStillGetsItsLifecycle) {
    Lifecycle* l = add<Lifecycle>("L");
    EXPECT_TRUE(l->isActiveAndEnabled());
    l->setEnabled(false);
    EXPECT_FALSE(l->isActiveAndEnabled());
    l->setEnabled(true);
    frame();
    l->object().destroy();
    frame();
    EXPECT_EQ(take(), (Journal{"L.OnEnabled", "L.OnDisabled", "L.OnEnabled", "L.OnDisabled"}));
}

TEST(TransformPush, AChangeReachesEveryDescendantAndIsReportedOnceToAWatcher) {
    Scene scene;
    SceneObject& root = scene.create("Root");
    SceneObject& mid = scene.create("Mid", &root);
    SceneObject& leaf = scene.create("Leaf", &mid);
    SceneObject& other = scene.create("Other");
    std::vector<mg::Ref<SceneObject>> moved;
    SceneDriver::takeMoved(scene, moved);

    const uint64_t before = leaf.transformVersion();
    SceneDriver::watchMoves(leaf);
    SceneDriver::watchMoves(other);
    root.setPosition({1, 0, 0});
    root.setLocalScale({2, 2, 2});
    EXPECT_GT(leaf.transformVersion(), before) << "a grandparent's move is the leaf's move";
    EXPECT_EQ(leaf.transformVersion(), root.transformVersion());
    EXPECT_EQ(leaf.position(), mg::Vec3(1, 0, 0));
    SceneDriver::takeMoved(scene, moved);
    ASSERT_EQ(moved.size(), 1u) << "two moves, one report, and none for what did not move";
    EXPECT_EQ(moved[0].get(), &leaf);

    // Reported again only after being watched again; a layer change counts as a move.
    leaf.setLocalPosition({0, 1, 0});
    SceneDriver::takeMoved(scene, moved);
    EXPECT_TRUE(moved.empty());
    SceneDriver::watchMoves(leaf);
    leaf.setLayer(3);
    other.setParent(&mid);
    SceneDriver::takeMoved(scene, moved);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].get(), &leaf);
    EXPECT_EQ(moved[1].get(), &other);
    SceneDriver::shutdown(scene);
}

}  // namespace
