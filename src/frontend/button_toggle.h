// Menu input by keys and pad: a ButtonToggle highlights one button of its panel, moves the
// highlight on "PrevButton" / "NextButton" (or to the button the mouse moves onto) and clicks
// it on "SelectButton", exactly as the pointer would. ClickEvents gives every button of a panel a click sound.
#pragma once

#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/registry.h"
#include "core/ui.h"

namespace Tarn {

// Every active UI button in `root` and below it, parents first, in the order of the children.
std::vector<mg::UiButton*> activeButtons(const mg::SceneObject& root);

class ButtonToggle : public mg::Component {
public:
    // Seconds left before another select press is accepted, shared by every toggle.
    static float K_BUTTON_PRESS;
    static constexpr float PRESS_COOLDOWN = 0.1f;

    std::vector<mg::Ref<mg::UiButton>> buttons;
    mg::Ref<mg::UiButton> selectedButton;
    mg::Rgba unselectedColor = mg::Rgba::white();
    mg::Rgba selectedColor{0, 1, 0, 1};
    bool useButtonToggle = true;
    // Beyond the highlight: the button that "CancelButton" (Escape, pad B) clicks, under the
    // same cooldown as a select press, and the panels that take the keys from this one while
    // they are shown over it (active, and not sent away).
    mg::Ref<mg::SceneObject> backButton;
    std::vector<mg::Ref<mg::SceneObject>> blockedBy;

    void OnStart() override;
    void OnFrame() override;

    // Highlights the first button and remembers where the panel stands.
    void init();
    // Moves the highlight to buttons[index]; out of range (or an empty entry) keeps it where
    // it is. Leaves the selected index to the caller.
    void selectIndex(int index);
    int selectedIndex() const { return m_selectedIndex; }

private:
    bool standsInPlace() const;
    bool blocked() const;
    void press();
    void back();
    void step(int by);
    // A mouse that moves onto one of the buttons takes the highlight there.
    void followPointer();

    int m_selectedIndex = 0;
    mg::Ref<mg::UiRect> m_rect;
    // Where the panel stands when the keys are its: its anchored position at the start, or
    // the place its panel animation shows it at.
    mg::Vec2 m_orgPos;
    mg::Vec2 m_lastMouse;
    bool m_mouseSeen = false;
};

class ClickEvents : public mg::Component {
public:
    mg::ClipRef ac;

    // Gives each button below this object, hidden ones too (a later page's), a click sound
    // that follows the sound setting.
    void OnStart() override;

private:
    std::vector<mg::Ref<mg::UiButton>> m_buttons;
};

class ClickEvent : public mg::Component {
public:
    // Plays the object's sound, whether or not its button can be pressed.
    void OnPointerClick(const mg::PointerEvent&) override;
};

}  // namespace Tarn
