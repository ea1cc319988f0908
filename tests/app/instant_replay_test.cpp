// The score card's REPLAY on the course's hole 17: the ball goes along the recorded path from a
// view behind it and ends where the shots ended, twice as fast at double speed; any press ends
// it early; and afterwards the card, the ball and the camera are as they were.
#include <gtest/gtest.h>

#include "core/input.h"
#include "core/scene.h"
#include "game/game_script.h"
#include "game/instant_replay.h"
#include "replay_world.h"

namespace {

// Presses a key at the start of one chosen frame, where a device's events go.
class KeyAt final : public mg::FrameSystem {
public:
    void pollInput(mg::InputState& input) override {
        if (m_countdown > 0 && --m_countdown == 0) input.keyEvent(mg::Key::Space, true);
        else if (m_countdown == 0) input.keyEvent(mg::Key::Space, false);
    }
    void pressIn(int frames) { m_countdown = frames; }

private:
    int m_countdown = -1;
};

struct Watched {
    int frames = 0;
    float farthest = 0;      // from the path's sample shown
    float lookedAway = 1;    // the least the camera faced the ball (cosine)
    float farthestView = 0;  // the camera's greatest distance from the ball, once it caught up
    size_t lastShown = 0;
};

// Steps until the replay is over, checking each frame.
Watched watch(replaytest::ReplayWorld& w, InstantReplay& replay) {
    Watched seen;
    mg::SceneObject* camera = w.scene().findWithTag("MainCamera");
    const mg::SceneObject& ball = w.object("Ball");
    while (replay.playing() && seen.frames < 5000) {
        w.step();
        ++seen.frames;
        if (!replay.playing()) break;
        seen.lastShown = replay.shown();
        seen.farthest = std::max(seen.farthest, (ball.position() - InstantReplay::tape.path[replay.shown()]).length());
        const mg::Vec3 toBall = mg::normalize(ball.position() - camera->position());
        seen.lookedAway = std::min(seen.lookedAway, mg::dot(toBall, camera->forward()));
        if (seen.frames > 60)
            seen.farthestView = std::max(seen.farthestView, (ball.position() - camera->position()).length());
    }
    return seen;
}

class InstantReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.play();
        w.playOut([] {});
        ASSERT_TRUE(w.component<GameScript>("Game").hasFinishedHole());
        w.step(40);  // the card slides in
    }
    InstantReplay& replay() { return w.component<InstantReplay>("HUD"); }

    replaytest::ReplayWorld w;
};

}  // namespace

TEST_F(InstantReplayTest, ShowsTheShotsFromBehindTheBallAndEndsWhereTheyEnded) {
    const replay::HoleRun& played = replaytest::recordedHole().holes.front();
    ASSERT_EQ(InstantReplay::tape.scene, played.scene);
    ASSERT_EQ(InstantReplay::tape.path.size(), played.path.size());
    mg::SceneObject* camera = w.scene().findWithTag("MainCamera");
    const mg::Vec3 cameraAt = camera->position();
    const mg::Vec3 ballAt = w.object("Ball").position();

    replay().play();
    ASSERT_TRUE(replay().playing());
    EXPECT_FALSE(w.object("HUD/ScorePanel").activeSelf());
    EXPECT_EQ(w.object("Ball").position(), InstantReplay::tape.path.front());
    EXPECT_LT((InstantReplay::tape.path.front() - played.path.front()).length(), 0.01f);  // kept to the centimetre
    const Watched normal = watch(w, replay());
    EXPECT_LT(normal.farthest, 1e-4f);                    // the ball is where the recording had it
    EXPECT_GT(normal.lookedAway, 0.8f);                   // and the view is on it
    EXPECT_LT(normal.farthestView, 7.0f);                 // from close behind it
    EXPECT_EQ(normal.lastShown, played.path.size() - 1);  // to where the shots ended
    EXPECT_GT(normal.frames, 100);

    // The card as it was, the ball and the camera back.
    EXPECT_TRUE(w.object("HUD/ScorePanel").activeSelf());
    EXPECT_EQ(w.object("Ball").position(), ballAt);
    EXPECT_EQ(camera->position(), cameraAt);

    replay().playDouble();
    const Watched fast = watch(w, replay());
    EXPECT_EQ(fast.lastShown, played.path.size() - 1);
    EXPECT_NEAR(fast.frames, normal.frames / 2.0, 3.0);
}

TEST_F(InstantReplayTest, AnyPressEndsItAndTheCardComesBack) {
    KeyAt key;
    w.runtime->addSystem(&key);
    replay().play();
    key.pressIn(30);
    const Watched seen = watch(w, replay());
    w.runtime->removeSystem(&key);
    EXPECT_EQ(seen.frames, 30);
    EXPECT_FALSE(replay().playing());
    EXPECT_TRUE(w.object("HUD/ScorePanel").activeSelf());
}

TEST_F(InstantReplayTest, NothingToShowForAnotherHolesTape) {
    InstantReplay::tape.scene = "hole18";
    replay().play();
    EXPECT_FALSE(replay().playing());
    EXPECT_TRUE(w.object("HUD/ScorePanel").activeSelf());
}
