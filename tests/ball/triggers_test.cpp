// The cup and the water: small holes built in code, a ball (tagged "Player", with its
// BallScript) sent through trigger volumes by the physics, and what the hubs, the play screen
// and the ball show afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/game_play_gui.h"
#include "ball/ball_script.h"
#include "ball/course_world.h"
#include "ball/victory_trigger.h"
#include "ball/water_trigger.h"
#include "core/physics.h"
#include "core/ui.h"

using coursetest::CourseWorld;
using coursetest::HubJournal;
using coursetest::need;
using mg::Vec3;

namespace {

// One physics step per frame.
constexpr float FRAME = 0.021f;

// Builds a hole in an empty world that is already started. Volumes and bodies are added first, one
// frame lets their components start, and only then are bodies pushed or placed into a volume.
class Hole : public ::testing::Test {
protected:
    mg::Scene& scene() { return world.scene(); }

    // A body that glides without gravity; the ball also gets its BallScript and tag.
    mg::SceneObject& body(const std::string& name, Vec3 at, bool player) {
        // The script and tag go on together before the first frame, which is when the triggers
        // look for the player.
        mg::SceneObject& o = scene().create(name);
        o.setPosition(at);
        o.add<mg::SphereCollider>()->setRadius(0.1f);
        auto* b = o.add<mg::PhysicsBody>();
        b->setUseGravity(false);
        if (player) {
            o.setTag("Player");
            o.add<BallScript>();
        }
        return o;
    }
    // After the first frame, since the ball comes to rest before it.
    static void push(mg::SceneObject& o, Vec3 velocity) { need(o.get<mg::PhysicsBody>()).setVelocity(velocity); }
    mg::SceneObject& volume(const std::string& name, Vec3 centre) {
        mg::SceneObject& o = scene().create(name);
        o.setPosition(centre);
        auto* c = o.add<mg::BoxCollider>();
        c->setTrigger(true);
        return o;
    }
    HubJournal& journal() { return *scene().create("Journal").add<HubJournal>(); }
    BallScript& ballOf(mg::SceneObject& o) { return need(o.get<BallScript>()); }
    // Runs whole frames until s is reached, so it rounds up: 0.6 s takes 29 frames, or 0.609 s.
    void seconds(float s) {
        for (float t = 0; t < s; t += FRAME) world.step(FRAME);
    }
    // Counts log lines that begin with FALLOUT. It matches the start only, because more text
    // follows the word, as in "FALLOUT0".
    int fallouts() const {
        int n = 0;
        for (const auto& l : world.runtime->logLines()) n += l.text.rfind("FALLOUT", 0) == 0;
        return n;
    }

    CourseWorld world;
};

TEST_F(Hole, TheCupEndsTheHoleForThePlayerOnlyInOrderAndFreezesTheBall) {
    mg::SceneObject& cup = volume("Cup", {0, 0, 3});
    cup.setTag("Hole");
    cup.add<VictoryTrigger>();
    HubJournal& hubs = journal();
    mg::SceneObject& ball = body("Ball", {0, 0, 0}, true);
    mg::SceneObject& pebble = body("Pebble", {2, 0, 0}, false);
    // The journal calls this while the game-over is being announced, so the recorded line shows
    // whether the ball had already won at that moment. Checking after the frame could not tell the
    // order.
    hubs.atGameOver = [&] {
        return ballOf(ball).hasWon() ? std::string("after victory") : std::string("before victory");
    };
    world.step(FRAME);
    push(ball, {0, 0, 5});

    // Set 0.2 aside on x and y, about 0.28 from the ball's path. The two radii add up to 0.2, so
    // the ball does not bump into it.
    pebble.setPosition({0.2f, 0.2f, 3});  // another body inside the cup
    world.step(FRAME);
    EXPECT_TRUE(hubs.lines.empty());
    EXPECT_FALSE(ballOf(ball).hasWon());

    seconds(0.6f);  // the ball rolls into the cup at about 0.5 s
    // Comparing the whole list checks the order and also that nothing else was announced.
    EXPECT_EQ(hubs.lines, (std::vector<std::string>{"gameover true after victory", "state SHOWSCORE"}));
    EXPECT_TRUE(ballOf(ball).hasWon());
    EXPECT_EQ(ballOf(ball).getMode(), BallScript::BallMode::WIN);

    // The ball covers about 2.4 units before it enters, so a larger z shows it was stopped inside
    // the cup and not put back at the start.
    const Vec3 restingAt = ball.position();
    EXPECT_GT(restingAt.z, 2.4f);
    seconds(0.5f);
    EXPECT_EQ(ball.position(), restingAt) << "the ball stays where it entered the cup";
    EXPECT_EQ(hubs.lines.size(), 2u) << "the cup fires once";
}

// Puts the ball into a cup and then a pond in two set-ups where the triggers hold no player: one
// tags the ball too late, the other leaves out its script. Neither an announcement nor a lost life
// may follow.
TEST_F(Hole, ATriggerWithoutAPlayerFoundBeforeItsFirstFrameIgnoresTheBall) {
    struct Case {
        const char* what;
        bool tagLate;     // the ball is tagged only after the triggers started
        bool withScript;  // the ball has its BallScript
    };
    for (const Case c : {Case{"tagged after the first frame", true, true}, Case{"no BallScript", false, false}}) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh world, since the triggers look for the player only once, at the
        // start.
        CourseWorld hole;
        mg::Scene& s = hole.scene();
        mg::SceneObject& cup = s.create("Cup");
        cup.setPosition({0, 0, 3});
        cup.add<mg::BoxCollider>()->setTrigger(true);
        cup.add<VictoryTrigger>();
        mg::SceneObject& water = s.create("Water");
        water.setPosition({0, 0, -3});
        water.add<mg::BoxCollider>()->setTrigger(true);
        WaterTrigger& lives = *water.add<WaterTrigger>();
        mg::SceneObject& ball = s.create("Ball");
        ball.add<mg::SphereCollider>()->setRadius(0.1f);
        ball.add<mg::PhysicsBody>()->setUseGravity(false);
        if (c.withScript) ball.add<BallScript>();
        if (!c.tagLate) ball.setTag("Player");
        HubJournal& hubs = *s.create("Journal").add<HubJournal>();
        // The triggers start in this frame, and the tag comes just before or just after it.
        hole.step(FRAME);
        if (c.tagLate) ball.setTag("Player");

        // Placing the ball in the volume is enough: the next physics step reports the entry
        // without any rolling.
        ball.setPosition({0, 0, 3});
        hole.step(FRAME);
        ball.setPosition({0, 0, -3});
        hole.step(FRAME);
        EXPECT_TRUE(hubs.lines.empty());
        EXPECT_EQ(lives.Lifes, 3);
    }
}

// Adds the play screen to the hole. A test that wants it calls playScreen() before its first step;
// one test leaves it out on purpose.
class Water : public Hole {
protected:
    // The play screen with its lives text and a closed save-me panel.
    void playScreen() {
        mg::SceneObject& gui = scene().create("PlayScreen");
        mg::SceneObject& lives = scene().create("Lives", &gui);
        livesText = lives.add<mg::UiText>();
        saveMe = &scene().create("SaveMePanel", &gui);
        saveMe->setActive(false);
        auto* screen = gui.add<GamePlayGUI>();
        // The screen's references are set by hand here, before a frame runs, as a scene file would
        // do it.
        screen->remainingLife = livesText;
        screen->SaveMePanel = saveMe;
    }

    mg::UiText* livesText = nullptr;
    mg::SceneObject* saveMe = nullptr;
};

// Follows one roll through two ponds. Each trigger counts its own lives from 3, while the fall
// belongs to the ball and is shared.
TEST_F(Water, EachVolumeTakesItsOwnLifeButTheBallFallsAndReturnsOnce) {
    playScreen();
    WaterTrigger& first = *volume("Pond", {0, 0, 3}).add<WaterTrigger>();
    WaterTrigger& second = *volume("Lake", {0, 0, 5}).add<WaterTrigger>();
    mg::SceneObject& ball = body("Ball", {0, 0, 0}, true);
    // Must outlast the way between the volumes, 2 units or 0.4 s at this speed, or the ball would
    // be returned before it reached the lake.
    ballOf(ball).fallTime = 1.0f;
    world.step(FRAME);
    push(ball, {0, 0, 5});
    EXPECT_EQ(livesText->text, "3");

    seconds(0.6f);  // into the pond at about 0.5 s
    EXPECT_EQ(first.Lifes, 2);
    EXPECT_EQ(second.Lifes, 3);
    EXPECT_EQ(livesText->text, "2");
    EXPECT_EQ(ballOf(ball).getMode(), BallScript::BallMode::FALL);

    seconds(0.5f);  // still falling: through the lake at about 0.9 s
    EXPECT_EQ(first.Lifes, 2);
    EXPECT_EQ(second.Lifes, 2);
    // Still 2, because the text shows the count of the volume that wrote it last, not a sum over
    // both.
    EXPECT_EQ(livesText->text, "2");
    EXPECT_EQ(fallouts(), 1) << "the second volume costs a life, not a second fall";
    EXPECT_GT(ball.position().z, 4.5f) << "nothing holds the ball while it falls";
    EXPECT_FALSE(saveMe->activeSelf());

    // The fall began at about 0.5 s and lasts 1 s; by now some 1.7 s have gone by.
    seconds(0.6f);  // the fall time has passed
    EXPECT_EQ(ball.position(), Vec3(0, 0, 0)) << "back where it started";
    EXPECT_EQ(need(ball.get<mg::PhysicsBody>()).velocity(), Vec3(0, 0, 0));
    EXPECT_EQ(fallouts(), 1);
}

TEST_F(Water, AtNoLivesLeftTheSaveMePanelOpensEachTimeAndTheBallStillReturns) {
    playScreen();
    mg::SceneObject& pond = volume("Pond", {0, 0, 3});
    WaterTrigger& water = *pond.add<WaterTrigger>();
    // One life, so the first entry already brings the count to 0.
    water.Lifes = 1;
    mg::SceneObject& ball = body("Ball", {0, 0, 0}, true);
    ballOf(ball).fallTime = 0.3f;
    world.step(FRAME);

    ball.setPosition({0, 0, 3});
    world.step(FRAME);
    EXPECT_EQ(water.Lifes, 0);
    EXPECT_EQ(livesText->text, "0");
    EXPECT_TRUE(saveMe->activeSelf());
    EXPECT_EQ(world.logged("SHowing Save Me Panel"), 1);
    EXPECT_EQ(fallouts(), 1);
    std::vector<std::string> order;
    // Keeps just the two kinds of line of interest, in the order they were logged, so other
    // messages cannot upset the comparison.
    for (const auto& l : world.runtime->logLines())
        if (l.text == "SHowing Save Me Panel" || l.text.rfind("FALLOUT", 0) == 0) order.push_back(l.text);
    EXPECT_EQ(order, (std::vector<std::string>{"SHowing Save Me Panel", "FALLOUT0"}))
        << "the panel opens before the fall";

    seconds(0.4f);
    EXPECT_EQ(ball.position(), Vec3(0, 0, 0)) << "the ball is returned after its fall time all the same";

    // The return to the start took the ball out of the pond, so this is a new entry and costs
    // another life. The count goes on below zero.
    ball.setPosition({0, 0, 3});  // in again
    world.step(FRAME);
    EXPECT_EQ(water.Lifes, -1);
    EXPECT_EQ(livesText->text, "-1");
    // Nothing closed the panel in between, so activeSelf could not show a second opening; the log
    // count does.
    EXPECT_EQ(world.logged("SHowing Save Me Panel"), 2);
}

TEST_F(Water, OtherBodiesCostNothingAndNoPlayScreenStillMeansAFall) {
    WaterTrigger& water = *volume("Pond", {0, 0, 3}).add<WaterTrigger>();
    mg::SceneObject& ball = body("Ball", {0, 0, 0}, true);
    mg::SceneObject& pebble = body("Pebble", {2, 0, 0}, false);
    world.step(FRAME);

    pebble.setPosition({0, 0, 3});
    world.step(FRAME);
    EXPECT_EQ(water.Lifes, 3);
    EXPECT_EQ(fallouts(), 0);

    // The pebble is still in the pond. 0.2 above it is the sum of both radii, so the ball does not
    // overlap it.
    ball.setPosition({0, 0.2f, 3});
    world.step(FRAME);
    EXPECT_EQ(water.Lifes, 2);
    EXPECT_EQ(ballOf(ball).getMode(), BallScript::BallMode::FALL);
}

// The win is set directly, without a cup. The trigger takes its life without regard to the ball's
// mode, but the ball refuses the fall and stays in WIN.
TEST_F(Water, AWonBallStillCostsALifeButDoesNotFall) {
    playScreen();
    WaterTrigger& water = *volume("Pond", {0, 0, 3}).add<WaterTrigger>();
    mg::SceneObject& ball = body("Ball", {0, 0, 0}, true);
    world.step(FRAME);
    ballOf(ball).victory();

    ball.setPosition({0, 0, 3});
    world.step(FRAME);
    EXPECT_EQ(water.Lifes, 2);
    EXPECT_EQ(livesText->text, "2");
    EXPECT_EQ(fallouts(), 0);
    EXPECT_EQ(ballOf(ball).getMode(), BallScript::BallMode::WIN);
}

// Uses a world of its own, loaded from a scene text. The 5 differs from the usual 3, so it shows
// that the file's value was read.
TEST_F(Hole, SceneFilesPlaceTheTriggers) {
    CourseWorld hole({.scene = R"({"objects": [
        {"name": "Cup", "tag": "Hole", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "VictoryTrigger"}]},
        {"name": "Pond", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "WaterTrigger", "Lifes": 5}]}]})"});
    EXPECT_NE(hole.find("Cup").get<VictoryTrigger>(), nullptr);
    EXPECT_EQ(need(hole.find("Pond").get<WaterTrigger>()).Lifes, 5);
}

}  // namespace
