// What the ball tells the rest of the hole and what it asks of it, against stand-ins for the
// controller, the two views and the play screen: the ball needs nothing more of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/ball_peers.h"
#include "ball/water_trigger.h"
#include "ball_fixture.h"

using balltest::BallFixture;
using mg::Vec3;
using Mode = BallScript::BallMode;

namespace {

// Every report of the ball, in order; the strokes are whatever the test says.
class FakeHoleFlow : public HoleFlow {
public:
    int strokes = 0;
    std::vector<std::string> heard;

    int getNomStrokes() const override { return strokes; }
    void placeBall() override { heard.push_back("place"); }
    void onRollMode() override { heard.push_back("roll"); }
    void onStrokeEnd() override { heard.push_back("end"); }
    void onFallOutStart() override { heard.push_back("water"); }
    void onAimMode() override { heard.push_back("aim"); }
    void victory() override { heard.push_back("cup"); }
};

class FakeAimView : public AimView {
public:
    bool settled = true;
    bool isNotAiming() const override { return settled; }
};

class FakeOverview : public OverviewView {
public:
    bool settled = true;
    bool isNotAiming() const override { return settled; }
};

class FakePlayScreen : public PlayScreen {
public:
    std::vector<std::string> shown;

    void OnStart() override { instance = this; }
    void UpateUI(int lives) override { shown.push_back("lives " + std::to_string(lives)); }
    void ShowSaveMePanel() override { shown.push_back("save me"); }
    void GameOver() override { shown.push_back("game over"); }
};

class Peers : public BallFixture {
protected:
    // A ball on a floor with an aim view that has settled, and a stand-in controller.
    void SetUp() override {
        start();
        floor();
        object("View", {0, 5, -5}).add<FakeAimView>();
        makeBall();
        flow = object("Flow", {}).add<FakeHoleFlow>();
        frame();
    }
    // Frames until the ball is back to aiming; false if it never is.
    bool playUntilAiming() {
        for (int i = 0; i < 1000 && ball->getMode() != Mode::AIM; ++i) frame();
        return ball->getMode() == Mode::AIM;
    }
    FakeHoleFlow* flow = nullptr;
};

// The turns of a hole the ball goes through.
enum class Turn { Shot, TeePlacement, Cup, Water };

struct ReportCase {
    const char* name;
    Turn turn;
    int strokes;
    std::vector<std::string> heard;
    const char* logLine;  // "" for none expected
};

class Reports : public Peers, public ::testing::WithParamInterface<ReportCase> {
protected:
    void play(Turn turn) {
        switch (turn) {
            case Turn::Shot:
                ball->setMode(Mode::AIM);
                holdFire();
                releaseFire();
                ASSERT_TRUE(playUntilAiming());
                break;
            case Turn::TeePlacement:
                ball->setMode(Mode::ON_TEE);
                frame();
                frame([](mg::InputState& in) { in.mouseButtonEvent(0, true); });
                break;
            case Turn::Cup: ball->victory(); break;
            case Turn::Water:
                // A fall of 0.05 s, over in the third frame.
                ball->fallTime = 0.05f;
                ball->setMode(Mode::AIM);
                ball->fallout();
                frames(3);
                break;
        }
    }
};

TEST_P(Reports, TheBallReportsEachTurnOfTheHoleToItsFlow) {
    const ReportCase& c = GetParam();
    flow->strokes = c.strokes;
    play(c.turn);
    EXPECT_EQ(c.heard, flow->heard);
    if (*c.logLine) {
        EXPECT_EQ(1, countLines(c.logLine));
    }
}

// The stroke count in the log is the flow's; up to nine strokes the ball comes back to aim.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reports,
    ::testing::Values(ReportCase{"Shot", Turn::Shot, 0, {"roll", "end"}, ""},
                      ReportCase{"TeePlacement", Turn::TeePlacement, 0, {"place"}, ""},
                      ReportCase{"Cup", Turn::Cup, 2, {"end", "cup"}, ""},
                      ReportCase{"WaterAtNineStrokes", Turn::Water, 9, {"water", "end", "aim"}, "FALLOUT9"},
                      ReportCase{"WaterAtTenStrokes", Turn::Water, 10, {"water", "end"}, "FALLOUT10"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Peers, AFlowThatArrivesAfterTheBallStartedIsFoundAtTheNextFrame) {
    flow->object().destroy();
    frame();
    auto* late = object("LateFlow", {}).add<FakeHoleFlow>();
    frame();
    ball->victory();
    EXPECT_EQ((std::vector<std::string>{"end", "cup"}), late->heard);
}

struct ViewCase {
    const char* name;
    int aimView;       // 0 none, 1 still gliding, 2 settled
    int overviewView;  // the same for the overview
    bool aims;
    bool birdWatches;
};

class Views : public BallFixture, public ::testing::WithParamInterface<ViewCase> {};

// The aim view alone lets the ball take aim; the overview answers only for itself.
TEST_P(Views, TheBallAimsOnlyOnceItsAimViewHasSettled) {
    const ViewCase& c = GetParam();
    start();
    floor();
    if (c.aimView) object("Aim", {}).add<FakeAimView>()->settled = c.aimView == 2;
    if (c.overviewView) object("Overview", {}).add<FakeOverview>()->settled = c.overviewView == 2;
    makeBall();
    frame();
    ball->setMode(Mode::AIM);
    frame();
    EXPECT_EQ(c.aims, ball->isNotAiming());
    EXPECT_EQ(c.birdWatches, ball->isNotBirdWatching());
    EXPECT_EQ(c.aims, trailShown());
    holdFire();
    releaseFire();
    EXPECT_EQ(c.aims ? Mode::ACTION : Mode::AIM, ball->getMode());
}

INSTANTIATE_TEST_SUITE_P(Cases, Views,
                         ::testing::Values(ViewCase{"NoViews", 0, 0, false, false},
                                           ViewCase{"OnlyTheOverviewHasRisen", 0, 2, false, true},
                                           ViewCase{"AimViewGliding", 1, 2, false, true},
                                           ViewCase{"AimViewSettled", 2, 1, true, false},
                                           ViewCase{"BothSettled", 2, 2, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BallFixture, AnAimedBallOverNothingShowsTheGameOverOnThePlayScreenOnce) {
    start();
    auto* screen = object("Screen", {}).add<FakePlayScreen>();
    makeBall();
    frame();
    ball->setMode(Mode::AIM);
    frames(5);
    EXPECT_EQ(std::vector<std::string>{"game over"}, screen->shown);
}

TEST_F(BallFixture, EachEntryIntoTheWaterShowsTheLivesLeftAndTheLastOneOffersTheSaveMe) {
    start();
    floor();
    auto* screen = object("Screen", {}).add<FakePlayScreen>();
    auto* water = object("Pond", {0, 0, 5}).add<WaterTrigger>();
    makeBall();
    frame();
    ball->setMode(Mode::AIM);
    mg::Collider& ballCollider = mgtest::need(ballObject->get<mg::SphereCollider>());
    for (int i = 0; i < 3; ++i) water->OnTriggerEnter(ballCollider);
    EXPECT_EQ((std::vector<std::string>{"lives 2", "lives 1", "lives 0", "save me"}), screen->shown);
    EXPECT_EQ(Mode::FALL, ball->getMode());
}

}  // namespace
