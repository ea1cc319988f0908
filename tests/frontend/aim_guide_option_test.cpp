// The options menu's aim guide setting: its command flips the stored flag and the text says
// which, from the start and after each toggle.
#include <gtest/gtest.h>

#include <string>

#include "core/services.h"
#include "core/ui.h"
#include "frontend/menus.h"
#include "frontend_world.h"
#include "persistence/constants.h"

namespace {

using fetest::World;

// The laid-out text matches neither state, so the first check passes only once the menu has
// written the text itself.
const std::string OPTIONS = R"({"objects": [
    {"name": "AimGuide", "components": [{"type": "UiText", "text": "as laid out"}]},
    {"name": "Options", "components": [{"type": "Tarn::OptionsMenu",
        "aimGuideText": {"component": "AimGuide", "type": "UiText"}}]}]})";

struct GuideCase {
    const char* name;
    int stored;         // < 0 absent
    const char* shown;  // before the toggle
    bool after;
    const char* text;
};

class AimGuideToggle : public ::testing::TestWithParam<GuideCase> {};

TEST_P(AimGuideToggle, FlipsTheStoredSettingAndSaysWhich) {
    const GuideCase& c = GetParam();
    fetest::WorldOptions o = fetest::withScenes({OPTIONS});
    // A negative value leaves the key unwritten, as on a first start. That case expects "Aim
    // guide: On", so an absent key has to read as on and the first toggle has to store 0.
    if (c.stored >= 0) o.pref("AimGuide", c.stored);
    World w(o);
    w.step();
    EXPECT_EQ(c.shown, w.component<mg::UiText>("AimGuide").text) << "from the start";
    w.component<Tarn::OptionsMenu>("Options").onCommand("AimGuideToggle");
    EXPECT_EQ(c.after, Constants::isAimGuideOn());
    // The default of -1 equals neither expected value. On a fresh install, a toggle that changed
    // only the text and never wrote the key would therefore fail here instead of passing as off.
    EXPECT_EQ(c.after ? 1 : 0, mg::Prefs::getInt("AimGuide", -1)) << "stored";
    // The text is read with no frame in between, so the command itself has to rewrite it.
    EXPECT_EQ(c.text, w.component<mg::UiText>("AimGuide").text);
}

INSTANTIATE_TEST_SUITE_P(Settings, AimGuideToggle,
                         ::testing::Values(GuideCase{"FreshInstallGoesOff", -1, "Aim guide: On", false,
                                                     "Aim guide: Off"},
                                           GuideCase{"OnGoesOff", 1, "Aim guide: On", false, "Aim guide: Off"},
                                           GuideCase{"OffGoesOn", 0, "Aim guide: Off", true, "Aim guide: On"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
