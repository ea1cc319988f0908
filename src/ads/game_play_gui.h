// The play screen: lives left, the save-me panel with its countdown, and the game-over panel.
#pragma once

#include "ball/ball_peers.h"
#include "core/ref.h"
#include "core/scene_object.h"
#include "core/ui.h"

// Scene files name it "_GamePlayGUI".
class GamePlayGUI : public PlayScreen {
public:
    // The save-me screen a reward goes to: the first one that is still alive.
    static inline mg::Ref<GamePlayGUI> _instance;

    mg::Ref<mg::SceneObject> HUD;
    mg::Ref<mg::SceneObject> GameOverPanel;
    mg::Ref<mg::SceneObject> SaveMePanel;
    mg::Ref<mg::UiText> remainingLife;
    mg::Ref<mg::UiText> saveMetext;

    float counter = 5.0f;

    static constexpr float SAVE_ME_SECONDS = 5.0f;
    static constexpr int START_LIVES = 3;

    void OnStart() override;
    void OnFrame() override;

    void UpateUI(int value) override;
    void ShowSaveMePanel() override;
    void UpdateCounterValue();
    void OnSaveMeButtonClick();
    void OnNoButtonClick();
    void SaveMe();
    void GameOver() override;
};
