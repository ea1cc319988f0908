// A small showcase of the screen UI (content/scenes/ui_demo.json): buttons bound to its
// handlers, a panel that slides in and out, a loading bar that fills, and a power bar drawn
// in the immediate-mode pass the way the ball's is.
#pragma once

#include <string>

#include "core/component.h"
#include "core/gui.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/ui.h"

namespace mg {

class UiDemo : public Component {
public:
    Ref<UiText> counterText;
    Ref<SceneObject> slidingPanel;  // carries an Animator with "SlideOut"
    Ref<UiImage> loadingBar;
    float loadingSpeed = 0.25f;  // fill per second
    TextureRef greenTex;
    TextureRef redTex;
    float powerSpeed = 0.8f;  // power bar swings per second

    int count() const { return m_count; }
    bool panelShown() const { return m_panelShown; }

    // Bound to buttons.
    void OnAdd(int amount);
    void OnTogglePanel();
    void OnSay(const std::string& line);

    void OnStart() override;
    void OnFrame() override;
    void OnGui(Gui& gui) override;

private:
    void showCount();

    int m_count = 0;
    bool m_panelShown = false;
    float m_power = 0;
};

void registerUiDemoComponents(Registry& registry);

}  // namespace mg
