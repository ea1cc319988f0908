// Scene objects, components and the scene, with the lifecycle the engine promises game code
// (docs/engine.md): OnCreate when an object first becomes active, OnEnabled / OnDisabled as a
// component's liveness changes, OnStart before the first OnFrame, destroys at the end of the
// frame.
#include <algorithm>
#include <unordered_set>

#include "core/registry.h"
#include "core/scene.h"
#include "core/services.h"
#include "platform/runtime/scene_driver.h"

namespace mg {

namespace {
// One clock for every transform change, so a version read anywhere up a hierarchy is
// comparable with any other.
uint64_t g_transformClock = 0;

// Divides axis by axis. A divisor closer to zero than 1e-12 gives 0 instead of an infinity, so a
// parent flattened on one axis still yields finite numbers: (4, 6, 8) by (2, 0, 4) is (2, 0, 2).
Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float v, float d) { return std::fabs(d) < 1e-12f ? 0.0f : v / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

// Lists each parent ahead of its children; deleteTree walks the result backwards and depends on
// that order.
void collectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.children().size(); ++i) collectTree(*root.children()[i], out);
}

// The rest of the list keeps its order, which decides which of two same-named siblings a lookup
// meets first. An object that is not listed changes nothing.
void eraseFrom(std::vector<SceneObject*>& list, const SceneObject* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
}

// The parts are views into `path` and last no longer than its characters. Empty parts are kept:
// "a//b" gives "a", "" and "b".
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The test is <= so that "a/" still yields its empty last part; after the last part `start` is
    // size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Scene& Component::scene() const { return m_object->scene(); }

// The static gives a component without a type something to return by reference that outlives the
// call.
const std::string& Component::typeName() const {
    static const std::string unregistered;
    return m_type ? m_type->name : unregistered;
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // On an awake object OnEnabled or OnDisabled runs before setEnabled returns; on a sleeping one
    // only the flag changes, and wake acts on it later.
    SceneDriver::refresh(*this);
}

// A component has one timer per name, so starting it again replaces the old one. Started at time
// 10 with a first delay of 2 and an interval of 5, it is due at 12, 17 and 22; an interval of 0 or
// less fires once.
void Component::startTimer(const std::string& name, float firstDelay, float interval, std::function<void()> onTick) {
    cancelTimer(name);
    Scene& s = scene();
    s.m_timers.push_back(Scene::Timer{Ref<Component>(this), name, Clock::time() + firstDelay, interval,
                                      std::move(onTick)});
}

// Drops the owner but leaves the entry, because a callback may cancel while runTimers is walking
// the list by index. runTimers erases ownerless entries at its end.
void Component::cancelTimer(const std::string& name) {
    for (auto& t : scene().m_timers)
        if (t.owner.get() == this && t.name == name) t.owner.reset();
}

bool Component::hasTimer(const std::string& name) const {
    for (auto& t : scene().m_timers)
        if (t.owner.get() == this && t.name == name) return true;
    return false;
}

// ---------------------------------------------------------------- SceneObject

SceneObject::SceneObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first, while the object they point at is whole; a live one leaves the
    // scene's lists without hooks (hooks ran before, unless this is a discarded build).
    for (auto& c : m_components)
        if (c->m_live) SceneDriver::makeDead(*m_scene, *c);
    m_components.clear();
}

void SceneObject::setName(std::string name) {
    // find goes by name, so a rename counts as a structure change, as a new tag does for
    // findWithTag.
    m_name = std::move(name);
    m_scene->touchStructure();
}

void SceneObject::setTag(std::string tag) {
    m_tag = std::move(tag);
    m_scene->touchStructure();
}

// One inactive ancestor is enough to make the whole subtree under it inactive, whatever the
// objects' own flags say.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_scene->touchStructure();
    // The children keep their own flags, but their liveness hangs on this one, so the hooks are
    // brought in line for the whole subtree.
    SceneDriver::refreshTrees(*m_scene, {this});
}

// Only queues the object: it stays usable, hooks included, until flushDestroys. The flag keeps
// repeated calls from queueing it twice.
void SceneObject::destroy() {
    if (m_destroyPending) return;
    m_destroyPending = true;
    m_scene->m_destroyQueue.push_back(Ref<SceneObject>(this));
}

void SceneObject::keepAlive() {
    if (m_keptAlive) return;
    // The kept-alive list holds top-level objects, so a child is first detached where it stands;
    // that puts it among the roots, from which the next line takes it.
    if (m_parent) setParent(nullptr, true);
    eraseFrom(m_scene->m_roots, this);
    m_scene->m_keptAlive.push_back(this);
    // For an object without a parent this flag tells setParent and deleteObject which of the two
    // top-level lists it is in.
    m_keptAlive = true;
    m_scene->touchStructure();
}

// An object is in exactly one list at a time: its parent's children, the kept-alive list or the
// roots. A kept-alive object that gets a parent loses that status, and detaching it later puts it
// among the roots.
void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == m_parent) return;
    // Walks up from the new parent; meeting this object there would close a loop that the upward
    // walks and the recursion over children could not leave.
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == this) {
            DebugLog::error("cannot make " + path() + " a child of its own descendant " + parent->path());
            return;
        }
    // The world pose is worked out through m_parent, so it has to be read before the links change.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (m_parent) {
        eraseFrom(m_parent->m_children, this);
    } else if (m_keptAlive) {
        eraseFrom(m_scene->m_keptAlive, this);
        m_keptAlive = false;
    } else {
        eraseFrom(m_scene->m_roots, this);
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    else m_scene->m_roots.push_back(this);
    m_scene->touchStructure();
    if (keepWorld) {
        setRotation(worldRot);
        setPosition(worldPos);
        // Undoes the new parent's scale: a world scale of 6 under a parent scaled by 2 becomes a
        // local 3. On an axis where the parent's scale is 0 the local scale becomes 0.
        m_localScale = parent ? divide(worldScale, parent->lossyScale()) : worldScale;
    }
    // Needed even after the setters above: the scale was written directly, and without keepWorld
    // nothing has yet reported that the world pose changed with the parent.
    touchTransform();
    // The new ancestors may be active where the old ones were not, or the other way round.
    SceneDriver::refreshTrees(*m_scene, {this});
}

// The path starts below this object and does not hold its name. Each level takes the first child
// of that name and does not come back to try a second one. Inactive children count too.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    for (std::string_view part : splitPath(path)) {
        const SceneObject* next = nullptr;
        for (auto* c : at->m_children)
            if (c->m_name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

// A change is pushed down the subtree once, so reading a version costs one load however deep
// the object sits (the physics reads every body's each step).
void SceneObject::touchTransform() {
    // The whole subtree gets the same number, one higher than any given out before, so comparing
    // versions shows which change came later.
    const uint64_t version = ++g_transformClock;
    m_transformVersion = version;
    reportMove();
    for (SceneObject* c : m_children) c->touchSubtree(version);
}

void SceneObject::touchSubtree(uint64_t version) {
    m_transformVersion = version;
    reportMove();
    for (SceneObject* c : m_children) c->touchSubtree(version);
}

void SceneObject::queueMove() {
    // The watch is used up by one report; watchMoves has to set it again before this object is
    // listed another time.
    m_moveWatched = false;
    m_scene->m_moved.emplace_back(this);
}

void SceneObject::setLayer(int layer) {
    if (m_layer == layer) return;
    m_layer = layer;
    // A layer change goes to the move list without a new transform version, and the children,
    // which have layers of their own, are not reported.
    reportMove();
}

void SceneObject::setLocalPosition(Vec3 p) {
    m_localPosition = p;
    touchTransform();
}
void SceneObject::setLocalRotation(Quat q) {
    // rotation() hands out a root's local rotation as it is, so it has to be of unit length
    // already when stored.
    m_localRotation = q.normalized();
    touchTransform();
}
void SceneObject::setLocalScale(Vec3 s) {
    m_localScale = s;
    touchTransform();
}

// World values are not stored: each call climbs to the root, and transformPoint climbs again for
// rotation and scale, so reads get dearer with depth.
Vec3 SceneObject::position() const { return m_parent ? m_parent->transformPoint(m_localPosition) : m_localPosition; }

// Normalizing at each level keeps rounding errors from building up along a deep chain.
Quat SceneObject::rotation() const {
    return m_parent ? (m_parent->rotation() * m_localRotation).normalized() : m_localRotation;
}

// Multiplies the local scales up the chain axis by axis; the rotations between the levels play no
// part in it.
Vec3 SceneObject::lossyScale() const { return m_parent ? scale(m_parent->lossyScale(), m_localScale) : m_localScale; }

void SceneObject::setPosition(Vec3 p) { setLocalPosition(m_parent ? m_parent->inverseTransformPoint(p) : p); }

// The parent's rotation is taken off on the left, so that rotation(), which multiplies it back on
// the left, returns `q`.
void SceneObject::setRotation(Quat q) { setLocalRotation(m_parent ? m_parent->rotation().inverse() * q : q); }

void SceneObject::setPose(Vec3 p, Quat q) {
    setRotation(q);
    setPosition(p);
}

// Scale first, then rotation, then the move. With position (10, 0, 0), scale 2 and no rotation,
// (1, 0, 0) becomes (12, 0, 0).
Vec3 SceneObject::transformPoint(Vec3 local) const { return position() + rotation() * scale(lossyScale(), local); }

// Undoes transformPoint in reverse order: (12, 0, 0) less the position (10, 0, 0) is (2, 0, 0),
// and over scale 2 that is (1, 0, 0).
Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    return divide(rotation().inverse() * (world - position()), lossyScale());
}

void SceneObject::lookAt(Vec3 target, Vec3 upDir) {
    Vec3 dir = target - position();
    // A target practically at the object gives no direction to look in, so the rotation stays as
    // it was.
    if (dir.sqrLength() < NORMALIZE_EPSILON * NORMALIZE_EPSILON) return;
    setRotation(Quat::lookRotation(dir, upDir));
}

// Turns the offset from `point` and the object's own rotation by the same amount, so it keeps the
// same side towards the point. Half a turn about y around the origin takes (1, 0, 0) to (-1, 0,
// 0).
void SceneObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    setPose(point + q * (position() - point), q * rotation());
}

Component* SceneObject::attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* c = component.get();
    c->m_object = this;
    // typeid on the object gives its actual class, not Component, so a caller with only a pointer
    // still gets the registered type.
    if (!type && m_scene->m_registry) type = m_scene->m_registry->find(std::type_index(typeid(*c)));
    c->m_type = type;
    if (type) c->m_hooks = type->hooks;
    m_components.push_back(std::move(component));
    m_scene->touchStructure();
    // Comes last: OnCreate and OnEnabled may run inside this call, and by then the component has
    // its object, its type and its hooks and is in the object's list.
    SceneDriver::refresh(*c);
    return c;
}

// ---------------------------------------------------------------- Scene

Scene::Scene() = default;

// Runs while the members are still whole, since the OnDisabled hooks it calls may use the scene.
Scene::~Scene() { SceneDriver::shutdown(*this); }

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* o = owned.get();
    // The map owns the object; the roots, kept-alive and children lists hold plain pointers to it.
    m_objects.emplace(o, std::move(owned));
    o->m_parent = parent;
    // An object made during a build, or under a parent still asleep, gets no hooks until wake
    // reaches it.
    o->m_asleep = m_building > 0 || (parent && parent->m_asleep);
    if (parent) parent->m_children.push_back(o);
    else m_roots.push_back(o);
    o->touchTransform();
    touchStructure();
    return *o;
}

// Hooks run before this returns. A failed build gives null and wakes nothing.
SceneObject* Scene::instantiate(const TemplateRef& tmpl, SceneObject* parent) {
    SceneObject* o = buildCopy(tmpl, parent);
    if (o) SceneDriver::wake(*this, {o});
    return o;
}

SceneObject* Scene::instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    // Placed while still asleep, so OnCreate already sees the copy where it belongs.
    SceneObject* o = buildCopy(tmpl, parent);
    if (!o) return nullptr;
    o->setPose(position, rotation);
    SceneDriver::wake(*this, {o});
    return o;
}

SceneObject* Scene::buildCopy(const TemplateRef& tmpl, SceneObject* parent) {
    // An empty reference is an ordinary "nothing to copy" and is not logged, unlike a scene that
    // has no factory.
    if (tmpl.empty()) return nullptr;
    if (!m_templates) {
        DebugLog::error("no templates can be copied here: \"" + tmpl.name + "\"");
        return nullptr;
    }
    return m_templates->build(*this, tmpl.name, parent);
}

// Answers are remembered per text, apart for searches with and without inactive objects.
SceneObject* Scene::find(std::string_view pathOrName, bool includeInactive) const {
    FoundObject& known = remembered(m_nameFinds[includeInactive ? 1 : 0], pathOrName);
    // A remembered miss is returned as null without searching. A remembered hit counts only while
    // its object exists; once that is gone, the search runs again.
    if (known.searched && (!known.found || known.object)) return known.object.get();
    SceneObject* found = search(pathOrName, includeInactive);
    known = {true, found != nullptr, Ref<SceneObject>(found)};
    return found;
}

// A text with a "/" is a full path from a top-level object, the roots before the kept-alive ones;
// without one it is a name matched at any depth.
SceneObject* Scene::search(std::string_view pathOrName, bool includeInactive) const {
    if (pathOrName.find('/') != std::string_view::npos) {
        auto parts = splitPath(pathOrName);
        for (auto* list : {&m_roots, &m_keptAlive})
            for (SceneObject* root : *list) {
                // Where several top-level objects share the first name, each is tried in turn
                // until one holds the rest of the path.
                if (root->name() != parts[0]) continue;
                SceneObject* at = root;
                for (size_t i = 1; at && i < parts.size(); ++i) {
                    SceneObject* next = nullptr;
                    for (auto* c : at->children())
                        if (c->name() == parts[i]) {
                            next = c;
                            break;
                        }
                    at = next;
                }
                // With includeInactive off, an inactive match does not end the search; a later
                // root may hold an active one.
                if (at && (includeInactive || at->activeInHierarchy())) return at;
            }
        return nullptr;
    }
    SceneObject* found = nullptr;
    visit([&](SceneObject& o) {
        if (o.name() == pathOrName && (includeInactive || o.activeInHierarchy())) found = &o;
        // The result tells visit whether to go on, so the walk ends at the first match.
        return found == nullptr;
    });
    return found;
}

SceneObject* Scene::findWithTag(std::string_view tag, bool includeInactive) const {
    FoundObject& known = remembered(m_tagFinds[includeInactive ? 1 : 0], tag);
    if (known.searched && (!known.found || known.object)) return known.object.get();
    SceneObject* found = nullptr;
    visit([&](SceneObject& o) {
        if (o.tag() == tag && (includeInactive || o.activeInHierarchy())) found = &o;
        return found == nullptr;
    });
    known = {true, found != nullptr, Ref<SceneObject>(found)};
    return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    visit([&](SceneObject& o) {
        if (o.tag() == tag && (includeInactive || o.activeInHierarchy())) out.push_back(&o);
        return true;
    });
    return out;
}

// ---------------------------------------------------------------- SceneDriver

void SceneDriver::setRegistry(Scene& scene, const Registry* registry) { scene.m_registry = registry; }
void SceneDriver::setTemplateFactory(Scene& scene, TemplateFactory* factory) { scene.m_templates = factory; }
void SceneDriver::setSceneInfo(Scene& scene, int index, std::string name) {
    scene.m_index = index;
    scene.m_name = std::move(name);
}

void SceneDriver::watchMoves(SceneObject& object) { object.m_moveWatched = true; }

void SceneDriver::takeMoved(Scene& scene, std::vector<Ref<SceneObject>>& out) {
    // Cleared before the swap, so the scene gets an empty list back and the caller's storage is
    // reused instead of allocated anew.
    out.clear();
    out.swap(scene.m_moved);
}

// A count and not a flag, so that a build opened inside another does not end the outer one.
void SceneDriver::beginBuild(Scene& scene) { ++scene.m_building; }
void SceneDriver::endBuild(Scene& scene) { --scene.m_building; }

void SceneDriver::wake(Scene& scene, const std::vector<SceneObject*>& roots) {
    for (SceneObject* root : roots) {
        std::vector<SceneObject*> tree;
        collectTree(*root, tree);
        // All trees are awake before the first hook runs, so a hook in the first root does not
        // find the second one still asleep.
        for (SceneObject* o : tree) o->m_asleep = false;
    }
    refreshTrees(scene, roots);
}

void SceneDriver::makeLive(Scene& scene, Component& c) {
    c.m_live = true;
    // With no OnStart and no pass to join there is nothing to wait for.
    if (!c.m_started && (c.m_hooks & hook_bits::ALL) == 0) c.m_started = true;
    // A component that has had its OnStart rejoins the passes at once when enabled again; a new
    // one waits for runStarts.
    if (c.m_started) addRunning(scene, c);
    else scene.m_startPending.push_back(Ref<Component>(&c));
}

void SceneDriver::addRunning(Scene& scene, Component& c) {
    c.m_running = true;
    // A pass walks its list through a pointer it took at the start, so what joins during a
    // pass waits beside it until the pass ends.
    for (int p = 0; p < FRAME_PASS_COUNT; ++p) {
        if (!(c.m_hooks & hook_bits::of(static_cast<FramePass>(p)))) continue;
        Scene::PassList& list = scene.m_passes[p];
        if (scene.m_inPass) {
            // Slot 0 is stored as -2 and slot 3 as -5, which leaves -1 to mean "not in this list"
            // and 0 upwards for places in `running`.
            c.m_passIndex[p] = ADDED_BASE - static_cast<int>(list.added.size());
            list.added.push_back(&c);
        } else {
            c.m_passIndex[p] = static_cast<int>(list.running.size());
            list.running.push_back(&c);
        }
    }
}

// Empties the component's slots instead of erasing them, so a pass under way and the stored
// indexes of the others stay valid. m_started is left alone: OnStart runs once in a component's
// life.
void SceneDriver::makeDead(Scene& scene, Component& c) {
    for (int p = 0; p < FRAME_PASS_COUNT; ++p) {
        const int at = c.m_passIndex[p];
        if (at == -1) continue;
        Scene::PassList& list = scene.m_passes[p];
        if (at >= 0 && static_cast<size_t>(at) < list.running.size()) list.running[static_cast<size_t>(at)] = nullptr;
        else if (at <= ADDED_BASE && static_cast<size_t>(ADDED_BASE - at) < list.added.size())
            list.added[static_cast<size_t>(ADDED_BASE - at)] = nullptr;
        list.holes = true;
        c.m_passIndex[p] = -1;
    }
    c.m_live = false;
    c.m_running = false;
}

// Must not run during a pass, which holds a raw pointer into `running`. Order is kept: running A,
// hole, C with D added becomes A, C, D at 0, 1 and 2.
void SceneDriver::compact(Scene& scene) {
    for (int p = 0; p < FRAME_PASS_COUNT; ++p) {
        Scene::PassList& list = scene.m_passes[p];
        auto& running = list.running;
        if (list.holes) {
            running.erase(std::remove(running.begin(), running.end(), nullptr), running.end());
            for (size_t i = 0; i < running.size(); ++i) running[i]->m_passIndex[p] = static_cast<int>(i);
            list.holes = false;
        }
        for (Component* c : list.added)
            if (c) {
                c->m_passIndex[p] = static_cast<int>(running.size());
                running.push_back(c);
            }
        list.added.clear();
    }
}

void SceneDriver::refresh(Component& c) {
    SceneObject& o = c.object();
    Scene& scene = o.scene();
    if (o.m_asleep) return;
    // OnCreate may lead to the component being deleted, and the weak reference shows that before
    // it is touched again.
    Ref<Component> alive(&c);
    if (!c.m_created && o.activeInHierarchy()) {
        // Set before the hook, so that a nested refresh, say from setEnabled inside OnCreate, does
        // not create it twice.
        c.m_created = true;
        c.OnCreate();
        if (!alive) return;
    }
    // Worked out after OnCreate, which may have disabled the component or deactivated its object.
    bool shouldLive = c.m_created && c.m_enabled && o.activeInHierarchy();
    if (shouldLive && !c.m_live) {
        // Live before the hook: if OnEnabled disables the component, the nested refresh sees it
        // live and runs OnDisabled properly.
        makeLive(scene, c);
        c.OnEnabled();
    } else if (!shouldLive && c.m_live) {
        makeDead(scene, c);
        c.OnDisabled();
    }
}

void SceneDriver::refreshTrees(Scene&, const std::vector<SceneObject*>& roots) {
    // Hooks may add, move or destroy anything, so work from weak references taken up front.
    std::vector<Ref<Component>> comps;
    for (SceneObject* root : roots) {
        std::vector<SceneObject*> tree;
        collectTree(*root, tree);
        for (SceneObject* o : tree)
            for (auto& c : o->components()) comps.emplace_back(c.get());
    }
    // The state is tested again for each component, as an earlier hook may have changed it. The
    // second loop then does the enabling and disabling.
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (c && !c->m_created && !c->object().m_asleep && c->object().activeInHierarchy()) {
            c->m_created = true;
            c->OnCreate();
        }
    }
    for (auto& ref : comps)
        if (Component* c = ref.get()) refresh(*c);
}

void SceneDriver::runStarts(Scene& scene) {
    // Components enabled by an OnStart wait for the next frame's pass, like any other.
    std::vector<Ref<Component>> pending;
    pending.swap(scene.m_startPending);
    for (auto& ref : pending) {
        Component* c = ref.get();
        // An entry may be out of date: the component was disabled meanwhile, or disabled and
        // enabled again and so is queued twice. The flags let one OnStart through.
        if (c && c->m_live && !c->m_started) {
            c->m_started = true;
            c->OnStart();
            // An OnStart that switches its component off and on has already put it into the passes
            // through makeLive; m_running keeps it from joining twice.
            if (ref && c->m_live && !c->m_running) addRunning(scene, *c);
        }
    }
}

// One pass of a per-frame hook over the running components (live and started) that override
// it. Components that join during the pass wait for the next one; those that leave leave a
// hole, closed after.
template <class Hook>
void SceneDriver::runPass(Scene& scene, FramePass pass, Hook hook) {
    const auto& list = scene.m_passes[static_cast<int>(pass)].running;
    scene.m_inPass = true;
    // Pointer and count can be taken once because addRunning does not touch `running` during a
    // pass. Each slot is read at its turn, so a component disabled earlier in the pass is skipped.
    Component* const* running = list.data();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = running[i]) hook(*c);
    scene.m_inPass = false;
    compact(scene);
}

void SceneDriver::runFixedStep(Scene& scene) {
    runPass(scene, FramePass::FixedStep, [](Component& c) { c.OnFixedStep(); });
}

void SceneDriver::runFrame(Scene& scene) {
    runPass(scene, FramePass::Frame, [](Component& c) { c.OnFrame(); });
}

void SceneDriver::runLateFrame(Scene& scene) {
    runPass(scene, FramePass::LateFrame, [](Component& c) { c.OnLateFrame(); });
}

void SceneDriver::runGui(Scene& scene, Gui& gui) {
    runPass(scene, FramePass::Gui, [&gui](Component& c) { c.OnGui(gui); });
}

void SceneDriver::runTimers(Scene& scene, double gameTime) {
    // A timer far behind (a long pause in game time cannot cause that, a huge frame can)
    // fires a bounded number of times rather than locking the frame.
    constexpr int MAX_CATCH_UP = 100;
    // Timers started by a callback land beyond `n` and are first looked at in the next run.
    const size_t n = scene.m_timers.size();
    for (size_t i = 0; i < n; ++i) {
        for (int fired = 0; fired < MAX_CATCH_UP; ++fired) {
            // Looked up anew for each firing, since the last callback may have moved the list's
            // storage.
            auto& t = scene.m_timers[i];
            if (!t.owner || gameTime < t.due) break;
            // Moves on from the due time and not from now, so the rhythm holds: due at 10 with
            // interval 2, a run at 15 fires for 10, 12 and 14 and leaves 16.
            if (t.interval > 0) t.due += t.interval;
            else t.owner.reset();
            auto tick = t.onTick;  // the callback may start timers and grow the list
            tick();
        }
    }
    auto& timers = scene.m_timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const Scene::Timer& t) { return !t.owner; }),
                 timers.end());
}

void SceneDriver::disableTree(Scene& scene, SceneObject& root) {
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    std::vector<Ref<Component>> comps;
    // Gathers the live components before any hook runs; each is tested again below, as one
    // OnDisabled may switch off or delete the next.
    for (SceneObject* o : tree)
        for (auto& c : o->components())
            if (c->m_live) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->m_live) {
            makeDead(scene, *c);
            c->OnDisabled();
        }
}

void SceneDriver::deleteObject(Scene& scene, SceneObject* object) {
    if (object->m_parent) eraseFrom(object->m_parent->m_children, object);
    else if (object->m_keptAlive) eraseFrom(scene.m_keptAlive, object);
    else eraseFrom(scene.m_roots, object);
    deleteTree(scene, object);
}

// The caller must have unlinked `object` first, otherwise a list would be left pointing at a
// deleted one.
void SceneDriver::deleteTree(Scene& scene, SceneObject* object) {
    object->m_parent = nullptr;
    scene.touchStructure();
    std::vector<SceneObject*> tree;
    collectTree(*object, tree);
    // Children before parents, so no object outlives the one it hangs from.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        (*it)->m_children.clear();
        // The map owns the object, so this runs its destructor, which also empties the pass slots
        // of components that are still live.
        scene.m_objects.erase(*it);
    }
}

void SceneDriver::flushDestroys(Scene& scene) {
    // OnDisabled may destroy more; keep going until the queue stays empty.
    while (!scene.m_destroyQueue.empty()) {
        std::vector<Ref<SceneObject>> queue;
        // Everything in the batch is disabled before anything is deleted, so an OnDisabled can
        // still reach the others. If a parent and its child are both queued, the child goes with
        // the parent and its reference reads null.
        queue.swap(scene.m_destroyQueue);
        for (auto& ref : queue)
            if (SceneObject* o = ref.get()) disableTree(scene, *o);
        for (auto& ref : queue)
            if (SceneObject* o = ref.get()) deleteObject(scene, o);
    }
    compact(scene);
}

void SceneDriver::unload(Scene& scene, const std::vector<SceneObject*>& keep) {
    // `keep` is the new scene's roots, as many as the old scene's: a set, so that sorting one
    // from the other costs their number, not its square.
    const std::unordered_set<const SceneObject*> kept(keep.begin(), keep.end());
    // Only the roots are considered, which is what spares the kept-alive objects.
    std::vector<Ref<SceneObject>> going;
    for (SceneObject* root : scene.m_roots)
        if (!kept.count(root)) going.emplace_back(root);
    for (auto& ref : going)
        if (SceneObject* o = ref.get()) disableTree(scene, *o);
    // The roots still at the top leave the list in one pass: erased one by one from its front,
    // the rest of the list would move each time.
    std::unordered_set<const SceneObject*> leavingRoots;
    for (auto& ref : going)
        if (SceneObject* o = ref.get(); o && !o->m_keptAlive && !o->m_parent) leavingRoots.insert(o);
    std::erase_if(scene.m_roots, [&](const SceneObject* o) { return leavingRoots.count(o) > 0; });
    for (auto& ref : going) {
        SceneObject* o = ref.get();
        // An OnDisabled may have deleted the object or made it kept alive; one that got a parent
        // instead is unlinked by deleteObject below.
        if (!o || o->m_keptAlive) continue;
        if (leavingRoots.count(o)) deleteTree(scene, o);
        else deleteObject(scene, o);
    }
    scene.m_destroyQueue.clear();
    compact(scene);
}

void SceneDriver::shutdown(Scene& scene) {
    unload(scene, {});
    // A copy, because deleting takes entries out of the scene's own list.
    std::vector<Ref<SceneObject>> kept(scene.m_keptAlive.begin(), scene.m_keptAlive.end());
    for (auto& ref : kept)
        if (SceneObject* o = ref.get()) disableTree(scene, *o);
    for (auto& ref : kept)
        if (SceneObject* o = ref.get()) deleteObject(scene, o);
    // Anything a hook created on the way out goes too, without hooks.
    scene.m_roots.clear();
    scene.m_keptAlive.clear();
    // Comes before the pass lists are cleared: the destructors of components still live write to
    // their slots there.
    scene.m_objects.clear();
    scene.touchStructure();
    for (auto& list : scene.m_passes) {
        list.running.clear();
        list.added.clear();
    }
    scene.m_timers.clear();
    scene.m_moved.clear();
}

// Null is accepted. No OnDisabled runs, since the objects of an unfinished build have not been
// woken.
void SceneDriver::discard(Scene& scene, SceneObject* object) {
    if (object) deleteObject(scene, object);
}

}  // namespace mg
