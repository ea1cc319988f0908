/*
 * Circles the main camera around the ball while the game is in its opening or score states. State
 * changes switch the orbit on or off, and the game's start also switches it off.
 */
#include "cameras/init_camera.h"

#include "ball/ball_script.h"
#include "cameras/camera_peers.h"
#include "core/services.h"
#include "events/base_game_manager.h"
#include "events/game_manager.h"

void InitCamera::OnEnabled() {
    GameManager::onEnterState.add<&InitCamera::onEnterState>(this);
    BaseGameManager::onGameStart.add<&InitCamera::onGameStart>(this);
}

void InitCamera::OnDisabled() {
    GameManager::onEnterState.remove<&InitCamera::onEnterState>(this);
    BaseGameManager::onGameStart.remove<&InitCamera::onGameStart>(this);
}

void InitCamera::onEnterState(const std::string& stateID) {
    // Decided afresh at each state change, so entering a state not listed here stops the orbit.
    m_on = stateID == GameManager::stateName(GameManager::State::INIT) ||
           stateID == GameManager::stateName(GameManager::State::SUBMTSCORE) ||
           stateID == GameManager::stateName(GameManager::State::SHOWSCORE);
}

void InitCamera::onGameStart() { m_on = false; }

void InitCamera::OnFrame() {
    if (!m_on) return;
    BallScript* ball = camerapeers::findBall(*this);
    mg::SceneObject* camera = camerapeers::mainCamera();
    // The angle is kept while off, so a later orbit resumes from it.
    if (ball && camera) camerapeers::orbit(*camera, ball->getPos(), m_angle, cameraOffset);
    // The angle runs on without a ball, so the orbit is where it would have been.
    m_angle += mg::Clock::delta() * spinSpeed;
}
