// Installs a recording trace and a frame clock for the length of one test, and checks that the
// test left every hub list empty (hub lists are process-wide).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/services.h"
#include "events/ball_manager.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"
#include "events/game_manager.h"
#include "events/golf_manager.h"
#include "support/hubs.h"

namespace hubtest {

// Keeps a copy of each line, since a string_view may point at text that is gone after the call.
// Clearing `on` makes enabled() report false.
class RecordingTrace : public mg::TraceSink {
public:
    bool on = true;
    std::vector<std::string> lines;
    bool enabled() const override { return on; }
    void write(std::string_view line) override { lines.emplace_back(line); }
};

using mgtest::registeredHandlers;

class HubTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the two pointers are replaced. The clock has to be installed before
        // setPaused below, so that the call resets this test's clock and not the previous one.
        m_saved = mg::services();
        mg::services().trace = &trace;
        mg::services().clock = &clock;
        BaseGameManager::setNomEnemies(0);
        GameConfig::setPaused(false);
    }
    void TearDown() override {
        EXPECT_EQ(registeredHandlers(), 0u) << "a test left handlers registered";
        // Runs before the services are restored, so it acts on the test's clock. The restore must
        // still happen here, because `trace` and `clock` are destroyed with the fixture and the
        // global pointers would dangle.
        GameConfig::setPaused(false);
        mg::services() = m_saved;
    }

    RecordingTrace trace;
    mg::FrameClock clock;

private:
    mg::ServiceSet m_saved;
};

}  // namespace hubtest
