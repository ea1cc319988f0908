#include "game/game_script.h"

#include "ball/ball_script.h"
#include "core/audio.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/game_config.h"
#include "events/game_manager.h"
#include "events/golf_manager.h"
#include "events/versus.h"
#include "game/round_card.h"
#include "game/time_trial.h"
#include "persistence/constants.h"
#include "persistence/hole_record.h"
#include "persistence/pref_keys.h"

void GameScript::OnCreate() {
    m_par = 3;
    mg::RenderSettings::setAmbientLight(ambientColor);
    GameConfig::setPaused(false);
    const int hole = getHole();
    m_retried = s_retriedHole == hole;
    s_retriedHole = -1;
    Versus::beginHole(hole);
    if (hole >= 1 && hole == firstHoleOfCourse(hole) && !Versus::continuesHole(hole)) {
        // A course's first hole starts a new round: its strokes and the bare total start over.
        setScoreForHole(hole, currentNumberOfStrokes);
        setTotalScore(0);
    }
    if (ParScript* parScript = scene().findObjectOfType<ParScript>()) m_par = parScript->par;
    setParForHole(hole, m_par);
    if (mg::SceneObject* player = scene().findWithTag("Player")) m_ballScript = player->get<BallScript>();
}

void GameScript::OnEnabled() {
    GameManager::onEnterState.add<&GameScript::onEnterState>(this);
    GolfManager::onTimesUp.add<&GameScript::onTimesUp>(this);
    BaseGameManager::onGameStart.add<&GameScript::startGame>(this);
    Versus::onTurnLost.add<&GameScript::onTurnLost>(this);
    // Alone, nobody answers: the other score stays -1, as the card and the results expect.
    m_answersOtherScore = Versus::isMatch();
    if (m_answersOtherScore) GolfManager::onGetOtherScore.add<&GameScript::otherScore>(this);
}

void GameScript::OnDisabled() {
    GameManager::onEnterState.remove<&GameScript::onEnterState>(this);
    GolfManager::onTimesUp.remove<&GameScript::onTimesUp>(this);
    BaseGameManager::onGameStart.remove<&GameScript::startGame>(this);
    Versus::onTurnLost.remove<&GameScript::onTurnLost>(this);
    if (m_answersOtherScore) GolfManager::onGetOtherScore.remove<&GameScript::otherScore>(this);
    m_answersOtherScore = false;
}

void GameScript::OnStart() {
    // Announced at the first frame rather than while the scene is still waking, so that
    // every component of the hole has subscribed and hears it.
    GameManager::enterState(GameManager::stateName(State::INIT));
}

void GameScript::OnFrame() {
    if (m_state != State::PLAY && m_state != State::PAUSE) return;
    if (GameConfig::getPaused()) {
        m_state = State::PAUSE;
        mg::App::setCursorLocked(false);
    } else {
        m_state = State::PLAY;
    }
}

void GameScript::OnGui(mg::Gui& gui) {
    if (const mg::GuiSkin* skin = guiSkin0.get()) gui.setSkin(skin);
}

void GameScript::startGame() {
    if (BallScript* ball = m_ballScript.get()) ball->setMode(BallScript::BallMode::AIM);
    m_state = State::PLAY;
}

void GameScript::placeBall() { startGame(); }

void GameScript::onEnterState(const std::string& state) {
    if (state == GameManager::stateName(State::PLAY)) startGame();
}

void GameScript::onRollMode() {
    ++currentNumberOfStrokes;
    storeStrokes(currentNumberOfStrokes);
}

void GameScript::onStrokeEnd() {
    if (currentNumberOfStrokes < maxNomStrokes) {
        GameManager::enterState(GameManager::stateName(State::PLAY));
        return;
    }
    m_failedToGetInHole = true;
    BallScript* ball = m_ballScript.get();
    // A ball that has won is finishing the hole through its own victory, which stores the
    // strokes and plays the sound; the cup raises the game over.
    const bool holedOut = ball && ball->hasWon();
    GameManager::enterState(GameManager::stateName(State::SHOWSCORE));
    if (!holedOut) endFailedHole();
}

void GameScript::endFailedHole() {
    if (m_finishedHole) return;
    storeStrokes(currentNumberOfStrokes);
    m_state = State::SHOWSCORE;
    finishHole();
    playOnce(big10AC);
    BaseGameManager::gameover(true);
}

void GameScript::onFallOutStart() {
    if (BallScript* ball = m_ballScript.get(); ball && ball->hasWon()) return;
    GameManager::enterState(GameManager::stateName(State::WATER_HAZARD));
    RoundCard::onWater();
    mg::DebugLog::info("EnterWater");
    if (object().get<mg::AudioSource>() && !falloutAC.empty()) {
        mg::DebugLog::info("EnterWater2");
        playOnce(falloutAC);
    }
}

void GameScript::onAimMode() {
    // Once the hole is over the ball stays where it is; a return from the water after the
    // last stroke must not bring the aiming back.
    if (m_finishedHole) return;
    if (BallScript* ball = m_ballScript.get()) {
        ball->lookAtHole();
        ball->setMode(BallScript::BallMode::AIM);
    }
    GameManager::enterState(GameManager::stateName(State::PLAY));
}

void GameScript::victory() {
    storeStrokes(currentNumberOfStrokes);
    if (m_state != State::PLAY && m_state != State::PAUSE) return;
    m_state = State::SHOWSCORE;
    // Only a hole holed out is a record; one at the limit, given up or skipped is not. A time
    // trial keeps records of its own.
    const TimeTrial* trial = object().get<TimeTrial>();
    if (!m_failedToGetInHole && !m_gaveUp && !(trial && trial->isOn()))
        m_newBest = HoleRecord::offer(getHole(), currentNumberOfStrokes);
    finishHole();
    playOnce(m_failedToGetInHole ? big10AC : winAC);
}

void GameScript::finishHole() {
    if (m_finishedHole) return;
    m_finishedHole = true;
    if (Versus::isMatch()) GolfManager::setPlayersScore(Versus::turn(), Versus::total(Versus::turn()));
    else GolfManager::setPlayersScore(0, getTotalScore());
    GolfManager::finishHole();
}

void GameScript::takeMaximumNumberOfStrokes() {
    m_failedToGetInHole = true;
    currentNumberOfStrokes = maxNomStrokes;
    if (BallScript* ball = m_ballScript.get()) ball->victory();
    else
        // Without a ball nothing reaches victory(), which stores the strokes; the card and the
        // total must still count the hole at the limit.
        storeStrokes(currentNumberOfStrokes);
    finishHole();
}

void GameScript::giveUp() {
    // Told before the hole ends: what listens for the end reads it.
    if (!m_finishedHole) m_gaveUp = true;
    takeMaximumNumberOfStrokes();
    GameConfig::setPaused(false);
    BaseGameManager::gameover(true);
}

void GameScript::retryHole() {
    const int hole = getHole();
    RoundCard::onRetryHole(hole, m_finishedHole && isLastHole());
    storeStrokes(0);
    // A later seat plays its turn again; the first seat's retry starts the hole afresh.
    if (Versus::turn() > 0) Versus::continueHole(hole);
    s_retriedHole = hole;
    leaveTo(hole);
}

void GameScript::skipHole() {
    if (m_finishedHole) return;
    RoundCard::onSkipHole(getHole());
    if (isLastHole()) {
        giveUp();
        return;
    }
    m_gaveUp = true;
    takeMaximumNumberOfStrokes();
    GameConfig::setPaused(false);
    goToNextLevel();
}

void GameScript::onTurnLost() {
    if (!m_finishedHole) giveUp();
}

int GameScript::otherScore(int player) { return Versus::otherTotal(player); }

void GameScript::storeStrokes(int strokes) {
    Versus::setStrokes(getHole(), strokes);
    // The stored strokes (the card's grid, the round, the best round) are the first seat's.
    if (Versus::turn() == 0) setScoreForHole(getHole(), strokes);
}

void GameScript::onTimesUp() {
    if (!m_finishedHole) giveUp();
}

void GameScript::resume() { GameConfig::setPaused(false); }

void GameScript::nextScene() {
    if (!goToNextLevel()) m_state = State::SUBMTSCORE;
}

bool GameScript::goToNextLevel() {
    const int s = getHole();
    mg::DebugLog::info("courseLevel" + std::to_string(s));
    storeStrokes(currentNumberOfStrokes);
    if (Versus::isMatch() && Versus::nextTurn()) {
        // The next player tees off on this same hole, as after a retry: no intro.
        Versus::continueHole(s);
        s_retriedHole = s;
        leaveTo(s);
        return true;
    }
    TransitionScript* transition = scene().findObjectOfType<TransitionScript>();
    Constants::setLastSceneIndex(s + 1);
    // A build shorter than a course ends with its last scene: loading a scene that does not
    // exist would leave the player on the card with nowhere to go.
    if (!isLastHole()) {
        GameManager::nextScene();
        const bool viaTransition =
            transition && transition->sceneIndex >= 0 && transition->sceneIndex < mg::Scenes::count();
        mg::Scenes::load(viaTransition ? transition->sceneIndex : s + 1);
        return true;
    }
    Versus::endRound();
    if (Constants::getPracticeMode()) {
        leaveTo(0);
        return false;
    }
    BaseGameManager::submitSate();
    GameManager::enterState(GameManager::stateName(State::SUBMTSCORE));
    return false;
}

void GameScript::returnToMain() { leaveTo(0); }

void GameScript::loadLevel(int levelToLoad) { leaveTo(levelToLoad); }

// Whatever stopped time here (the pause panel, the game-over panel) must not stop the next
// scene: the menu and the holes start with the pause flag clear and time running.
void GameScript::leaveTo(int buildIndex) {
    GameConfig::setPaused(false);
    if (!Versus::continuesHole(buildIndex)) Versus::leaveHole();
    mg::Scenes::load(buildIndex);
}

void GameScript::updateScores(int curLevel) {
    if (curLevel == getHole()) storeStrokes(currentNumberOfStrokes);
    else setScoreForHole(curLevel, currentNumberOfStrokes);
}

int GameScript::getHole() const { return mg::Scenes::currentIndex(); }

bool GameScript::isLastHole() const {
    const int s = getHole();
    return s >= firstHoleOfCourse(s) + HOLES_PER_COURSE - 1 || s + 1 >= mg::Scenes::count();
}

int GameScript::firstHoleOfCourse(int hole) {
    return hole < 1 ? 1 : (hole - 1) / HOLES_PER_COURSE * HOLES_PER_COURSE + 1;
}

int GameScript::getHoleNomUsingCourse() const { return getHole(); }

int GameScript::getParAtHole(int) const { return m_par; }

int GameScript::getCourseIndex() const {
    const int s = getHole();
    int k = 0;
    while (HOLES_PER_COURSE * (k + 1) < s) ++k;
    return k;
}

int GameScript::getParForHole(int holeIndex) {
    return mg::Prefs::getInt(numberedKey(prefkeys::HOLE_PAR, holeIndex), 0);
}

int GameScript::getTotalScoreAtHole(int holeIndex) {
    return mg::Prefs::getInt(numberedKey(prefkeys::HOLE_STROKES, holeIndex), 0);
}

int GameScript::getTotalPar() const {
    int total = 0;
    for (int h = firstHoleOfCourse(getHole()); h <= getHole(); ++h) total += getParForHole(h);
    return total;
}

int GameScript::getTotalScore() const {
    int total = 0;
    for (int h = firstHoleOfCourse(getHole()); h <= getHole(); ++h) total += getTotalScoreAtHole(h);
    return total;
}

void GameScript::setParForHole(int holeIndex, int score) {
    mg::Prefs::setInt(numberedKey(prefkeys::HOLE_PAR, holeIndex), score);
}

void GameScript::setScoreForHole(int holeIndex, int score) {
    mg::Prefs::setInt(numberedKey(prefkeys::HOLE_STROKES, holeIndex), score);
}

void GameScript::setTotalScore(int score) { mg::Prefs::setInt(prefkeys::HOLE_STROKES, score); }

void GameScript::playOnce(const mg::ClipRef& clip) {
    if (clip.empty()) return;
    if (mg::AudioSource* source = object().get<mg::AudioSource>()) source->playOneShot(clip);
}

void TranstionLoader::OnStart() { mg::Scenes::load(Constants::getLastSceneIndex()); }
