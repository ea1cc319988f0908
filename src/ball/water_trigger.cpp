#include "ball/water_trigger.h"

#include "ads/game_play_gui.h"
#include "ball/ball_script.h"
#include "core/physics.h"
#include "core/scene.h"

void WaterTrigger::OnStart() {
    mg::SceneObject* player = scene().findWithTag("Player");
    m_player = player;
    m_ballScript = player ? player->get<BallScript>() : nullptr;
}

void WaterTrigger::OnTriggerEnter(mg::Collider& other) {
    mg::SceneObject* player = m_player.get();
    BallScript* ball = m_ballScript.get();
    if (!player || !ball || &other.object() != player) return;
    Lifes -= 1;
    if (GamePlayGUI* gui = GamePlayGUI::instance.get()) {
        gui->UpateUI(Lifes);
        if (Lifes <= 0) gui->ShowSaveMePanel();
    }
    // A ball already falling or in the cup ignores this; the life is spent all the same.
    ball->fallout();
}
