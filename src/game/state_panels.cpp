/*
 * Moves a hole from panel to panel and passes the player's choices on to GameScript. Each panel
 * component looks the script up once in OnStart, keeps it in a Ref and tests it before use, so
 * without one the panels still change. Changes go through fadeInFadeOut, incoming panel first and
 * outgoing second. Events are heard only between OnEnabled and OnDisabled, and the paused flag in
 * GameConfig decides whether the pause key opens or closes the pause panel.
 */
#include "game/state_panels.h"

#include "ads/ads_manager.h"
#include "core/input.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"
#include "events/game_manager.h"
#include "events/golf_manager.h"
#include "events/versus.h"
#include "frontend/tarn_constants.h"

namespace {

// Escape, or whatever the input map puts behind "PauseGame" (a pad's Start).
const char* const PAUSE_BUTTON = "PauseGame";

// Null both when no object carries the tag and when the tagged one has no GameScript; callers keep
// the result in a Ref and test it later.
GameScript* taggedGameScript(const mg::Scene& scene) {
    mg::SceneObject* game = scene.findWithTag("Game");
    return game ? game->get<GameScript>() : nullptr;
}

void setText(const mg::Ref<mg::UiText>& text, int value) {
    if (mg::UiText* t = text.get()) t->text = std::to_string(value);
}

// Without an ads manager this does nothing, and callers carry on at once either way.
void showInterstitial() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAd();
}

}  // namespace

void TimeScale::OnCreate() { mg::Clock::setTimeScale(timeScale); }

// ---- intro panel ----

void InitState::OnStart() {
    m_gameScript = scene().findObjectOfType<GameScript>();
    if (mg::SceneObject* o = waitGO.get()) o->setActive(false);
    if (GameScript* game = m_gameScript.get()) {
        setText(holeGT, game->getHoleNomUsingCourse());
        m_skipIntro = game->wasRetried();
    }
}

// At the first frame, once the controller has announced the hole: the start goes out then, as
// if START had been pressed at once.
void InitState::OnFrame() {
    if (!m_skipIntro) return;
    // Cleared before the call, so a retried hole is started once and not again on the next frame.
    m_skipIntro = false;
    onStart();
}

void InitState::OnEnabled() { GolfManager::onStartHole.add<&InitState::onShowStart>(this); }

void InitState::OnDisabled() { GolfManager::onStartHole.remove<&InitState::onShowStart>(this); }

void InitState::onStart() {
    if (mg::SceneObject* o = waitGO.get()) o->setActive(false);
    if (mg::SceneObject* o = startButtonGO.get()) o->setActive(true);
    // The swap is asked for before startGame: PlayState hears onGameStart only while enabled, so a
    // play panel enabled by the swap must be listening by then. Missing the event would leave
    // acceptsEscape false.
    Tarn::Constants::fadeInFadeOut(playState.get(), introState.get());
    BaseGameManager::startGame();
}

void InitState::onShowStart() {
    mg::SceneObject* wait = waitGO.get();
    // Without a waiting object the start button is left as it is, unlike in onStart, which shows
    // it regardless.
    if (!wait) return;
    wait->setActive(false);
    if (mg::SceneObject* o = startButtonGO.get()) o->setActive(true);
}

// ---- play panel ----

void PlayState::OnStart() { m_gameScript = scene().findObjectOfType<GameScript>(); }

// Neither flag is reset here, so a play panel hidden for a pause and enabled again still knows
// that the hole has started.
void PlayState::OnEnabled() {
    BaseGameManager::onGameOver.add<&PlayState::onGameOver>(this);
    BaseGameManager::onGameStart.add<&PlayState::onGameStart>(this);
}

void PlayState::OnDisabled() {
    BaseGameManager::onGameOver.remove<&PlayState::onGameOver>(this);
    BaseGameManager::onGameStart.remove<&PlayState::onGameStart>(this);
}

void PlayState::OnFrame() {
    if (GameScript* game = m_gameScript.get()) {
        setText(holeGT, game->getHoleNomUsingCourse());
        setText(scoreGT, game->getNomStrokes());
    }
    // The labels above are refreshed first, so they stay current on frames without a key press.
    if (!pausePressed()) return;
    // The pause key toggles: pressed again on the pause panel it resumes, as its button does.
    if (GameConfig::getPaused()) {
        mg::SceneObject* panel = pauseState.get();
        // Goes through PauseState::resume rather than calling GameScript directly, so the
        // advertisement and the fade happen for the key as well.
        if (PauseState* pause = panel ? panel->get<PauseState>() : nullptr) pause->resume();
    } else if (acceptsEscape()) {
        // Before the start or after the end of the hole the key falls through both branches and is
        // ignored.
        onPause();
    }
}

bool PlayState::pausePressed() { return mg::Input::keyDown(mg::Key::Escape) || mg::Input::buttonDown(PAUSE_BUTTON); }

void PlayState::onPause() {
    GameManager::enterState(GameManager::stateName(GameManager::State::PAUSE));
    // This flag sends the next press of the pause key to the resume branch of OnFrame.
    GameConfig::setPaused(true);
    Tarn::Constants::fadeInFadeOut(pauseState.get(), playState.get());
}

void PlayState::onGameStart() { m_gamestart = true; }

void PlayState::onGameOver(bool) { m_gameover = true; }

// ---- pause panel ----

void PauseState::OnStart() { m_gameScript = taggedGameScript(scene()); }

void PauseState::resume() {
    showInterstitial();
    if (GameScript* game = m_gameScript.get()) game->resume();
    Tarn::Constants::fadeInFadeOut(playPanel.get(), pausePanel.get());
}

void PauseState::giveUp() {
    // Counted before the test, so the first give-up (1) shows nothing, the second (2) asks, the
    // third (3) does not and the fourth (4) asks again.
    ++count;
    // Every second give-up on this panel asks for an advertisement.
    if (count % 2 == 0) showInterstitial();
    if (GameScript* game = m_gameScript.get()) game->giveUp();
    Tarn::Constants::fadeInFadeOut(resultsPanel.get(), pausePanel.get());
}

// Ends on the results panel as giving up does, but leaves count alone and asks for no
// advertisement.
void PauseState::skipHole() {
    if (GameScript* game = m_gameScript.get()) game->skipHole();
    Tarn::Constants::fadeInFadeOut(resultsPanel.get(), pausePanel.get());
}

void PauseState::returnToMain() {
    if (GameScript* game = m_gameScript.get()) game->returnToMain();
}

// ---- submission panel ----

void SubmitState::OnStart() { m_gameScript = taggedGameScript(scene()); }

void SubmitState::OnEnabled() { BaseGameManager::onSubmitState.add<&SubmitState::onSubmitState>(this); }

void SubmitState::OnDisabled() { BaseGameManager::onSubmitState.remove<&SubmitState::onSubmitState>(this); }

void SubmitState::OnFrame() {
    GameScript* game = m_gameScript.get();
    if (Versus::isMatch()) {
        // A match's course ends with its winner: the leader's name and total.
        const int leader = Versus::standings().front();
        if (mg::UiText* t = usernameGT.get()) t->text = Versus::shownName(leader);
        setText(totalScoreGT, Versus::total(leader));
    } else {
        if (mg::UiText* t = usernameGT.get()) t->text = playerName;
        if (game) setText(totalScoreGT, game->getTotalScore());
    }
    // Par is the course's and not a player's, so both modes share this line; without a GameScript
    // the label keeps its text.
    if (game) setText(totalParGT, game->getTotalPar());
}

void SubmitState::onSubmitState() { Tarn::Constants::fadeInFadeOut(submitState.get(), scoreState.get()); }

void SubmitState::submitScore() {
    // Picks the overload taking a score; with no GameScript there is no total and nothing is
    // submitted.
    if (GameScript* game = m_gameScript.get()) submitScore(game->getTotalScore());
}

// The game has no score server: a submitted score goes nowhere and nothing is stored.
void SubmitState::submitScore(int) {}

void SubmitState::return2Main() {
    if (GameScript* game = m_gameScript.get()) game->returnToMain();
}
