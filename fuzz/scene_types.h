// The component types and project the scene targets load against: a Target with operations
// and an Everything with every kind of field a component has.
#pragma once

#include <string>
#include <vector>

#include "core/registry.h"
#include "core/scene_object.h"
#include "platform/runtime/content.h"

namespace mgfuzz {

// registry() spells these names out again in the same order, so a value added here needs its name
// added to that list too.
enum class Mode { Idle, Roll };

// Its two operations differ only in signature, none and one int, and have empty bodies: a binding
// can name either and calling it changes nothing.
class Target : public mg::Component {
public:
    void hit() {}
    void hitWith(int) {}
};

// A member added here stays unknown to the registry until registry() also gets a field line for
// it. Single values, references and bindings each appear alone and again inside a vector.
class Everything : public mg::Component {
public:
    int count = 1;
    float speed = 0.5f;
    bool flag = false;
    std::string label;
    mg::Vec2 v2;
    mg::Vec3 v3;
    mg::Vec4 v4;
    mg::Rgba colour;
    Mode mode = Mode::Idle;
    mg::Ref<mg::SceneObject> object;
    mg::Ref<Target> target;
    mg::TemplateRef spawn;
    mg::ClipRef clip;
    mg::Binding onClick;
    std::vector<int> counts;
    std::vector<std::string> names;
    std::vector<mg::Ref<mg::SceneObject>> objects;
    std::vector<mg::Binding> actions;
};

// Built by the lambda on the first call and then shared by reference, so the types are registered
// once however many inputs the run feeds in.
inline mg::Registry& registry() {
    static mg::Registry r = [] {
        mg::Registry reg;
        const std::vector<std::string> modes = {"Idle", "Roll"};
        reg.add<Target>("Target").op("Hit", &Target::hit).op("HitWith", &Target::hitWith);
        reg.add<Everything>("Everything")
            .field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("flag", &Everything::flag)
            .field("label", &Everything::label)
            .field("v2", &Everything::v2)
            .field("v3", &Everything::v3)
            .field("v4", &Everything::v4)
            .field("colour", &Everything::colour)
            .field("mode", &Everything::mode, modes)
            .field("object", &Everything::object)
            .field("target", &Everything::target)
            .field("spawn", &Everything::spawn)
            .field("clip", &Everything::clip)
            .field("onClick", &Everything::onClick)
            .field("counts", &Everything::counts)
            .field("names", &Everything::names)
            .field("objects", &Everything::objects)
            .field("actions", &Everything::actions);
        return reg;
    }();
    return r;
}

// Returns a fresh config by value on each call. It adds one tag and names the layer at index 8,
// leaving the rest at the defaults.
inline mg::ProjectConfig project() {
    mg::ProjectConfig p;
    p.tags.push_back("Player");
    p.layers[8] = "Wall";
    return p;
}

}  // namespace mgfuzz
