// The save-me flow on the play screen: the lives text, the countdown that ends the game, the
// two buttons, the reward that continues the hole with one life, and the game-over panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/game_play_gui.h"
#include "ads/reward_player.h"
#include "ads_world.h"
#include "ball/ball_script.h"
#include "ball/water_trigger.h"
#include "core/services.h"
#include "core/ui.h"

namespace {

using adstest::AdsWorld;
using adstest::PLAY_SCREEN;
using adstest::WorldOptions;

WorldOptions playScreen(std::string inputScript) {
    WorldOptions o;
    o.scene = PLAY_SCREEN;
    o.inputScript = std::move(inputScript);
    return o;
}

class SaveMeTest : public ::testing::Test {
protected:
    explicit SaveMeTest(std::string inputScript = "")
        : world(playScreen(std::move(inputScript))), gui(world.component<GamePlayGUI>("Screen")) {
        world.runtime->step();  // the screen sets itself up before its first frame
    }

    bool active(const std::string& path) { return world.object(path).activeSelf(); }
    const std::string& text(const std::string& path) { return world.component<mg::UiText>(path).text; }
    const std::string& countdown() { return text("Canvas/SaveMePanel/Counter"); }
    const std::string& lives() { return text("Canvas/HUD/Lives"); }

    void expectGameOver() {
        EXPECT_FALSE(active("Canvas/SaveMePanel"));
        EXPECT_FALSE(active("Canvas/HUD"));
        EXPECT_TRUE(active("Canvas/GameOverPanel"));
        EXPECT_EQ(0.0f, mg::Clock::timeScale());
    }

    // The world is declared before gui because members are initialised in declaration order and
    // gui is bound to a component inside it.
    AdsWorld world;
    GamePlayGUI& gui;
};

TEST_F(SaveMeTest, StartsWithFullLivesAndAFiveSecondCountdownAndRegistersItself) {
    EXPECT_EQ("3", lives());
    EXPECT_EQ("5", countdown());
    EXPECT_EQ(&gui, GamePlayGUI::instance.get());
    EXPECT_EQ(&gui, GamePlayGUI::_instance.get());
    gui.UpateUI(-2);
    EXPECT_EQ("-2", lives());
}

// With the counter starting at 5, ticks near 0, 1, 2, 3 and 4 s show 4 down to 0, and the one near
// 5 s brings -1, which ends the game a frame later.
TEST_F(SaveMeTest, CountdownShowsFourToZeroAndEndsTheGameOnTheFrameAfterMinusOne) {
    gui.ShowSaveMePanel();
    EXPECT_EQ(1, world.logged("SHowing Save Me Panel"));
    EXPECT_TRUE(active("Canvas/SaveMePanel"));

    std::vector<std::string> shown;
    int framesBelowZero = 0;
    for (int frame = 0; frame < 8 * 60 && !active("Canvas/GameOverPanel"); ++frame) {
        world.runtime->step();
        // A text is recorded only when it differs from the last one, and the first look comes
        // after a step, so the initial 5 is not in the list.
        if (active("Canvas/SaveMePanel") && (shown.empty() || shown.back() != countdown()))
            shown.push_back(countdown());
        if (gui.counter < 0) ++framesBelowZero;
    }
    EXPECT_EQ((std::vector<std::string>{"4", "3", "2", "1", "0"}), shown);
    EXPECT_EQ(2, framesBelowZero) << "the frame -1 is reached, and the next one that ends the game";
    EXPECT_EQ(-1.0f, gui.counter);
    EXPECT_NEAR(5.0, mg::Clock::time(), 0.05);
    expectGameOver();
}

// After 2.5 s the ticks have shown 4, 3 and 2, and reopening starts again at 4. If the old timer
// were still running, it would tick inside the following second too and the text would be 2
// instead of 3.
TEST_F(SaveMeTest, ReopeningThePanelRestartsTheCountdownWithOneTimer) {
    gui.ShowSaveMePanel();
    world.runtime->stepSeconds(2.5);
    EXPECT_EQ("2", countdown());
    gui.ShowSaveMePanel();
    world.runtime->step();
    EXPECT_EQ("4", countdown());
    world.runtime->stepSeconds(1.0);
    EXPECT_EQ("3", countdown()) << "one tick a second, not two";
    EXPECT_FALSE(active("Canvas/GameOverPanel"));
}

class SaveMeButtons : public SaveMeTest {
protected:
    SaveMeButtons() : SaveMeTest("0.2 click Canvas/SaveMePanel/NoButton\n") {}
};

TEST_F(SaveMeButtons, NoButtonEndsTheGameAtOnce) {
    gui.ShowSaveMePanel();
    world.runtime->stepSeconds(0.3);
    // One tick has brought the counter from 5 to 4 and the next is due near 1 s, so a value above
    // 3 shows that the button ended the game.
    EXPECT_GT(gui.counter, 3.0f) << "clicked well before the countdown ran out";
    expectGameOver();
}

TEST_F(SaveMeTest, GameOverPanelKeepsTheHudOff) {
    gui.GameOver();
    expectGameOver();
    // Turning the HUD on by hand shows that the screen switches it off again in its frame update,
    // not just once in GameOver.
    world.object("Canvas/HUD").setActive(true);
    world.runtime->step();
    EXPECT_FALSE(active("Canvas/HUD"));
}

TEST_F(SaveMeTest, SaveMeContinuesWithOneLifeAndReturnsTheBall) {
    // The HUD is hidden and the lives set to 0 first, so that the values checked after SaveMe have
    // to come from that call.
    world.object("Canvas/HUD").setActive(false);
    gui.UpateUI(0);
    gui.ShowSaveMePanel();
    world.runtime->step();
    gui.SaveMe();
    EXPECT_FALSE(active("Canvas/SaveMePanel"));
    EXPECT_TRUE(active("Canvas/HUD"));
    EXPECT_EQ("1", lives());
    EXPECT_EQ(1, world.component<WaterTrigger>("Water").Lifes);
    EXPECT_EQ(-2, world.component<WaterTrigger>("Water2").Lifes) << "only the first water volume";
    EXPECT_EQ(BallScript::BallMode::FALL, world.component<BallScript>("Ball").getMode());
    EXPECT_EQ(1, world.logged("FALLOUT0"));
    // The countdown no longer matters once the panel is closed.
    world.runtime->stepSeconds(6);
    EXPECT_FALSE(active("Canvas/GameOverPanel"));
    EXPECT_EQ(1.0f, mg::Clock::timeScale());
}

// GiveReward: the pending flag decides, the live screen receives the save-me.
struct RewardCase {
    const char* name;
    int storedFlag;  // -1: never written (a fresh install)
    bool screenAlive;
    bool savedMe;
    int flagAfter;
};

class GiveRewardTest : public SaveMeTest, public ::testing::WithParamInterface<RewardCase> {};

// A key never written counts as pending, a stored 1 is granted and reset to 0, and 0 or 2 grants
// nothing and stays as it is. With no live screen a pending reward is used up without a save-me.
TEST_P(GiveRewardTest, GrantsOnlyAPendingRewardToALiveScreen) {
    const RewardCase& c = GetParam();
    if (c.storedFlag >= 0) mg::Prefs::setInt("isRewardedVideo", c.storedFlag);
    gui.ShowSaveMePanel();
    world.runtime->step();
    if (!c.screenAlive) {
        // The step after destroy lets the removal take effect before _instance is checked. From
        // here on the checks go through world, because gui refers to the destroyed component.
        world.object("Screen").destroy();
        world.runtime->step();
        ASSERT_FALSE(GamePlayGUI::_instance);
    }
    RewardPlayer::GiveReward();
    EXPECT_EQ(c.flagAfter, mg::Prefs::getInt("isRewardedVideo", 1));
    EXPECT_EQ(!c.savedMe, active("Canvas/SaveMePanel"));
    EXPECT_EQ(c.savedMe ? 1 : 0, world.component<WaterTrigger>("Water").Lifes);
}

INSTANTIATE_TEST_SUITE_P(Flags, GiveRewardTest,
                         ::testing::Values(RewardCase{"FreshInstall", -1, true, true, 0},
                                           RewardCase{"Pending", 1, true, true, 0},
                                           RewardCase{"NotPending", 0, true, false, 0},
                                           RewardCase{"OtherValue", 2, true, false, 2},
                                           RewardCase{"NoLiveScreen", 1, false, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SaveMeTest, TwoRewardsForOneRequestGrantOneSaveMe) {
    world.runtime->step();
    // Starting from 0 proves that the 1 read below was stored by the button's handler, which is
    // invoked directly here without a mouse click.
    mg::Prefs::setInt("isRewardedVideo", 0);
    gui.ShowSaveMePanel();
    world.runtime->step();
    world.component<mg::UiButton>("Canvas/SaveMePanel/SaveMeButton").onClick.front().invoke();
    EXPECT_EQ(1, mg::Prefs::getInt("isRewardedVideo", 0)) << "the save-me request marks the reward pending";
    RewardPlayer::GiveReward();
    EXPECT_FALSE(active("Canvas/SaveMePanel"));
    gui.ShowSaveMePanel();
    // The first reward has already set the flag back to 0, so this call finds nothing pending and
    // leaves the reopened panel alone.
    RewardPlayer::GiveReward();
    EXPECT_TRUE(active("Canvas/SaveMePanel")) << "the second reward is ignored";
    EXPECT_EQ(0, mg::Prefs::getInt("isRewardedVideo", 1));
}

// The two pointers follow different rules: _instance keeps the first screen to register, while
// instance is replaced by each newer one.
TEST(PlayScreenRegistration, TheFirstLiveScreenTakesRewardsTheLatestTakesTheHole) {
    WorldOptions o;
    o.scene = R"({"objects": [
        {"name": "A", "components": [{"type": "_GamePlayGUI"}]},
        {"name": "B", "components": [{"type": "_GamePlayGUI"}]}]})";
    AdsWorld world(o);
    world.runtime->step();
    auto& a = world.component<GamePlayGUI>("A");
    auto& b = world.component<GamePlayGUI>("B");
    EXPECT_EQ(&a, GamePlayGUI::_instance.get());
    EXPECT_EQ(&b, GamePlayGUI::instance.get());

    world.object("A").destroy();
    world.runtime->step();
    // B is still alive but does not move up into the place A left; C takes it when it registers.
    GamePlayGUI* c = world.scene().create("C").add<GamePlayGUI>();
    world.runtime->step();
    EXPECT_EQ(c, GamePlayGUI::_instance.get()) << "a destroyed screen gives its place up";
    EXPECT_EQ(c, GamePlayGUI::instance.get());
}

}  // namespace
