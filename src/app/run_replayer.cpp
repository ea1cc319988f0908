#include "app/run_replayer.h"

#include <optional>

#include "ball/ball_script.h"
#include "core/random.h"
#include "core/scene.h"
#include "core/services.h"
#include "core/ui.h"
#include "game/game_script.h"
#include "persistence/hole_record.h"

namespace mg {

namespace {

constexpr const char* START_BUTTON = "HUD/IntroPanel/StartButton";
constexpr const char* CONTINUE_BUTTON = "HUD/ScorePanel/ContinueButton";
constexpr const char* SAVE_ME_NO_BUTTON = "HUD/SaveMePanel/NoButton";
constexpr const char* GAME_OVER_BUTTON = "HUD/GameOverPanel/MainMenuButton";

bool within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The centre of a button a click would reach now: shown, interactable, on top.
std::optional<Vec2> clickable(Scene& scene, const char* path) {
    SceneObject* o = scene.find(path);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const auto* button = o->get<UiButton>();
    const auto* rect = o->get<UiRect>();
    if (!button || !rect || !button->interactable) return std::nullopt;
    const ScreenRect r = rect->screenRect();
    const Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    if (!within(Ui::objectAt(centre), o)) return std::nullopt;
    return centre;
}

}  // namespace

RunReplayer::RunReplayer(Runtime& runtime, replay::Round round) : m_runtime(runtime), m_round(std::move(round)) {
    HoleRecord::botPlaying = true;
}

RunReplayer::~RunReplayer() { HoleRecord::botPlaying = false; }

void RunReplayer::sceneLoaded() {
    m_loadFrame = m_runtime.clock().frameCount();
    m_loadAsked = false;
    m_shot = 0;
    m_steps = 0;
    m_panelSeen.clear();
    // The hole is set up with the draws it had: the same obstacles where they were.
    const replay::HoleRun& hole = m_round.holes[m_hole];
    if (RandomSource* random = services().random; random && m_runtime.scene().index() == hole.buildIndex)
        random->restore(hole.randomSeed, hole.randomDraws);
}

void RunReplayer::pollInput(InputState& input) {
    if (m_releaseNext) {
        m_releaseNext = false;
        input.mouseButtonEvent(0, false);
        return;
    }
    Scene* scene = Scenes::current();
    // A load asked for comes at the end of a frame; until then the old hole is no one's.
    if (m_done || !scene || m_loadAsked) return;
    const replay::HoleRun& hole = m_round.holes[m_hole];
    BallScript* ball = scene->findObjectOfType<BallScript>();
    if (scene->index() != hole.buildIndex || !ball) {
        // Not on the hole to play (the menu after a lost hole, a hole played out of order): load it.
        if (!m_loadAsked) {
            m_loadAsked = true;
            Scenes::load(hole.buildIndex);
        }
        return;
    }
    playHole(*scene, *ball, input);
}

void RunReplayer::playHole(Scene& scene, BallScript& ball, InputState& input) {
    if (clickWhenUp(scene, START_BUTTON, input) || clickWhenUp(scene, SAVE_ME_NO_BUTTON, input)) return;
    const replay::HoleRun& hole = m_round.holes[m_hole];
    if (m_shot >= hole.shots.size()) {
        leaveHole(scene, ball, input);
        return;
    }
    if (holeEnded(scene)) {
        wentOtherwise(scene);
        return;
    }
    if (ball.getMode() == BallScript::BallMode::ON_TEE) {
        // Placed where it stands; the stroke puts it where it was struck from.
        click(input.mousePosition(), input);
        return;
    }
    const replay::Stroke& s = hole.shots[m_shot];
    // The recorded stroke was struck in its frame's last phase; its push acts from the next frame's
    // physics on, which is where this frame's comes.
    const int64_t frame = m_runtime.clock().frameCount() - m_loadFrame;
    if (frame < static_cast<int64_t>(s.frame) + 1) return;
    if (ball.getMode() != BallScript::BallMode::AIM || !ball.isNotAiming() || ball.hasWon()) return;
    strike(ball, s);
    ++m_shot;
}

void RunReplayer::finish() {
    m_done = true;
    m_doneAt = Clock::unscaledTime();
}

void RunReplayer::fixedStep(float /*dt*/) {
    if (m_shot > 0) ++m_steps;
}

void RunReplayer::strike(BallScript& ball, const replay::Stroke& stroke) {
    // Only a ball not where it was struck from is moved: a move teleports the body.
    if (!(ball.object().position() == stroke.from)) ball.object().setPosition(stroke.from);
    ball.object().setRotation(stroke.heading);

    ball.m_currentPower = stroke.power;
    strikingAtFrameStart = true;
    ball.fireBall(stroke.power * ball.ballForce);
    strikingAtFrameStart = false;
}

void RunReplayer::leaveHole(Scene& scene, BallScript& ball, InputState& input) {
    const replay::HoleRun& hole = m_round.holes[m_hole];
    auto* game = scene.findObjectOfType<GameScript>();
    // Wait for what ended the recording: the card, the game over, or the ball at rest.
    const bool resting = ball.getMode() == BallScript::BallMode::AIM && !ball.hasWon();
    const bool cardUp = game && game->hasFinishedHole();
    const bool lost = clickable(scene, GAME_OVER_BUTTON).has_value();
    // Given up (or skipped) after these strokes: given up again, so the card comes as it came.
    if (hole.gaveUp && resting && game && !cardUp && !lost) {
        game->giveUp();
        return;
    }
    if ((hole.finished && !cardUp) || (hole.gameOver && !lost) || (!hole.finished && !hole.gameOver && !resting)) {
        // The strokes are spent and the game is over, or the ball has rested well past the
        // recording's end (a ball may rest on the lip a moment and then drop), where the
        // recording went on.
        const bool pastTheEnd = m_steps > hole.path.size() + GRACE_STEPS;
        if ((resting && pastTheEnd && !cardUp && (hole.finished || hole.gameOver)) || (lost && !hole.gameOver))
            wentOtherwise(scene);
        return;
    }
    nextHole(scene, input);
}

bool RunReplayer::holeEnded(Scene& scene) const {
    const auto* game = scene.findObjectOfType<GameScript>();
    return (game && game->hasFinishedHole()) || clickable(scene, GAME_OVER_BUTTON).has_value();
}

void RunReplayer::wentOtherwise(Scene& scene) {
    const replay::HoleRun& hole = m_round.holes[m_hole];
    DebugLog::warning("Replay: " + scene.name() + " went otherwise than recorded after " + std::to_string(m_shot) +
                      " of its " + std::to_string(hole.shots.size()) + " strokes; the replay ends here");
    finish();
}

void RunReplayer::nextHole(Scene& scene, InputState& input) {
    const replay::HoleRun& hole = m_round.holes[m_hole];
    if (m_hole + 1 >= m_round.holes.size()) {
        finish();
        return;
    }
    // The next hole in order is reached as a player reaches it, from the card; any other (a
    // retry, a hole chosen from the menu) is loaded.
    const int next = m_round.holes[m_hole + 1].buildIndex;
    if (hole.finished && next == hole.buildIndex + 1) {
        if (!clickWhenUp(scene, CONTINUE_BUTTON, input) || m_panelSeen == CONTINUE_BUTTON) return;
    } else {
        Scenes::load(next);
    }
    m_loadAsked = true;
    ++m_hole;
}

bool RunReplayer::clickWhenUp(Scene& scene, const char* path, InputState& input) {
    const std::optional<Vec2> centre = clickable(scene, path);
    if (!centre) return false;
    const double now = Clock::unscaledTime();
    if (m_panelSeen != path) {
        m_panelSeen = path;
        m_panelSince = now;
    }
    if (now - m_panelSince < PANEL_PAUSE) return true;
    click(*centre, input);
    m_panelSeen.clear();
    return true;
}

void RunReplayer::click(Vec2 at, InputState& input) {
    input.mouseMoveEvent(at);
    input.mouseButtonEvent(0, true);
    m_releaseNext = true;
}

}  // namespace mg
