// Animators and panel animations (core/animation.h).
#include <cmath>

#include "core/animation.h"
#include "core/scene_object.h"
#include "core/services.h"
#include "core/ui.h"

namespace mg {

namespace {
// Closer than this to its end, a panel is at its end: frame times do not add up exactly.
constexpr float ARRIVED = 1e-4f;
}  // namespace

bool Animator::getBool(const std::string& name) const {
    auto it = m_params.find(name);
    const bool* v = it == m_params.end() ? nullptr : std::get_if<bool>(&it->second);
    return v && *v;
}

int Animator::getInt(const std::string& name) const {
    auto it = m_params.find(name);
    const int* v = it == m_params.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float Animator::getFloat(const std::string& name) const {
    auto it = m_params.find(name);
    const float* v = it == m_params.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

void PanelAnimation::OnCreate() {
    if (const UiRect* r = object().get<UiRect>()) m_shownPosition = r->anchoredPosition;
    // The group carries the fade and keeps a panel on its way out from catching the pointer.
    if (!object().get<UiGroup>()) object().add<UiGroup>();
    m_target = startShown;
    m_progress = startShown ? 1.0f : 0.0f;
    apply();
}

void PanelAnimation::OnFrame() {
    const Animator* animator = object().get<Animator>();
    if (animator && animator->hasParameter(parameter) && animator->getBool(parameter) != m_target) {
        m_target = animator->getBool(parameter);
        apply();
    }
    const float goal = m_target ? 1.0f : 0.0f;
    if (m_progress == goal) return;
    const float dt = unscaledTime ? Clock::unscaledDelta() : Clock::delta();
    m_progress = duration > 0 ? moveTowards(m_progress, goal, dt / duration) : goal;
    if (std::fabs(m_progress - goal) < ARRIVED) m_progress = goal;
    apply();
    if (m_progress != goal) return;
    std::vector<Binding> calls = m_target ? onShown : onHidden;
    for (const Binding& b : calls) b.invoke();
}

void PanelAnimation::apply() {
    const float t = easing == Easing::Smooth ? m_progress * m_progress * (3 - 2 * m_progress) : m_progress;
    if (UiRect* r = object().get<UiRect>()) {
        // The ends are set outright, so a panel comes to rest exactly where the scene put it.
        if (m_progress >= 1) r->anchoredPosition = m_shownPosition;
        else if (m_progress <= 0) r->anchoredPosition = m_shownPosition + hiddenOffset;
        else r->anchoredPosition = m_shownPosition + hiddenOffset * (1 - t);
    }
    if (UiGroup* g = object().get<UiGroup>()) {
        if (fade) g->alpha = m_progress >= 1 ? 1.0f : (m_progress <= 0 ? 0.0f : t);
        g->blocksPointer = m_target;
    }
}

}  // namespace mg
