// A shot tried ahead of time: the ball struck from a point at a heading and a power in a copy
// of the hole's physics world, with the ball's own rules (ball_feel) and those of the volumes
// it crosses (ball_trigger.h) frame by frame as the game runs them, until it rests, drops into
// the cup, or is lost to water or the void. The bot chooses its shots with it; the aim guide
// shows the player's.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "ball/ball_feel.h"
#include "core/math.h"
#include "core/physics.h"
#include "core/registry.h"

class BallScript;
class RhythmMover;

namespace ball_feel {

struct ShotResult {
    enum class End { Rest, Cup, Water, OutOfBounds };
    End end = End::Rest;
    mg::Vec3 rest;  // where it rests or is lost
    int steps = 0;  // physics steps simulated
    // Until the first wall or bumper touch: where the ball ran (sampled each step), and
    // whether it met one before it stopped.
    std::vector<mg::Vec3> path;
    bool bounced = false;
    // Given up by the caller before it ended (see ShotSimulator::GiveUp): rest is where the
    // ball was then.
    bool givenUp = false;
};

// The heading the ball faces at a yaw (degrees about +y; 0 faces +z, 90 faces +x).
mg::Vec3 headingOf(float yawDegrees);
float yawOf(mg::Vec3 direction);

class ShotSimulator {
public:
    // Timing of the frames the simulation plays: the game's frame (headless 1/60 s) and step.
    struct Timing {
        float frame = 1.0f / 60.0f;
        float step = 0.02f;
    };
    // For the ball of the running hole; null when its world cannot be copied.
    static std::unique_ptr<ShotSimulator> forBall(const BallScript& ball, Timing timing);

    // A shot from `start` (the ball's resting position) at `yawDegrees` and `power` (0..1).
    // `keepPath` records the run and stops it at its first wall or bumper touch (all the aim
    // guide shows), or once the path is `longestPath` long (no more is shown): the result's
    // rest is then where it stopped.
    ShotResult simulate(mg::Vec3 start, float yawDegrees, float power, bool keepPath = false,
                        float longestPath = std::numeric_limits<float>::infinity());

    // How a roll stands after a frame: where the ball is, and the longest path it may still
    // roll by the roll's clock and its drags, with room for a slope; infinite on a hill.
    struct Progress {
        mg::Vec3 position;
        float reach = 0;
    };
    // Asked after every frame of a run; true ends it there (a shot that can no longer end
    // well enough to matter need not be played out).
    using GiveUp = std::function<bool(const Progress&)>;
    ShotResult simulate(mg::Vec3 start, float yawDegrees, float power, const GiveUp& giveUp);

    const Tuning& tuning() const { return m_tuning; }

private:
    ShotSimulator() = default;

    // One shot's roll in the copy (shot_simulator.cpp), played in these steps.
    struct Run;
    using End = ShotResult::End;
    void strike(Run& run, mg::Vec3 direction, float power);
    // The physics steps of one frame; how the run ended in them, if it did.
    std::optional<End> playSteps(Run& run);
    std::optional<End> answerContacts(Run& run);
    std::optional<End> followBall(Run& run);
    // The frame's components after its steps; true when the roll stops.
    bool endFrame(Run& run);
    ShotResult play(mg::Vec3 start, float yawDegrees, float power, float pathLeft, const GiveUp* giveUp);
    float reach(const Run& run) const;

    std::unique_ptr<mg::PhysicsWorldCopy> m_copy;
    Tuning m_tuning;
    ContactLayers m_layers;
    mg::PhysicsMaterialRef m_surface;
    Timing m_timing;
    bool m_carried = false;  // the course has a volume that may carry the ball on (ice, a belt)
    // The pieces moved by the hole's clock (lifts, seesaws), that clock when the copy was made,
    // and the box the piece sweeps over its whole rhythm: a ball that cannot reach the box is
    // carried by nothing of it.
    struct Mover {
        const RhythmMover* mover;
        const mg::PhysicsBody* body;
        double clock;
        mg::Vec3 low, high;
    };
    std::vector<Mover> m_movers;
    void placeMovers(int steps);
    static Mover moverOf(const RhythmMover& mover, const mg::PhysicsBody& body);
    // Whether a ball at `p` that may still roll `reach` could touch a moving piece.
    bool mayMeetMover(mg::Vec3 p, float reach) const;
    std::vector<mg::CopyContact> m_contacts;
};

}  // namespace ball_feel
