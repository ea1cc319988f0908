// The running scene: the objects of the loaded scene file plus the ones kept alive across
// loads. Finds look at both; only objects active in the hierarchy are found unless asked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/math.h"
#include "core/scene_object.h"

namespace mg {

class Registry;

// A stored object (content/templates/<name>.json) that copies can be made from.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// Makes copies of templates; the scene-file loader provides it.
class TemplateFactory {
public:
    virtual ~TemplateFactory() = default;
    // Builds the copy under `parent` (or as a root) with its hooks held back; the scene
    // places and wakes it. Null, with the error logged, when the template is bad.
    virtual SceneObject* build(Scene& scene, const std::string& templateName, SceneObject* parent) = 0;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Build index and name of the loaded scene file (-1 and "" before the first load).
    int index() const { return m_index; }
    const std::string& name() const { return m_name; }

    // A new, empty, active object; a root unless a parent is given.
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // A copy of a template, created and enabled like a loaded object. Null when it fails.
    SceneObject* instantiate(const TemplateRef& tmpl, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

    const std::vector<SceneObject*>& roots() const { return m_roots; }
    const std::vector<SceneObject*>& keptAlive() const { return m_keptAlive; }

    // Finds remember their answer until the scene's structure changes (an object made,
    // destroyed, renamed, retagged, moved in the hierarchy, switched on or off, or given a
    // component), so components may look their peers up every frame.

    // By name, or by a path of names from a root ("HUD/PlayPanel/Stick").
    SceneObject* find(std::string_view pathOrName, bool includeInactive = false) const;
    SceneObject* findWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        FoundComponent& known = remembered(m_typeFinds[includeInactive ? 1 : 0], std::type_index(typeid(T)));
        if (known.searched && (!known.found || known.component)) return static_cast<T*>(known.component.get());
        T* found = nullptr;
        visit([&](SceneObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            found = o.get<T>();
            return found == nullptr;
        });
        known = {true, found != nullptr, Ref<Component>(found)};
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](SceneObject& o) {
            if (includeInactive || o.activeInHierarchy())
                for (T* t : o.getAll<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // Depth-first over every object (scene roots, then kept-alive ones) until `fn` says stop.
    template <class Fn>
    void visit(Fn&& fn) const {
        for (auto* list : {&m_roots, &m_keptAlive})
            for (size_t i = 0; i < list->size(); ++i)
                if (!visitTree(*(*list)[i], fn)) return;
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneDriver;

    // Looked up by a string_view without making a string of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class Found>
    struct FindCache {
        uint64_t structure = 0;
        std::unordered_map<std::type_index, Found> byType;
        std::unordered_map<std::string, Found, NameHash, std::equal_to<>> byName;
    };
    struct FoundComponent {
        bool searched = false;
        bool found = false;
        Ref<Component> component;
    };
    struct FoundObject {
        bool searched = false;
        bool found = false;
        Ref<SceneObject> object;
    };
    // The entry for `key`, after forgetting everything if the structure changed since.
    template <class Found, class Key>
    Found& remembered(FindCache<Found>& cache, const Key& key) const {
        if (cache.structure != m_structure) {
            cache.byType.clear();
            cache.byName.clear();
            cache.structure = m_structure;
        }
        if constexpr (std::is_same_v<Key, std::type_index>) {
            return cache.byType[key];
        } else {
            if (auto it = cache.byName.find(key); it != cache.byName.end()) return it->second;
            return cache.byName.emplace(std::string(key), Found{}).first->second;
        }
    }
    void touchStructure() { ++m_structure; }
    SceneObject* search(std::string_view pathOrName, bool includeInactive) const;

    SceneObject* buildCopy(const TemplateRef& tmpl, SceneObject* parent);

    template <class Fn>
    static bool visitTree(SceneObject& o, Fn& fn) {
        if (!fn(o)) return false;
        for (size_t i = 0; i < o.children().size(); ++i)
            if (!visitTree(*o.children()[i], fn)) return false;
        return true;
    }

    struct Timer {
        Ref<Component> owner;
        std::string name;
        double due;
        float interval;
        std::function<void()> onTick;
    };

    int m_index = -1;
    std::string m_name;
    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> m_objects;  // owns every object
    std::vector<SceneObject*> m_roots;
    std::vector<SceneObject*> m_keptAlive;
    // The running components (live and started) whose type overrides one pass's hook, in the
    // order they began; one list per pass, so a pass never visits a component it would skip.
    struct PassList {
        std::vector<Component*> running;
        std::vector<Component*> added;  // began running during a pass; joins `running` after it
        bool holes = false;             // `running` has null slots to compact
    };
    PassList m_passes[FRAME_PASS_COUNT];
    std::vector<Ref<Component>> m_startPending;  // made live and not yet started
    std::vector<Ref<SceneObject>> m_moved;       // watched objects that moved since the watcher looked
    bool m_inPass = false;                       // a per-frame pass is walking its list
    std::vector<Ref<SceneObject>> m_destroyQueue;
    std::vector<Timer> m_timers;
    int m_building = 0;                                // >0 while a file is being built: hooks wait
    uint64_t m_structure = 1;                          // changes whenever a find could answer differently
    mutable FindCache<FoundComponent> m_typeFinds[2];  // [includeInactive]
    mutable FindCache<FoundObject> m_nameFinds[2];
    mutable FindCache<FoundObject> m_tagFinds[2];
    TemplateFactory* m_templates = nullptr;
    const Registry* m_registry = nullptr;
};

}  // namespace mg
