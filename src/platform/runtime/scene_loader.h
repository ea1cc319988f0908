// Scene files and templates, built into a Scene through the component registry.
//
// Scene file (a path relative to the content folder, e.g. scenes/hole01.json):
//   {"objects": [object, ...]}
// Object (only "name" is required):
//   {"name": "Ball", "tag": "Player", "layer": "Wall" or 8, "active": true,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll] (degrees), "scale": [x, y, z],
//    "keepAlive": false, "components": [component, ...], "children": [object, ...]}
//   Names are not empty and hold no "/". Tags come from project.json; a layer is a name from
//   project.json or a number 0..31. "keepAlive" moves the object, once built, to the set that
//   survives scene loads; only objects at the top of the file can be kept alive.
// Component:
//   {"type": "BallScript", "enabled": true, <field>: <value>, ...}
//   Every other key is a field the type registered; unknown types and fields are errors.
// Template copy (anywhere an object may stand):
//   {"template": "Ball", <object keys as overrides>}
//   copies content/templates/Ball.json, a file holding one object of the same schema (which
//   may itself be a template copy; cycles are errors). Object keys of the entry replace the
//   template root's; each entry of "components" changes the root's component of that type
//   (its fields and "enabled") or, when the root has none, adds one; "children" are appended.
//
// Field values, by the field's kind:
//   Int          a JSON integer (8.0 counts as 8)      Float  any number
//   Bool         true / false                           String a string
//   Vec2/3/4     [x, y], [x, y, z], [x, y, z, w]        Rgba   [r, g, b] or [r, g, b, a], 0..1
//   Enum         the name of a value, as a string
//   ObjectRef    {"object": "Path/To/Object"}
//   ComponentRef {"component": "Path/To/Object", "type": "T"}: the first component registered
//                as T on that object (and of a type the field can hold)
//   TemplateRef  {"template": "name"}  (content/templates/name.json must exist)
//   ClipRef      {"clip": "name"}, TextureRef {"texture": "name"}, MaterialRef {"material": "name"},
//   PhysicsMaterialRef {"physicsMaterial": "name"}
//   Binding      {"object": path, "type": "T", "call": "op", "arg": value}: a bound operation of
//                the first T on that object; "arg" matches the operation's argument (absent
//                when it takes none)
//   Lists of any of these are JSON arrays; the list replaces the component's default list and
//   holds no null entries. null for a single reference means none.
//
// Paths: object names from a root, joined by "/" ("HUD/PlayPanel/Stick"). References are
// resolved once the whole file, with every template copy in it, is built, so they may point
// forwards. A path is looked up
//   1. among the objects of the file where the reference is written, with their names as that
//      file builds them: a template's own references use the template's paths ("Ball/Trail"
//      inside Ball.json), so they keep working when the copy is renamed or placed under a
//      parent;
//   2. then in the file that made the copy, outwards to the scene file;
//   3. then among the objects kept alive across loads (music, ads). A template copied at run
//      time looks through the whole running scene instead.
// Inactive objects are found like active ones; of two siblings with the same name, the first.
//
// Errors name the file, the JSON path and what was expected, as one line:
//   content/scenes/hole03.json: objects[4].components[1].maxNomStrokes: expected an integer, got "eight"
// and, inside a template, where the copy was made:
//   content/templates/Ball.json: components[0].power: ... (copied at content/scenes/hole01.json: objects[2])
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/registry.h"
#include "core/scene.h"
#include "platform/runtime/content.h"

namespace mg {

class SceneLoader : public TemplateFactory {
public:
    SceneLoader(std::string contentDir, const Registry& registry, ProjectConfig project);
    ~SceneLoader() override;

    // Builds every object of a scene file (relative to the content folder) into `scene`, with
    // hooks held back, and returns the new top-level objects for the caller to wake. On any
    // error throws ContentError and leaves nothing of the file in the scene.
    std::vector<SceneObject*> buildScene(Scene& scene, const std::string& file);

    // A copy of content/templates/<name>.json under `parent` (or at the top), hooks held back
    // for the scene to wake. Errors are logged and give null.
    SceneObject* build(Scene& scene, const std::string& templateName, SceneObject* parent) override;
    // The same, throwing ContentError instead (start-up, where a bad file ends the program).
    SceneObject* buildTemplate(Scene& scene, const std::string& templateName, SceneObject* parent);

    // How named assets of one kind (ClipRef, TextureRef, MaterialRef, PhysicsMaterialRef) are
    // checked; until a check is set every non-empty name is accepted.
    void setAssetCheck(FieldKind kind, std::function<bool(const std::string& name)> exists);

    const std::string& contentDir() const { return m_contentDir; }
    const ProjectConfig& project() const { return m_project; }

private:
    class Build;
    friend class Build;

    // Parsed template files, read once per run.
    std::shared_ptr<const nlohmann::json> templateFile(const std::string& name);
    std::string templatePath(const std::string& name) const;

    std::string m_contentDir;
    const Registry& m_registry;
    ProjectConfig m_project;
    std::map<FieldKind, std::function<bool(const std::string&)>> m_assetChecks;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> m_templates;
};

}  // namespace mg
