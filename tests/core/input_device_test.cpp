// The wheel counts the notches of one frame, and the device used last is the one whose
// press, touch, turn or push came latest; a pad's stick resting off centre is no use of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/input.h"

namespace {

using mg::Device;
using mg::InputState;

TEST(Wheel, CountsTheNotchesOfOneFrame) {
    InputState in;
    in.beginFrame(0);
    in.mouseWheelEvent(1.0f);
    in.mouseWheelEvent(0.5f);
    EXPECT_FLOAT_EQ(1.5f, in.mouseWheel());
    in.beginFrame(0.1);
    EXPECT_FLOAT_EQ(0.0f, in.mouseWheel()) << "the next frame starts at rest";
    in.mouseWheelEvent(-2.0f);
    EXPECT_FLOAT_EQ(-2.0f, in.mouseWheel());
}

struct DeviceCase {
    const char* name;
    std::function<void(InputState&)> use;
    Device expected;
    bool fromPad = false;  // start from a pad button held, else from a key
};

class LastDevice : public testing::TestWithParam<DeviceCase> {};

TEST_P(LastDevice, IsTheOneUsedLatest) {
    const DeviceCase& c = GetParam();
    InputState in;
    in.beginFrame(0);
    EXPECT_EQ(Device::Keyboard, in.lastDevice()) << "nothing used yet";
    if (c.fromPad) in.padButtonEvent("a", true);
    else in.keyEvent(mg::Key::Space, true);
    in.beginFrame(0.1);
    c.use(in);
    EXPECT_EQ(c.expected, in.lastDevice());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LastDevice,
    testing::Values(DeviceCase{"Key", [](InputState& in) { in.keyEvent(mg::Key::Left, true); }, Device::Keyboard, true},
                    DeviceCase{"MouseButton", [](InputState& in) { in.mouseButtonEvent(1, true); }, Device::Mouse},
                    DeviceCase{"MouseMotion",
                               [](InputState& in) {
                                   in.mouseMoveEvent({5, 0});
                               },
                               Device::Mouse},
                    DeviceCase{"Wheel", [](InputState& in) { in.mouseWheelEvent(1); }, Device::Mouse},
                    DeviceCase{"PadButton", [](InputState& in) { in.padButtonEvent("x", true); }, Device::Pad},
                    DeviceCase{"PadStickPushed", [](InputState& in) { in.padAxisEvent("leftx", -0.8f); }, Device::Pad},
                    DeviceCase{"Touch",
                               [](InputState& in) {
                                   in.touchEvent(0, {10, 10}, mg::TouchPhase::Began);
                               },
                               Device::Touch},
                    // Not uses: a stick resting in its dead zone, the pointer reported where
                    // it already is.
                    DeviceCase{"PadStickResting", [](InputState& in) { in.padAxisEvent("leftx", 0.1f); },
                               Device::Keyboard},
                    DeviceCase{"PointerStill",
                               [](InputState& in) {
                                   in.mouseMoveEvent({0, 0});
                               },
                               Device::Keyboard}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
