// What the game sees of the renderer: mesh renderers with a material of their own, the camera,
// the directional light and the scene's ambient light.
//
// Each MeshRenderer owns its material instance: changing one wall's colour or shader changes
// that wall only, however many renderers started from the same material asset. Shaders are
// looked up by name:
//   "Diffuse"              lit by the directional light plus the ambient light
//   "Transparent/Diffuse"  lit the same, blended by the colour's alpha, drawn after everything
//                          opaque, farthest first
//   "Unlit"                the colour (times the texture) as it is
//   "Transparent/Unlit"    the colour as it is, blended like "Transparent/Diffuse": a glow
//                          that no light darkens (the pools of a lamp at night)
// The main camera is the first camera on an object tagged "MainCamera". The light shines along
// its object's +z.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/meshes.h"
#include "core/registry.h"

namespace mg {

// A shader of the renderer, by name. The default one is "Diffuse".
class Shader {
public:
    static constexpr const char* DIFFUSE = "Diffuse";
    static constexpr const char* TRANSPARENT_DIFFUSE = "Transparent/Diffuse";
    static constexpr const char* UNLIT = "Unlit";
    static constexpr const char* TRANSPARENT_UNLIT = "Transparent/Unlit";

    Shader() = default;
    // The shader of that name; an empty (invalid) one when the renderer has none by that name.
    static Shader find(std::string_view name);

    bool valid() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    bool lit() const { return m_name != UNLIT && m_name != TRANSPARENT_UNLIT; }
    bool transparent() const { return m_name == TRANSPARENT_DIFFUSE || m_name == TRANSPARENT_UNLIT; }
    bool operator==(const Shader&) const = default;

private:
    explicit Shader(std::string name) : m_name(std::move(name)) {}
    std::string m_name = DIFFUSE;
};

// How a surface looks: a shader, a colour (its alpha blends under the transparent shaders) and an
// optional texture, repeated textureScale times across each face.
struct Material {
    Shader shader;
    Rgba color = Rgba::white();
    TextureRef texture;
    Vec2 textureScale{1, 1};
    bool operator==(const Material&) const = default;
};

class MeshRenderer : public Component {
public:
    BuiltinMesh mesh = BuiltinMesh::Cube;
    // The material asset the instance starts from; with none, the instance starts from the
    // fields below.
    MaterialRef materialAsset;
    std::string shaderName = Shader::DIFFUSE;
    Rgba color = Rgba::white();
    TextureRef texture;
    Vec2 textureScale{1, 1};

    // This renderer's own material; changes show from the next frame, on this renderer only.
    Material& material();
    const Material& material() const;
    void setMaterial(const Material& material);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ensureMaterial() const;
    mutable Material m_material;
    mutable bool m_materialReady = false;
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rgba backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The colour at the top of the screen, fading to the background colour at the bottom; a
    // zero alpha clears to the plain background colour.
    Rgba skyColor = Rgba::clear();

    // The first live camera on an object tagged "MainCamera", or null.
    static Camera* main();

    void OnEnabled() override;
    void OnDisabled() override;
};

// The scene's one directional light.
class Light : public Component {
public:
    float intensity = 1;
    Rgba color = Rgba::white();

    void OnEnabled() override;
    void OnDisabled() override;
};

// The light every lit surface gets from all sides. Every scene starts with the default; game
// code or a SceneLighting component sets it.
class RenderSettings {
public:
    static constexpr Rgba DEFAULT_AMBIENT{0.4f, 0.4f, 0.4f, 1};
    static Rgba ambientLight();
    static void setAmbientLight(Rgba color);
    // True when the sun casts shadows this frame: the quality level draws them and the scene
    // has a sun that gives light. What stands in for a shadow elsewhere hides while it is.
    static bool sunShadows();
};

// A scene's ambient light, set when the component is enabled.
class SceneLighting : public Component {
public:
    Rgba ambientLight = RenderSettings::DEFAULT_AMBIENT;
    void OnEnabled() override { RenderSettings::setAmbientLight(ambientLight); }
};

// A scene's own look of shared pieces: every renderer of the scene whose material asset is one
// of `from` starts from the material at the same place in `to` instead (from itself when `to`
// is empty), its colour multiplied by `tint`. It holds for the rest of the scene and reaches
// every renderer of it, wherever the component stands in the file: renderers take their
// material when they are first enabled, after every component of the scene is created.
class MaterialSwap : public Component {
public:
    std::vector<MaterialRef> from;
    std::vector<MaterialRef> to;
    Rgba tint = Rgba::white();
    void OnCreate() override;
};

// A sky mood: the main camera's sky colour at the top of the screen and the horizon colour it
// fades to, set when the scene starts (the camera's own colours until then).
class SkyMood : public Component {
public:
    Rgba skyColor{0.26f, 0.50f, 0.86f, 1};
    Rgba horizonColor{0.78f, 0.88f, 0.96f, 1};
    void OnStart() override;
};

}  // namespace mg
