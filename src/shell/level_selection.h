// The chunk-level selection screen: one button per level (its first child the selection
// marker), a one-at-a-time browser over them, and a loading screen whose bar fills for three
// seconds before the play scene loads.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/ref.h"
#include "core/ui.h"

// Scene files name it "_LevelSelection".
class LevelSelection : public mg::Component {
public:
    mg::Ref<mg::SceneObject> LoadingScreen;
    mg::Ref<mg::UiImage> loadingBar;  // its fill amount shows the progress
    std::vector<mg::Ref<mg::UiButton>> level_Buttons;
    bool isLoading = false;  // the play scene's load has been asked for
    int currentIndex = 0;    // the button the browser shows

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Stores `level` as the one to play and marks its button.
    void OnLevelSelectionButtonClicked(int level);
    void OnNextButtonClick();  // shows the loading screen
    void OnBackButtonClick();  // back to scene 0
    // The browser: the next or previous button, wrapping round at either end.
    void NextLevel();
    void PreviousLevel();

private:
    void showOnly(int index);
    mg::UiButton* button(int index) const;
    static mg::SceneObject* marker(const mg::UiButton* b);
};
