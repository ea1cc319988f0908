// The pause flag and the time scale it drives.
#include <gtest/gtest.h>

#include <memory>

#include "core/registry.h"
#include "events/events_components.h"
#include "events/hub_fixture.h"

namespace {

using hubtest::HubTest;

TEST_F(HubTest, SetPausedStopsAndRestartsTime) {
    GameConfig::setPaused(true);
    EXPECT_TRUE(GameConfig::getPaused());
    EXPECT_EQ(mg::Clock::timeScale(), 0.0f);

    GameConfig::setPaused(false);
    EXPECT_FALSE(GameConfig::getPaused());
    EXPECT_EQ(mg::Clock::timeScale(), 1.0f);
}

// The earlier scale is not remembered. The flag is already false here, so setPaused must write the
// scale even when the flag does not change.
TEST_F(HubTest, UnpausingRestoresFullSpeedFromAnyScale) {
    clock.setTimeScale(0.25f);
    GameConfig::setPaused(false);
    EXPECT_EQ(clock.timeScale(), 1.0f);
}

TEST_F(HubTest, PausedTimeDoesNotAdvance) {
    GameConfig::setPaused(true);
    clock.beginFrame(0.1f);
    EXPECT_EQ(clock.delta(), 0.0f);
    // Unscaled time keeps running during a pause, so code that must go on while paused can use it.
    EXPECT_EQ(clock.unscaledDelta(), 0.1f);
}

class TogglePause : public HubTest, public ::testing::WithParamInterface<bool> {};

// Starting from both states shows that a toggle depends on the current flag and moves the time
// scale along with it, not just the flag.
TEST_P(TogglePause, FlipsOnceAndReturnsAfterTwice) {
    const bool start = GetParam();
    GameConfig::setPaused(start);

    GameConfig::togglePause();
    EXPECT_EQ(GameConfig::getPaused(), !start);
    EXPECT_EQ(mg::Clock::timeScale(), start ? 1.0f : 0.0f);

    GameConfig::togglePause();
    EXPECT_EQ(GameConfig::getPaused(), start);
    EXPECT_EQ(mg::Clock::timeScale(), start ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FromEitherState, TogglePause, ::testing::Bool());

TEST_F(HubTest, PauseFlagWorksWithoutAClock) {
    // The flag must not depend on a clock being installed. The fixture's TearDown also calls
    // setPaused while the clock is still null, before it restores the saved services.
    mg::services().clock = nullptr;
    GameConfig::setPaused(true);
    EXPECT_TRUE(GameConfig::getPaused());
    GameConfig::togglePause();
    EXPECT_FALSE(GameConfig::getPaused());
}

TEST(GameConfigComponent, IsRegisteredWithNothingToConfigure) {
    mg::Registry registry;
    mg::registerEventsComponents(registry);
    const mg::TypeInfo* type = registry.find("GameConfig");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->fields.empty());
    EXPECT_TRUE(type->ops.empty());
    std::unique_ptr<mg::Component> made = type->make();
    // The dynamic_cast shows that the registered factory really builds a GameConfig, not just some
    // component under that name.
    EXPECT_NE(dynamic_cast<GameConfig*>(made.get()), nullptr);
}

}  // namespace
