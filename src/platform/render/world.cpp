/*
 * Keeps the list of enabled renderers, cameras and lights, and works out the material each mesh
 * renderer starts from. Material files are parsed into a library first; a renderer then asks the
 * current world for its asset when it first needs it, and the world applies any swap recorded for
 * that name. The renderer caches the answer, so a swap has to be recorded before that moment to
 * have an effect. Components reach the world through one shared pointer, and each use of it here
 * allows for null.
 */
#include "platform/render/world.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/scene_object.h"
#include "core/services.h"
#include "platform/runtime/content.h"

namespace mg {

namespace {

RenderWorld* g_world = nullptr;

// The full set of names find() accepts. A name missing here is an error in a material file, while
// a renderer falls back to Diffuse.
const char* const SHADER_NAMES[] = {Shader::DIFFUSE, Shader::TRANSPARENT_DIFFUSE, Shader::UNLIT,
                                    Shader::TRANSPARENT_UNLIT};

}  // namespace

// ---------------------------------------------------------------- shaders and materials

Shader Shader::find(std::string_view name) {
    for (const char* known : SHADER_NAMES)
        if (name == known) return Shader(std::string(known));
    // The empty name stands for "not found"; callers notice it through valid().
    return Shader(std::string());
}

// Starts from a default Material and overwrites just the keys that are present. A wrong key, type
// or name throws, so a half-read material is never returned.
Material RenderMaterialLibrary::read(const std::string& file,
                                     const std::function<bool(const std::string&)>& hasTexture) {
    nlohmann::json doc = content::readFile(file);
    JsonPath top(file);
    content::checkKeys(doc, top, {"shader", "color", "texture", "textureScale"});
    Material m;
    if (doc.contains("shader")) {
        std::string name = content::readString(doc["shader"], top.key("shader"));
        m.shader = Shader::find(name);
        if (!m.shader.valid())
            content::expected(top.key("shader"),
                              "\"Diffuse\", \"Transparent/Diffuse\", \"Unlit\" or \"Transparent/Unlit\"",
                              doc["shader"]);
    }
    if (doc.contains("color")) m.color = content::readRgba(doc["color"], top.key("color"));
    if (doc.contains("texture")) {
        std::string name = content::readString(doc["texture"], top.key("texture"));
        if (!hasTexture(name)) top.key("texture").fail("no texture \"" + name + "\"");
        m.texture.name = name;
    }
    if (doc.contains("textureScale")) m.textureScale = content::readVec2(doc["textureScale"], top.key("textureScale"));
    return m;
}

RenderMaterialLibrary RenderMaterialLibrary::scan(const std::string& contentDir,
                                                  const std::function<bool(const std::string&)>& hasTexture) {
    RenderMaterialLibrary lib;
    for (const auto& asset : content::listAssets(contentDir, FOLDER, ".json"))
        lib.m_materials.emplace(asset.name, read(asset.file, hasTexture));
    return lib;
}

const Material* RenderMaterialLibrary::find(const std::string& name) const {
    auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- the world

RenderWorld::RenderWorld(RenderMaterialLibrary materials) : m_previous(g_world), m_materials(std::move(materials)) {
    // m_previous took the old pointer in the initialiser list, before this line replaces it.
    g_world = this;
}

RenderWorld::~RenderWorld() {
    // A world that a newer one has replaced leaves the pointer alone, so the newer one stays in
    // use.
    if (g_world == this) g_world = m_previous;
}

RenderWorld* RenderWorld::current() { return g_world; }

// Of two enabled cameras with the tag, the one enabled earlier wins; disabling it hands the role
// to the other.
Camera* RenderWorld::mainCamera() const {
    for (Camera* c : m_cameras)
        if (c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

// Swaps are not chained: with a to b and b to c recorded, asking for a gives b. A swap to an
// unknown name gives nullopt even when `name` itself exists.
std::optional<Material> RenderWorld::assetMaterial(const std::string& name) const {
    auto swap = m_swaps.find(name);
    const Material* asset = m_materials.find(swap == m_swaps.end() ? name : swap->second.to);
    if (!asset) return std::nullopt;
    // A copy, so that the tint does not change the library's material for later scenes.
    Material m = *asset;
    if (swap != m_swaps.end()) {
        const Rgba t = swap->second.tint;
        m.color = Rgba(m.color.r * t.r, m.color.g * t.g, m.color.b * t.b, m.color.a * t.a);
    }
    return m;
}

void RenderWorld::swapMaterial(const std::string& from, const std::string& to, Rgba tint) {
    m_swaps[from] = Swap{to, tint};
}

Rgba RenderSettings::ambientLight() { return g_world ? g_world->ambient() : DEFAULT_AMBIENT; }

void RenderSettings::setAmbientLight(Rgba color) {
    if (g_world) g_world->setAmbient(color);
}

bool RenderWorld::sunShines() const {
    const Light* s = sun();
    if (!s) return false;
    // Alpha stays out of the sum below, so a black light, or one of intensity 0, does not shine
    // even with alpha 1.
    const Rgba c = s->color * s->intensity;
    return c.r + c.g + c.b > 0;
}

bool RenderSettings::sunShadows() { return g_world && g_world->sunShines() && App::qualityShadows(); }

// ---------------------------------------------------------------- components

void MeshRenderer::ensureMaterial() const {
    if (m_materialReady) return;
    m_materialReady = true;
    std::optional<Material> asset;
    // A found asset replaces the renderer's own shader, color, texture and textureScale
    // altogether; they count only when there is no asset or no world.
    if (!materialAsset.empty() && g_world) asset = g_world->assetMaterial(materialAsset.name);
    if (asset) {
        m_material = *asset;
        return;
    }
    Shader shader = Shader::find(shaderName);
    if (!shader.valid()) {
        DebugLog::warning("MeshRenderer on " + object().path() + ": no shader \"" + shaderName +
                          "\"; drawn with Diffuse");
        shader = Shader::find(Shader::DIFFUSE);
    }
    m_material.shader = shader;
    m_material.color = color;
    m_material.texture = texture;
    m_material.textureScale = textureScale;
}

Material& MeshRenderer::material() {
    ensureMaterial();
    return m_material;
}

const Material& MeshRenderer::material() const {
    ensureMaterial();
    return m_material;
}

void MeshRenderer::setMaterial(const Material& material) {
    // Keeps ensureMaterial() from later overwriting the given material with the asset or the
    // fields.
    m_materialReady = true;
    m_material = material;
}

// Not at OnCreate: a scene's MaterialSwap may be created after this renderer.
void MeshRenderer::OnEnabled() {
    ensureMaterial();
    if (g_world) g_world->add(this);
}

void MeshRenderer::OnDisabled() {
    if (g_world) g_world->remove(this);
}

void MaterialSwap::OnCreate() {
    // An empty `to` means tint only: each material is swapped for itself. Otherwise the lists pair
    // up by position, so their lengths must agree.
    if (!to.empty() && to.size() != from.size()) {
        DebugLog::error("MaterialSwap on " + object().path() + ": " + std::to_string(from.size()) +
                        " materials to swap but " + std::to_string(to.size()) + " to swap them for; none swapped");
        return;
    }
    if (!g_world) return;
    for (size_t i = 0; i < from.size(); ++i)
        g_world->swapMaterial(from[i].name, (to.empty() ? from : to)[i].name, tint);
}

void SkyMood::OnStart() {
    if (Camera* c = Camera::main()) {
        c->skyColor = skyColor;
        c->backgroundColor = horizonColor;
    }
}

Camera* Camera::main() { return g_world ? g_world->mainCamera() : nullptr; }

void Camera::OnEnabled() {
    if (g_world) g_world->add(this);
}

void Camera::OnDisabled() {
    if (g_world) g_world->remove(this);
}

// The light enabled first acts as the sun; when it is disabled, the next in the list takes over.
void Light::OnEnabled() {
    if (g_world) g_world->add(this);
}

void Light::OnDisabled() {
    if (g_world) g_world->remove(this);
}

// ---------------------------------------------------------------- registration

void registerRenderComponents(Registry& r) {
    // The strings are the keys used in scene files and can differ from the members: "material"
    // fills materialAsset and "shader" fills shaderName.
    r.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh, builtinMeshNames())
        .field("material", &MeshRenderer::materialAsset)
        .field("shader", &MeshRenderer::shaderName)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("textureScale", &MeshRenderer::textureScale);
    r.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("skyColor", &Camera::skyColor);
    r.add<Light>("Light").field("intensity", &Light::intensity).field("color", &Light::color);
    r.add<SceneLighting>("SceneLighting").field("ambientLight", &SceneLighting::ambientLight);
    r.add<MaterialSwap>("MaterialSwap")
        .field("from", &MaterialSwap::from)
        .field("to", &MaterialSwap::to)
        .field("tint", &MaterialSwap::tint);
    r.add<SkyMood>("SkyMood").field("skyColor", &SkyMood::skyColor).field("horizonColor", &SkyMood::horizonColor);
}

}  // namespace mg
