// What there is to draw: the live mesh renderers, cameras and lights, the ambient light and
// the render materials. It exists headless too, so game code that changes materials or the
// ambient light runs the same with or without a window; only the GL renderer needs one.
//
// Render materials are files content/assets/materials/<name>.json, named by their path below
// that folder without the extension ("green", "course/wall"):
//   {"shader": "Diffuse", "color": [1, 1, 1, 1], "texture": "grass", "textureScale": [1, 1]}
// every key optional (those are the defaults, with no texture). They are read when the runtime
// starts, so a bad shader name or an unknown texture is reported before any scene loads.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/render.h"
#include "platform/runtime/runtime.h"

namespace mg {

class RenderMaterialLibrary {
public:
    static constexpr const char* FOLDER = "assets/materials";

    RenderMaterialLibrary() = default;
    // Reads every material of <contentDir>/assets/materials (absent: none); a bad file throws
    // ContentError naming it. `hasTexture` tells which texture names exist.
    static RenderMaterialLibrary scan(const std::string& contentDir,
                                      const std::function<bool(const std::string&)>& hasTexture);
    static Material read(const std::string& file, const std::function<bool(const std::string&)>& hasTexture);

    bool has(const std::string& name) const { return m_materials.count(name) != 0; }
    const Material* find(const std::string& name) const;
    void add(const std::string& name, Material material) { m_materials[name] = std::move(material); }

private:
    std::map<std::string, Material> m_materials;
};

class RenderWorld final : public FrameSystem {
public:
    // Installs itself as the world the render components report to, until it goes.
    explicit RenderWorld(RenderMaterialLibrary materials = {});
    ~RenderWorld() override;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The world of the running runtime, or null.
    static RenderWorld* current();

    const RenderMaterialLibrary& materials() const { return m_materials; }
    Rgba ambient() const { return m_ambient; }
    void setAmbient(Rgba color) { m_ambient = color; }

    // Live components, in the order they were enabled.
    const std::vector<MeshRenderer*>& renderers() const { return m_renderers; }
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<Light*>& lights() const { return m_lights; }
    Camera* mainCamera() const;
    // The light the scene is lit by: the first live one.
    Light* sun() const { return m_lights.empty() ? nullptr : m_lights.front(); }
    // There is a sun and it gives some light (only then does it cast shadows).
    bool sunShines() const;

    void add(MeshRenderer* r) { m_renderers.push_back(r); }
    void remove(MeshRenderer* r) { std::erase(m_renderers, r); }
    void add(Camera* c) { m_cameras.push_back(c); }
    void remove(Camera* c) { std::erase(m_cameras, c); }
    void add(Light* l) { m_lights.push_back(l); }
    void remove(Light* l) { std::erase(m_lights, l); }

    // The material a renderer of this scene starts from for the asset `name` (a scene's
    // MaterialSwap may stand another in its place), or null when there is no such asset.
    std::optional<Material> assetMaterial(const std::string& name) const;
    // From now until the next scene, renderers of asset `from` start from `to`, tinted.
    void swapMaterial(const std::string& from, const std::string& to, Rgba tint);

    // Each scene starts with the default ambient light and the materials as they are.
    void sceneLoaded() override {
        m_ambient = RenderSettings::DEFAULT_AMBIENT;
        m_swaps.clear();
    }

private:
    RenderWorld* m_previous;
    RenderMaterialLibrary m_materials;
    Rgba m_ambient = RenderSettings::DEFAULT_AMBIENT;
    std::vector<MeshRenderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    struct Swap {
        std::string to;
        Rgba tint;
    };
    std::map<std::string, Swap> m_swaps;
};

// Registers MeshRenderer, Camera, Light, SceneLighting, MaterialSwap and SkyMood for scene files.
void registerRenderComponents(Registry& registry);

}  // namespace mg
