#include "frontend/button_toggle.h"

#include <sstream>

#include "core/animation.h"
#include "core/audio.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "frontend/audio_volume.h"
#include "persistence/misc.h"

namespace {

const char* const SELECT_BUTTON = "SelectButton";
const char* const PREV_BUTTON = "PrevButton";
const char* const NEXT_BUTTON = "NextButton";
const char* const CANCEL_BUTTON = "CancelButton";
// Closer than this (squared, in canvas units) a panel stands where it stood.
constexpr float IN_PLACE_SQUARED = 1e-10f;

void collect(const mg::SceneObject& o, std::vector<mg::UiButton*>& out, bool hiddenToo = false) {
    if (!hiddenToo && !o.activeInHierarchy()) return;
    for (mg::UiButton* b : o.getAll<mg::UiButton>())
        if (b->enabled()) out.push_back(b);
    for (const mg::SceneObject* c : o.children()) collect(*c, out, hiddenToo);
}

// Whether a panel's animation is taking it to its shown place. The animator's flag counts
// from the moment it is set, before the animation has read it.
bool headedIn(const mg::SceneObject& panel) {
    const mg::PanelAnimation* anim = panel.get<mg::PanelAnimation>();
    if (!anim) return true;
    const mg::Animator* animator = panel.get<mg::Animator>();
    if (animator && animator->hasParameter(anim->parameter)) return animator->getBool(anim->parameter);
    return anim->shown();
}

// A panel sent away no longer stands over the others, even while it is active.
bool shownOver(const mg::SceneObject& panel) { return panel.activeInHierarchy() && headedIn(panel); }

}  // namespace

namespace Tarn {

std::vector<mg::UiButton*> activeButtons(const mg::SceneObject& root) {
    std::vector<mg::UiButton*> out;
    collect(root, out);
    return out;
}

float ButtonToggle::K_BUTTON_PRESS = 0;

void ButtonToggle::OnStart() {
    K_BUTTON_PRESS = 0;
    if (!useButtonToggle) {
        // Components stay on their object; switched off, this one never acts again.
        setEnabled(false);
        return;
    }
    init();
}

void ButtonToggle::init() {
    selectIndex(0);
    m_rect = object().get<mg::UiRect>();
    mg::UiRect* rect = m_rect.get();
    if (!rect) return;
    // A panel that slides in stands in its place once it has arrived, wherever it was when
    // the toggle started.
    const mg::PanelAnimation* anim = object().get<mg::PanelAnimation>();
    m_orgPos = anim ? anim->shownPosition() : rect->anchoredPosition;
}

void ButtonToggle::selectIndex(int index) {
    if (mg::UiButton* b = selectedButton.get())
        if (mg::UiImage* image = b->image()) image->color = unselectedColor;
    if (index >= 0 && index < static_cast<int>(buttons.size()) && buttons[static_cast<size_t>(index)])
        selectedButton = buttons[static_cast<size_t>(index)];
    if (mg::UiButton* b = selectedButton.get())
        if (mg::UiImage* image = b->image()) image->color = selectedColor;
}

bool ButtonToggle::standsInPlace() const {
    const mg::UiRect* rect = m_rect.get();
    if (!rect) return false;
    const mg::Vec2 d = rect->anchoredPosition - m_orgPos;
    return d.x * d.x + d.y * d.y < IN_PLACE_SQUARED && headedIn(object());
}

bool ButtonToggle::blocked() const {
    for (const auto& ref : blockedBy)
        if (const mg::SceneObject* panel = ref.get(); panel && shownOver(*panel)) return true;
    return false;
}

void ButtonToggle::OnFrame() {
    if (!standsInPlace() || blocked()) return;
    // Unscaled, so a menu shown over a paused game still takes a second press.
    K_BUTTON_PRESS -= mg::Clock::unscaledDelta();
    followPointer();
    if (mg::Input::buttonDown(SELECT_BUTTON)) press();
    if (mg::Input::buttonDown(PREV_BUTTON)) step(-1);
    if (mg::Input::buttonDown(NEXT_BUTTON)) step(+1);
    if (mg::Input::buttonDown(CANCEL_BUTTON)) back();
}

void ButtonToggle::followPointer() {
    // The mouse is the pointer on a desktop only; a phone's highlight moves by its keys alone.
    if (Misc::isMobilePlatform()) return;
    const mg::Vec2 at = mg::Input::mousePosition();
    const bool moved = m_mouseSeen && at != m_lastMouse;
    m_lastMouse = at;
    m_mouseSeen = true;
    if (!moved) return;
    for (const mg::SceneObject* o = mg::Ui::objectAt(at); o; o = o->parent()) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const mg::UiButton* b = buttons[i].get();
            if (!b || &b->object() != o) continue;
            m_selectedIndex = static_cast<int>(i);
            selectIndex(m_selectedIndex);
            return;
        }
    }
}

void ButtonToggle::back() {
    mg::SceneObject* button = backButton.get();
    // The cooldown keeps a panel uncovered by this very press from taking it too.
    if (!button || !button->activeInHierarchy() || K_BUTTON_PRESS > 0) return;
    K_BUTTON_PRESS = PRESS_COOLDOWN;
    mg::Ui::click(*button);
}

void ButtonToggle::press() {
    if (K_BUTTON_PRESS > 0) {
        std::ostringstream line;
        line << "m_buttonPress" << K_BUTTON_PRESS;
        mg::DebugLog::info(line.str());
        return;
    }
    K_BUTTON_PRESS = PRESS_COOLDOWN;
    mg::UiButton* b = selectedButton.get();
    if (!b) return;
    mg::DebugLog::info("ButtonToggle:PRESS");
    mg::Ui::click(b->object());
}

void ButtonToggle::step(int by) {
    const int count = static_cast<int>(buttons.size());
    // A button the scene has removed (EXIT on a phone) is stepped over, not stopped on.
    for (int tries = 0; tries < count; ++tries) {
        m_selectedIndex += by;
        if (m_selectedIndex < 0) m_selectedIndex = count - 1;
        if (m_selectedIndex >= count) m_selectedIndex = 0;
        if (buttons[static_cast<size_t>(m_selectedIndex)]) break;
    }
    selectIndex(m_selectedIndex);
}

void ClickEvents::OnStart() {
    // Hidden ones too: the level buttons of a later page are hidden until it is turned to.
    std::vector<mg::UiButton*> all;
    collect(object(), all, true);
    for (mg::UiButton* b : all) {
        m_buttons.emplace_back(b);
        mg::SceneObject& o = b->object();
        o.add<ClickEvent>();
        o.add<mg::AudioSource>()->setClip(ac);
        o.add<AudioVolume>();
    }
}

void ClickEvent::OnPointerClick(const mg::PointerEvent&) {
    if (mg::AudioSource* source = object().get<mg::AudioSource>()) source->play();
}

}  // namespace Tarn
