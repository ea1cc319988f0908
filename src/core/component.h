// The base of every piece of game logic placed on a scene object.
// Override only the hooks you need; the engine calls them (see docs/engine.md for the order).
#pragma once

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

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *m_object; }
    Scene& scene() const;

    // The component's own switch; it runs only while enabled and its object is active.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_live; }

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

private:
    friend class SceneObject;
    friend class Scene;
    friend class SceneDriver;

    SceneObject* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;  // OnCreate has run
    bool m_live = false;     // between OnEnabled and OnDisabled
    bool m_started = false;  // OnStart has run
    int m_liveIndex = -1;    // slot in the scene's list of running components, -1 when not in it
};

}  // namespace mg
