#include "shell/button_click_events.h"

#include "ads/ads_manager.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "shell/game_manager.h"
#include "shell/shell_urls.h"

namespace {

constexpr int HOME_SCENE = 0;
constexpr int PLAY_SCENE = 1;

AdsManager* ads() { return AdsManager::instance.get(); }

}  // namespace

void ButtonClickEvents::OnCreate() { mg::Clock::setTimeScale(1); }

void ButtonClickEvents::OnStart() {
    // The ads manager shows banners only where there are ad networks (a phone).
    if (AdsManager* a = ads()) a->ShowBannerBottom();
}

void ButtonClickEvents::OnNextButtonClick() {
    // The load waits for the end of the frame, so the ad request never holds it up.
    if (AdsManager* a = ads()) a->ShowVideoAd();
    if (auto* chunks = scene().findObjectOfType<ChunkGameManager>()) chunks->UpdateLevel();
    mg::Scenes::load(PLAY_SCENE);
}

void ButtonClickEvents::OnHomeButtonClick() {
    if (AdsManager* a = ads()) a->ShowVideoAd();
    mg::Scenes::load(HOME_SCENE);
}

void ButtonClickEvents::OnRestartButtonClick() {
    if (AdsManager* a = ads()) a->ShowInterstitialAd();
    mg::Scenes::load(PLAY_SCENE);
}

void ButtonClickEvents::OnExitButtonClick() {
    if (mg::SceneObject* panel = Exitpanel.get()) panel->setActive(true);
}

void ButtonClickEvents::OK() { mg::App::quit(); }

void ButtonClickEvents::no() {
    if (mg::SceneObject* panel = Exitpanel.get()) panel->setActive(false);
}

void ButtonClickEvents::OnLikeUsButtonClick() { shell::openConfiguredUrl(shell::STORE_PAGE); }

void ButtonClickEvents::OnMoreAppsButtonClick() { shell::openConfiguredUrl(shell::DEVELOPER_PAGE); }
