// Animation controllers and the panel animation that scenes configure.
//
// An Animator holds named parameters (bool, int, float) that game code sets; the animations
// on the same object read them and move. A PanelAnimation listens to one bool parameter
// ("SlideOut" by default): true brings the panel to its shown place (where the scene lays it
// out), false sends it to the hidden place (shown place + hiddenOffset), optionally fading it.
// Until the parameter is first set, the panel rests as `startShown` says.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/registry.h"

namespace mg {

class UiRect;
class UiGroup;

class Animator : public Component {
public:
    void setBool(const std::string& name, bool value) { m_params[name] = value; }
    void setInt(const std::string& name, int value) { m_params[name] = value; }
    void setFloat(const std::string& name, float value) { m_params[name] = value; }
    // A parameter never set, or set as another kind, reads as false / 0.
    bool getBool(const std::string& name) const;
    int getInt(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool hasParameter(const std::string& name) const { return m_params.count(name) > 0; }

private:
    std::map<std::string, std::variant<bool, int, float>> m_params;
};

class PanelAnimation : public Component {
public:
    enum class Easing { Linear, Smooth };

    std::string parameter = "SlideOut";
    Vec2 hiddenOffset{0, 720};  // canvas units from the shown place
    float duration = 0.4f;      // seconds for the whole way; 0 jumps
    bool fade = false;          // also fade out to alpha 0 when hidden
    // Panels move while the game is paused (time scale 0) unless the scene says otherwise.
    bool unscaledTime = true;
    bool startShown = true;
    Easing easing = Easing::Smooth;
    std::vector<Binding> onShown;   // run when it arrives at the shown place
    std::vector<Binding> onHidden;  // run when it arrives at the hidden place

    // Where it is going, and how far along it is (0 hidden, 1 shown).
    bool shown() const { return m_target; }
    float progress() const { return m_progress; }
    bool moving() const { return m_progress != (m_target ? 1.0f : 0.0f); }
    // The anchored position it is shown at: where the scene laid it out.
    Vec2 shownPosition() const { return m_shownPosition; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void apply();

    Vec2 m_shownPosition;
    bool m_target = true;
    float m_progress = 1;
};

}  // namespace mg
