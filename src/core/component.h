// The base of every piece of game logic placed on a scene object.
// Override only the hooks you need; the engine calls them (see docs/engine.md for the order).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ref.h"

namespace mg {

class SceneObject;
class Scene;
struct TypeInfo;
class Gui;
struct Contact;
class Collider;
struct PointerEvent;

// The per-frame passes (and the one before each physics step); a pass calls only the
// components whose type overrides its hook.
enum class FramePass : uint8_t { Frame, LateFrame, Gui, FixedStep };
constexpr int FRAME_PASS_COUNT = 4;

namespace hook_bits {
constexpr uint8_t START = 1;
constexpr uint8_t FRAME = 1 << 1;
constexpr uint8_t LATE_FRAME = 1 << 2;
constexpr uint8_t GUI = 1 << 3;
constexpr uint8_t FIXED_STEP = 1 << 4;
constexpr uint8_t ALL = START | FRAME | LATE_FRAME | GUI | FIXED_STEP;
constexpr uint8_t of(FramePass pass) { return static_cast<uint8_t>(FRAME << static_cast<int>(pass)); }
}  // namespace hook_bits

class Component : public Lifetime {
public:
    // Which of the frame hooks T overrides. A hook T inherits from Component unchanged names
    // Component's member; one T hides (privately, or with an overload) counts as overridden.
    template <class T>
    static constexpr uint8_t hooksOf() {
        uint8_t mask = 0;
        if constexpr (!requires { requires inherits(&T::OnStart); }) mask |= hook_bits::START;
        if constexpr (!requires { requires inherits(&T::OnFrame); }) mask |= hook_bits::FRAME;
        if constexpr (!requires { requires inherits(&T::OnLateFrame); }) mask |= hook_bits::LATE_FRAME;
        if constexpr (!requires { requires inherits(&T::OnGui); }) mask |= hook_bits::GUI;
        if constexpr (!requires { requires inherits(&T::OnFixedStep); }) mask |= hook_bits::FIXED_STEP;
        return mask;
    }

    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *m_object; }
    Scene& scene() const;

    // The component's own switch; it runs only while enabled and its object is active.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_live; }
    // OnCreate has run (the object has been active once).
    bool created() const { return m_created; }

    // Name the component type was registered under, or "" for unregistered types.
    const std::string& typeName() const;
    const TypeInfo* typeInfo() const { return m_type; }

    // A repeating timer in game time: first call after `firstDelay` seconds, then every
    // `interval` seconds (an interval of zero or less fires once). Starting a timer under a
    // name already in use replaces it. Timers stop when the component is destroyed.
    void startTimer(const std::string& name, float firstDelay, float interval, std::function<void()> onTick);
    void cancelTimer(const std::string& name);
    bool hasTimer(const std::string& name) const;

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnGui(Gui&) {}
    // Before each physics step of the frame (none in some frames, two in others), after the
    // frame's input and starts: what must move with the physics' own time.
    virtual void OnFixedStep() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

    // The hooks the passes call on this component (all, for a type the registry does not know).
    uint8_t hooks() const { return m_hooks; }

private:
    template <class M>
    static constexpr bool inherits(M) {
        return false;
    }
    static constexpr bool inherits(void (Component::*)()) { return true; }
    static constexpr bool inherits(void (Component::*)(Gui&)) { return true; }

    friend class SceneObject;
    friend class Scene;
    friend class SceneDriver;

    SceneObject* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;  // OnCreate has run
    bool m_live = false;     // between OnEnabled and OnDisabled
    bool m_started = false;  // OnStart has run
    bool m_running = false;  // started and in the scene's pass lists
    uint8_t m_hooks = hook_bits::ALL;
    // Slot in each pass's list of the scene, -1 when not in it.
    static_assert(FRAME_PASS_COUNT == 4, "a component starts outside every pass");
    int m_passIndex[FRAME_PASS_COUNT] = {-1, -1, -1, -1};
};

}  // namespace mg
