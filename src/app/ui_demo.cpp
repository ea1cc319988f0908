/*
 * Keeps the state of a demo screen and pushes it out to the widgets. Button handlers change the
 * click count and the panel flag, while OnFrame advances the loading fill and computes the power
 * that OnGui splits into two rectangles. Widget references are tested before use, so a partly
 * wired scene still runs.
 */
#include "app/ui_demo.h"

#include <cmath>

#include "core/animation.h"
#include "core/services.h"

namespace mg {

void UiDemo::OnAdd(int amount) {
    m_count += amount;
    showCount();
}

void UiDemo::OnTogglePanel() {
    // The flag flips before the panel is looked up, so panelShown() changes even without a panel
    // or Animator.
    m_panelShown = !m_panelShown;
    if (SceneObject* panel = slidingPanel.get())
        if (Animator* animator = panel->get<Animator>()) animator->setBool("SlideOut", m_panelShown);
}

void UiDemo::OnSay(const std::string& line) { DebugLog::info(line); }

void UiDemo::OnStart() { showCount(); }

void UiDemo::OnFrame() {
    if (UiImage* bar = loadingBar.get()) {
        bar->fillAmount += Clock::delta() * loadingSpeed;
        // The overshoot is dropped, so each new fill starts at exactly 0.
        if (bar->fillAmount > 1) bar->fillAmount = 0;
    }
    // Up and down between 0 and 1, like a power being charged.
    float phase = static_cast<float>(std::fmod(Clock::time() * powerSpeed, 2.0));
    // The second half of the cycle is folded back: a phase of 1.5 gives 0.5.
    m_power = phase < 1 ? phase : 2 - phase;
}

void UiDemo::OnGui(Gui& gui) {
    if (greenTex.empty() || redTex.empty()) return;
    // A vertical bar near the left edge, filling from the bottom as the power grows.
    Vec2 screen = gui.screenSize();
    ScreenRect bar{0.025f * screen.x, 0.25f * screen.y, 0.045f * screen.x, 0.5f * screen.y};
    // At power 0.3, green covers the top 70% and red the rest.
    float empty = 1 - m_power;
    if (empty > 0) gui.drawTexture({bar.x, bar.y, bar.width, empty * bar.height}, greenTex);
    if (m_power > 0) gui.drawTexture({bar.x, bar.y + empty * bar.height, bar.width, m_power * bar.height}, redTex);
}

void UiDemo::showCount() {
    if (UiText* text = counterText.get()) text->text = "Clicks: " + std::to_string(m_count);
}

void registerUiDemoComponents(Registry& registry) {
    registry.add<UiDemo>("UiDemo")
        .field("counterText", &UiDemo::counterText)
        .field("slidingPanel", &UiDemo::slidingPanel)
        .field("loadingBar", &UiDemo::loadingBar)
        .field("loadingSpeed", &UiDemo::loadingSpeed)
        .field("greenTex", &UiDemo::greenTex)
        .field("redTex", &UiDemo::redTex)
        .field("powerSpeed", &UiDemo::powerSpeed)
        .op("OnAdd", &UiDemo::OnAdd)
        .op("OnTogglePanel", &UiDemo::OnTogglePanel)
        .op("OnSay", &UiDemo::OnSay);
}

}  // namespace mg
