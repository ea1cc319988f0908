// The toast goes through the Java bridge: on Android it reaches the toast helper with the
// player's current activity; elsewhere there is no Java and nothing happens.
#include <gtest/gtest.h>

#include <string>

#include "ads/toast_plugin.h"
#include "ads_world.h"
#include "core/ui.h"

namespace {

using adstest::AdsWorld;
using adstest::WorldOptions;

// Each test builds a world for one platform, calls the toast class and looks at two results: the
// toasts the world has recorded, and the notice text in the scene. On Android the call is recorded
// at once and the text is visible after the next step. On the other platforms neither the log nor
// the scene may change.
WorldOptions on(mg::RunPlatform platform) {
    WorldOptions o;
    o.platform = platform;
    return o;
}

// A missing object, a missing text component and a different message all count as not shown, so
// this can be asked before and after a toast's life.
bool toastOnScreen(AdsWorld& world, const std::string& message) {
    mg::SceneObject* text = world.scene().find("Toast/Notice/Text");
    return text && text->get<mg::UiText>() && text->get<mg::UiText>()->text == message;
}

struct ToastCase {
    const char* name;
    bool isLong;
    // Tells the durations apart: the short toast is gone by 3 s, the long one only by 4 s.
    bool shownAfter3s;
};

class ToastTest : public ::testing::TestWithParam<ToastCase> {};

TEST_P(ToastTest, ReachesTheToastHelperWithItsDuration) {
    AdsWorld world(on(mg::RunPlatform::Android));
    ToastPlugin::Toast::ShowToast("Hello there", GetParam().isLong);
    EXPECT_EQ(1, world.toasts("Hello there"));
    world.runtime->step();
    EXPECT_TRUE(toastOnScreen(world, "Hello there"));
    world.runtime->stepSeconds(3);
    EXPECT_EQ(GetParam().shownAfter3s, toastOnScreen(world, "Hello there"));
    world.runtime->stepSeconds(1);
    EXPECT_FALSE(toastOnScreen(world, "Hello there"));
}

INSTANTIATE_TEST_SUITE_P(Durations, ToastTest,
                         ::testing::Values(ToastCase{"Short", false, false}, ToastCase{"Long", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Toast, TheActivityIsThePlayersCurrentOne) {
    AdsWorld world(on(mg::RunPlatform::Android));
    std::shared_ptr<mg::JavaObject> activity = ToastPlugin::Toast::getActivity();
    ASSERT_NE(nullptr, activity);
    EXPECT_EQ(ToastPlugin::Toast::PLAYER_CLASS, activity->className);
}

TEST(Toast, WithoutJavaNothingHappens) {
    for (mg::RunPlatform p : {mg::RunPlatform::Desktop, mg::RunPlatform::IPhone}) {
        AdsWorld world(on(p));
        EXPECT_EQ(nullptr, ToastPlugin::Toast::getActivity());
        // Comparing the number of log lines also catches a call that fails with a logged message
        // instead of doing nothing.
        const size_t lines = world.runtime->logLines().size();
        ToastPlugin::Toast::ShowToast("Hello there", false);
        world.runtime->step();
        EXPECT_EQ(lines, world.runtime->logLines().size());
        EXPECT_FALSE(toastOnScreen(world, "Hello there"));
    }
}

}  // namespace
