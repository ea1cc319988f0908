// Runs one hole and strings the holes of a course together: par and strokes in the
// preferences store, the game state announced on GameManager, and the end of the hole.
#pragma once

#include <string>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/registry.h"

class BallScript;

class GameScript : public mg::Component {
public:
    enum class State : int32_t {
        INIT = 0,
        PLAY = 1,
        PAUSE = 2,
        SHOWSCORE = 3,
        SUBMTSCORE = 4,
        WATER_HAZARD = 8,
        ROLL = 16,
    };
    static const char* stateName(State state);

    static constexpr int HOLES_PER_COURSE = 18;
    static inline float color = 0.2f;

    int currentNumberOfStrokes = 0;
    int maxNomStrokes = 8;
    mg::ClipRef big10AC;
    mg::ClipRef falloutAC;
    mg::ClipRef winAC;
    mg::Rgba ambientColor{0.2f, 0.2f, 0.2f, 1.0f};

    void startGame();
    void placeBall();
    void onEnterState(const std::string& state);
    void onRollMode();
    void onStrokeEnd();
    void onFallOutStart();
    void onAimMode();
    void victory();
    void finishHole();
    void takeMaximumNumberOfStrokes();
    void giveUp();
    void onTimesUp();
    void resume();
    void nextScene();
    bool goToNextLevel();
    void returnToMain();
    void loadLevel(int levelToLoad);
    void updateScores(int curLevel);

    State getState() const { return m_state; }
    int getHole() const;
    int getHoleNomUsingCourse() const;
    int getNomStrokes() const { return currentNumberOfStrokes; }
    int getPar() const { return m_par; }
    int getParAtHole(int par) const;
    int getCourseIndex() const;
    static int getParForHole(int holeIndex);
    static int getTotalScoreAtHole(int holeIndex);
    int getTotalPar() const;
    int getTotalScore() const;
    static void setParForHole(int holeIndex, int score);
    static void setScoreForHole(int holeIndex, int score);
    static void setTotalScore(int score);

private:
    bool m_failedToGetInHole = false;
    mg::Ref<BallScript> m_ballScript;
    State m_state = State::INIT;
    int m_par = 3;
    bool m_finishedHole = false;
};
