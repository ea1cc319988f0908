// The ball's modes and its aiming: the power swing, the shot, turning, the bird's-eye switch,
// the frozen ball after the hole, tee placement and start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ball/hill_trigger.h"
#include "ball/joystick.h"
#include "ball_fixture.h"
#include "cameras/birds_eye_camera.h"
#include "core/gui.h"
#include "core/services.h"

using balltest::Announcements;
using balltest::BallFixture;
using mg::Vec3;
using Mode = BallScript::BallMode;

namespace {

// The expected launch speed divides by this value, so it has to equal the mass of the body that
// makeBall gives the ball.
constexpr float MASS = 2.0f;

// The ball's yaw in (-180, 180].
float yawOf(const mg::SceneObject& o) { return mg::deltaAngle(0.0f, o.eulerAngles().y); }

class Aiming : public BallFixture {
protected:
    // A ball ready to aim on a floor, facing +z, with the aim camera's glide over.
    void SetUp() override {
        start();
        floor();
        aimCamera();
        makeBall();
        frame();  // start-up
        // Start-up leaves the ball in INIT, so aiming has to be requested here, after the frame
        // that runs start-up.
        ball->setMode(Mode::AIM);
    }
};

TEST_F(Aiming, ThePowerSwingsBetweenItsLimitsAndIsFullAfterATenthOfASecond) {
    ball->m_currentPower = 0.0f;
    std::vector<float> power;
    // holdFire presses the button and runs a frame itself, so the first sample is already 0.2 and
    // the loop below brings the count to 30. One sweep up and one down take about ten frames, so
    // 30 samples hold more than a full cycle.
    holdFire();
    power.push_back(ball->m_currentPower);
    for (int i = 1; i < 30; ++i) {
        frame();
        power.push_back(ball->m_currentPower);
    }
    // 10 per second from 0: five frames of 0.02 s make full power.
    EXPECT_NEAR(power[4], 1.0f, 1e-5f);
    // Exact equality works here because the swing is clamped: at either end it stores the limit
    // itself and not a sum that is nearly the limit.
    EXPECT_EQ(1.0f, *std::max_element(power.begin(), power.end()));
    EXPECT_EQ(0.001f, *std::min_element(power.begin(), power.end()));
    for (float p : power) {
        EXPECT_GE(p, 0.001f);
        EXPECT_LE(p, 1.0f);
    }
    // Up to the top, down to the bottom, and up again.
    auto top = std::find(power.begin(), power.end(), 1.0f);
    auto bottom = std::find(top, power.end(), 0.001f);
    // Guards both dereferences below. If the top was missing, the second search started at the end
    // and returned the end, so this one check covers both limits.
    ASSERT_NE(power.end(), bottom);
    // Two samples after the first 1.0 the power must be falling. Looking two ahead leaves room for
    // one more sample at the limit, since five float steps of 0.2 may land a hair beside 1.
    EXPECT_LT(*(top + 2), 1.0f);
    EXPECT_GT(*(bottom + 1), 0.001f);
    EXPECT_EQ(Mode::AIM, ball->getMode());
}

// The power starts at 0, which is below the swing's lower limit of 0.001. The first charging frame
// must add 10 * 0.02 = 0.2 to it, not start by falling.
TEST_F(Aiming, TheFirstChargeRisesFromAnEmptyBarAsEveryLaterOneDoes) {
    EXPECT_EQ(0.0f, ball->m_currentPower);
    holdFire();
    EXPECT_NEAR(0.2f, ball->m_currentPower, 1e-5f);
}

// The power and the direction of the swing are separate state. A stop empties the power but leaves
// the direction, so a shot released while the bar falls makes the next charge begin with a fall.
TEST_F(Aiming, TheSwingDirectionCarriesOverToTheNextShot) {
    ball->m_currentPower = 0.0f;
    holdFire();
    frames(6);  // over the top: falling again
    const float falling = ball->m_currentPower;
    frame();
    ASSERT_LT(ball->m_currentPower, falling);
    releaseFire();
    ASSERT_EQ(Mode::ACTION, ball->getMode());
    // Stops the ball directly, so that no roll has to be simulated before the next charge.
    ball->stopBall();
    ASSERT_EQ(Mode::AIM, ball->getMode());
    EXPECT_EQ(0.0f, ball->m_currentPower);
    holdFire();
    // The direction is still down: 0 - 0.2 is clamped to 0.001, and reaching that limit turns the
    // swing round. The next frame therefore rises to 0.201.
    EXPECT_EQ(0.001f, ball->m_currentPower);
    frame();
    EXPECT_NEAR(0.201f, ball->m_currentPower, 1e-5f);
}

TEST_F(Aiming, TheShotUsesThePowerBeforeTheReleaseFrameAndLaunchesAtForceTimesStepOverMass) {
    Announcements heard;
    ball->m_currentPower = 0.3f;
    holdFire();
    frame();  // 0.3 + 2 frames of 0.2
    // Kept from before the release, so the exact comparison below fails if the release frame adds
    // even one more step of 0.2.
    const float charged = ball->m_currentPower;
    ASSERT_NEAR(0.7f, charged, 1e-5f);
    releaseFire();
    EXPECT_EQ(charged, ball->m_currentPower) << "the release frame charges nothing";
    EXPECT_EQ(Mode::ACTION, ball->getMode());
    // The opposite of the aiming state, in which the body is kinematic and the indicator is shown.
    // A kinematic body would not take up the shot's force.
    EXPECT_FALSE(body().isKinematic());
    EXPECT_FALSE(trailShown());
    // The order counts as well: the game's ROLL goes out before the ball's own ACTION, so a
    // listener to ACTION can rely on ROLL having been raised.
    EXPECT_EQ((std::vector<std::string>{"Game:ROLL", "Ball:ACTION"}), heard.lines);
    EXPECT_EQ(1, audioPlays("stroke"));
    frame();  // the physics step that takes the force
    // The force acts for a single physics step, so the gain in speed is force * time / mass. With
    // a charge of 0.7 and steps of 0.02 s that is 0.007 times ballForce.
    const float speed = charged * ball->ballForce * STEP / MASS;
    EXPECT_NEAR(0.0f, body().velocity().x, 1e-4f);
    EXPECT_NEAR(speed, body().velocity().z, 1e-3f);
    EXPECT_EQ(Vec3(0, 0, 1), ball->getFireDir());
}

TEST_F(Aiming, ReleasingWithoutAChargeFiresNothing) {
    Announcements heard;
    // The button comes up without having gone down in this test, and the power is still 0. The
    // ball must stay as aiming left it, held kinematic and with its indicator showing.
    releaseFire();
    frames(3);
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_TRUE(body().isKinematic());
    EXPECT_TRUE(trailShown());
}

// A stick position and the yaw it must lead to. Half deflection gives 0.5 * 600 * 0.06 s = 18
// degrees, and inversion changes the sign alone.
struct TurnCase {
    const char* name;
    // Stored under GolfXAxis. The value 1 inverts the axis, while another number such as 2 counts
    // as not inverted.
    int invertedPref;
    float stickX;
    float expectedYaw;  // after three aiming frames of 0.02 s at 600 degrees a second
};

class Turning : public BallFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turning, TheStickTurnsTheBallAtARatePerSecondAndTheShotFollowsItsFacing) {
    const TurnCase& c = GetParam();
    start();
    floor();
    aimCamera();
    VJHandler& s = stick();
    // Written before the ball exists, so the value is in place however early the ball reads it.
    mg::Prefs::setInt("GolfXAxis", c.invertedPref);
    makeBall();
    frame();
    // The y of 0.8 must have no effect: the expected yaw follows from x alone, and the shot has to
    // stay level.
    s.InputDirection = {c.stickX, 0.8f, 0.0f};
    ball->setMode(Mode::AIM);
    holdFire();
    frame();
    // The release frame still turns the ball before it fires, which makes it the third turning
    // frame after the one in holdFire and the plain one above. If the shot came first, the yaw
    // would be 12 degrees instead of 18.
    frame([](mg::InputState& in) { in.mouseButtonEvent(1, false); });
    // Asks the script for the rotation, because the shot resets the object's own rotation and the
    // heading could no longer be read from there.
    EXPECT_NEAR(c.expectedYaw, mg::deltaAngle(0.0f, ball->getBallRotation().eulerAngles().y), 1e-3f);
    const float rad = c.expectedYaw * mg::DEG2RAD;
    const Vec3 fired = ball->getFireDir();
    // A level heading at yaw a points along (sin a, 0, cos a), so 18 degrees gives about (0.309,
    // 0, 0.951).
    EXPECT_NEAR(std::sin(rad), fired.x, 1e-4f);
    EXPECT_NEAR(0.0f, fired.y, 1e-6f);
    EXPECT_NEAR(std::cos(rad), fired.z, 1e-4f);
    // The shot leaves the ball's own rotation at identity.
    EXPECT_TRUE(mg::sameRotation(mg::Quat::identity(), ballObject->rotation()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Turning,
                         ::testing::Values(TurnCase{"Right", 0, 0.5f, 18.0f}, TurnCase{"Left", 0, -1.0f, -36.0f},
                                           TurnCase{"RightInverted", 1, 0.5f, -18.0f},
                                           TurnCase{"OtherPrefValueIsNotInverted", 2, 0.5f, 18.0f},
                                           TurnCase{"Still", 0, 0.0f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// One reason why aiming is refused, each set up alone so that a case fails for its own condition.
// The glide is used just when there is a camera to carry it.
struct RefusedCase {
    const char* name;
    bool camera;
    float glide;
    bool aimDisabled;
};

class AimRefused : public BallFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AimRefused, NoTurningNoChargingNoTab) {
    const RefusedCase& c = GetParam();
    start();
    floor();
    // A glide of 10 s far outlasts the few short frames of this test, while a glide of 0 is over
    // at once.
    if (c.camera) aimCamera().rotateTowardsTime = c.glide;
    VJHandler& s = stick();
    makeBall().aimDisabled = c.aimDisabled;
    frame();
    // Full deflection would turn a working aim by 12 degrees in each frame, so even a single frame
    // that slips through shows in the yaw.
    s.InputDirection = {1.0f, 0.0f, 0.0f};
    ball->setMode(Mode::AIM);
    holdFire();
    pressTab();
    frames(3);
    EXPECT_EQ(0.0f, ball->m_currentPower);
    // The request for AIM is granted and the mode stays there. What is refused is the work done
    // per frame, including the Tab switch to BIRDS_EYE.
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_NEAR(0.0f, yawOf(*ballObject), 1e-4f);
    // Showing the indicator and holding the body kinematic are part of a working aim, so a refused
    // one must leave both undone.
    EXPECT_FALSE(trailShown());
    EXPECT_FALSE(body().isKinematic());
}

INSTANTIATE_TEST_SUITE_P(Cases, AimRefused,
                         ::testing::Values(RefusedCase{"NoAimCamera", false, 0, false},
                                           RefusedCase{"GlideNotOver", true, 10.0f, false},
                                           RefusedCase{"AimDisabled", true, 0.0f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Aiming, TabSwitchesToBirdsEyeAndTheSameFrameStillTurnsAndCharges) {
    VJHandler& s = stick();
    cup({0, 0, 8});  // straight ahead: the turn below takes the ball off it
    frame();
    s.InputDirection = {1.0f, 0.0f, 0.0f};
    ball->m_currentPower = 0.5f;
    Announcements heard;
    // Fire and Tab arrive in one frame, and Tab goes up again within it, so the press has to
    // register although the key is no longer down when the frame's handlers run.
    frame([](mg::InputState& in) {
        in.mouseButtonEvent(1, true);
        in.keyEvent(mg::Key::Tab, true);
        in.keyEvent(mg::Key::Tab, false);
    });
    EXPECT_EQ(Mode::BIRDS_EYE, ball->getMode());
    EXPECT_EQ(std::vector<std::string>{"Ball:BIRDS_EYE"}, heard.lines);
    // One frame's worth of each: 0.5 + 0.2 for the charge and 600 * 0.02 = 12 degrees for the
    // turn. Leaving the handler as soon as the mode switches would lose both.
    EXPECT_NEAR(0.7f, ball->m_currentPower, 1e-5f);
    EXPECT_NEAR(12.0f, yawOf(*ballObject), 1e-3f);
    // In the overview nothing turns or charges, and releasing fires nothing.
    frames(2);
    releaseFire();
    EXPECT_NEAR(0.7f, ball->m_currentPower, 1e-5f);
    EXPECT_NEAR(12.0f, yawOf(*ballObject), 1e-3f);
    EXPECT_EQ(Mode::BIRDS_EYE, ball->getMode());
    // The stick is centred before going back, since a frame of aiming at full deflection would add
    // 12 degrees and hide whether the heading was kept.
    s.InputDirection = {0.0f, 0.0f, 0.0f};
    pressTab();
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_EQ((std::vector<std::string>{"Ball:BIRDS_EYE", "Ball:AIM"}), heard.lines);
    // The aim camera turns the ball to the cup as it comes on; back from above, the ball
    // still faces where the player had turned it.
    EXPECT_NEAR(12.0f, yawOf(*ballObject), 1e-3f);
}

TEST_F(Aiming, NoHandlerRunsWhilePaused) {
    GameConfig::setPaused(true);
    holdFire();
    pressTab();
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_EQ(0.0f, ball->m_currentPower);
    GameConfig::setPaused(false);
    // The same key works as soon as the flag is cleared, which shows that the pause held it back
    // and not the setup. The fire button is still down here, so the power may grow again and is
    // not checked any more.
    pressTab();
    EXPECT_EQ(Mode::BIRDS_EYE, ball->getMode());
}

TEST_F(Aiming, VelocitySamplingRunsEveryFrameEvenWhilePaused) {
    // Aiming holds the body kinematic, so it is freed first to let it carry the velocity set
    // below.
    body().setKinematic(false);
    body().setVelocity({1, 0, 0});
    GameConfig::setPaused(true);
    frame();
    // Compared exactly, so neither gravity nor drag may have changed the velocity by the time it
    // is sampled.
    EXPECT_EQ(Vec3(1, 0, 0), ball->getDir());
    body().setVelocity({2, 0, 0});
    frame();
    // Each sample pushes the one before it into getPrevDir. If sampling stopped during a pause,
    // the two would no longer describe neighbouring frames.
    EXPECT_EQ(Vec3(1, 0, 0), ball->getPrevDir());
    EXPECT_EQ(Vec3(2, 0, 0), ball->getDir());
}

// A ball past start-up with no aim camera and no game controller, so mode changes can be checked
// without the aim acting on the body or a controller answering.
class Modes : public BallFixture {
protected:
    void SetUp() override {
        start();
        floor();
        makeBall();
        frame();
    }
};

TEST_F(Modes, EveryRequestIsAnnouncedByItsName) {
    Announcements heard;
    // WIN has to come last, because the ball does not leave it and the mode check after any later
    // request would fail.
    for (Mode m :
         {Mode::INIT, Mode::ON_TEE, Mode::AIM, Mode::ACTION, Mode::FALL, Mode::NULL_MODE, Mode::BIRDS_EYE, Mode::WIN}) {
        ball->setMode(m);
        EXPECT_EQ(m, ball->getMode());
    }
    EXPECT_EQ((std::vector<std::string>{"Ball:INIT", "Ball:ON_TEE", "Ball:AIM", "Ball:ACTION", "Ball:FALL", "Ball:NULL",
                                        "Ball:BIRDS_EYE", "Ball:WIN"}),
              heard.lines);
}

TEST_F(Modes, WinIsNeverLeftAndLaterRequestsOnlyAnnounce) {
    ball->setMode(Mode::ACTION);
    Announcements heard;
    GameManager::enterState("SHOWSCORE");
    EXPECT_EQ(Mode::WIN, ball->getMode());
    // Being in WIN and having won are separate: SHOWSCORE sets the mode, and the flag follows with
    // the next request for a mode.
    EXPECT_FALSE(ball->hasWon());
    // Freed by hand so that the check below proves the refused request freezes the body again.
    body().setKinematic(false);
    ball->setMode(Mode::AIM);
    EXPECT_EQ(Mode::WIN, ball->getMode());
    EXPECT_TRUE(ball->hasWon());
    EXPECT_TRUE(body().isKinematic());
    ball->setMode(Mode::ACTION);
    // A fall after the end neither changes the mode nor announces anything, which is why the list
    // below ends with the ACTION request.
    ball->fallout();
    frames(3);
    EXPECT_EQ(Mode::WIN, ball->getMode());
    // The ball hears the state before the recorder does, and announces inside that raise.
    EXPECT_EQ((std::vector<std::string>{"Ball:WIN", "Game:SHOWSCORE", "Ball:AIM", "Ball:ACTION"}), heard.lines);
}

TEST_F(Modes, OtherGameStatesAreIgnored) {
    ball->setMode(Mode::AIM);
    // The lower-case entry pins down that state names are matched with their case: SHOWSCORE ends
    // play, showscore does nothing.
    for (const char* s : {"INIT", "PLAY", "PAUSE", "SUBMTSCORE", "WATER_HAZARD", "ROLL", "showscore"})
        GameManager::enterState(s);
    EXPECT_EQ(Mode::AIM, ball->getMode());
}

TEST_F(Modes, AfterVictoryEveryRequestAnnouncesButTheBallStaysFrozen) {
    ball->setMode(Mode::ACTION);
    // Unless victory freezes the body, this speed carries the ball 0.06 along x in each frame,
    // which the position check at the end would catch.
    body().setVelocity({3, 0, 0});
    ball->victory();
    EXPECT_EQ(Mode::WIN, ball->getMode());
    // Unlike SHOWSCORE, victory sets the flag at once, without waiting for a further request.
    EXPECT_TRUE(ball->hasWon());
    EXPECT_TRUE(body().isKinematic());
    Announcements heard;
    ball->setMode(Mode::AIM);
    ball->setMode(Mode::BIRDS_EYE);
    EXPECT_EQ(Mode::WIN, ball->getMode());
    EXPECT_EQ((std::vector<std::string>{"Ball:AIM", "Ball:BIRDS_EYE"}), heard.lines);
    const Vec3 at = ballObject->position();
    frames(10);
    EXPECT_EQ(at, ballObject->position());
}

TEST_F(Modes, TheCursorIsReleasedOutsideTheModesOfPlayAndWhenTimeStands) {
    // ON_TEE is not in this table; the tee placement test checks that the cursor stays locked
    // there.
    const std::pair<Mode, bool> kept[] = {{Mode::INIT, false}, {Mode::AIM, true},       {Mode::ACTION, true},
                                          {Mode::FALL, true},  {Mode::BIRDS_EYE, true}, {Mode::NULL_MODE, false},
                                          {Mode::WIN, false}};
    for (auto [mode, locked] : kept) {
        // Written straight to the field, which skips the announcement and whatever else setMode
        // does on the way into a mode.
        ball->m_ballMode = mode;
        // Locked anew for each mode, because a mode that released the cursor would otherwise spoil
        // the next case.
        mg::App::setCursorLocked(true);
        frame();
        EXPECT_EQ(locked, mg::App::cursorLocked()) << BallManager::modeName(mode);
    }
    // AIM keeps the cursor while time runs, as the table shows, so the release below can come from
    // the time scale alone.
    ball->m_ballMode = Mode::AIM;
    mg::App::setCursorLocked(true);
    mg::Clock::setTimeScale(0.0f);
    frame();
    EXPECT_FALSE(mg::App::cursorLocked());
}

// The answer depends on the camera and not on the ball's mode: it is true once a bird's-eye camera
// exists and its rise is over. A missing camera and one with 5 s to go both give false.
TEST_F(Modes, BirdWatchingNeedsABirdsEyeCameraThatHasRisen) {
    EXPECT_FALSE(ball->isNotBirdWatching());
    auto* cam = object("Overview", {}).add<BirdsEyeCamera>();
    cam->rotateTowardsTime = 0.0f;
    EXPECT_TRUE(ball->isNotBirdWatching());
    cam->rotateTowardsTime = 5.0f;
    EXPECT_FALSE(ball->isNotBirdWatching());
}

// Every mode with the name it is announced by and configured by.
const std::pair<Mode, const char*> MODE_NAMES[] = {{Mode::INIT, "INIT"}, {Mode::ON_TEE, "ON_TEE"},
                                                   {Mode::AIM, "AIM"},   {Mode::ACTION, "ACTION"},
                                                   {Mode::FALL, "FALL"}, {Mode::NULL_MODE, "NULL"},
                                                   {Mode::WIN, "WIN"},   {Mode::BIRDS_EYE, "BIRDS_EYE"}};

TEST_F(Modes, ModeNames) {
    for (auto [mode, name] : MODE_NAMES) EXPECT_STREQ(name, BallManager::modeName(mode));
}

// A scene file names the starting mode by the word the ball announces it with.
TEST_F(Modes, SceneFilesNameEachModeAsItIsAnnounced) {
    const mg::TypeInfo* type = registry.find("BallScript");
    ASSERT_NE(type, nullptr);
    const mg::FieldInfo* field = type->findField("m_ballMode");
    ASSERT_NE(field, nullptr);
    // The names are indexed by the mode's numeric value, so they must follow the order of the
    // enum. Comparing the sizes first keeps the lookups below in range and catches a mode added on
    // one side alone.
    ASSERT_EQ(std::size(MODE_NAMES), field->enumNames.size());
    for (auto [mode, name] : MODE_NAMES)
        EXPECT_EQ(BallManager::modeName(mode), field->enumNames.at(static_cast<std::size_t>(mode))) << name;
}

TEST_F(BallFixture, OnAPhoneTheFireControlChargesAndTheMouseDoesNot) {
    start(mg::RunPlatform::Android);
    floor();
    aimCamera();
    makeBall();
    frame();
    ball->setMode(Mode::AIM);
    holdFire();
    frame();
    // The mouse button has been down for two frames, which on the desktop would have charged 0.4.
    EXPECT_EQ(0.0f, ball->m_currentPower);
    // The call just records the press; charging and firing happen in the frame that follows. The
    // mouse button stays down to the end, so the shot comes from letting go of the control.
    ball->OnButtonPress(true);
    frame();
    EXPECT_NEAR(0.2f, ball->m_currentPower, 1e-5f);
    ball->OnButtonPress(false);
    frame();
    EXPECT_EQ(Mode::ACTION, ball->getMode());
}

// The on-screen control is drawn on the desktop too, so there it charges and shoots under the
// mouse as the right button does.
TEST_F(BallFixture, OnTheDesktopTheFireControlChargesAndShootsToo) {
    start();
    floor();
    aimCamera();
    makeBall();
    frame();
    ball->setMode(Mode::AIM);
    ball->OnButtonPress(true);
    frames(2);
    // Two frames charge 0.4. A value above 0.2 shows that one press keeps charging until the
    // control is let go.
    EXPECT_GT(ball->m_currentPower, 0.2f);
    ball->OnButtonPress(false);
    frame();
    EXPECT_EQ(Mode::ACTION, ball->getMode());
}

TEST_F(BallFixture, StartUpFacesTheCupLevelHidesTheIndicatorAndRemovesTheOldJoystick) {
    start();
    floor();
    // The cup lies 3 up while the ball must look at it level, so start-up has to replace the cup's
    // height with the ball's own. Without that the ball would tilt, and forward().y would not be
    // 0.
    cup({10, 3, 10});
    mg::SceneObject& pad = object("Pad", {});
    pad.add<mg::ScreenImage>();
    pad.add<Joystick>();
    makeBall();
    // Switched on first, so that finding it hidden afterwards is the work of start-up and not of
    // the way the ball was built.
    ballObject->findChild("TrailNode/Trail")->get<mg::MeshRenderer>()->setEnabled(true);
    frame();
    EXPECT_EQ(nullptr, scene().find("Pad"));
    EXPECT_FALSE(trailShown());
    EXPECT_EQ(Vec3(10, BALL_HEIGHT, 10), ball->getHolePos());
    EXPECT_NEAR(45.0f, yawOf(*ballObject), 1e-3f);
    EXPECT_NEAR(0.0f, ballObject->forward().y, 1e-5f);
    EXPECT_EQ(Mode::INIT, ball->getMode());
}

TEST_F(BallFixture, WithoutACupTheBallKeepsItsHeading) {
    start();
    floor();
    makeBall();
    ballObject->setEulerAngles({0, 30, 0});
    frame();
    // Start-up has already had its chance to turn the ball; the direct call shows that facing the
    // hole does nothing when there is none.
    ball->lookAtHole();
    EXPECT_NEAR(30.0f, yawOf(*ballObject), 1e-3f);
}

TEST_F(BallFixture, TeePlacementClampsTheOffsetAndPlacesTheBallForAiming) {
    start();
    floor();
    aimCamera();
    cup({0, 0, 20});
    makeBall({0, BALL_HEIGHT, 0}, true);
    GameScript& g = game();
    // Runs start-up and also puts the pointer at its starting place, so the first move below
    // counts as 10 and 5 and not as a jump from elsewhere.
    frame([](mg::InputState& in) { in.mouseMoveEvent({640, 360}); });
    ball->setMode(Mode::ON_TEE);
    Announcements heard;
    // Pointer right and down: the offset goes left and forward, 0.8 and 0.4 a frame, up to its bounds.
    mg::Vec2 pointer{640, 360};
    // Four frames would add up to -3.2 and 1.6, so the bounds of -2 and 1 are reached on the way
    // and the offset has to stay there.
    for (int i = 0; i < 4; ++i) {
        pointer += mg::Vec2(10, 5);
        frame([pointer](mg::InputState& in) { in.mouseMoveEvent(pointer); });
        EXPECT_TRUE(mg::App::cursorLocked());
        EXPECT_FALSE(body().useGravity());
        if (i == 0) {
            EXPECT_NEAR(-0.8f, ballObject->position().x, 1e-4f);
            EXPECT_NEAR(0.4f, ballObject->position().z, 1e-4f);
        }
    }
    EXPECT_NEAR(-2.0f, ballObject->position().x, 1e-4f);
    // While it is being placed the ball hangs one unit above its resting height, with gravity off
    // so that it does not sink between frames.
    EXPECT_NEAR(BALL_HEIGHT + 1.0f, ballObject->position().y, 1e-4f);
    EXPECT_NEAR(1.0f, ballObject->position().z, 1e-4f);
    EXPECT_EQ(Mode::ON_TEE, ball->getMode());
    // The left button sets the ball down: it loses the extra unit of height, keeps its offset and
    // gets gravity back.
    frame([](mg::InputState& in) { in.mouseButtonEvent(0, true); });
    EXPECT_TRUE(body().useGravity());
    EXPECT_NEAR(-2.0f, ballObject->position().x, 1e-4f);
    EXPECT_NEAR(BALL_HEIGHT, ballObject->position().y, 1e-4f);
    EXPECT_NEAR(1.0f, ballObject->position().z, 1e-4f);
    EXPECT_EQ(Mode::AIM, ball->getMode());
    EXPECT_EQ(GameScript::State::PLAY, g.getState());
    EXPECT_EQ(std::vector<std::string>{"Ball:AIM"}, heard.lines);
    // The heading is taken from the new place. From (-2, 1) to the cup at (0, 20) is 2 across and
    // 19 ahead, about 6 degrees to the right.
    EXPECT_NEAR(std::atan2(2.0f, 19.0f) * mg::RAD2DEG, yawOf(*ballObject), 1e-3f);
}

TEST_F(BallFixture, TheStartingModeComesFromTheSceneByName) {
    // Supplied before start, which loads the scene of this name. The mode is written as the
    // announced word NULL, not as the enumerator NULL_MODE.
    content.scene("empty", R"({"objects": [
        {"name": "Ball", "tag": "Player", "components": [{"type": "BallScript", "m_ballMode": "NULL", "ballForce": 100,
            "teeBounds": [-1, 1, -3, 3], "aimDisabled": true, "onWaterHitGO": {"template": "Spark"}}]},
        {"name": "Hill", "components": [{"type": "HillTrigger", "hillPhysXMat": {"physicsMaterial": "ice"},
            "drawGizmos": false}]}]})");
    start();
    BallScript* b = scene().find("Ball")->get<BallScript>();
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(Mode::NULL_MODE, b->getMode());
    EXPECT_EQ(100.0f, b->ballForce);
    EXPECT_EQ(mg::Vec4(-1, 1, -3, 3), b->teeBounds);
    EXPECT_TRUE(b->aimDisabled);
    // The field keeps the template's name as a reference, which can be checked without making an
    // instance of it.
    EXPECT_EQ("Spark", b->onWaterHitGO.name);
    HillTrigger* h = scene().find("Hill")->get<HillTrigger>();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("ice", h->hillPhysXMat.name);
    EXPECT_FALSE(h->drawGizmos);
    // Start-up runs in these frames and must not replace the mode that the scene chose.
    rt->stepFrames(3);
    EXPECT_EQ(Mode::NULL_MODE, b->getMode());
}

}  // namespace
