// The autoplay bot: an input source that plays the running hole as a player does, through
// the same input a player gives. Each frame, after the devices' events, it adds its own: a
// click on the panels' buttons (start the hole, continue after the card, no thanks to the
// save-me offer, the main menu after a game over), a hold of the on-screen stick to turn the
// ball, and the fire control held and let go at the power it wants (the secondary mouse
// button on a desktop, the fire button on a touch screen). It chooses each shot with the ShotChooser on a copy of the hole's
// world; its seed adds a small miss to every heading and power, so a hole is proven for a
// human hand. Told to play the menus, it starts the next round from the menu as a player
// would (the consent panel's yes, PLAY, level 1) and so goes round the course again and again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/bot_level.h"
#include "bot/course_map.h"
#include "bot/shot_chooser.h"
#include "core/input.h"
#include "core/random.h"
#include "core/ref.h"

class BallScript;

namespace mg {
class Scene;
class SceneObject;
}  // namespace mg

namespace bot {

class AutoplayBot {
public:
    // A panel is clicked once it has been up this long (seconds), so a watcher sees it.
    static constexpr double PANEL_PAUSE = 0.8;
    // A ball planned from within this of where the last shot was struck is back where it was.
    static constexpr float SAME_SPOT = 0.05f;

    // Its seed draws the hand's misses, at most as far as its level allows.
    explicit AutoplayBot(uint64_t seed, Level level = Level::Hard) : m_random(seed), m_hand(handOf(level)) {}

    // Once a frame, after the devices' events and before the frame runs.
    void feed(mg::InputState& input);

    // What it did on each hole it played, in order.
    struct HoleRecord {
        int buildIndex = 0;
        std::string scene;
        int par = 0;
        int strokes = 0;
        int limit = 0;          // the hole's stroke limit
        bool holed = false;     // the ball dropped into the cup
        bool finished = false;  // the score card came up
        bool gameOver = false;  // lost instead: the game-over panel came up (lives spent in the water)
        bool outOfBounds = false;
        int outOfReach = 0;  // rests with no path to the cup
        int water = 0;       // balls lost to the water
        int shotsTried = 0;  // shots simulated over all its strokes
        int decisions = 0;   // shots chosen
    };
    // The holes of the round being played (or of the last one, back on the menu).
    const std::vector<HoleRecord>& holes() const { return m_holes; }
    // A hole was finished and what came next holds no hole, or a hole was lost: the course is over.
    bool courseFinished() const { return m_courseFinished; }

    // On a scene with no ball, start a round from the menu (off: it idles there, a player's).
    void setPlaysMenus(bool on) { m_playsMenus = on; }
    // One seat of a game with people in it: it plays its ball, starts its hole and declines
    // the save-me offer, but leaves the card and the menus to the people.
    void setSeat(bool on) { m_seat = on; }
    // Lets go of whatever it holds (its turn is over): the next hands start from nothing held.
    void letGo(mg::InputState& input);
    // The rounds before the one in holes() (played to the end of the course or to a lost
    // hole), each in sum.
    struct RoundRecord {
        int holes = 0;  // holes finished or lost
        int strokes = 0;
        int par = 0;
    };
    const std::vector<RoundRecord>& pastRounds() const { return m_pastRounds; }

private:
    enum class Phase { Idle, Turning, Charging, Rolling };

    void newHole(mg::Scene& scene);
    bool clickPanels(mg::Scene& scene, mg::InputState& input, bool onMenu);
    // The round's record once the game over card or a hole's card is clicked through.
    void recordGameOver(mg::Scene& scene);
    void recordContinued(mg::Scene& scene);
    void playBall(mg::Scene& scene, BallScript& ball, mg::InputState& input);
    void plan(mg::Scene& scene, BallScript& ball);
    void pressFire(bool down, mg::Scene& scene, mg::InputState& input);
    void countWater(const BallScript& ball);
    void finishRecord(mg::Scene& scene, BallScript& ball);
    void courseOver();

    void pointerDown(mg::Vec2 p, mg::InputState& input);
    void pointerMove(mg::Vec2 p, mg::InputState& input);
    void pointerUp(mg::InputState& input);
    bool touchScreen() const;

    mg::RandomSource m_random;
    Hand m_hand;
    mg::Ref<BallScript> m_ball;
    bool m_onHole = false;  // the last frame fed was on a hole
    std::unique_ptr<CourseMap> m_map;
    // The last shot planned and where it was struck from, and the shots that brought the ball
    // back to this spot.
    struct LastShot {
        mg::Vec3 start;
        float yaw, power;
        mg::Vec3 foreseen;
    };
    std::optional<LastShot> m_lastShot;
    std::vector<ShotChooser::Avoided> m_avoided;
    Phase m_phase = Phase::Idle;
    float m_targetYaw = 0;
    float m_targetPower = 0;
    int m_settle = 0;  // frames of AIM before planning, so the cameras and ball settle
    bool m_firePressed = false;
    bool m_falling = false;  // the ball was falling into the water last frame

    bool m_pointerHeld = false;
    bool m_releaseNext = false;  // the second half of a click
    mg::Vec2 m_pointer;
    std::string m_panelSeen;  // the panel button waiting to be clicked, and since when
    double m_panelSince = 0;

    std::vector<HoleRecord> m_holes;
    std::vector<RoundRecord> m_pastRounds;
    bool m_courseFinished = false;
    bool m_playsMenus = false;
    bool m_seat = false;
};

}  // namespace bot
