#include "ball/input_script.h"

#include "ball/ball_script.h"
#include "core/scene.h"

void InputScript::OnStart() { m_ball = scene().findObjectOfType<BallScript>(); }

void InputScript::OnButtonPress(bool value) {
    if (BallScript* ball = m_ball.get()) ball->OnButtonPress(value);
}

// Releases that come while the control is off never arrive; start counting afresh.
void InputScript::OnDisabled() { m_held = 0; }

// With two fingers on the control, lifting one does not fire: the release is the last one's.
void InputScript::OnPointerDown(const mg::PointerEvent&) {
    if (m_held++ == 0) OnButtonPress(true);
}

void InputScript::OnPointerUp(const mg::PointerEvent&) {
    if (m_held == 0) return;
    if (--m_held == 0) OnButtonPress(false);
}
