// A moving piece of the course (a lift, a seesaw's plank) on a kinematic body: it goes from
// where the hole places it to a far pose and back on a rhythm, holding a while at each end.
// Its pose is a function of the hole's clock, and that clock runs only while a struck ball is
// in play, a physics step at a time, so the pieces stand still while the player aims and the
// shot simulation, which starts from that clock, moves them step by step as the live hole will.
#pragma once

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"

class BallScript;

class RhythmMover : public mg::Component {
public:
    mg::Vec3 travel{};  // the far end's offset from the placed position, in the hole's axes
    mg::Vec3 turn{};    // the far end's turn from the placed rotation, degrees about its own axes
    float period = 6;   // seconds for the way out and back, holds included
    float hold = 1.5f;  // seconds it waits at each end
    float phase = 0;    // seconds of the rhythm already gone when the hole starts

    struct Pose {
        mg::Vec3 position;
        mg::Quat rotation;
    };
    // How far along the way out it is at `clock` seconds: 0 at the placed end, 1 at the far.
    float shareAt(double clock) const;
    // Where the piece stands at `clock`, in the world (it is placed at the top of a hole).
    Pose poseAt(double clock) const;
    // The hole's clock as the piece has played it so far.
    double clock() const { return m_clock; }

    void OnStart() override;
    // Before each physics step: the clock runs on by the step while a struck ball is in play.
    void OnFixedStep() override;

private:
    bool ballInPlay();

    Pose m_placed;
    bool m_started = false;
    double m_clock = 0;
    mg::Ref<BallScript> m_ball;
};
