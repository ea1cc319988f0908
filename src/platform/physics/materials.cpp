/*
 * Turns JSON material files into a map by name, and works out the single friction or bounce value
 * for two touching surfaces. Scanning lists the assets and reads each file on top of the default
 * material, so an absent key keeps its default. Lookups then hand out pointers into that map.
 * Combining needs no library: it takes two values with their modes and lets the stronger mode
 * choose the formula.
 */
#include "platform/physics/materials.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/runtime/content.h"

namespace mg {

namespace {

// The enum declares Maximum before Multiply, so its own values can't serve as the ranking.
int strength(CombineMode mode) {
    switch (mode) {
        case CombineMode::Average: return 0;
        case CombineMode::Minimum: return 1;
        case CombineMode::Multiply: return 2;
        case CombineMode::Maximum: return 3;
    }
    return 0;
}

CombineMode readMode(const nlohmann::json& v, const JsonPath& at) {
    static const std::pair<const char*, CombineMode> NAMES[] = {{"average", CombineMode::Average},
                                                                {"minimum", CombineMode::Minimum},
                                                                {"maximum", CombineMode::Maximum},
                                                                {"multiply", CombineMode::Multiply}};
    if (v.is_string())
        for (const auto& [name, mode] : NAMES)
            if (v.get<std::string>() == name) return mode;
    // No return follows, so this call must not come back.
    content::expected(at, "\"average\", \"minimum\", \"maximum\" or \"multiply\"", v);
}

}  // namespace

float combineSurfaces(float a, CombineMode modeA, float b, CombineMode modeB) {
    // A tie means equal modes, so swapping the surfaces gives the same result. With 0.6 average
    // against 0.2 multiply, multiply wins and gives 0.12.
    CombineMode mode = strength(modeA) >= strength(modeB) ? modeA : modeB;
    switch (mode) {
        case CombineMode::Average: return (a + b) * 0.5f;
        case CombineMode::Minimum: return std::min(a, b);
        case CombineMode::Maximum: return std::max(a, b);
        case CombineMode::Multiply: return a * b;
    }
    return (a + b) * 0.5f;
}

PhysicsMaterial PhysicsMaterialLibrary::read(const std::string& file) {
    nlohmann::json doc = content::readFile(file);
    JsonPath top(file);
    content::checkKeys(doc, top, {"friction", "bounciness", "frictionCombine", "bounceCombine"});
    PhysicsMaterial m;
    if (doc.contains("friction")) {
        m.friction = content::readFloat(doc["friction"], top.key("friction"));
        // Negated so that NaN fails as well.
        if (!(m.friction >= 0)) content::expected(top.key("friction"), "a friction of 0 or more", doc["friction"]);
    }
    if (doc.contains("bounciness")) {
        m.bounciness = content::readFloat(doc["bounciness"], top.key("bounciness"));
        if (!(m.bounciness >= 0 && m.bounciness <= 1))
            content::expected(top.key("bounciness"), "a bounciness from 0 to 1", doc["bounciness"]);
    }
    if (doc.contains("frictionCombine"))
        m.frictionCombine = readMode(doc["frictionCombine"], top.key("frictionCombine"));
    if (doc.contains("bounceCombine")) m.bounceCombine = readMode(doc["bounceCombine"], top.key("bounceCombine"));
    return m;
}

PhysicsMaterialLibrary PhysicsMaterialLibrary::scan(const std::string& contentDir) {
    PhysicsMaterialLibrary lib;
    for (const auto& asset : content::listAssets(contentDir, FOLDER, ".json"))
        lib.m_materials.emplace(asset.name, read(asset.file));
    return lib;
}

// Map nodes stay put, so adding other materials leaves earlier pointers valid; replacing a
// material changes what they see.
const PhysicsMaterial* PhysicsMaterialLibrary::find(const std::string& name) const {
    auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : &it->second;
}

}  // namespace mg
