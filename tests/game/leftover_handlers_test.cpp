// The tests' own hub check: a component that leaves its handler on a hub when its scene
// unloads fails the test that ran it, and the failure names the hub.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "core/component.h"
#include "events/game_manager.h"
#include "support/hubs.h"
#include "support/world.h"

namespace {

// Takes a handler on enabling, and gives it back only when told to.
class Subscriber : public mg::Component {
public:
    static inline bool forgets = false;
    static inline const Subscriber* last = nullptr;

    void OnEnabled() override {
        GameManager::onEnterState.add<&Subscriber::onState>(this);
        last = this;
    }
    void OnDisabled() override {
        if (!forgets) GameManager::onEnterState.remove<&Subscriber::onState>(this);
    }
    void onState(const std::string&) const {}
};

void playAndEnd() {
    mgtest::World w;
    w.registry.add<Subscriber>("Subscriber");
    w.content.write("project.json", "{}");
    w.oneScene(R"({"objects": [{"name": "Listener", "components": [{"type": "Subscriber"}]}]})");
    w.start(0);
    w.step(2);
}

TEST(LeftoverHandlers, AComponentThatForgetsItsHandlerFailsTheTestNamingTheHub) {
    Subscriber::forgets = true;
    EXPECT_NONFATAL_FAILURE(playAndEnd(), "handlers were left on GameManager::onEnterState (1)");
    Subscriber::forgets = false;
    // The component is gone; only its registration is left to take off.
    GameManager::onEnterState.remove<&Subscriber::onState>(Subscriber::last);
    EXPECT_EQ(mgtest::leftoverHandlers(), "");
}

TEST(LeftoverHandlers, AComponentThatGivesItsHandlerBackPasses) {
    playAndEnd();
    EXPECT_NE(Subscriber::last, nullptr) << "the component was enabled";
    EXPECT_EQ(mgtest::registeredHandlers(), 0u);
}

}  // namespace
