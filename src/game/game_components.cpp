/*
 * Adds the component classes of a hole to the registry, each under a text name, with the members
 * and methods that can be reached by name. A field call pairs a name with a member variable, an op
 * call pairs one with a method. The names are plain strings beside the member pointers: renaming a
 * member in C++ leaves its string as it was, and a changed string no longer matches whatever still
 * uses the old one. registerGameFlowComponents is the way in and hands one registry to the
 * helpers, which are grouped by the part of the hole they serve.
 */
#include "game/game_components.h"

#include "core/registry.h"
#include "game/base_game_script.h"
#include "game/button_shortcut.h"
#include "game/game_script.h"
#include "game/hole_events.h"
#include "game/instant_replay.h"
#include "game/key_hint.h"
#include "game/key_text.h"
#include "game/leveling.h"
#include "game/night_lights.h"
#include "game/round_card.h"
#include "game/score_state.h"
#include "game/state_panels.h"
#include "game/time_limit.h"
#include "game/time_trial.h"
#include "game/timer.h"
#include "game/versus_board.h"

namespace {

// The controller of a hole and the scene changes it makes.
void registerController(mg::Registry& registry) {
    // The running state, such as the par in use or whether the hole is finished, is not
    // registered. currentNumberOfStrokes is also the count a hole begins with: OnCreate stores it
    // as the score of a course's first hole. With maxNomStrokes at 10, the end of stroke 9 returns
    // to play and the end of stroke 10 ends the hole. The ops loadLevel and updateScores take an
    // int, the others take nothing.
    registry.add<GameScript>("GameScript")
        .field("currentNumberOfStrokes", &GameScript::currentNumberOfStrokes)
        .field("maxNomStrokes", &GameScript::maxNomStrokes)
        .field("big10AC", &GameScript::big10AC)
        .field("falloutAC", &GameScript::falloutAC)
        .field("winAC", &GameScript::winAC)
        .field("guiSkin0", &GameScript::guiSkin0)
        .field("ambientColor", &GameScript::ambientColor)
        .op("startGame", &GameScript::startGame)
        .op("placeBall", &GameScript::placeBall)
        .op("onRollMode", &GameScript::onRollMode)
        .op("onStrokeEnd", &GameScript::onStrokeEnd)
        .op("onFallOutStart", &GameScript::onFallOutStart)
        .op("onAimMode", &GameScript::onAimMode)
        .op("victory", &GameScript::victory)
        .op("finishHole", &GameScript::finishHole)
        .op("takeMaximumNumberOfStrokes", &GameScript::takeMaximumNumberOfStrokes)
        .op("giveUp", &GameScript::giveUp)
        .op("retryHole", &GameScript::retryHole)
        .op("skipHole", &GameScript::skipHole)
        .op("onTimesUp", &GameScript::onTimesUp)
        .op("resume", &GameScript::resume)
        .op("nextScene", &GameScript::nextScene)
        .op("returnToMain", &GameScript::returnToMain)
        .op("loadLevel", &GameScript::loadLevel)
        .op("updateScores", &GameScript::updateScores);
    // GameScript goes by way of this scene only if the index lies from 0 to one less than the
    // scene count; otherwise it loads the next hole directly.
    registry.add<TransitionScript>("TransitionScript").field("sceneIndex", &TransitionScript::sceneIndex);
    // Has no fields, because the scene to load is the last scene index, which GameScript stores
    // before it moves on. Leaving hole 3 stores 4, the transition scene loads, and this loader
    // then loads scene 4.
    registry.add<TranstionLoader>("TranstionLoader");
    // Read in GameScript::OnCreate, which uses a par of 3 when the scene has no ParScript and
    // stores the result for the hole.
    registry.add<ParScript>("ParScript").field("par", &ParScript::par);
}

// Nothing in this group has an op: these components are reached by name through their fields
// alone.
void registerScoreCards(mg::Registry& registry) {
    registry.add<ScoreState>("ScoreState")
        .field("holeInOneAC", &ScoreState::holeInOneAC)
        .field("holeInOneSTR", &ScoreState::holeInOneSTR)
        .field("strokeACs", &ScoreState::strokeACs)
        .field("strokeStrings", &ScoreState::strokeStrings)
        .field("negStrokesAC", &ScoreState::negStrokesAC)
        .field("negStrokes", &ScoreState::negStrokes)
        .field("givenUpSTR", &ScoreState::givenUpSTR)
        .field("newBestSTR", &ScoreState::newBestSTR)
        .field("timesUpSTR", &ScoreState::timesUpSTR)
        .field("hideWithCard", &ScoreState::hideWithCard)
        .field("notPlayedSTR", &ScoreState::notPlayedSTR)
        .field("total2GT", &ScoreState::total2GT)
        .field("totalBackground2", &ScoreState::totalBackground2)
        .field("startButtonGO", &ScoreState::startButtonGO)
        .field("waitGO", &ScoreState::waitGO)
        .field("scorePanel", &ScoreState::scorePanel)
        .field("playState", &ScoreState::playState)
        .field("resultGT", &ScoreState::resultGT)
        .field("totalGT", &ScoreState::totalGT);

    // GameScript reports water, retries and skipped holes by calling RoundCard's static functions,
    // so those need no op here.
    registry.add<RoundCard>("RoundCard")
        .field("roundPanel", &RoundCard::roundPanel)
        .field("roundGT", &RoundCard::roundGT)
        .field("bestGT", &RoundCard::bestGT)
        .field("continueLabelGT", &RoundCard::continueLabelGT)
        .field("lastHoleLabel", &RoundCard::lastHoleLabel)
        .field("retriedRoundSTR", &RoundCard::retriedRoundSTR)
        .field("awardsGT", &RoundCard::awardsGT)
        .field("awardsLabel", &RoundCard::awardsLabel);

    // resultGT and notPlayedSTR are field names of ScoreState too. Each is bound to its own
    // class's member, so a text changed for one component has to be changed for the other as well.
    registry.add<VersusBoard>("VersusBoard")
        .field("turnBadge", &VersusBoard::turnBadge)
        .field("turnGT", &VersusBoard::turnGT)
        .field("turnStrokesGT", &VersusBoard::turnStrokesGT)
        .field("standingsPanel", &VersusBoard::standingsPanel)
        .field("standingsGT", &VersusBoard::standingsGT)
        .field("hideInMatch", &VersusBoard::hideInMatch)
        .field("resultGT", &VersusBoard::resultGT)
        .field("notPlayedSTR", &VersusBoard::notPlayedSTR);
}

void registerStatePanels(mg::Registry& registry) {
    registry.add<TimeScale>("TimeScale").field("timeScale", &TimeScale::timeScale);
    registry.add<InitState>("InitState")
        .field("holeGT", &InitState::holeGT)
        .field("startButtonGO", &InitState::startButtonGO)
        .field("waitGO", &InitState::waitGO)
        .field("introState", &InitState::introState)
        .field("playState", &InitState::playState)
        .op("onStart", &InitState::onStart)
        .op("onShowStart", &InitState::onShowStart);
    registry.add<PlayState>("PlayState")
        .field("holeGT", &PlayState::holeGT)
        .field("scoreGT", &PlayState::scoreGT)
        .field("pauseState", &PlayState::pauseState)
        .field("playState", &PlayState::playState)
        .op("onPause", &PlayState::onPause)
        .op("onGameStart", &PlayState::onGameStart);
    // These ops share their names with ops of GameScript but are bound to PauseState's own
    // methods, so the component that is named decides which method runs.
    registry.add<PauseState>("PauseState")
        .field("playPanel", &PauseState::playPanel)
        .field("resultsPanel", &PauseState::resultsPanel)
        .field("pausePanel", &PauseState::pausePanel)
        .op("resume", &PauseState::resume)
        .op("giveUp", &PauseState::giveUp)
        .op("skipHole", &PauseState::skipHole)
        .op("returnToMain", &PauseState::returnToMain);
    // submitScore is overloaded, so its address alone would be ambiguous; the cast picks the
    // version that takes no arguments.
    registry.add<SubmitState>("SubmitState")
        .field("playerName", &SubmitState::playerName)
        .field("submitState", &SubmitState::submitState)
        .field("scoreState", &SubmitState::scoreState)
        .field("usernameGT", &SubmitState::usernameGT)
        .field("totalScoreGT", &SubmitState::totalScoreGT)
        .field("totalParGT", &SubmitState::totalParGT)
        .op("onSubmitState", &SubmitState::onSubmitState)
        .op("submitScore", static_cast<void (SubmitState::*)()>(&SubmitState::submitScore))
        .op("return2Main", &SubmitState::return2Main);
}

// The base HUD's game, the hole's events and the clock's components.
void registerHoleExtras(mg::Registry& registry) {
    // Points, round, gold and outcome are run-time state and stay unregistered. framerate and
    // initalGold are read in OnCreate, so a value set after that has no effect on the running
    // game. There are no ops, as the handlers are called through the events of BaseGameManager.
    registry.add<BaseGameScript>("BaseGameScript")
        .field("deafeatLightIntensity", &BaseGameScript::deafeatLightIntensity)
        .field("victoryLightIntensity", &BaseGameScript::victoryLightIntensity)
        .field("nextRoundAC", &BaseGameScript::nextRoundAC)
        .field("onDefeatAC", &BaseGameScript::onDefeatAC)
        .field("onVictoryAC", &BaseGameScript::onVictoryAC)
        .field("victorySTR", &BaseGameScript::victorySTR)
        .field("defeatSTR", &BaseGameScript::defeatSTR)
        .field("framerate", &BaseGameScript::framerate)
        .field("initalGold", &BaseGameScript::initalGold);
    // Both names are bound as fields, although elsewhere in these functions a name starting with
    // "on" is often an op.
    registry.add<HoleEvents>("HoleEvents")
        .field("onFinishHole", &HoleEvents::onFinishHole)
        .field("onPlayedOut", &HoleEvents::onPlayedOut);
    // The button to click needs no field: it is the UiButton on the same object, and without one
    // the shortcut does nothing.
    registry.add<ButtonShortcut>("ButtonShortcut").field("buttonName", &ButtonShortcut::buttonName);
    registry.add<KeyHint>("KeyHint")
        .field("hint", &KeyHint::hint)
        .field("label", &KeyHint::label)
        .field("firstHoles", &KeyHint::firstHoles)
        .field("buttonName", &KeyHint::buttonName);
    registry.add<KeyText>("KeyText");
    registry.add<InstantReplay>("InstantReplay")
        .field("scorePanel", &InstantReplay::scorePanel)
        .field("chaseDistance", &InstantReplay::chaseDistance)
        .field("chaseHeight", &InstantReplay::chaseHeight)
        .field("lookSlerp", &InstantReplay::lookSlerp)
        .op("play", &InstantReplay::play)
        .op("playDouble", &InstantReplay::playDouble);
    registry.add<Timer>("Timer");
    registry.add<NightLights>("NightLights")
        .field("lampSpacing", &NightLights::lampSpacing)
        .field("lampGap", &NightLights::lampGap)
        .field("teeClear", &NightLights::teeClear)
        .field("moonColor", &NightLights::moonColor)
        .field("moonIntensity", &NightLights::moonIntensity)
        .field("ambient", &NightLights::ambient)
        .field("skyTop", &NightLights::skyTop)
        .field("skyHorizon", &NightLights::skyHorizon)
        .field("bulbColor", &NightLights::bulbColor)
        .field("poolColor", &NightLights::poolColor)
        .field("cupGlowColor", &NightLights::cupGlowColor);
    registry.add<TimeLimit>("TimeLimit").field("seconds", &TimeLimit::seconds).field("timeGT", &TimeLimit::timeGT);
    // GameScript looks for this component on its own object. While the trial is on, a hole holed
    // out is not offered as a best-strokes record, so on another object it would not hold that
    // record back.
    registry.add<TimeTrial>("TimeTrial").field("limitTemplate", &TimeTrial::limitTemplate);
    // stats is registered with the names that statNames() returns, which keeps that list in the
    // class instead of repeating it here.
    registry.add<LevelingStats>("LevelingStats")
        .field("stats", &LevelingStats::stats, LevelingStats::statNames())
        .field("prefix", &LevelingStats::prefix);
}

}  // namespace

// Has to run before one of these names is looked up in the registry. The helpers do not use each
// other's entries. A new component goes into the one that fits, and a new helper must be called
// from here to take effect.
void registerGameFlowComponents(mg::Registry& registry) {
    registerController(registry);
    registerScoreCards(registry);
    registerStatePanels(registry);
    registerHoleExtras(registry);
}
