// Physics materials: what a surface feels like to the ball. Each is a file
// content/assets/physics/<name>.json, named by its path below that folder without the
// extension ("ice", "course/felt"):
//   {"friction": 0.6, "bounciness": 0, "frictionCombine": "average", "bounceCombine": "average"}
// every key optional (those are the defaults). friction >= 0, bounciness 0..1; a combine mode is
// "average", "minimum", "maximum" or "multiply". The folder is read when the runtime starts, so
// a broken file is reported before any scene loads.
#pragma once

#include <map>
#include <string>

namespace mg {

enum class CombineMode { Average, Minimum, Maximum, Multiply };

struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0;
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;
};

// The value two touching surfaces share. When their modes differ the stronger one decides:
// maximum over multiply over minimum over average.
float combineSurfaces(float a, CombineMode modeA, float b, CombineMode modeB);

class PhysicsMaterialLibrary {
public:
    static constexpr const char* FOLDER = "assets/physics";

    PhysicsMaterialLibrary() = default;
    // Reads every material of <contentDir>/assets/physics (absent: none); a bad file throws
    // ContentError naming it.
    static PhysicsMaterialLibrary scan(const std::string& contentDir);
    // Checks and reads one file.
    static PhysicsMaterial read(const std::string& file);

    bool has(const std::string& name) const { return m_materials.count(name) != 0; }
    // Null for an unknown name. The pointer stays valid as long as the library.
    const PhysicsMaterial* find(const std::string& name) const;
    // Adds or replaces one (tests and code-built worlds).
    void add(const std::string& name, PhysicsMaterial material) { m_materials[name] = material; }

private:
    std::map<std::string, PhysicsMaterial> m_materials;
};

}  // namespace mg
