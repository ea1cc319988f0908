// The aim guide: dashes in front of the aimed ball along the run a shot at the bar's power
// would take, up to its first bounce and fading; none while the ball rolls or when the player
// has turned it off; the options menu's button turns it off and on and says which.
#include <gtest/gtest.h>

#include "ball/aim_guide.h"
#include "ball/shot_simulator.h"
#include "bot_world.h"
#include "core/render.h"
#include "core/services.h"
#include "core/ui.h"
#include "game/game_script.h"
#include "persistence/constants.h"

namespace {

using mg::Vec3;
using Mode = BallScript::BallMode;

class AimGuideOnHoleOne : public ::testing::Test {
protected:
    AimGuideOnHoleOne() : world(bottest::GAME_CONTENT, 1) {}
    void SetUp() override {
        world.rt().step();
        world.scene().findObjectOfType<GameScript>()->startGame();
        ASSERT_TRUE(world.playUntil([&] { return ball().getMode() == Mode::AIM && ball().isNotAiming(); }, 10));
        ASSERT_NE(nullptr, ball().object().get<AimGuide>()) << "the ball's template carries the guide";
    }
    BallScript& ball() { return world.ball(); }
    AimGuide& guide() { return *ball().object().get<AimGuide>(); }
    // The dashes shown, nearest first.
    std::vector<mg::SceneObject*> dashes() {
        std::vector<mg::SceneObject*> out;
        mg::SceneObject* line = world.scene().find("AimGuideLine");
        if (!line || !line->activeInHierarchy()) return out;
        for (mg::SceneObject* d : line->children())
            if (d->activeInHierarchy()) out.push_back(d);
        return out;
    }
    void aimAt(float yaw, float power) {
        ball().object().setRotation(mg::Quat::euler(0, yaw, 0));
        ball().m_currentPower = power;
        world.rt().stepFrames(2);
    }

    bottest::BotWorld world;
};

TEST_F(AimGuideOnHoleOne, ShowsTheRunOfAShotAtTheBarsPowerFading) {
    aimAt(0, 0.5f);
    const auto shown = dashes();
    ASSERT_GT(shown.size(), 5u);
    EXPECT_EQ(static_cast<int>(shown.size()), guide().shownDashes());
    const Vec3 at = ball().getPos();
    EXPECT_GT(shown.front()->position().z, at.z) << "in front of the ball";
    // The shot at 0.5 climbs the hill (from z = 7) and comes back short of its top.
    float farthest = 0;
    for (auto* d : shown) farthest = std::max(farthest, d->position().z);
    auto sim = ball_feel::ShotSimulator::forBall(ball(), {1.0f / 60, 0.02f});
    float simFarthest = 0;
    for (const Vec3& p : sim->simulate(at, 0, 0.5f, true).path) simFarthest = std::max(simFarthest, p.z);
    EXPECT_NEAR(simFarthest, farthest, guide().spacing + 0.05f);
    EXPECT_GT(farthest, 7.0f);
    const float firstAlpha = shown.front()->get<mg::MeshRenderer>()->material().color.a;
    const float lastAlpha = shown.back()->get<mg::MeshRenderer>()->material().color.a;
    EXPECT_GT(firstAlpha, lastAlpha);
    EXPECT_TRUE(shown.front()->get<mg::MeshRenderer>()->material().shader.transparent());

    // More power, a longer line.
    aimAt(0, 0.3f);
    EXPECT_LT(static_cast<int>(dashes().size()), static_cast<int>(shown.size()));
}

TEST_F(AimGuideOnHoleOne, EndsAtTheFirstBounce) {
    aimAt(180, 0.5f);  // straight back into the rail behind the tee, its face at z = 0
    const auto shown = dashes();
    ASSERT_FALSE(shown.empty());
    for (auto* d : shown) EXPECT_GT(d->position().z, 0.0f);
}

TEST_F(AimGuideOnHoleOne, IsHiddenWhenOffWhileRollingAndWithAnEmptyBar) {
    aimAt(0, 0.5f);
    ASSERT_FALSE(dashes().empty());
    Constants::setAimGuideOn(false);
    world.rt().step();
    EXPECT_TRUE(dashes().empty());
    EXPECT_EQ(0, mg::Prefs::getInt(prefkeys::AIM_GUIDE, 1)) << "a stored preference";
    Constants::setAimGuideOn(true);
    world.rt().step();
    EXPECT_FALSE(dashes().empty());

    aimAt(0, 0.0f);
    EXPECT_TRUE(dashes().empty()) << "nothing on the bar, nothing to show";

    ball().m_currentPower = 0.5f;
    ball().fireBall(0.5f * ball().ballForce);
    world.rt().step();
    EXPECT_TRUE(dashes().empty()) << "not while the ball rolls";
}

TEST(AimGuideOption, TheOptionsMenuTurnsTheGuideOffAndOn) {
    bottest::BotWorld w(bottest::GAME_CONTENT, 0);
    w.rt().step();
    w.object("Menu/OptionsPanel").setActive(true);
    w.rt().step();
    mg::SceneObject& button = w.object("Menu/OptionsPanel/AimGuideButton");
    const mg::UiText* label = button.get<mg::UiText>();
    ASSERT_NE(nullptr, label);
    auto text = [&] { return label->text; };
    EXPECT_EQ("Aim guide: On", text()) << "on by default";
    mg::Ui::click(button);
    EXPECT_EQ("Aim guide: Off", text());
    EXPECT_FALSE(Constants::isAimGuideOn());
    EXPECT_EQ(0, mg::Prefs::getInt("AimGuide", 1));
    mg::Ui::click(button);
    EXPECT_EQ("Aim guide: On", text());
    EXPECT_TRUE(Constants::isAimGuideOn());
}

}  // namespace
