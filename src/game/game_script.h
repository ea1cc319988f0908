// Runs one hole and strings the holes of a course together: par and strokes in the
// preferences store, the game state announced on GameManager, and the end of the hole.
#pragma once

#include <string>

#include "ball/ball_peers.h"
#include "core/gui.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/registry.h"
#include "events/game_manager.h"

class BallScript;

class GameScript : public HoleFlow {
public:
    // The states and their names belong to the hub that announces them.
    using State = GameManager::State;

    static constexpr int HOLES_PER_COURSE = 18;
    static inline float color = 0.2f;

    int currentNumberOfStrokes = 0;
    int maxNomStrokes = 8;
    mg::ClipRef big10AC;
    mg::ClipRef falloutAC;
    mg::ClipRef winAC;
    mg::Ref<mg::GuiSkin> guiSkin0;
    mg::Rgba ambientColor{color, color, color, 1.0f};

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnGui(mg::Gui& gui) override;

    void startGame();
    void placeBall() override;
    void onEnterState(const std::string& state);
    void onRollMode() override;
    void onStrokeEnd() override;
    void onFallOutStart() override;
    void onAimMode() override;
    void victory() override;
    void finishHole();
    void takeMaximumNumberOfStrokes();
    void giveUp();
    // Plays this hole again at once from its tee: strokes back to 0, no intro the second time.
    void retryHole();
    // Moves on to the next hole, this one scored at the stroke limit; the last hole is given up
    // instead, so its card (and the round's) still shows.
    void skipHole();
    void onTimesUp();
    // In a match: the player whose turn it is lost the hole; it is scored at the limit and
    // goes on for the others.
    void onTurnLost();
    // In a match, the lowest total of the players other than `player`.
    int otherScore(int player);
    void resume();
    void nextScene();
    bool goToNextLevel();
    void returnToMain();
    void loadLevel(int levelToLoad);
    void updateScores(int curLevel);

    State getState() const { return m_state; }
    int getHole() const;
    int getHoleNomUsingCourse() const;
    int getNomStrokes() const override { return currentNumberOfStrokes; }
    int getPar() const { return m_par; }
    int getParAtHole(int par) const;
    int getCourseIndex() const;
    // The first hole of the course `hole` belongs to (1, 19, 37 ...).
    static int firstHoleOfCourse(int hole);
    static int getParForHole(int holeIndex);
    static int getTotalScoreAtHole(int holeIndex);
    int getTotalPar() const;
    int getTotalScore() const;
    static void setParForHole(int holeIndex, int score);
    static void setScoreForHole(int holeIndex, int score);
    static void setTotalScore(int score);

    // The course ends when this hole is left: its eighteenth hole, or the last scene of the build.
    bool isLastHole() const;
    bool hasFailedToGetInHole() const { return m_failedToGetInHole; }
    bool hasFinishedHole() const { return m_finishedHole; }
    // The player gave the hole up (from the pause panel, or the time ran out): it was not
    // played out, however many strokes it is scored at.
    bool hasGivenUp() const { return m_gaveUp; }
    // This hole was started again by retryHole: its intro is left out.
    bool wasRetried() const { return m_retried; }
    // This play of the hole beat its stored best strokes (or set the first).
    bool isNewBest() const { return m_newBest; }

private:
    // The stroke limit reached without holing out: the hole ends here, card and all.
    void endFailedHole();
    void playOnce(const mg::ClipRef& clip);
    void leaveTo(int buildIndex);
    // The strokes of the turn being played: the match's table, and the store for the first seat.
    void storeStrokes(int strokes);

    // The hole retryHole is loading again; only the next hole scene to be created reads it.
    static inline int s_retriedHole = -1;

    bool m_failedToGetInHole = false;
    mg::Ref<BallScript> m_ballScript;
    State m_state = State::INIT;
    int m_par = 3;
    bool m_finishedHole = false;
    bool m_gaveUp = false;
    bool m_retried = false;
    bool m_newBest = false;
    bool m_answersOtherScore = false;
};

// Placed in a hole whose successor is reached through the transition scene.
class TransitionScript : public mg::Component {
public:
    int sceneIndex = 73;  // build index of the transition scene
};

// The transition scene's one job: go on to the hole stored as the last scene index.
class TranstionLoader : public mg::Component {
public:
    void OnStart() override;
};

// States the hole's par; the controller reads it.
class ParScript : public mg::Component {
public:
    int par = 2;
};
