#include "ads/game_play_gui.h"

#include <charconv>
#include <string>

#include "ads/ads_manager.h"
#include "ball/ball_script.h"
#include "ball/water_trigger.h"
#include "core/scene.h"
#include "core/services.h"
#include "events/versus.h"

namespace {
const std::string COUNTDOWN_TIMER = "UpdateCounterValue";

void setActive(const mg::Ref<mg::SceneObject>& object, bool active) {
    if (mg::SceneObject* o = object.get()) o->setActive(active);
}

bool isActive(const mg::Ref<mg::SceneObject>& object) {
    mg::SceneObject* o = object.get();
    return o && o->activeSelf();
}

void setText(const mg::Ref<mg::UiText>& label, std::string text) {
    if (mg::UiText* t = label.get()) t->text = std::move(text);
}

// The shortest text that reads back as the same number: 5 is "5", 4.5 is "4.5".
std::string numberText(float value) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}
}  // namespace

void GamePlayGUI::OnStart() {
    if (!_instance) _instance = this;
    instance = this;
    setText(saveMetext, numberText(counter));
    setText(remainingLife, std::to_string(START_LIVES));
}

void GamePlayGUI::OnFrame() {
    if (isActive(SaveMePanel)) {
        if (counter < 0) GameOver();
        setText(saveMetext, std::to_string(static_cast<int>(counter)));
    }
    if (isActive(GameOverPanel)) setActive(HUD, false);
}

void GamePlayGUI::UpateUI(int value) { setText(remainingLife, std::to_string(value)); }

void GamePlayGUI::ShowSaveMePanel() {
    // Where no video can be offered (the panel is taken out on a desktop) the game is over.
    if (!SaveMePanel) {
        GameOver();
        return;
    }
    mg::DebugLog::info("SHowing Save Me Panel");
    setActive(SaveMePanel, true);
    counter = SAVE_ME_SECONDS;
    // The first tick comes at once, so the panel never shows the full 5.
    cancelTimer(COUNTDOWN_TIMER);
    UpdateCounterValue();
    startTimer(COUNTDOWN_TIMER, 1.0f, 1.0f, [this] { UpdateCounterValue(); });
}

void GamePlayGUI::UpdateCounterValue() { counter -= 1.0f; }

void GamePlayGUI::OnSaveMeButtonClick() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedVideoAd();
}

void GamePlayGUI::OnNoButtonClick() { GameOver(); }

void GamePlayGUI::SaveMe() {
    setActive(SaveMePanel, false);
    setActive(HUD, true);
    // The fall-out puts the ball back where its last shot started.
    if (BallScript* ball = scene().findObjectOfType<BallScript>()) ball->fallout();
    if (WaterTrigger* water = scene().findObjectOfType<WaterTrigger>()) water->Lifes = 1;
    setText(remainingLife, "1");
}

void GamePlayGUI::GameOver() {
    setActive(SaveMePanel, false);
    // In a match the lost ball ends this player's turn only; the card comes up and the hole
    // passes on.
    if (Versus::isMatch()) {
        Versus::loseTurn();
        return;
    }
    setActive(HUD, false);
    setActive(GameOverPanel, true);
    mg::Clock::setTimeScale(0.0f);
}
