// The 3D scene: the opaque items nearest first, the sky behind them, then the transparent ones
// back to front (draw_order.h).
// At full size without multisampling it goes straight into the frame; otherwise into a target
// at the quality's size and samples, resolved into the frame afterwards.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/render.h"
#include "core/scene_object.h"
#include "platform/render/draw_order.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/matrices.h"
#include "platform/render/meshes.h"
#include "platform/render/world.h"

namespace mg {

namespace {

// The fog's start and end as fractions of the distance to the farthest thing drawn.
constexpr float FOG_START = 0.15f, FOG_END = 0.7f;

// A renderer's world pose, worked out once a frame: its parents' chain is walked here and
// nowhere else.
struct Placed {
    const MeshRenderer* renderer;
    Vec3 position, scale;
    Quat rotation;
    float distance;  // of its origin from the eye
    float reach;     // the radius about its origin that holds all of it
};

// The sun's view of the course for the shadow map.
struct ShadowView {
    Mat4 lightViewProj;  // world to the map's clip space
    Mat4 shadowMatrix;   // world to the map's 0..1
    float texel = 0;     // a map texel's width in world units
};

// A box seen along the light that holds every placed item but the ground (far beyond the
// course and much bigger than anything else, it would make the map's texels large where the
// game is).
ShadowView shadowView(Vec3 lightDir, const std::vector<Placed>& placed, size_t ground, int mapSize) {
    const Vec3 f = lightDir.normalized();
    const Vec3 up = std::abs(f.y) < 0.99f ? Vec3::up() : Vec3::forward();
    const Vec3 r = cross(up, f).normalized();
    const Vec3 u = cross(f, r);
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < placed.size(); ++i) {
        if (i == ground) continue;
        const Vec3 p = placed[i].position;
        const Vec3 c{dot(r, p), dot(u, p), dot(f, p)};
        const float reach = placed[i].reach;
        lo = {std::min(lo.x, c.x - reach), std::min(lo.y, c.y - reach), std::min(lo.z, c.z - reach)};
        hi = {std::max(hi.x, c.x + reach), std::max(hi.y, c.y + reach), std::max(hi.z, c.z + reach)};
    }
    if (lo.x > hi.x) lo = hi = Vec3{};
    // Whole units outwards, so the map's texels do not crawl as the ball moves about inside; a
    // square over the larger side, so texels are square too; and deeper on the far side, so
    // the ground just beyond the course still takes shadows.
    const float side = std::ceil(std::max({hi.x - lo.x, hi.y - lo.y, 1.0f})) + 2;
    const float cx = std::round((lo.x + hi.x) * 0.5f), cy = std::round((lo.y + hi.y) * 0.5f);
    const float nearZ = std::floor(lo.z) - 1, farZ = std::ceil(hi.z) + 1 + side * 0.25f;
    const Vec3 axes[3] = {r, u, f};
    ShadowView view;
    view.lightViewProj = orthographic(side, nearZ, farZ) * basisMatrix(axes, {-cx, -cy, -0.0f});
    view.shadowMatrix = clipToTexture() * view.lightViewProj;
    view.texel = side / static_cast<float>(mapSize);
    return view;
}

// How far a caster may have moved since the shadow map was drawn and still be in it: the
// largest change of an entry of its depth matrix, in the map's clip units (a texel is 2/2048
// of them, a step of the 16-bit depth about 3e-5). A ball at rest still creeps by about 1e-8
// a step, which changes no texel.
constexpr float SHADOW_STILL = 1e-7f;

// A caster as the map keeps it: its mesh, its 16-float depth matrix, and the radius about its
// origin that holds it, in map texels.
constexpr size_t CASTER_MESH = 0, CASTER_MATRIX = 1, CASTER_REACH = 17;

// A part of the shadow map in texels, [x0, x1) × [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    void add(const TexelRect& o) {
        if (o.empty()) return;
        if (empty()) {
            *this = o;
            return;
        }
        *this = {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool overlaps(const TexelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The texels a caster can cover: the square about its origin's place in the map that holds its
// reach, two texels wider on each side for the rasteriser's edges, inside the map.
TexelRect casterTexels(const float* caster, int mapSize) {
    const float* mvp = caster + CASTER_MATRIX;
    const float size = static_cast<float>(mapSize);
    const float cx = (mvp[12] * 0.5f + 0.5f) * size, cy = (mvp[13] * 0.5f + 0.5f) * size;
    const float r = caster[CASTER_REACH] + 2;
    auto texel = [&](float v) { return static_cast<int>(clamp(std::floor(v), 0.0f, size)); };
    return {texel(cx - r), texel(cy - r), texel(std::ceil(cx + r)), texel(std::ceil(cy + r))};
}

// Whether a caster has moved from where the map was drawn with it.
bool casterMoved(const float* next, const float* drawn, size_t stride) {
    if (next[CASTER_MESH] != drawn[CASTER_MESH]) return true;
    for (size_t k = 1; k < stride; ++k)
        if (!(std::abs(next[k] - drawn[k]) <= SHADOW_STILL)) return true;
    return false;
}

// What of a map drawn from `drawn` must be drawn again for `next` (each a list of casters):
// nothing when no caster moved; where each moved caster was and now is; the whole map when
// the lists differ in length.
TexelRect changedTexels(const std::vector<float>& next, const std::vector<float>& drawn, size_t stride, int mapSize) {
    if (next.size() != drawn.size()) return {0, 0, mapSize, mapSize};
    TexelRect changed;
    for (size_t i = 0; i < next.size(); i += stride) {
        if (!casterMoved(&next[i], &drawn[i], stride)) continue;
        changed.add(casterTexels(&next[i], mapSize));
        changed.add(casterTexels(&drawn[i], mapSize));
    }
    return changed;
}

// Where the fog starts and ends, and whether anything is drawn with it.
struct Fog {
    float start = 0, end = 0;
    bool on = false;
};

// The six planes of the view (Gribb and Hartmann), each normalised: a point p is inside when
// dot(n, p) + d >= 0 for all of them.
std::array<Vec4, 6> viewPlanes(const Mat4& viewProj) {
    auto row = [&](int r) { return Vec4(viewProj.at(r, 0), viewProj.at(r, 1), viewProj.at(r, 2), viewProj.at(r, 3)); };
    const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    std::array<Vec4, 6> planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (Vec4& p : planes) p = p * (1.0f / std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    return planes;
}

bool inView(const std::array<Vec4, 6>& planes, Vec3 centre, float radius) {
    for (const Vec4& p : planes)
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
    return true;
}

// Under a sky, the far edge of the world fades into the horizon's colour: the fog ends short
// of the farthest thing drawn, so no edge of ground meets the sky, and it starts past
// everything but the biggest thing (the ground the course stands on), so the course itself
// stays clear however high the camera climbs.
Fog fogFor(const std::vector<Placed>& placed, bool sky) {
    float farthest = 0, course = 0, biggest = -1;
    if (sky) {
        size_t widest = placed.size();
        for (size_t i = 0; i < placed.size(); ++i) {
            const float reach = placed[i].reach;
            farthest = std::max(farthest, placed[i].distance + reach);
            if (reach > biggest) {
                biggest = reach;
                widest = i;
            }
        }
        for (size_t i = 0; i < placed.size(); ++i)
            if (i != widest) course = std::max(course, placed[i].distance + placed[i].reach);
    }
    Fog fog;
    fog.start = std::max(FOG_START * farthest, course);
    fog.end = std::max(FOG_END * farthest, fog.start * 1.25f);
    fog.on = farthest > 0;
    return fog;
}

}  // namespace

// What one drawWorld works out and its steps share: the targets, the camera and light, the
// placed renderers in their order, the shadows and fog, and the bindings the surface passes
// keep from one renderer to the next.
struct GlRenderer::WorldFrame {
    int width = 1, height = 1;   // of the frame
    int sceneW = 1, sceneH = 1;  // of the 3D scene
    int samples = 0;
    bool apart = false;  // drawn into m_scene and resolved into the frame afterwards

    const Camera* camera = nullptr;
    Rgba background;
    bool sky = false;
    Vec3 eyePos;
    float aspect = 1;
    Mat4 viewProj;
    Vec3 lightDir;
    Rgba lightColor, ambient;

    std::vector<Placed> placed;
    DrawOrder order;
    bool shadows = false;
    ShadowView shadow;
    Fog fog;

    unsigned lastFeatures = ~0u, lastTexture = ~0u, lastVao = ~0u;
    SurfaceProgram* program = nullptr;
};

void GlRenderer::drawWorld(const RenderWorld& world, int width, int height, RenderQuality quality) {
    WorldFrame f;
    m_drawCalls = 0;
    prepareTargets(f, width, height, quality);
    clearScene(f, world.mainCamera());
    if (f.camera) {
        placeCamera(f, world);
        placeRenderers(f, world);
        f.shadows = quality.shadows && world.sunShines();
        f.fog = fogFor(f.placed, f.sky);
        linkSurfacePrograms(f);
        if (f.shadows) drawShadowMap(f);
        beginSurfaces(f);
        for (size_t i : f.order.opaque) drawSurface(f, i);
        if (f.sky) drawSky(f);
        drawTransparent(f);
        endSurfaces(f);
    }
    if (f.apart) resolveScene(f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The frame (kept in m_frame when frames are retained, else the window's) and, for a scaled or
// multisampled scene, the target it is drawn in first; bound with the depth test on.
void GlRenderer::prepareTargets(WorldFrame& f, int width, int height, RenderQuality quality) {
    f.width = std::max(width, 1);
    f.height = std::max(height, 1);
    const float scale = clamp(quality.resolutionScale, 0.1f, 1.0f);
    f.sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.width) * scale)));
    f.sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.height) * scale)));
    f.samples = samplesFor(quality);
    f.apart = f.samples > 0 || f.sceneW != f.width || f.sceneH != f.height;
    m_width = f.width;
    m_height = f.height;
    if (m_retain) {
        ensureTarget(m_frame, f.width, f.height, 0, true, true);
        m_output = m_frame.fbo;
    } else {
        freeTarget(m_frame);
        m_output = 0;
    }
    if (f.apart) {
        ensureTarget(m_scene, f.sceneW, f.sceneH, f.samples, true, false);
    } else {
        freeTarget(m_scene);
        freeTarget(m_resolve);
    }
    bindSceneTarget(f);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

void GlRenderer::bindSceneTarget(const WorldFrame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.apart ? m_scene.fbo : m_output);
    glViewport(0, 0, f.sceneW, f.sceneH);
}

void GlRenderer::clearScene(WorldFrame& f, const Camera* camera) {
    f.camera = camera;
    f.background = camera ? camera->backgroundColor : Rgba::black();
    // A sky covers every pixel the scene leaves, so only depth needs clearing under it.
    f.sky = camera && camera->skyColor.a > 0;
    glClearColor(f.background.r, f.background.g, f.background.b, 1);
    glClear(f.sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The eye's matrices and the frame's light.
void GlRenderer::placeCamera(WorldFrame& f, const RenderWorld& world) {
    const SceneObject& eye = f.camera->object();
    f.eyePos = eye.position();
    f.aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
    f.viewProj = perspective(f.camera->fieldOfView, f.aspect, f.camera->nearClipPlane, f.camera->farClipPlane) *
                 viewMatrix(f.eyePos, eye.rotation());
    const Light* sun = world.sun();
    f.lightDir = sun ? sun->object().forward() : Vec3{0, -1, 0};
    f.lightColor = sun ? sun->color * sun->intensity : Rgba::black();
    f.ambient = world.ambient();
}

// Every renderer's pose and reach, and the order they are drawn in.
void GlRenderer::placeRenderers(WorldFrame& f, const RenderWorld& world) {
    const std::array<Vec4, 6> planes = viewPlanes(f.viewProj);
    std::vector<DrawEntry> entries;
    f.placed.reserve(world.renderers().size());
    entries.reserve(world.renderers().size());
    for (const MeshRenderer* r : world.renderers()) {
        const SceneObject& o = r->object();
        const Vec3 p = o.position(), s = o.lossyScale();
        const float reach =
            m_meshes[static_cast<size_t>(r->mesh)].radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        f.placed.push_back({r, p, s, o.rotation(), distance(p, f.eyePos), reach});
        entries.push_back({f.placed.back().distance, reach, r->material().shader.transparent(),
                           inView(planes, p, reach)});
    }
    f.order = drawOrder(entries);
}

// The sun's shadows: every opaque lit surface drawn into a depth map seen along the light.
// Only what changed is drawn again: the sun and the course stand still, so most frames (the
// intro, aiming, a ball at rest) keep the last map, and when a flag waves or a ball rolls only
// the texels under where it was and now is are cleared and drawn again, from every caster
// over them, the same map to the bit as drawing it all. Leaves the scene's target bound again.
void GlRenderer::drawShadowMap(WorldFrame& f) {
    ensureShadowMap();
    f.shadow = shadowView(f.lightDir, f.placed, f.order.ground, SHADOW_MAP_SIZE);
    m_nextCasters.clear();
    for (const Placed& item : f.placed) {
        const Material& m = item.renderer->material();
        if (!m.shader.lit() || m.shader.transparent()) continue;
        const Mat4 mvp = f.shadow.lightViewProj * trs(item.position, item.rotation, item.scale);
        m_nextCasters.push_back(static_cast<float>(item.renderer->mesh));
        m_nextCasters.insert(m_nextCasters.end(), std::begin(mvp.m), std::end(mvp.m));
        m_nextCasters.push_back(item.reach / f.shadow.texel);
    }
    const TexelRect changed = m_shadowDrawn
                                  ? changedTexels(m_nextCasters, m_shadowCasters, SHADOW_CASTER_FLOATS, SHADOW_MAP_SIZE)
                                  : TexelRect{0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE};
    m_shadowCasters.swap(m_nextCasters);
    m_shadowDrawn = true;
    if (changed.empty()) return;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(m_depthProgram);
    // Both faces, pushed back by their slope: thin walls and planes cast too, and no surface
    // is darkened by its own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    unsigned lastVao = ~0u;
    for (size_t at = 0; at < m_shadowCasters.size(); at += SHADOW_CASTER_FLOATS) {
        if (!casterTexels(&m_shadowCasters[at], SHADOW_MAP_SIZE).overlaps(changed)) continue;
        glUniformMatrix4fv(m_uDepthMvp, 1, GL_FALSE, &m_shadowCasters[at + CASTER_MATRIX]);
        const Mesh& mesh = m_meshes[static_cast<size_t>(m_shadowCasters[at + CASTER_MESH])];
        if (mesh.vao != lastVao) glBindVertexArray(lastVao = mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    bindSceneTarget(f);
}

// The state every surface pass shares: the shadow map, the repeating sampler, back faces
// culled.
void GlRenderer::beginSurfaces(WorldFrame& f) {
    if (f.shadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowMap);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_repeatSampler);
    // Front faces wind clockwise on screen: the meshes' winding seen through the world's
    // left-handed axes.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    ++m_worldFrames;
}

// A variant gets the frame's light, fog and shadow uniforms when the frame first uses it; they
// and the bindings that stay as they were from one renderer to the next are not sent again.
GlRenderer::SurfaceProgram& GlRenderer::useSurface(const WorldFrame& f, unsigned features) {
    SurfaceProgram& p = surfaceProgram(features);
    glUseProgram(p.program);
    if (p.frame == m_worldFrames) return p;
    p.frame = m_worldFrames;
    p.uvScale = {-1, -1};
    glUniform3f(p.uLightDir, f.lightDir.x, f.lightDir.y, f.lightDir.z);
    glUniform3f(p.uLightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    glUniform3f(p.uAmbient, f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform3f(p.uEye, f.eyePos.x, f.eyePos.y, f.eyePos.z);
    glUniform2f(p.uFog, f.fog.start, f.fog.end);
    glUniform3f(p.uFogColor, f.background.r, f.background.g, f.background.b);
    glUniform1i(p.uTexture, 0);
    glUniform1i(p.uShadowMap, 1);
    if (features & SURFACE_SHADOWS) {
        glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, f.shadow.shadowMatrix.m);
        // A texel and a half off the surface: past the depth's own steps, short of a gap under
        // what stands on it.
        glUniform1f(p.uShadowOffset, f.shadow.texel * 1.5f);
        glUniform2f(p.uShadowTexel, 1.0f / SHADOW_MAP_SIZE, 1.0f / SHADOW_MAP_SIZE);
    }
    return p;
}

// The variant a placed renderer's material and the frame call for, and its texture. Only what
// reaches past the fog's start is drawn with the fog (so the ground alone): the rest would mix
// in none of its colour anyway.
unsigned GlRenderer::surfaceFeatures(const WorldFrame& f, size_t index, unsigned& tex) {
    const Placed& item = f.placed[index];
    const Material& m = item.renderer->material();
    tex = m.texture.empty() ? 0 : texture(m.texture.name);
    const unsigned fog = f.fog.on && item.distance + item.reach > f.fog.start ? SURFACE_FOG : 0;
    return fog | (m.shader.lit() ? SURFACE_LIT | (f.shadows ? SURFACE_SHADOWS : 0) : 0) | (tex ? SURFACE_TEXTURED : 0);
}

// The variants this frame draws, linked before its first draw: linking needs a few MiB for a
// moment, which costs less resident memory while the frame's own (the shadow map, the driver's
// per-draw state) is not yet held.
void GlRenderer::linkSurfacePrograms(const WorldFrame& f) {
    unsigned tex = 0;
    for (const auto* list : {&f.order.opaque, &f.order.transparent})
        for (size_t i : *list) surfaceProgram(surfaceFeatures(f, i, tex));
}

// One placed renderer, with its variant.
void GlRenderer::drawSurface(WorldFrame& f, size_t index) {
    const Placed& item = f.placed[index];
    const MeshRenderer& r = *item.renderer;
    const Material& m = r.material();
    unsigned tex = 0;
    const unsigned features = surfaceFeatures(f, index, tex);
    if (features != f.lastFeatures) f.program = &useSurface(f, f.lastFeatures = features);
    SurfaceProgram& program = *f.program;
    const Mat4 model = trs(item.position, item.rotation, item.scale);
    const Mat4 mvp = f.viewProj * model;
    glUniformMatrix4fv(program.uMvp, 1, GL_FALSE, mvp.m);
    if (features & (SURFACE_FOG | SURFACE_SHADOWS)) glUniformMatrix4fv(program.uModel, 1, GL_FALSE, model.m);
    if (features & SURFACE_LIT) {
        const Mat3 normal = normalMatrix(item.rotation, item.scale);
        glUniformMatrix3fv(program.uNormal, 1, GL_FALSE, normal.m);
    }
    glUniform4f(program.uColor, m.color.r, m.color.g, m.color.b, m.color.a);
    if (tex) {
        if (!(m.textureScale == program.uvScale)) {
            program.uvScale = m.textureScale;
            glUniform2f(program.uUvScale, m.textureScale.x, m.textureScale.y);
        }
        if (tex != f.lastTexture) glBindTexture(GL_TEXTURE_2D, f.lastTexture = tex);
    }
    const Mesh& mesh = m_meshes[static_cast<size_t>(r.mesh)];
    if (mesh.vao != f.lastVao) glBindVertexArray(f.lastVao = mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

// After the opaque items, at the far plane: only the pixels they left are shaded.
void GlRenderer::drawSky(WorldFrame& f) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_skyProgram);
    const Quat q = f.camera->object().rotation();
    const float up = std::tan(f.camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const Vec3 fw = q * Vec3::forward(), rx = q * Vec3::right() * (up * f.aspect), uy = q * Vec3::up() * up;
    glUniform3f(m_uSkyForward, fw.x, fw.y, fw.z);
    glUniform3f(m_uSkyRight, rx.x, rx.y, rx.z);
    glUniform3f(m_uSkyUp, uy.x, uy.y, uy.z);
    const Rgba top = f.camera->skyColor;
    glUniform4f(m_uSkyTop, top.r, top.g, top.b, 1);
    glUniform4f(m_uSkyBottom, f.background.r, f.background.g, f.background.b, 1);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    f.lastFeatures = f.lastVao = ~0u;
}

// Farthest first, each blended over what is behind it and writing no depth.
void GlRenderer::drawTransparent(WorldFrame& f) {
    if (f.order.transparent.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i : f.order.transparent) drawSurface(f, i);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::endSurfaces(const WorldFrame& f) {
    glDisable(GL_CULL_FACE);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    if (f.shadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

// Into the frame: a multisampled scene is resolved at its own size first, since GL cannot
// resolve and scale in one blit (nor resolve into a window of another format).
void GlRenderer::resolveScene(const WorldFrame& f) {
    GLuint source = m_scene.fbo;
    const bool sameSize = f.sceneW == f.width && f.sceneH == f.height;
    if (f.samples > 0 && (!sameSize || m_output == 0)) {
        ensureTarget(m_resolve, f.sceneW, f.sceneH, 0, false, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolve.fbo);
        glBlitFramebuffer(0, 0, f.sceneW, f.sceneH, 0, 0, f.sceneW, f.sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_resolve.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_output);
    glBlitFramebuffer(0, 0, f.sceneW, f.sceneH, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
}

}  // namespace mg
