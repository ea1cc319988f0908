/*
 * Turns touches into a stick position, a latched finger and a tap count. OnStart() fixes the
 * resting rectangle and the limits that the later steps measure against. On phones each frame's
 * update() ages the tap window, passes the touches to follow(), then works out the position and
 * applies the dead zone. Elsewhere the pointer callbacks set the latch instead, and hasTap() and
 * IsFingerDown() read it. The joysticks share one static list, through which a finger latched by
 * one is released by the others.
 */
#include "ball/joystick.h"

#include <cmath>

#include "core/gui.h"
#include "core/scene.h"
#include "core/services.h"
#include "persistence/misc.h"

using mg::Vec2;

namespace {
constexpr float ALPHA_REST = 0.25f;
constexpr float ALPHA_ACTIVE = 0.35f;
constexpr float ALPHA_OFF = 0.125f;
}  // namespace

void Joystick::OnEnabled() {
    // The collection is of one scene's joysticks; any joystick coming or going makes the
    // next update collect again, so no stale entry survives a scene load.
    enumeratedJoysticks = false;
}

void Joystick::OnDisabled() { enumeratedJoysticks = false; }

void Joystick::OnStart() {
    gui = object().get<mg::ScreenImage>();
    mg::ScreenImage* image = gui.get();
    if (image) {
        // The object's screen fractions go into the rectangle, so the object itself can
        // stand at the origin and the rectangle alone places the image.
        const Vec2 screen = mg::App::screenSize();
        const mg::Vec3 at = object().position();
        defaultRect = image->pixelInset();
        // On a screen 1000 pixels wide, an object at x 0.5 moves the inset 500 pixels to the
        // right.
        defaultRect.x += at.x * screen.x;
        defaultRect.y += at.y * screen.y;
        object().setPosition(mg::Vec3::zero());
        image->setPixelInset(defaultRect);
    }
    // The boundary limits the image's corner, not the finger. A rectangle at x 100 and 80 wide has
    // its centre at 140, and its corner may go from 60 to 140, half a width either way.
    if (!touchPad) {
        guiTouchOffset = Vec2(defaultRect.width * 0.5f, defaultRect.height * 0.5f);
        guiCenter = Vec2(defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y);
        guiBoundary.min = Vec2(defaultRect.x - guiTouchOffset.x, defaultRect.y - guiTouchOffset.y);
        guiBoundary.max = Vec2(defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y);
    } else if (image && !image->texture.empty()) {
        // A pad with a texture takes its own rectangle as the zone, replacing whatever touchZone
        // was set to; without one the set zone stands.
        touchZone = defaultRect;
    }
    update();
    setColor(ALPHA_REST);
}

void Joystick::OnFrame() {
    if (Misc::isMobilePlatform()) update();
}

void Joystick::update() {
    if (!enumeratedJoysticks) {
        joysticks.clear();
        for (Joystick* j : scene().findObjectsOfType<Joystick>()) joysticks.emplace_back(j);
        enumeratedJoysticks = true;
    }

    // The count outlives the window by one update: the update that brings the window to zero or
    // below leaves it, the next clears it.
    if (tapTimeWindow > 0) tapTimeWindow -= mg::Clock::delta();
    else tapCount = 0;

    const std::vector<mg::Touch>& touches = mg::Input::touches();
    if (touches.empty()) {
        ResetJoystick();
    } else {
        for (const mg::Touch& touch : touches) follow(touch);
    }

    if (!touchPad) {
        const mg::ScreenRect inset = gui ? gui->pixelInset() : defaultRect;
        if (guiTouchOffset.x != 0 && guiTouchOffset.y != 0) {
            // With the rectangle above, a corner at 140 gives (140 + 40 - 140) / 40 = 1, and at
            // its resting 100 it gives 0.
            position.x = (inset.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x;
            // Screen y grows downwards; up on the screen is +y.
            position.y = -(inset.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y;
        } else {
            position = Vec2(0, 0);
        }
    }

    position.x = applyDeadZone(position.x, deadZone.x);
    position.y = applyDeadZone(position.y, deadZone.y);
}

void Joystick::follow(const mg::Touch& touch) {
    // Where the image's corner must go for the finger to be at its centre.
    const Vec2 g = touch.position - guiTouchOffset;
    const bool mayLatch = touchPad ? touchZone.contains(touch.position) : (gui && gui->hitTest(touch.position));

    // A second finger inside takes the latch over. The finger already latched does not latch
    // again, so a drag keeps its starting point and counts as one tap.
    if (mayLatch && (lastFingerId == -1 || lastFingerId != touch.fingerId)) {
        if (touchPad) {
            setColor(ALPHA_ACTIVE);
            fingerDownPos = touch.position;
        }
        lastFingerId = touch.fingerId;
        if (tapTimeWindow > 0) {
            tapCount += 1;
        } else {
            tapCount = 1;
            tapTimeWindow = tapTimeDelta;
        }
        for (const mg::Ref<Joystick>& other : joysticks)
            if (Joystick* j = other.get(); j && j != this) j->LatchedFinger(touch.fingerId);
    }

    if (lastFingerId != touch.fingerId) return;
    if (touch.tapCount > tapCount) tapCount = touch.tapCount;
    if (touchPad) {
        // A drag of half the zone's size reads full: in a zone 200 wide, 50 pixels to the right
        // give 0.5.
        const float halfWidth = touchZone.width * 0.5f;
        const float halfHeight = touchZone.height * 0.5f;
        position.x = halfWidth > 0 ? mg::clamp((touch.position.x - fingerDownPos.x) / halfWidth, -1.0f, 1.0f) : 0;
        // Screen y grows downwards; a drag up is +y.
        position.y = halfHeight > 0 ? mg::clamp((fingerDownPos.y - touch.position.y) / halfHeight, -1.0f, 1.0f) : 0;
    } else if (mg::ScreenImage* image = gui.get()) {
        mg::ScreenRect inset = image->pixelInset();
        inset.x = mg::clamp(g.x, guiBoundary.min.x, guiBoundary.max.x);
        inset.y = mg::clamp(g.y, guiBoundary.min.y, guiBoundary.max.y);
        image->setPixelInset(inset);
    }
    // Comes last, so the position read from the ending touch is cleared again.
    if (touch.phase == mg::TouchPhase::Ended || touch.phase == mg::TouchPhase::Canceled) ResetJoystick();
}

float Joystick::applyDeadZone(float value, float zone) const {
    const float a = std::fabs(value);
    if (a < zone) return 0;
    if (!normalize) return value;
    // A dead zone of 1 leaves nothing to rescale into; the edge itself reads full.
    if (zone >= 1) return value < 0 ? -1.0f : 1.0f;
    // Rescaled so the value starts from 0 at the zone's edge instead of jumping: with a zone of
    // 0.2, 0.6 becomes 0.4 / 0.8 = 0.5.
    return (value < 0 ? -1.0f : 1.0f) * (a - zone) / (1 - zone);
}

void Joystick::ResetJoystick() {
    if (mg::ScreenImage* image = gui.get()) image->setPixelInset(defaultRect);
    lastFingerId = -1;
    position = Vec2(0, 0);
    if (touchPad) setColor(ALPHA_REST);
}

void Joystick::setColor(float alpha) {
    mg::ScreenImage* image = gui.get();
    if (!image) return;
    const mg::Rgba c{image->color.r, image->color.g, image->color.b, alpha};
    if (!(c == image->color)) image->color = c;
}

void Joystick::turnOff() {
    m_on = false;
    setColor(ALPHA_OFF);
}

void Joystick::Disable() {
    object().setActive(false);
    enumeratedJoysticks = false;
}

// Drops only the latch; the image, position and tap count stay as they are, unlike in
// ResetJoystick().
void Joystick::clear() { lastFingerId = -1; }

void Joystick::LatchedFinger(int fingerId) {
    if (fingerId == lastFingerId) ResetJoystick();
}

// On phones a true answer uses up the latch, so a finger still down must latch again in a later
// update. Elsewhere the latch stays and a counted tap is needed too.
bool Joystick::hasTap() {
    const bool f = m_on && lastFingerId != -1;
    if (Misc::isMobilePlatform()) {
        if (!f) return false;
        lastFingerId = -1;
        return true;
    }
    return f && tapCount > 0;
}

bool Joystick::IsFingerDown() {
    const bool r = m_on && lastFingerId != -1;
    // The mouse press counts once.
    if (!Misc::isMobilePlatform() && r) lastFingerId = -1;
    return r;
}

void Joystick::OnPointerDown(const mg::PointerEvent&) {
    if (Misc::isMobilePlatform()) return;
    mg::DebugLog::info("Mouse Down");
    // Any id but -1 reads as latched; the mouse has no finger id of its own here.
    lastFingerId = 1;
}

void Joystick::OnPointerEnter(const mg::PointerEvent&) {
    if (m_on) setColor(ALPHA_ACTIVE);
}

void Joystick::OnPointerExit(const mg::PointerEvent&) {
    if (m_on) setColor(ALPHA_REST);
}
