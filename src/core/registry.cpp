/*
 * Turns argument and field kinds into phrases that describe the expected value, and runs a
 * component's operation by name. A call goes from the component to its type info, then to the
 * named operation, and compares the argument's kind before anything runs.
 */
#include "core/registry.h"

namespace mg {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::Bool: return "a boolean";
        case ArgKind::String: return "a string";
    }
    return "?";
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::Bool: return "a boolean";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "an array of 2 numbers";
        case FieldKind::Vec3: return "an array of 3 numbers";
        case FieldKind::Vec4: return "an array of 4 numbers";
        case FieldKind::Rgba: return "a colour (an array of 3 or 4 numbers 0..1)";
        case FieldKind::Enum: return "one of the names";
        case FieldKind::ObjectRef: return "an object reference {\"object\": path}";
        case FieldKind::ComponentRef: return "a component reference {\"component\": path, \"type\": T}";
        case FieldKind::TemplateRef: return "a template reference {\"template\": name}";
        case FieldKind::ClipRef: return "a clip reference {\"clip\": name}";
        case FieldKind::TextureRef: return "a texture reference {\"texture\": name}";
        case FieldKind::MaterialRef: return "a material reference {\"material\": name}";
        case FieldKind::Binding: return "a binding {\"object\": path, \"type\": T, \"call\": op}";
        case FieldKind::PhysicsMaterialRef: return "a physics material reference {\"physicsMaterial\": name}";
    }
    return "?";
}

namespace {
// The variant index is cast straight to the enumerator, so ArgKind must list its kinds in the
// order of OpArg's alternatives.
ArgKind kindOfArg(const OpArg& a) { return static_cast<ArgKind>(a.index()); }
}  // namespace

bool Registry::call(Component& c, const std::string& op, const OpArg& arg) const {
    const TypeInfo* t = c.typeInfo();
    // Fallback for a component that carries no type info: typeid on the reference gives the
    // dynamic type, so the lookup uses the derived class, not Component.
    if (!t) t = find(std::type_index(typeid(c)));
    if (!t) return false;
    const OpInfo* o = t->findOp(op);
    // Kinds must match exactly: an integer passed to an operation that takes a number is refused,
    // not converted.
    if (!o || o->arg != kindOfArg(arg)) return false;
    o->call(c, arg);
    return true;
}

}  // namespace mg
