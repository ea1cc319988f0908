// The objects and components a test needs from a scene, found by path (inactive ones too). A
// missing one fails the test with its path instead of crashing it.
#pragma once

#include <stdexcept>
#include <string>

#include "core/ref.h"
#include "core/scene.h"
#include "core/scene_object.h"

namespace mgtest {

inline mg::SceneObject& objectAt(const mg::Scene& scene, const std::string& path) {
    mg::SceneObject* o = scene.find(path, true);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

template <class T>
T& componentAt(const mg::Scene& scene, const std::string& path) {
    T* c = objectAt(scene, path).get<T>();
    if (!c) throw std::runtime_error(path + " lacks the component the test needs");
    return *c;
}

// The thing a pointer or a Ref points at, the object or component a test just made or found;
// a test that finds nothing there fails instead of crashing.
template <class T>
T& need(T* p) {
    if (!p) throw std::logic_error("the test's object is missing");
    return *p;
}
template <class T>
T& need(const mg::Ref<T>& r) {
    return need(r.get());
}

}  // namespace mgtest
