#include "app/run_recorder.h"

#include "app/run_replayer.h"

#include <filesystem>

#include "ads/game_play_gui.h"
#include "ball/ball_script.h"
#include "core/random.h"
#include "core/scene.h"
#include "core/services.h"
#include "events/game_manager.h"
#include "game/game_script.h"
#include "game/instant_replay.h"
#include "persistence/ghost_files.h"
#include "persistence/hole_record.h"

namespace mg {

RunRecorder::RunRecorder(Runtime& runtime) : m_runtime(runtime) {
    m_round.fixedStep = runtime.clock().fixedDelta();
    GameManager::onEnterState.add<&RunRecorder::onEnterState>(this);
}

RunRecorder::~RunRecorder() { GameManager::onEnterState.remove<&RunRecorder::onEnterState>(this); }

std::vector<CardHole> RunRecorder::card() const {
    std::vector<CardHole> holes;
    for (const replay::HoleRun& h : m_round.holes)
        if (h.finished || h.gameOver) holes.push_back({h.scene, h.par, h.strokes, h.holed, h.gameOver, h.outOfBounds});
    return holes;
}

replay::HoleRun* RunRecorder::current() { return m_inHole && !m_round.holes.empty() ? &m_round.holes.back() : nullptr; }

void RunRecorder::dropUnplayed() {
    // A hole left before its first stroke (a retry at the tee, the menu) holds nothing to play back.
    if (replay::HoleRun* h = current(); h && h->shots.empty() && !h->finished && !h->gameOver) m_round.holes.pop_back();
    m_inHole = false;
}

void RunRecorder::sceneLoaded() {
    dropUnplayed();
    m_sceneNew = true;
    m_ball = nullptr;
    m_loadFrame = m_runtime.clock().frameCount();
    // Before the scene wakes, so before its set-up draws anything.
    if (const RandomSource* random = services().random) m_randomAtLoad = {random->seedGiven(), random->draws()};
}

void RunRecorder::beginHole(BallScript& ball) {
    replay::HoleRun h;
    h.buildIndex = ball.scene().index();
    h.scene = ball.scene().name();
    if (const auto* par = ball.scene().findObjectOfType<ParScript>()) h.par = par->par;
    if (const auto* game = ball.scene().findObjectOfType<GameScript>()) h.limit = game->maxNomStrokes;
    h.randomSeed = m_randomAtLoad.first;
    h.randomDraws = m_randomAtLoad.second;
    if (!m_keepsRound) m_round.holes.clear();
    m_round.holes.push_back(std::move(h));
    m_inHole = true;
    m_holeOver = false;
}

void RunRecorder::pollInput(InputState& /*input*/) {
    Scene* scene = Scenes::current();
    if (!scene) return;
    if (m_sceneNew) {
        m_sceneNew = false;
        if (auto* ball = scene->findObjectOfType<BallScript>()) {
            m_ball = ball;
            beginHole(*ball);
        }
    }
    BallScript* ball = m_ball.get();
    replay::HoleRun* hole = current();
    if (ball && hole) followResult(*ball, *hole);
}

void RunRecorder::followResult(BallScript& ball, replay::HoleRun& hole) {
    const auto* game = ball.scene().findObjectOfType<GameScript>();
    if (game) {
        hole.strokes = game->currentNumberOfStrokes;
        hole.gaveUp = game->hasGivenUp();
    }
    if (ball.hasWon() || ball.isGameOver) {
        hole.holed = ball.hasWon() && hole.strokes <= hole.limit;
        hole.outOfBounds = ball.isGameOver;
    }
    // The game-over panel: the lives were spent in the water, or the ball left the course.
    const auto* gui = ball.scene().findObjectOfType<GamePlayGUI>();
    if (!hole.gameOver && gui && gui->GameOverPanel && gui->GameOverPanel->activeInHierarchy()) {
        hole.gameOver = true;
        m_holeOver = true;
    }
}

void RunRecorder::fixedStep(float /*dt*/) {
    replay::HoleRun* hole = current();
    BallScript* ball = m_ball.get();
    if (!hole || !ball || hole->shots.empty() || m_holeOver) return;
    if (hole->path.size() < replay::MAX_SAMPLES) hole->path.push_back(ball->getPos());
}

void RunRecorder::onEnterState(const std::string& stateID) {
    replay::HoleRun* hole = current();
    BallScript* ball = m_ball.get();
    if (!hole || !ball) return;
    if (stateID == GameManager::stateName(GameManager::State::ROLL)) {
        // Announced as the shot is struck, while the ball still faces where it goes.
        replay::Stroke s;
        const int64_t early = RunReplayer::strikingAtFrameStart ? 1 : 0;
        s.frame = static_cast<uint32_t>(m_runtime.clock().frameCount() - m_loadFrame - early);
        s.from = ball->getPos();
        s.heading = ball->object().rotation();
        s.power = ball->m_currentPower;
        if (hole->shots.size() < replay::MAX_SHOTS) hole->shots.push_back(s);
        if (hole->path.empty()) hole->path.push_back(s.from);
    } else if (stateID == GameManager::stateName(GameManager::State::SHOWSCORE) && !hole->finished) {
        hole->finished = true;
        m_holeOver = true;
        const auto* game = ball->scene().findObjectOfType<GameScript>();
        if (game) {
            hole->strokes = game->currentNumberOfStrokes;
            hole->gaveUp = game->hasGivenUp();
        }
        // Counted as the bot's card counts it, so a replay's card reads as the bot's.
        hole->holed = ball->hasWon() && hole->strokes <= hole->limit;
        InstantReplay::tape = *hole;
        // A try at the limit, given up or skipped is scored, not played into the cup: no ghost.
        const bool intoTheCup = hole->holed && game && !game->hasFailedToGetInHole();
        if (intoTheCup && m_storesGhosts && !HoleRecord::botPlaying) offerGhost(*hole);
    }
}

void RunRecorder::offerGhost(const replay::HoleRun& hole) const {
    const std::string dataDir = App::dataFolder();
    if (dataDir.empty() || hole.path.empty()) return;
    const std::string file = ghostfiles::fileFor(dataDir, hole.buildIndex);
    // The best try stays: fewer strokes, or as many in less time.
    try {
        const replay::Round stored = replay::readFile(file, replay::Kind::Ghost);
        const replay::HoleRun& best = stored.holes.front();
        if (best.scene == hole.scene && stored.fixedStep == m_round.fixedStep &&
            (best.strokes < hole.strokes || (best.strokes == hole.strokes && best.path.size() <= hole.path.size())))
            return;
    } catch (const replay::RunFileError&) {
        // None yet, or one that is no use: this try takes its place.
    }
    std::error_code ec;
    std::filesystem::create_directories(ghostfiles::folder(dataDir), ec);
    replay::Round ghost;
    ghost.fixedStep = m_round.fixedStep;
    ghost.holes.push_back(hole);
    std::string why;
    if (!replay::writeFile(file, ghost, replay::Kind::Ghost, why)) DebugLog::warning("Ghost not stored: " + why);
}

}  // namespace mg
