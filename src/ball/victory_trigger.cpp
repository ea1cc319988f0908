/*
 * Ends the hole when the player's ball enters: the ball is told of its victory first, then the
 * game-over event goes out, and last the state moves to SHOWSCORE.
 */
#include "ball/victory_trigger.h"

#include "ball/ball_script.h"
#include "core/physics.h"
#include "core/scene.h"
#include "events/base_game_manager.h"
#include "events/game_manager.h"

void VictoryTrigger::affect(ball_feel::Ball& ball, ball_feel::Crossing crossing) const {
    if (crossing == ball_feel::Crossing::Enter) ball.victory();
}

void VictoryTrigger::OnStart() {
    mg::SceneObject* player = scene().findWithTag("Player");
    m_player = player;
    m_ballScript = player ? player->get<BallScript>() : nullptr;
}

void VictoryTrigger::OnTriggerEnter(mg::Collider& other) {
    mg::SceneObject* player = m_player.get();
    BallScript* ball = m_ballScript.get();
    // Just the tagged player's own object counts; with no player or no BallScript found at start,
    // entries do nothing.
    if (!player || !ball || &other.object() != player) return;
    affect(*ball, ball_feel::Crossing::Enter);
    BaseGameManager::gameover(true);
    // The ball answers with WIN; the game-over event has already brought up the score card.
    GameManager::enterState(GameManager::stateName(GameManager::State::SHOWSCORE));
}
