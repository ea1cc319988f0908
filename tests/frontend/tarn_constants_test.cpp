// The front end's shared transition and its two preferences: the sound volume and the
// highest unlocked level, which never goes down.
#include <gtest/gtest.h>

#include <string>

#include "app/game_components.h"
#include "core/animation.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "frontend/tarn_constants.h"
#include "support/world.h"

namespace {

// A running empty scene with an in-memory store.
class TarnConstantsTest : public ::testing::Test, protected mgtest::World {
protected:
    // GoogleTest builds this fixture anew for each test, so a preference stored by one test is
    // never seen by the next. The component types are registered before the scene starts.
    TarnConstantsTest() {
        mg::registerGameComponents(registry);
        content.write("project.json", "{}");
        oneScene(R"({"objects": []})", "empty");
        start(0);
    }

    // Returns the panel inactive, so that an active panel later on proves that the call under test
    // activated it.
    mg::SceneObject& panel(const std::string& name, bool animated) {
        mg::SceneObject& o = runtime->scene().create(name);
        if (animated) o.add<mg::Animator>();
        o.setActive(false);
        return o;
    }
    // Also false for a panel without an Animator, so a false result says little by itself; flagSet
    // tells whether the parameter was ever written.
    static bool flag(const mg::SceneObject& o) {
        const mg::Animator* a = o.get<mg::Animator>();
        return a && a->getBool("SlideOut");
    }
    static bool flagSet(const mg::SceneObject& o) {
        const mg::Animator* a = o.get<mg::Animator>();
        return a && a->hasParameter("SlideOut");
    }
};

TEST_F(TarnConstantsTest, AudioVolumeIsOneOnAFreshInstallAndKeepsWhatIsStored) {
    // Nothing is stored yet, so this reads the default. The zero stored next must come back as
    // zero and not be mistaken for a missing value.
    EXPECT_EQ(1.0f, Tarn::Constants::getAudioVolume());
    Tarn::Constants::setAudioVolume(0.0f);
    EXPECT_EQ(0.0f, Tarn::Constants::getAudioVolume());
    // Reading the store directly with a default of -1 separates a stored 0 from a missing key.
    EXPECT_EQ(0.0f, runtime->prefs().getFloat("AudioVolume", -1));
    Tarn::Constants::setAudioVolume(1.0f);
    EXPECT_EQ(1.0f, Tarn::Constants::getAudioVolume());
}

TEST_F(TarnConstantsTest, TheMaxLevelOnlyEverRises) {
    // A missing key reads as level 1. Neither 1 nor 0 is higher than that, so the two calls below
    // must not write the key at all.
    EXPECT_EQ(1, Tarn::Constants::getMaxLevel());
    Tarn::Constants::setMaxLevel(1);
    Tarn::Constants::setMaxLevel(0);
    EXPECT_FALSE(runtime->prefs().hasKey("MAX_LEVEL")) << "no higher than a fresh install: nothing stored";

    Tarn::Constants::setMaxLevel(4);
    EXPECT_EQ(4, Tarn::Constants::getMaxLevel());
    // Level 3 is below the stored 4 and level 4 equals it; both leave 4 in place, and only the 5
    // further down raises it.
    Tarn::Constants::setMaxLevel(3);
    Tarn::Constants::setMaxLevel(4);
    EXPECT_EQ(4, runtime->prefs().getInt("MAX_LEVEL", -1));
    Tarn::Constants::setMaxLevel(5);
    EXPECT_EQ(5, Tarn::Constants::getMaxLevel());
}

TEST_F(TarnConstantsTest, FadeInFadeOutActivatesBothAndFlipsTheirSlideOut) {
    mg::SceneObject& in = panel("In", true);
    mg::SceneObject& out = panel("Out", true);
    // The first argument is the panel brought in and gets SlideOut true; the second is the one
    // sent away and gets false.
    Tarn::Constants::fadeInFadeOut(&in, &out);
    EXPECT_TRUE(in.activeSelf());
    EXPECT_TRUE(out.activeSelf());
    EXPECT_TRUE(flag(in));
    // The flag must be present and false: a parameter that was never written would pass the second
    // half alone.
    EXPECT_TRUE(flagSet(out) && !flag(out));

    // The way back swaps the flags.
    Tarn::Constants::fadeInFadeOut(&out, &in);
    EXPECT_TRUE(flag(out));
    EXPECT_FALSE(flag(in));
}

struct OnePanelCase {
    const char* name;
    bool first;  // the panel is the one brought in
    bool animated;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class OnePanel : public TarnConstantsTest, public ::testing::WithParamInterface<OnePanelCase> {};

TEST_P(OnePanel, WithTheOtherAbsentItIsStillActivatedAndFlagged) {
    const OnePanelCase& c = GetParam();
    mg::SceneObject& p = panel("Panel", c.animated);
    if (c.first) Tarn::Constants::fadeInFadeOut(&p, nullptr);
    else Tarn::Constants::fadeInFadeOut(nullptr, &p);
    EXPECT_TRUE(p.activeSelf());
    if (c.animated) {
        EXPECT_TRUE(flagSet(p));
        // SlideOut follows the argument position: true for the panel passed first, false for the
        // one passed second.
        EXPECT_EQ(c.first, flag(p));
    } else {
        EXPECT_EQ(nullptr, p.get<mg::Animator>()) << "a panel without an animation controller is only activated";
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, OnePanel,
                         ::testing::Values(OnePanelCase{"BroughtIn", true, true}, OnePanelCase{"SentAway", false, true},
                                           OnePanelCase{"BroughtInWithoutAnimator", true, false},
                                           OnePanelCase{"SentAwayWithoutAnimator", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TarnConstantsTest, SlideOutWithNothingToSlideDoesNothing) {
    Tarn::Constants::slideOut(nullptr, true);
    Tarn::Constants::fadeInFadeOut(nullptr, nullptr);
    mg::SceneObject& plain = panel("Plain", false);
    // This panel exists but has no Animator, so there is no flag to set, and it must also stay
    // inactive.
    Tarn::Constants::slideOut(&plain, true);
    EXPECT_FALSE(plain.activeSelf()) << "slideOut alone does not activate";
}

}  // namespace

namespace {

// Placed in a scene, the component loads and changes nothing.
TEST(TarnConstantsComponent, LoadsFromASceneAndDoesNothing) {
    // Builds its own world because the fixture starts an empty scene in its constructor, too early
    // to place the component in it.
    mgtest::World w;
    mg::registerGameComponents(w.registry);
    w.content.write("project.json", "{}");
    w.oneScene(R"({"objects": [{"name": "Settings", "components": [{"type": "Tarn::Constants"}]}]})", "menu");
    w.start(0);
    w.step(2);
    mg::SceneObject* settings = w.scene().find("Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings->get<Tarn::Constants>(), nullptr);
    // The getters still give their fresh-install values, so loading the component and stepping it
    // has stored nothing that alters them.
    EXPECT_FLOAT_EQ(Tarn::Constants::getAudioVolume(), 1.0f);
    EXPECT_EQ(Tarn::Constants::getMaxLevel(), 1);
}

}  // namespace
