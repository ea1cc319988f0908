// An entity of the running scene: name, tag, layer, active flag, place in the hierarchy,
// transform and components. Objects are owned by their Scene; create, copy and destroy them
// through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"

namespace mg {

class SceneObject : public Lifetime {
public:
    ~SceneObject() override;

    Scene& scene() const { return *m_scene; }

    const std::string& name() const { return m_name; }
    void setName(std::string name);
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer);

    // Own flag, and whether this object and all its parents are active.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // Destroyed at the end of the frame, with its children.
    void destroy();
    bool destroyPending() const { return m_destroyPending; }
    // Moves this object (made a root first) to the set that survives scene loads.
    void keepAlive();
    bool keptAlive() const { return m_keptAlive; }

    SceneObject* parent() const { return m_parent; }
    // Re-parents; with keepWorld the world pose stays where it is.
    void setParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<SceneObject*>& children() const { return m_children; }
    size_t childCount() const { return m_children.size(); }
    SceneObject* child(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    // A descendant by a path of names ("Panel/Button"), inactive ones included.
    SceneObject* findChild(std::string_view path) const;
    // Names from the root down, joined by "/".
    std::string path() const;

    // Transform. Local values are relative to the parent; world values to the scene.
    Vec3 localPosition() const { return m_localPosition; }
    Quat localRotation() const { return m_localRotation; }
    Vec3 localScale() const { return m_localScale; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPose(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Turns the object so that its +z faces `target`.
    void lookAt(Vec3 target, Vec3 up = Vec3::up());
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    // Rises each time game code moves this object or one of its parents; the physics world
    // compares it with the value it last wrote to tell a teleport from its own write-back.
    uint64_t transformVersion() const { return m_transformVersion; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    template <class T>
    T* get() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first T on this object or below it (inactive descendants only when asked).
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto* c : m_children)
            if (auto* t = c->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    // Adds a component; on an active object of a running scene it is created and enabled at once.
    template <class T, class... Args>
    T* add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->m_hooks = Component::hooksOf<T>();
        attach(std::move(c), nullptr);
        return raw;
    }
    // Adds a component made elsewhere (the registry's factories), with its registered type.
    Component* attach(std::unique_ptr<Component> component, const TypeInfo* type);

private:
    friend class Scene;
    friend class SceneDriver;
    explicit SceneObject(Scene& scene, std::string name);

    void touchTransform();
    void touchSubtree(uint64_t version);
    // Tells a watcher (the physics, for its static colliders) once that this object moved.
    void reportMove() {
        if (m_moveWatched) queueMove();
    }
    void queueMove();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
    bool m_keptAlive = false;
    bool m_asleep = false;  // built from a file and not yet woken: no hooks run
    SceneObject* m_parent = nullptr;
    std::vector<SceneObject*> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::one();
    uint64_t m_transformVersion = 0;
    bool m_moveWatched = false;  // the next move or layer change goes on the scene's list
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace mg
