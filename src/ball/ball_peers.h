// The parts of a hole the ball reports to and asks, as the ball sees them. The controller,
// the cameras and the play screen implement them; the ball knows no more of them than this,
// so it builds and tests without any of them. Each is a component, found the way peers are.
#pragma once

#include "core/component.h"
#include "core/ref.h"

// The hole's controller: counts the strokes and runs the hole around the ball's shot, its
// fall into the water and its way into the cup.
class HoleFlow : public mg::Component {
public:
    virtual int getNomStrokes() const = 0;
    // The ball was set down on the tee.
    virtual void placeBall() = 0;
    // A shot was struck: one more stroke.
    virtual void onRollMode() = 0;
    // The ball came to rest, came back from the water, or dropped into the cup.
    virtual void onStrokeEnd() = 0;
    // The ball went into the water and starts its fall.
    virtual void onFallOutStart() = 0;
    // The ball is back on the course after a fall and ready to aim.
    virtual void onAimMode() = 0;
    // The ball is in the cup.
    virtual void victory() = 0;
};

// The camera the player aims from.
class AimView : public mg::Component {
public:
    // The glide into the aim pose has run its full time.
    virtual bool isNotAiming() const = 0;
};

// The overview above the course.
class OverviewView : public mg::Component {
public:
    // The rise to the overview has run its full time.
    virtual bool isNotAiming() const = 0;
};

// The play screen: lives left, the save-me offer and the game over.
class PlayScreen : public mg::Component {
public:
    // The play screen of the running hole: always the latest one started.
    static inline mg::Ref<PlayScreen> instance;

    virtual void UpateUI(int lives) = 0;
    virtual void ShowSaveMePanel() = 0;
    virtual void GameOver() = 0;
};
