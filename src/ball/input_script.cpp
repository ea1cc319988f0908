/*
 * Looks the ball up once at start; presses are dropped while there is none.
 */
#include "ball/input_script.h"

#include "ball/ball_script.h"
#include "core/scene.h"

void InputScript::OnStart() { m_ball = scene().findObjectOfType<BallScript>(); }

void InputScript::OnButtonPress(bool value) {
    if (BallScript* ball = m_ball.get()) ball->OnButtonPress(value);
}
