/*
 * Builds scene objects from JSON files, either a whole scene or one copy of a template, and leaves
 * them asleep for the caller to wake. Each call runs in one Build, which walks the entries,
 * creates objects and sets plain fields at once, but queues references to other objects with the
 * scope they were written in. When all objects exist, finish resolves the queue and applies the
 * keep-alive wishes. Any error is thrown and leaves the Build unfinished, so its destructor
 * removes what was made. Parsed templates are shared between calls.
 */
#include "platform/runtime/scene_loader.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

#include "core/scene_object.h"
#include "core/services.h"
#include "platform/runtime/scene_driver.h"

namespace mg {

using Json = nlohmann::json;
using content::checkKeys;
using content::expected;

namespace {

// The objects one file sees under their paths as that file builds them; references written
// in the file look here first, then in the file that made the copy.
struct Scope {
    // The scope of the file that asked for this copy, or null at the outermost; target follows
    // this chain outwards.
    const Scope* outer = nullptr;
    std::map<std::string, SceneObject*> paths;
};

// Paths start at the file's own top object, without whatever it hangs under: a Wheel inside Car is
// stored as "Car/Wheel".
void addPaths(Scope& scope, SceneObject& o, const std::string& prefix) {
    std::string path = prefix.empty() ? o.name() : prefix + "/" + o.name();
    scope.paths.emplace(path, &o);  // the first of two same-named siblings wins
    for (SceneObject* c : o.children()) addPaths(scope, *c, path);
}

// For "Car/Door/Handle" it looks for a root named Car and asks it for "Door/Handle". If that root
// lacks the rest, the next root named Car is tried.
SceneObject* findByPath(const std::vector<SceneObject*>& roots, const std::string& path) {
    size_t slash = path.find('/');
    std::string_view first = std::string_view(path).substr(0, slash);
    for (SceneObject* root : roots) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (SceneObject* o = root->findChild(std::string_view(path).substr(slash + 1))) return o;
    }
    return nullptr;
}

template <class T>
void store(void* field, bool isList, T value) {
    // The field comes as a bare address, so T has to be exactly its declared type. A list grows by
    // one, which is why forEachValue empties it first.
    if (isList) static_cast<std::vector<T>*>(field)->push_back(std::move(value));
    else *static_cast<T*>(field) = std::move(value);
}

std::vector<std::string> keysOf(const std::map<std::string, std::unique_ptr<TypeInfo>>& types) {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (const auto& [name, info] : types) names.push_back(name);
    return names;
}

}  // namespace

// One call of buildScene or build: everything made so far, so that a failure can take it all
// back, and the references that wait until every object exists.
class SceneLoader::Build {
public:
    Build(SceneLoader& loader, Scene& scene, SceneObject* parent, bool sceneFile)
        : m_loader(loader), m_scene(scene), m_parent(parent), m_sceneFile(sceneFile) {
        // From here on new objects sleep, so their fields and references are complete before
        // OnCreate can see them.
        SceneDriver::beginBuild(m_scene);
    }
    ~Build() {
        // m_created holds top-level objects only; their children go with them. The discard comes
        // before endBuild, while the build still counts as open.
        if (!m_done)
            for (SceneObject* o : m_created) SceneDriver::discard(m_scene, o);
        SceneDriver::endBuild(m_scene);
    }
    // A copy would discard the same objects and end the same build a second time.
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

    std::vector<SceneObject*> scene(const std::string& file) {
        JsonPath top(content::joinPath(m_loader.m_contentDir, file));
        if (!content::isSafeRelativePath(file))
            throw ContentError(top.file() + ": not a file inside the content folder");
        Json doc = content::readFile(top.file());
        checkKeys(doc, top, {"objects"});
        if (!doc.contains("objects")) top.fail("expected the key \"objects\", the list of objects");
        const Json& objects = doc["objects"];
        JsonPath at = top.key("objects");
        if (!objects.is_array()) expected(at, "an array of objects", objects);
        // The scope is handed out empty and filled after the loop. That is early enough, because
        // nothing looks anything up before finish.
        Scope& fileScope = m_scopes.emplace_back();
        for (size_t i = 0; i < objects.size(); ++i) entry(objects[i], at.index(i), m_parent, fileScope);
        // Names are settled by now, overrides included, so an entry can refer to an object further
        // down the file.
        for (SceneObject* o : m_created) addPaths(fileScope, *o, "");
        // Has to happen while `doc` is in scope: the queued references point into it.
        finish();
        return m_created;
    }

    // The path for copies made at run time: no asking entry and no outer scope, so a name the
    // template does not know is looked up in the running scene.
    SceneObject* copy(const std::string& templateName) {
        SceneObject* root = copyTemplate(templateName, nullptr, m_parent, nullptr);
        finish();
        return root;
    }

private:
    void finish() {
        for (auto& p : m_pending) resolve(p);
        // All wishes are checked before any is carried out. Checked this late, the object has its
        // final parent, and an override has had the chance to turn the wish off.
        for (auto& [o, want] : m_keepAlive)
            if (want.keep && o->parent()) want.at.fail("only an object at the top can be kept alive");
        for (auto& [o, want] : m_keepAlive)
            if (want.keep) o->keepAlive();
        // The last step, so a throw anywhere before it makes the destructor take everything back.
        m_done = true;
    }

    // ------------------------------------------------------------ objects

    SceneObject* entry(const Json& j, const JsonPath& at, SceneObject* parent, const Scope& scope) {
        // Building recurses per level; a runaway file is an error, not a stack overflow.
        constexpr int MAX_NESTING = 256;
        if (m_nesting >= MAX_NESTING) at.fail("objects nest more than " + std::to_string(MAX_NESTING) + " levels deep");
        // A throw below skips the decrement, which does not matter because the whole Build ends
        // with it.
        ++m_nesting;
        SceneObject* o = entryBody(j, at, parent, scope);
        --m_nesting;
        return o;
    }

    // An entry is either a copy of a template with changes on top or an object of its own. The
    // allowed keys differ only by "template".
    SceneObject* entryBody(const Json& j, const JsonPath& at, SceneObject* parent, const Scope& scope) {
        if (!j.is_object()) expected(at, "an object", j);
        if (j.contains("template")) {
            checkKeys(j, at,
                      {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "keepAlive",
                       "components", "children"});
            std::string name = content::readString(j["template"], at.key("template"));
            SceneObject* root = copyTemplate(name, &at, parent, &scope);
            // Runs after the template has applied its own values, so what the entry says wins.
            apply(*root, j, at, scope, true);
            return root;
        }
        checkKeys(j, at,
                  {"name", "tag", "layer", "active", "position", "rotation", "scale", "keepAlive", "components",
                   "children"});
        if (!j.contains("name")) at.fail("an object needs a \"name\"");
        SceneObject& o = m_scene.create(objectName(j["name"], at.key("name")), parent);
        // Recorded before apply, so that an object whose fields fail is discarded too. The root of
        // a template copied at top level passes here as well; one copied among children has
        // m_depth above 0 and does not.
        if (m_depth == 0) m_created.push_back(&o);
        apply(o, j, at, scope, false);
        return &o;
    }

    // `at` is the entry asking for the copy (null for a copy made at run time).
    SceneObject* copyTemplate(const std::string& name, const JsonPath* at, SceneObject* parent, const Scope* outer) {
        std::string file = m_loader.templatePath(name);
        // With an entry to blame, the error names its place in that file; at run time only the
        // name itself can be reported.
        if (at) {
            if (std::string problem = content::templateProblem(m_loader.m_contentDir, name); !problem.empty())
                at->key("template").fail(problem);
        } else if (!content::isSafeRelativePath(name)) {
            throw ContentError("no template " + content::quoteName(name) + ": not a name inside templates/");
        }
        // Names still on the stack are being built right now, so meeting one again would never
        // end. With A and B on the stack, asking for A reports "A -> B -> A".
        if (auto from = std::find(m_templateStack.begin(), m_templateStack.end(), name);
            at && from != m_templateStack.end()) {
            std::string cycle;
            for (auto it = from; it != m_templateStack.end(); ++it) cycle += *it + " -> ";
            at->key("template").fail("template cycle: " + cycle + name);
        }
        // Carries the chain of copies along, so an error deep inside nested templates tells how
        // each file came to be read.
        std::string note = at ? " (copied at " + at->where() + ")" + at->note() : std::string();
        std::shared_ptr<const Json> doc;
        try {
            doc = m_loader.templateFile(name);
        } catch (const ContentError& e) {
            throw ContentError(e.what() + note);
        }
        // Queued references point into the parsed file, so the Build holds on to it until it ends.
        m_docs.push_back(doc);
        Scope& scope = m_scopes.emplace_back();
        scope.outer = outer;
        m_templateStack.push_back(name);
        SceneObject* root = entry(*doc, JsonPath(file, note), parent, scope);
        m_templateStack.pop_back();
        // Recorded before the asking entry can rename the root or add children, so the template's
        // own references go by the names in its own file.
        addPaths(scope, *root, "");
        return root;
    }

    std::string objectName(const Json& v, const JsonPath& at) {
        std::string name = content::readString(v, at);
        // A "/" separates the levels of a path, so an object with one in its name could not be
        // found by path.
        if (name.empty() || name.find('/') != std::string::npos)
            expected(at, "a name that is not empty and holds no \"/\"", v);
        return name;
    }

    void apply(SceneObject& o, const Json& j, const JsonPath& at, const Scope& scope, bool isCopy) {
        const ProjectConfig& project = m_loader.m_project;
        // A plain object was created with its name already; for a copy the name is an optional
        // override.
        if (isCopy && j.contains("name")) o.setName(objectName(j["name"], at.key("name")));
        if (j.contains("tag")) {
            std::string tag = content::readString(j["tag"], at.key("tag"));
            if (!project.hasTag(tag))
                at.key("tag").fail("unknown tag " + content::quoteName(tag) + content::suggest(tag, project.tags));
            o.setTag(tag);
        }
        if (j.contains("layer")) o.setLayer(layer(j["layer"], at.key("layer")));
        // The object is asleep, so this and the setters around it set values without running
        // hooks.
        if (j.contains("active")) o.setActive(content::readBool(j["active"], at.key("active")));
        if (j.contains("position")) o.setLocalPosition(content::readVec3(j["position"], at.key("position")));
        if (j.contains("rotation")) o.setLocalEulerAngles(content::readVec3(j["rotation"], at.key("rotation")));
        if (j.contains("scale")) o.setLocalScale(content::readVec3(j["scale"], at.key("scale")));
        if (j.contains("keepAlive")) {
            KeepAlive want{content::readBool(j["keepAlive"], at.key("keepAlive")), at.key("keepAlive")};
            // One wish per object: when a template says true and the entry copying it says false,
            // the entry's value replaces the earlier one.
            auto it = std::find_if(m_keepAlive.begin(), m_keepAlive.end(), [&](auto& k) { return k.first == &o; });
            if (it != m_keepAlive.end()) it->second = std::move(want);
            else m_keepAlive.emplace_back(&o, std::move(want));
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            JsonPath lAt = at.key("components");
            if (!list.is_array()) expected(lAt, "an array of components", list);
            // A copy's entries change the template's own components, not ones the entry adds.
            std::vector<Component*> fromTemplate;
            if (isCopy)
                for (auto& c : o.components()) fromTemplate.push_back(c.get());
            for (size_t i = 0; i < list.size(); ++i) component(o, list[i], lAt.index(i), scope, isCopy, fromTemplate);
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            JsonPath lAt = at.key("children");
            if (!list.is_array()) expected(lAt, "an array of objects", list);
            // Objects made inside belong to `o`, so they must not be recorded as top-level ones.
            ++m_depth;
            for (size_t i = 0; i < list.size(); ++i) entry(list[i], lAt.index(i), &o, scope);
            --m_depth;
        }
    }

    int layer(const Json& v, const JsonPath& at) { return content::readLayer(m_loader.m_project, v, at); }

    // ------------------------------------------------------------ components and fields

    void component(SceneObject& o, const Json& j, const JsonPath& at, const Scope& scope, bool isCopy,
                   const std::vector<Component*>& fromTemplate) {
        const Registry& registry = m_loader.m_registry;
        if (!j.is_object()) expected(at, "an object", j);
        if (!j.contains("type")) at.fail("a component needs a \"type\"");
        std::string typeName = content::readString(j["type"], at.key("type"));
        const TypeInfo* type = registry.find(typeName);
        if (!type)
            at.key("type").fail("unknown component type " + content::quoteName(typeName) +
                                content::suggest(typeName, keysOf(registry.types())));
        Component* c = nullptr;
        if (isCopy) {
            int count = 0;
            // Counts all matches but remembers the first. One match is changed in place, none
            // leads to a new component below, and two or more are an error because nothing in the
            // entry tells them apart.
            for (Component* t : fromTemplate)
                if (t->typeInfo() == type && ++count == 1) c = t;
            if (count > 1)
                at.key("type").fail("the template has " + std::to_string(count) + " " + typeName +
                                    " components; an entry cannot tell which to change");
        }
        if (!c) {
            // Some registered types have no maker; a copy can still change one its template object
            // already has.
            if (!type->make) at.key("type").fail(typeName + " cannot be made from a file");
            // The object is asleep, so OnCreate waits and later finds the fields below filled in.
            c = o.attach(type->make(), type);
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                c->setEnabled(content::readBool(it.value(), at.key(key)));
                continue;
            }
            const FieldInfo* field = type->findField(key);
            if (!field) {
                std::vector<std::string> names;
                for (const auto& f : type->fields) names.push_back(f.name);
                // The error lists no fields, but suggest gets all their names to offer a close
                // one.
                at.fail("unknown field " + content::quoteName(key) + " of " + typeName + content::suggest(key, names));
            }
            setField(*c, *field, it.value(), at.key(key), scope);
        }
    }

    // The kinds that setField queues and resolve handles; value must not be given them.
    static bool waitsForObjects(FieldKind kind) {
        return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef || kind == FieldKind::Binding;
    }

    void setField(Component& c, const FieldInfo& f, const Json& v, const JsonPath& at, const Scope& scope) {
        if (waitsForObjects(f.kind)) {
            // A later value for the same field (a copy's override) replaces the earlier one
            // before either is resolved, so the template's target need not exist here.
            auto key = std::make_pair(&c, &f);
            // Holds pointers to the JSON value and the scope, which the kept documents and the
            // deque keep in place until finish.
            Pending p{&c, &f, &v, at, &scope};
            if (auto it = m_pendingIndex.find(key); it != m_pendingIndex.end()) {
                // Takes over the earlier entry's place in the queue, so the stored indexes of the
                // others still hold.
                m_pending[it->second] = std::move(p);
            } else {
                m_pendingIndex.emplace(key, m_pending.size());
                m_pending.push_back(std::move(p));
            }
            return;
        }
        forEachValue(c, f, v, at, [&](void* field, const Json& e, const JsonPath& eAt) { value(field, f, e, eAt); });
    }

    // Runs `one` for the single value, or for each element of a list after emptying it.
    template <class Fn>
    void forEachValue(Component& c, const FieldInfo& f, const Json& v, const JsonPath& at, Fn&& one) {
        void* field = f.address(c);
        if (!f.isList) {
            one(field, v, at);
            return;
        }
        if (!v.is_array()) expected(at, std::string("an array, each element ") + fieldKindName(f.kind), v);
        // A list in the file replaces what was there, be it the component's defaults or the
        // template's list, and is not added to it.
        f.clearList(field);
        for (size_t i = 0; i < v.size(); ++i) {
            // A single reference may be null to mean none, but an element of a list may not.
            if (v[i].is_null()) expected(at.index(i), fieldKindName(f.kind), v[i]);
            one(field, v[i], at.index(i));
        }
    }

    // A value that needs no other object: plain values, enums, templates and assets.
    void value(void* field, const FieldInfo& f, const Json& v, const JsonPath& at) {
        const bool list = f.isList;
        switch (f.kind) {
            case FieldKind::Int: store(field, list, content::readInt(v, at)); return;
            case FieldKind::Float: store(field, list, content::readFloat(v, at)); return;
            case FieldKind::Bool: store(field, list, content::readBool(v, at)); return;
            case FieldKind::String: store(field, list, content::readString(v, at)); return;
            case FieldKind::Vec2: store(field, list, content::readVec2(v, at)); return;
            case FieldKind::Vec3: store(field, list, content::readVec3(v, at)); return;
            case FieldKind::Vec4: store(field, list, content::readVec4(v, at)); return;
            case FieldKind::Rgba: store(field, list, content::readRgba(v, at)); return;
            case FieldKind::Enum: {
                auto names = [&] {
                    std::string all;
                    for (const auto& n : f.enumNames) all += (all.empty() ? "" : ", ") + n;
                    return all;
                };
                if (!v.is_string()) expected(at, "one of " + names(), v);
                auto it = std::find(f.enumNames.begin(), f.enumNames.end(), v.get<std::string>());
                if (it == f.enumNames.end()) expected(at, "one of " + names(), v);
                // The stored number is the position in enumNames: choosing the third name stores
                // 2.
                f.setEnum(field, static_cast<int>(it - f.enumNames.begin()));
                return;
            }
            case FieldKind::TemplateRef: {
                // A null gives an empty name, which skips the check and is stored as a reference
                // to no template.
                std::string name = named(v, at, "template", f.kind);
                if (!name.empty())
                    if (std::string problem = content::templateProblem(m_loader.m_contentDir, name); !problem.empty())
                        at.fail(problem);
                store(field, list, TemplateRef{name});
                return;
            }
            case FieldKind::ClipRef: store(field, list, ClipRef{asset(v, at, "clip", f.kind)}); return;
            case FieldKind::TextureRef: store(field, list, TextureRef{asset(v, at, "texture", f.kind)}); return;
            case FieldKind::MaterialRef: store(field, list, MaterialRef{asset(v, at, "material", f.kind)}); return;
            case FieldKind::PhysicsMaterialRef:
                store(field, list, PhysicsMaterialRef{asset(v, at, "physicsMaterial", f.kind)});
                return;
            // These wait in m_pending and do not come through here; the cases are listed so that
            // the switch covers them.
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
            case FieldKind::Binding: break;
        }
    }

    // The name in {"<key>": name}, or "" for null.
    std::string named(const Json& v, const JsonPath& at, const char* key, FieldKind kind) {
        if (v.is_null()) return {};
        if (!v.is_object() || !v.contains(key)) expected(at, fieldKindName(kind), v);
        checkKeys(v, at, {key});
        std::string name = content::readString(v[key], at.key(key));
        // An empty name in the file is refused, so an empty result can only mean null.
        if (name.empty()) expected(at.key(key), std::string("a ") + key + " name", v[key]);
        return name;
    }

    std::string asset(const Json& v, const JsonPath& at, const char* key, FieldKind kind) {
        std::string name = named(v, at, key, kind);
        if (name.empty()) return name;
        // Existence is tested only for kinds that were given a check through setAssetCheck; for
        // the others any name that is not empty passes.
        auto check = m_loader.m_assetChecks.find(kind);
        if (check != m_loader.m_assetChecks.end() && check->second && !check->second(name))
            at.fail(std::string("no ") + key + " " + content::quoteName(name));
        return name;
    }

    // ------------------------------------------------------------ references

    struct Pending {
        // The component and field also form the key in m_pendingIndex, so a field has at most one
        // entry waiting.
        Component* component;
        const FieldInfo* field;
        const Json* value;
        JsonPath at;
        const Scope* scope;
    };

    void resolve(const Pending& p) {
        const FieldInfo& f = *p.field;
        // Runs once all objects exist, so the order in which files mention each other's objects
        // does not matter. Lists are emptied and refilled here, not when they were queued.
        forEachValue(*p.component, f, *p.value, p.at, [&](void* field, const Json& v, const JsonPath& at) {
            switch (f.kind) {
                case FieldKind::ObjectRef: {
                    SceneObject* o = nullptr;
                    if (!v.is_null()) {
                        if (!v.is_object() || !v.contains("object")) expected(at, fieldKindName(f.kind), v);
                        checkKeys(v, at, {"object"});
                        o = target(v["object"], at, *p.scope);
                    }
                    store(field, f.isList, Ref<SceneObject>(o));
                    return;
                }
                case FieldKind::ComponentRef: {
                    // A null keeps the field's default, which for a reference is none.
                    if (v.is_null()) return;
                    if (!v.is_object() || !v.contains("component") || !v.contains("type"))
                        expected(at, fieldKindName(f.kind), v);
                    checkKeys(v, at, {"component", "type"});
                    SceneObject* o = target(v["component"], at, *p.scope);
                    // Called for its errors as much as for the type: it fails if the type is
                    // unknown or the object has no such component.
                    const TypeInfo* type = componentOf(*o, v["type"], at.key("type"), at).first;
                    // setComponent turns down a component the field cannot hold, and the search
                    // then goes on. Falling out of the loop means the type does not fit.
                    for (auto& c : o->components())
                        if (c->typeInfo() == type && f.setComponent(field, c.get())) return;
                    // The field's own type may not be registered, in which case the message makes
                    // do without its name.
                    const TypeInfo* wanted = m_loader.m_registry.find(f.refType);
                    at.fail("a " + type->name + " cannot go in this field, which holds " +
                            (wanted ? "a " + wanted->name : std::string("another type")));
                }
                case FieldKind::Binding: {
                    if (v.is_null()) {
                        // Written out and not skipped, so that a null in the file leaves an empty
                        // binding whatever the field held before.
                        store(field, f.isList, Binding{});
                        return;
                    }
                    store(field, f.isList, binding(v, at, *p.scope, f.kind));
                    return;
                }
                default: return;
            }
        });
    }

    Binding binding(const Json& v, const JsonPath& at, const Scope& scope, FieldKind kind) {
        if (!v.is_object() || !v.contains("object") || !v.contains("type") || !v.contains("call"))
            expected(at, fieldKindName(kind), v);
        checkKeys(v, at, {"object", "type", "call", "arg"});
        SceneObject* o = target(v["object"], at, scope);
        // A binding goes to the first component of that type on the object; the file has no way to
        // name a second one.
        auto [type, c] = componentOf(*o, v["type"], at.key("type"), at);
        std::string call = content::readString(v["call"], at.key("call"));
        const OpInfo* op = type->findOp(call);
        if (!op) {
            std::vector<std::string> names;
            for (const auto& each : type->ops) names.push_back(each.name);
            at.key("call").fail(type->name + " has no operation " + content::quoteName(call) +
                                content::suggest(call, names));
        }
        Binding b{Ref<Component>(c), op, {}};
        const std::string what = type->name + "." + call;
        if (op->arg == ArgKind::None) {
            // An argument the operation would ignore is refused, just as a missing one is below,
            // so the file says exactly what the call gets.
            if (v.contains("arg")) at.key("arg").fail(what + " takes no argument");
            return b;
        }
        if (!v.contains("arg")) at.fail(what + " takes " + argKindName(op->arg) + " as \"arg\"");
        const Json& a = v["arg"];
        JsonPath aAt = at.key("arg");
        // The operation decides how the argument is read, so a value of the wrong kind fails while
        // loading and not when the call is made.
        switch (op->arg) {
            case ArgKind::Int: b.arg = content::readInt(a, aAt); break;
            case ArgKind::Float: b.arg = content::readFloat(a, aAt); break;
            case ArgKind::Bool: b.arg = content::readBool(a, aAt); break;
            case ArgKind::String: b.arg = content::readString(a, aAt); break;
            case ArgKind::None: break;
        }
        return b;
    }

    // The registered type named by `typeValue` and its first component on `o`.
    std::pair<const TypeInfo*, Component*> componentOf(SceneObject& o, const Json& typeValue, const JsonPath& typeAt,
                                                       const JsonPath& at) {
        const Registry& registry = m_loader.m_registry;
        std::string typeName = content::readString(typeValue, typeAt);
        const TypeInfo* type = registry.find(typeName);
        if (!type)
            typeAt.fail("unknown component type " + content::quoteName(typeName) +
                        content::suggest(typeName, keysOf(registry.types())));
        // Compares the registered type itself, so a component of a class derived from the named
        // one does not match.
        for (auto& c : o.components())
            if (c->typeInfo() == type) return {type, c.get()};
        at.fail("no " + typeName + " on " + content::quoteName(o.path()));
    }

    SceneObject* target(const Json& pathValue, const JsonPath& at, const Scope& scope) {
        std::string path = content::readString(pathValue, at);
        // Nearest file first: a name inside the template hides the same name in the file that
        // copied it, and so on outwards.
        for (const Scope* s = &scope; s; s = s->outer)
            if (auto it = s->paths.find(path); it != s->paths.end()) return it->second;
        // Kept-alive objects outlast the scene, so both scene files and run-time copies may point
        // at them, but after everything the files define themselves.
        if (SceneObject* o = findByPath(m_scene.keptAlive(), path)) return o;
        // A copy made at run time may point at anything of the running scene.
        if (!m_sceneFile)
            if (SceneObject* o = findByPath(m_scene.roots(), path)) return o;
        at.fail("no object " + content::quoteName(path));
    }

    struct KeepAlive {
        // A false is stored too, as it has to cancel a true from the template.
        bool keep;
        JsonPath at;
    };

    SceneLoader& m_loader;
    Scene& m_scene;
    // What top-level entries hang under; null for a scene file, whose entries become roots.
    SceneObject* m_parent;
    bool m_sceneFile;  // a scene file: the scene it replaces is not looked at
    bool m_done = false;
    int m_depth = 0;    // >0 while building children: objects made then are not top-level
    int m_nesting = 0;  // entries being built, one inside the other (children and copies)
    // In file order; it serves both as the result of scene and as the list to discard on failure.
    std::vector<SceneObject*> m_created;
    std::deque<Scope> m_scopes;  // a deque, so that inner scopes keep pointing at outer ones
    std::vector<std::shared_ptr<const Json>> m_docs;
    // Templates being built at this moment, outermost first; a name leaves when its copy is
    // complete, so two copies side by side are no cycle.
    std::vector<std::string> m_templateStack;
    std::vector<Pending> m_pending;
    // Where in m_pending each field's entry sits. Entries are replaced but not removed, so the
    // positions stay right.
    std::map<std::pair<Component*, const FieldInfo*>, size_t> m_pendingIndex;
    std::vector<std::pair<SceneObject*, KeepAlive>> m_keepAlive;  // in file order
};

// ---------------------------------------------------------------- SceneLoader

SceneLoader::SceneLoader(std::string contentDir, const Registry& registry, ProjectConfig project)
    : m_contentDir(std::move(contentDir)), m_registry(registry), m_project(std::move(project)) {}

SceneLoader::~SceneLoader() = default;

// Returns the top-level objects still asleep; SceneDriver::wake has to be called on them to start
// their hooks. A bad file throws ContentError, and the scene is left without the new objects.
std::vector<SceneObject*> SceneLoader::buildScene(Scene& scene, const std::string& file) {
    // Stands outside the try, so the error is turned into a ContentError first and the half-built
    // objects go as the function is left.
    Build build(*this, scene, nullptr, true);
    try {
        return build.scene(file);
    } catch (const Json::exception& e) {
        // The checks above should leave the library nothing to object to; if they miss a
        // case, it is still a bad file and not a crash.
        throw ContentError(content::joinPath(m_contentDir, file) + ": " + content::withoutLibraryPrefix(e.what()));
    }
}

// Throws on a bad template, for callers that want to handle the error; build wraps it and logs
// instead. The copy is returned asleep.
SceneObject* SceneLoader::buildTemplate(Scene& scene, const std::string& templateName, SceneObject* parent) {
    Build build(*this, scene, parent, false);
    try {
        return build.copy(templateName);
    } catch (const Json::exception& e) {
        throw ContentError(templatePath(templateName) + ": " + content::withoutLibraryPrefix(e.what()));
    }
}

// A bad template costs the caller a null and a line in the log but does not stop the game. The
// objects made so far are gone by the time the message is written.
SceneObject* SceneLoader::build(Scene& scene, const std::string& templateName, SceneObject* parent) {
    try {
        return buildTemplate(scene, templateName, parent);
    } catch (const ContentError& e) {
        DebugLog::error(e.what());
        return nullptr;
    }
}

// A later check for the same kind replaces the earlier one, and an empty function counts as no
// check.
void SceneLoader::setAssetCheck(FieldKind kind, std::function<bool(const std::string&)> exists) {
    m_assetChecks[kind] = std::move(exists);
}

std::string SceneLoader::templatePath(const std::string& name) const {
    return content::templateFile(m_contentDir, name);
}

// Each template is read and parsed once per loader, so a change on disk is not picked up
// afterwards. A read that throws stores nothing, and the next request tries again.
std::shared_ptr<const Json> SceneLoader::templateFile(const std::string& name) {
    auto it = m_templates.find(name);
    if (it != m_templates.end()) return it->second;
    // Shared and const: several copies may point into one parsed file at the same time, so none of
    // them may alter it.
    auto doc = std::make_shared<const Json>(content::readFile(templatePath(name)));
    m_templates.emplace(name, doc);
    return doc;
}

}  // namespace mg
