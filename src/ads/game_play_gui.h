// The play screen: lives left, the save-me panel with its countdown, and the game-over panel.
#pragma once

#include "core/component.h"
#include "core/ref.h"

class _GamePlayGUI : public mg::Component {
public:
    static inline mg::Ref<_GamePlayGUI> _instance;
    static inline mg::Ref<_GamePlayGUI> instance;

    float counter = 5.0f;

    void UpateUI(int value);
    void ShowSaveMePanel();
    void UpdateCounterValue();
    void OnSaveMeButtonClick();
    void OnNoButtonClick();
    void SaveMe();
    void GameOver();
};
