// Plays a recorded round back (`--replay FILE`): on each recorded hole it starts the hole, places
// the ball, and strikes each recorded stroke from where it was struck, with its heading and power,
// on the frame it was struck on (or as soon after as the ball is ready); it clicks through the
// cards as a player would and goes on to the next recorded hole. Nothing is chosen or guessed:
// the round's physics is the same fixed-step physics it was played with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/math.h"
#include "core/ref.h"
#include "core/services.h"
#include "game/replay_file.h"
#include "platform/runtime/runtime.h"

class BallScript;

namespace mg {

class RunReplayer final : public FrameSystem {
public:
    // True while a replay strikes: before the frame's physics, where a player's stroke comes at
    // the end of the frame before. The recorder counts such a stroke a frame earlier, so a
    // replay recorded again replays the same.
    static inline bool strikingAtFrameStart = false;

    // A card or panel is clicked once it has been up this long (seconds), so a watcher sees it.
    static constexpr double PANEL_PAUSE = 0.5;

    // While it plays, the holes are no player's records (as the bot's are not).
    RunReplayer(Runtime& runtime, replay::Round round);
    ~RunReplayer() override;
    RunReplayer(const RunReplayer&) = delete;
    RunReplayer& operator=(const RunReplayer&) = delete;

    // The build index the replay starts at: its first hole's.
    int firstScene() const { return m_round.holes.front().buildIndex; }
    // Every recorded hole was played to where its recording ends.
    bool done() const { return m_done; }
    // Done, and that long ago in seconds (a window leaves the last card up a moment).
    bool doneFor(double seconds) const { return m_done && Clock::unscaledTime() - m_doneAt >= seconds; }

    // Physics steps past a hole's recorded end before a ball at rest there counts as gone otherwise.
    static constexpr size_t GRACE_STEPS = 150;

    void pollInput(InputState& input) override;
    void fixedStep(float dt) override;
    void sceneLoaded() override;

private:
    void playHole(Scene& scene, BallScript& ball, InputState& input);
    void strike(BallScript& ball, const replay::Stroke& stroke);
    // The hole's recording has run out: on to the next hole once its end shows.
    void leaveHole(Scene& scene, BallScript& ball, InputState& input);
    void nextHole(Scene& scene, InputState& input);
    // The card or the game over is up.
    bool holeEnded(Scene& scene) const;
    // The hole ended before its recording did, or not as it did: one warning, and the replay stops.
    void wentOtherwise(Scene& scene);
    void finish();
    // Clicks the button at `path` once it has been up PANEL_PAUSE; true when it is up.
    bool clickWhenUp(Scene& scene, const char* path, InputState& input);
    void click(Vec2 at, InputState& input);

    Runtime& m_runtime;
    replay::Round m_round;
    size_t m_hole = 0;
    size_t m_shot = 0;
    size_t m_steps = 0;  // physics steps since the hole's first stroke
    int64_t m_loadFrame = 0;
    bool m_loadAsked = false;
    bool m_done = false;
    double m_doneAt = 0;
    bool m_releaseNext = false;
    std::string m_panelSeen;
    double m_panelSince = 0;
};

}  // namespace mg
