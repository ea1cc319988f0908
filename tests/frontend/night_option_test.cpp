// The options menu's night setting: its command flips the stored "Night" flag and the line
// says which, from the start and after each toggle.
#include <gtest/gtest.h>

#include <string>

#include "core/services.h"
#include "core/ui.h"
#include "frontend/menus.h"
#include "frontend_world.h"
#include "persistence/constants.h"

namespace {

using fetest::World;

// Only the night line is bound, so the menu must start and obey its command with its other text
// fields left empty.
const std::string OPTIONS = R"({"objects": [
    {"name": "Night", "components": [{"type": "UiText", "text": "as laid out"}]},
    {"name": "Options", "components": [{"type": "Tarn::OptionsMenu",
        "nightText": {"component": "Night", "type": "UiText"}}]}]})";

// `shown` is the text after the first step, when the stored flag has replaced the laid-out text.
struct NightCase {
    const char* name;
    int stored;         // < 0 absent
    const char* shown;  // before the toggle
    bool after;
    const char* text;
};

class NightToggle : public ::testing::TestWithParam<NightCase> {};

TEST_P(NightToggle, FlipsTheStoredFlagAndSaysWhich) {
    const NightCase& c = GetParam();
    fetest::WorldOptions o = fetest::withScenes({OPTIONS});
    if (c.stored >= 0) o.pref("Night", c.stored);
    World w(o);
    w.step();
    EXPECT_EQ(c.shown, w.component<mg::UiText>("Night").text) << "from the start";
    w.component<Tarn::OptionsMenu>("Options").onCommand("NightToggle");
    EXPECT_EQ(c.after, Constants::isNight());
    // The default of -1 keeps a key that was never written from passing as off.
    EXPECT_EQ(c.after ? 1 : 0, mg::Prefs::getInt("Night", -1)) << "stored";
    EXPECT_EQ(c.text, w.component<mg::UiText>("Night").text);
}

// A stored 7 reads as off, not as any non-zero value would, so the toggle turns it on and stores
// 1. An absent key also reads as off and goes the same way.
INSTANTIATE_TEST_SUITE_P(Settings, NightToggle,
                         ::testing::Values(NightCase{"FreshInstallGoesOn", -1, "Night: Off", true, "Night: On"},
                                           NightCase{"OnGoesOff", 1, "Night: On", false, "Night: Off"},
                                           NightCase{"ANonFlagValueReadsOff", 7, "Night: Off", true, "Night: On"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
