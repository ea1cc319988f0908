// The component registry: each component type registers its name, the fields a scene file may
// set and the operations a button, an animation or a binding may call by name.
//
//   void registerBallComponents(mg::Registry& r) {
//       r.add<BallScript>("BallScript")
//           .field("powerSpeedChange", &BallScript::powerSpeedChange)
//           .field("mode", &BallScript::m_mode, {"INIT", "ON_TEE", "AIM"})   // enum by name
//           .op("fireBall", &BallScript::fireBall);
//   }
//
// Each game folder offers one such function; the program and the tests call them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene.h"

namespace mg {

class SceneObject;

// Named assets of the content folder; the loader checks that the name exists.
struct ClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const ClipRef&) const = default;
};
struct TextureRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TextureRef&) const = default;
};
struct MaterialRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const MaterialRef&) const = default;
};
// Friction and bounciness of a collider's surface (content/assets/physics/<name>.json); a kind
// of its own, since what a surface feels like and how it looks are chosen separately.
struct PhysicsMaterialRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const PhysicsMaterialRef&) const = default;
};

// The argument of a bound operation: none, or one int, float, bool or string.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, String };
const char* argKindName(ArgKind kind);

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

// A call configured in a scene: `{"object": path, "type": T, "call": op, "arg": value}`.
// Resolved and checked when the scene loads; invoking it after its target is gone does nothing.
struct Binding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    OpArg arg;
    void invoke() const {
        if (Component* c = target.get(); c && op) op->call(*c, arg);
    }
};

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Vec4,
    Rgba,
    Enum,
    ObjectRef,
    ComponentRef,
    TemplateRef,
    ClipRef,
    TextureRef,
    MaterialRef,
    Binding,
    PhysicsMaterialRef
};
const char* fieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isList = false;
    std::vector<std::string> enumNames;      // Enum: the names, in value order
    std::type_index refType = typeid(void);  // ComponentRef: the referenced C++ type
    // The field's storage inside a component (a T, or a std::vector<T> for lists).
    std::function<void*(Component&)> address;
    // Enum fields: store value number `i` (one element of a list: push it).
    std::function<void(void* field, int value)> setEnum;
    // ComponentRef fields: store `c` if it is of the referenced type (lists push), else false.
    std::function<bool(void* field, Component* c)> setComponent;
    // List fields: empties the vector, so a file's list replaces the defaults.
    std::function<void(void* field)> clearList;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    uint8_t hooks = hook_bits::ALL;  // the frame hooks the type overrides
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* findField(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OpInfo* findOp(const std::string& n) const {
        for (auto& o : ops)
            if (o.name == n) return &o;
        return nullptr;
    }
};

namespace detail {
template <class T>
struct ListOf {
    using type = void;
};
template <class T>
struct ListOf<std::vector<T>> {
    using type = T;
};
template <class T>
struct RefOf {
    using type = void;
};
template <class T>
struct RefOf<Ref<T>> {
    using type = T;
};

template <class F>
constexpr bool kindKnown = false;
template <class F>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<F, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<F, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<F, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<F, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<F, mg::Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<F, mg::Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<F, mg::Vec4>) return FieldKind::Vec4;
    else if constexpr (std::is_same_v<F, mg::Rgba>) return FieldKind::Rgba;
    else if constexpr (std::is_same_v<F, Ref<SceneObject>>) return FieldKind::ObjectRef;
    else if constexpr (std::is_same_v<F, mg::TemplateRef>) return FieldKind::TemplateRef;
    else if constexpr (std::is_same_v<F, mg::ClipRef>) return FieldKind::ClipRef;
    else if constexpr (std::is_same_v<F, mg::TextureRef>) return FieldKind::TextureRef;
    else if constexpr (std::is_same_v<F, mg::MaterialRef>) return FieldKind::MaterialRef;
    else if constexpr (std::is_same_v<F, mg::PhysicsMaterialRef>) return FieldKind::PhysicsMaterialRef;
    else if constexpr (std::is_same_v<F, mg::Binding>) return FieldKind::Binding;
    else if constexpr (std::is_enum_v<F>) return FieldKind::Enum;
    else if constexpr (!std::is_void_v<typename RefOf<F>::type>) return FieldKind::ComponentRef;
    else static_assert(kindKnown<F>, "this field type cannot be configured from a scene file");
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // A configurable field: a plain value, a Ref, an asset or template reference, a Binding,
    // or a std::vector of any of these. Enum fields also give their names in value order.
    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member, std::vector<std::string> enumNames = {}) {
        using Elem =
            std::conditional_t<std::is_void_v<typename detail::ListOf<F>::type>, F, typename detail::ListOf<F>::type>;
        constexpr bool isList = !std::is_void_v<typename detail::ListOf<F>::type>;
        FieldInfo f;
        f.name = name;
        f.kind = detail::kindOf<Elem>();
        f.isList = isList;
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (isList) f.clearList = [](void* p) { static_cast<F*>(p)->clear(); };
        if constexpr (std::is_enum_v<Elem>) {
            f.enumNames = std::move(enumNames);
            f.setEnum = [](void* p, int v) {
                if constexpr (isList) static_cast<F*>(p)->push_back(static_cast<Elem>(v));
                else *static_cast<F*>(p) = static_cast<Elem>(v);
            };
        }
        if constexpr (detail::kindOf<Elem>() == FieldKind::ComponentRef) {
            using Target = typename detail::RefOf<Elem>::type;
            f.refType = typeid(Target);
            f.setComponent = [](void* p, Component* c) {
                auto* t = dynamic_cast<Target*>(c);
                if (!t) return false;
                if constexpr (isList) static_cast<F*>(p)->push_back(Elem(t));
                else *static_cast<F*>(p) = Elem(t);
                return true;
            };
        }
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A bound operation: a member taking nothing, or one int, float, bool or string.
    TypeBuilder& op(const std::string& name, void (T::*fn)()) {
        return addOp(name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(int)) {
        return addOp(name, ArgKind::Int,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(float)) {
        return addOp(name, ArgKind::Float,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(bool)) {
        return addOp(name, ArgKind::Bool,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(const std::string&)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(std::string)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }

private:
    TypeBuilder& addOp(const std::string& name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
        m_info.ops.push_back(OpInfo{name, kind, std::move(call)});
        return *this;
    }
    TypeInfo& m_info;
};

class Registry {
public:
    // Registers (or, registered again, returns for extension) component type T under `name`.
    template <class T>
    TypeBuilder<T> add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto& slot = m_types[name];
        if (!slot) {
            slot = std::make_unique<TypeInfo>();
            slot->name = name;
            slot->type = typeid(T);
            slot->hooks = Component::hooksOf<T>();
            if constexpr (std::is_default_constructible_v<T>) slot->make = [] { return std::make_unique<T>(); };
            m_byType[typeid(T)] = slot.get();
        }
        return TypeBuilder<T>(*slot);
    }

    const TypeInfo* find(const std::string& name) const {
        auto it = m_types.find(name);
        return it == m_types.end() ? nullptr : it->second.get();
    }
    const TypeInfo* find(std::type_index type) const {
        auto it = m_byType.find(type);
        return it == m_byType.end() ? nullptr : it->second;
    }
    const std::map<std::string, std::unique_ptr<TypeInfo>>& types() const { return m_types; }

    // Calls a bound operation of `c` by name; false when the type has no such operation or
    // the argument is of another kind.
    bool call(Component& c, const std::string& op, const OpArg& arg = {}) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> m_types;
    std::map<std::type_index, TypeInfo*> m_byType;
};

}  // namespace mg
