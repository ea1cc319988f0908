/*
 * Drives a level picker and the timed loading screen that follows it. At start the unlocked level
 * from the data manager decides which buttons can be pressed and which one is visible; the browser
 * then steps currentIndex and swaps the visible button. Choosing a level stores it and moves the
 * marker, but loads nothing. The next button merely activates the loading screen, and OnFrame,
 * which polls that object, fills the bar and asks for the play scene.
 */
#include "shell/level_selection.h"

#include "ads/ads_manager.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "persistence/data_manager.h"
#include "shell/chunk_progress.h"

namespace {

constexpr int HOME_SCENE = 0;
constexpr int PLAY_SCENE = 2;
constexpr float LOADING_SECONDS = 3;  // a full bar
constexpr double LOADED_FILL = 0.95;  // the load starts above this

}  // namespace

void LevelSelection::OnCreate() {
    mg::Clock::setTimeScale(1);
    // The same value picks the visible button in OnStart, so currentIndex and the screen agree
    // before the first browse step. Without a data manager both use 0.
    DataManager* progress = shell::chunkProgress(scene(), "_LevelSelection");
    currentIndex = progress ? progress->TotalUnlockedLevels() : 0;
}

void LevelSelection::OnStart() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowBannerBottom();
    DataManager* progress = shell::chunkProgress(scene(), "_LevelSelection");
    const int unlocked = progress ? progress->TotalUnlockedLevels() : 0;
    for (int i = 0; i < static_cast<int>(level_Buttons.size()); ++i) {
        mg::UiButton* b = button(i);
        if (!b) continue;
        // The value is used as an index, not a count: with 2 unlocked, buttons 0, 1 and 2 can be
        // pressed.
        b->interactable = i <= unlocked;
        b->object().setActive(false);
        if (mg::SceneObject* m = marker(b)) m->setActive(false);
    }
    if (mg::UiButton* b = button(unlocked)) b->object().setActive(true);
}

// The active state of the loading screen is the start signal, and isLoading keeps later frames
// from asking for the scene again.
void LevelSelection::OnFrame() {
    mg::SceneObject* loading = LoadingScreen.get();
    if (!loading || !loading->activeSelf() || isLoading) return;
    mg::UiImage* bar = loadingBar.get();
    // Without a bar there is nothing to watch: the load starts at once.
    double fill = LOADED_FILL + 1;
    if (bar) {
        bar->fillAmount += mg::Clock::delta() / LOADING_SECONDS;
        fill = bar->fillAmount;
    }
    if (fill > LOADED_FILL) {
        isLoading = true;
        mg::Scenes::load(PLAY_SCENE);
    }
}

void LevelSelection::OnLevelSelectionButtonClicked(int level) {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAd();
    DataManager* progress = shell::chunkProgress(scene(), "_LevelSelection");
    if (progress) progress->setCurrentActiveLevel(level);
    // Read back after storing, so the marker follows what the data manager holds rather than the
    // argument.
    const int active = progress ? progress->CurrentActiveLevel() : level;
    for (int i = 0; i < static_cast<int>(level_Buttons.size()); ++i)
        if (mg::SceneObject* m = marker(button(i))) m->setActive(i == active);
}

void LevelSelection::OnNextButtonClick() {
    if (mg::SceneObject* loading = LoadingScreen.get()) loading->setActive(true);
}

void LevelSelection::OnBackButtonClick() { mg::Scenes::load(HOME_SCENE); }

void LevelSelection::NextLevel() {
    const int n = static_cast<int>(level_Buttons.size());
    if (n == 0) return;
    showOnly(((currentIndex + 1) % n + n) % n);
}

void LevelSelection::PreviousLevel() {
    const int n = static_cast<int>(level_Buttons.size());
    if (n == 0) return;
    // Adding n keeps the result from going negative, since % keeps the sign in C++: with 5
    // buttons, from 0, -1 % 5 is -1, plus 5 is 4, the last button.
    showOnly(((currentIndex - 1) % n + n) % n);
}

// The old button must be hidden before currentIndex changes, as that index is the sole record of
// which one is showing.
void LevelSelection::showOnly(int index) {
    if (mg::UiButton* b = button(currentIndex)) b->object().setActive(false);
    currentIndex = index;
    if (mg::UiButton* b = button(currentIndex)) b->object().setActive(true);
}

// Null for an index outside the list, so callers test the pointer instead of the range.
mg::UiButton* LevelSelection::button(int index) const {
    if (index < 0 || index >= static_cast<int>(level_Buttons.size())) return nullptr;
    return level_Buttons[static_cast<size_t>(index)].get();
}

mg::SceneObject* LevelSelection::marker(const mg::UiButton* b) { return b ? b->object().child(0) : nullptr; }
