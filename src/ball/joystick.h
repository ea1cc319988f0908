// The older on-screen joystick, drawn as a legacy screen image: a stick that follows the
// finger inside a boundary, or a touch pad that reads a drag from where the finger went
// down; with a dead zone, normalisation, one latched finger at a time and tap counting.
// Nothing in the hole reads it (the ball removes it); other scenes may place one.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"

namespace mg {
class ScreenImage;
struct Touch;
}  // namespace mg

class Joystick : public mg::Component {
public:
    struct Boundary {
        mg::Vec2 min;
        mg::Vec2 max;
    };

    // All joysticks of the scene, collected by the first update that needs them.
    static inline std::vector<mg::Ref<Joystick>> joysticks;
    static inline bool enumeratedJoysticks = false;
    static inline float tapTimeDelta = 0.1f;  // seconds in which a new touch is a further tap

    bool touchPad = false;
    mg::ScreenRect touchZone;  // pixels
    mg::Vec2 deadZone;
    bool normalize = false;
    // Each axis in -1..1; up on the screen is +y, as for the on-screen stick.
    mg::Vec2 position;
    int tapCount = 0;
    int lastFingerId = -1;
    float tapTimeWindow = 0;
    mg::Vec2 fingerDownPos;
    mg::Ref<mg::ScreenImage> gui;
    mg::ScreenRect defaultRect;
    Boundary guiBoundary;
    mg::Vec2 guiTouchOffset;
    mg::Vec2 guiCenter;

    void ResetJoystick();
    void setColor(float alpha);
    void turnOff();
    void Disable();
    void clear();
    void LatchedFinger(int fingerId);
    bool hasTap();
    bool IsFingerDown();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPointerDown(const mg::PointerEvent& e) override;
    void OnPointerEnter(const mg::PointerEvent& e) override;
    void OnPointerExit(const mg::PointerEvent& e) override;

private:
    void update();
    void follow(const mg::Touch& touch);
    float applyDeadZone(float value, float zone) const;

    bool m_on = true;
};
