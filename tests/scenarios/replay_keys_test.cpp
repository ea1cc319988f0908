// REPLAY and REPLAY x2 on the score card by pointer, keys and pad, as RETRY HOLE is: each
// shows the hole's shot again at its own speed, the card out of the way until it ends.
#include <gtest/gtest.h>

#include <string>

#include "core/clock.h"
#include "core/scene.h"
#include "game/instant_replay.h"
#include "scenario_fixture.h"

namespace {

using mgtest::click;
using mgtest::Game;
using mgtest::key;
using mgtest::pad;
using mgtest::ScenarioContent;

struct ReplayWay {
    const char* name;
    std::string press;  // at 9.72, with the card out
    bool fast;          // REPLAY x2: over in half the time
};

// A shot that rolls straight on for `seconds`, taped as the recorder tapes a hole.
void tapeShot(Game& g, double seconds) {
    InstantReplay::tape = {};
    InstantReplay::tape.scene = g.scene().name();
    const auto samples = static_cast<int>(seconds / mg::Clock::fixedDelta());
    for (int i = 0; i < samples; ++i)
        InstantReplay::tape.path.push_back(mg::Vec3{0, 0.1f, 0.02f * static_cast<float>(i)});
}

// The tape is the game's one static: no test leaves its shot to the next.
class ReplayByEachWay : public ::testing::TestWithParam<ReplayWay> {
protected:
    void TearDown() override { InstantReplay::tape = {}; }
};

const std::string START = key(0.3, "Return");
const std::string SHOT = key(1.5, "Space", mgtest::INTO_THE_CUP);

TEST_P(ReplayByEachWay, ShowsTheShotAgainAndBringsTheCardBack) {
    const ReplayWay& w = GetParam();
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    Game g(content.path(), content.file("in.txt", START + SHOT + w.press));
    g.start(1);
    g.playUntil(9.62);
    ASSERT_TRUE(g.shown("HUD/ScorePanel")) << "a hole in one brings the card";
    tapeShot(g, 2.0);
    const InstantReplay* replay = g.object("HUD").get<InstantReplay>();
    ASSERT_NE(nullptr, replay);
    EXPECT_FALSE(replay->playing());
    g.playUntil(9.82);
    EXPECT_TRUE(replay->playing());
    EXPECT_FALSE(g.shown("HUD/ScorePanel")) << "the card stands aside while it plays";
    g.playUntil(11.22);
    EXPECT_EQ(!w.fast, replay->playing()) << "at double speed the two seconds take one";
    g.playUntil(12.22);
    EXPECT_FALSE(replay->playing());
    EXPECT_TRUE(g.shown("HUD/ScorePanel"));
    EXPECT_EQ(1, g.rt().currentIndex()) << "still the same hole's card";
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ReplayByEachWay,
    ::testing::Values(ReplayWay{"Pointer", click(9.72, "HUD/ScorePanel/ReplayButton"), false},
                      ReplayWay{"Keys", key(9.72, "V"), false}, ReplayWay{"Pad", pad(9.72, "leftshoulder"), false},
                      ReplayWay{"PointerDouble", click(9.72, "HUD/ScorePanel/ReplayFastButton"), true},
                      ReplayWay{"KeysDouble", key(9.72, "B"), true},
                      ReplayWay{"PadDouble", pad(9.72, "rightshoulder"), true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReplayKeys, DoNothingWhileTheCardIsAway) {
    ScenarioContent content({"scenes/menu.json", "test/cup_ahead.json", "test/long_green.json"});
    // V and B on the intro and while the ball rolls to the cup.
    Game g(content.path(),
           content.file("in.txt", key(0.1, "V") + key(0.2, "B") + START + SHOT + key(2.5, "V") + key(2.7, "B")));
    g.start(1);
    g.playUntil(0.05);
    tapeShot(g, 2.0);
    g.playUntil(3.0);
    EXPECT_FALSE(g.object("HUD").get<InstantReplay>()->playing());
    InstantReplay::tape = {};
}

}  // namespace
