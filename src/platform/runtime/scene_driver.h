// The engine side of the scene graph: builds objects with their hooks held back, wakes them,
// runs the per-frame hooks and timers, destroys at the end of the frame and unloads.
// Only the platform uses it; game code sees Scene, SceneObject and Component.
#pragma once

#include <string>
#include <vector>

#include "core/registry.h"
#include "core/scene.h"

namespace mg {

class Gui;

class SceneDriver {
public:
    static void setRegistry(Scene& scene, const Registry* registry);
    static void setTemplateFactory(Scene& scene, TemplateFactory* factory);
    static void setSceneInfo(Scene& scene, int index, std::string name);

    // The next move of `object` (its own, a parent's, a re-parenting or a layer change) puts
    // it once on the scene's list of moved objects, which takeMoved hands over and empties.
    static void watchMoves(SceneObject& object);
    static void takeMoved(Scene& scene, std::vector<Ref<SceneObject>>& out);

    // While a build is open, new objects and components get no hooks; wake() runs them.
    static void beginBuild(Scene& scene);
    static void endBuild(Scene& scene);
    // OnCreate for every component of the active objects under `roots`, then OnEnabled for
    // the enabled ones (all creations before any enabling, so peers can find each other).
    static void wake(Scene& scene, const std::vector<SceneObject*>& roots);

    // One phase of the frame each.
    static void runStarts(Scene& scene);
    static void runFixedStep(Scene& scene);
    static void runFrame(Scene& scene);
    static void runTimers(Scene& scene, double gameTime);
    static void runLateFrame(Scene& scene);
    static void runGui(Scene& scene, Gui& gui);
    // Destroys the objects marked during the frame (OnDisabled first, children with them).
    static void flushDestroys(Scene& scene);
    // Disables and deletes every object not kept alive, except `keep` (a scene built and
    // checked before the old one goes).
    static void unload(Scene& scene, const std::vector<SceneObject*>& keep);
    // Disables everything, kept-alive objects too, and deletes it all (the runtime ends).
    static void shutdown(Scene& scene);
    // Removes an object at once with no hooks (a build that failed half way).
    static void discard(Scene& scene, SceneObject* object);

private:
    friend class Scene;
    friend class SceneObject;
    friend class Component;

    // Slots of a pass list's `added` are kept in m_passIndex as ADDED_BASE - slot.
    static constexpr int ADDED_BASE = -2;

    static void makeLive(Scene& scene, Component& c);
    static void addRunning(Scene& scene, Component& c);
    template <class Hook>
    static void runPass(Scene& scene, FramePass pass, Hook hook);
    static void makeDead(Scene& scene, Component& c);
    static void compact(Scene& scene);
    // Brings hooks in line with the object's state: OnCreate when first active, then
    // OnEnabled / OnDisabled as its liveness changed.
    static void refresh(Component& c);
    static void refreshTrees(Scene& scene, const std::vector<SceneObject*>& roots);
    static void disableTree(Scene& scene, SceneObject& root);
    static void deleteObject(Scene& scene, SceneObject* object);
    // Deletes an object already out of its parent's (or the scene's) list, with its subtree.
    static void deleteTree(Scene& scene, SceneObject* object);
};

}  // namespace mg
