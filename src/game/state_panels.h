// The panels of a hole: intro (hole number, start), play (hole, strokes, pause), pause
// (resume, give up, main menu) and the submission panel at the end of a course; and the
// scene's starting time scale.
#pragma once

#include <string>

#include "core/component.h"
#include "core/ref.h"
#include "core/ui.h"
#include "game/game_script.h"

// Sets the time scale when its scene starts.
class TimeScale : public mg::Component {
public:
    float timeScale = 1.0f;

    void OnCreate() override;
};

class InitState : public mg::Component {
public:
    mg::Ref<mg::UiText> holeGT;
    mg::Ref<mg::SceneObject> startButtonGO;
    mg::Ref<mg::SceneObject> waitGO;
    mg::Ref<mg::SceneObject> introState;
    mg::Ref<mg::SceneObject> playState;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onStart();
    void onShowStart();

private:
    mg::Ref<GameScript> m_gameScript;
    bool m_skipIntro = false;  // a retried hole starts at once
};

class PlayState : public mg::Component {
public:
    mg::Ref<mg::UiText> holeGT;
    mg::Ref<mg::UiText> scoreGT;
    mg::Ref<mg::SceneObject> pauseState;
    mg::Ref<mg::SceneObject> playState;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onPause();
    void onGameStart();
    void onGameOver(bool vic);

    // Escape pauses only between the start of the hole and its end.
    bool acceptsEscape() const { return m_gamestart && !m_gameover; }

private:
    static bool pausePressed();

    mg::Ref<GameScript> m_gameScript;
    bool m_gamestart = false;
    bool m_gameover = false;
};

class PauseState : public mg::Component {
public:
    mg::Ref<mg::SceneObject> playPanel;
    mg::Ref<mg::SceneObject> resultsPanel;
    mg::Ref<mg::SceneObject> pausePanel;
    int count = 0;  // give-ups on this panel

    void OnStart() override;

    void resume();
    void giveUp();
    void skipHole();
    void returnToMain();

private:
    mg::Ref<GameScript> m_gameScript;
};

class SubmitState : public mg::Component {
public:
    std::string playerName = "FairwayGuest";
    mg::Ref<mg::SceneObject> submitState;
    mg::Ref<mg::SceneObject> scoreState;
    mg::Ref<mg::UiText> usernameGT;
    mg::Ref<mg::UiText> totalScoreGT;
    mg::Ref<mg::UiText> totalParGT;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void onSubmitState();
    void submitScore();
    void submitScore(int playerScore);
    void return2Main();

private:
    mg::Ref<GameScript> m_gameScript;
};
