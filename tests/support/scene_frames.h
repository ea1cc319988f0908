// A bare scene driven frame by frame as the runtime drives it: a frame clock installed as the
// clock service for the test, the scene shut down and the services put back after it, and a
// journal for the hooks the test's components write.
#pragma once

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/scene.h"
#include "core/services.h"
#include "platform/runtime/scene_driver.h"
#include "support/recorder.h"

namespace mgtest {

class SceneFrames : public ::testing::Test {
protected:
    void SetUp() override {
        saved = mg::services();
        mg::services().clock = &clock;
    }
    void TearDown() override {
        mg::SceneDriver::shutdown(scene);
        mg::services() = saved;
    }
    // The hooks journaled since the last take.
    Journal take() {
        Journal j;
        j.swap(journal);
        return j;
    }

    mg::ServiceSet saved;
    mg::FrameClock clock;
    Journal journal;
    mg::Scene scene;
};

}  // namespace mgtest
