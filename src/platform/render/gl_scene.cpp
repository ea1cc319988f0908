// The 3D scene: the opaque items nearest first, the sky behind them, then the transparent ones
// back to front (draw_order.h).
// At full size without multisampling it goes straight into the frame; otherwise into a target
// at the quality's size and samples, resolved into the frame afterwards.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "core/render.h"
#include "core/scene_object.h"
#include "platform/render/draw_order.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/world.h"

namespace mg {

namespace {

// Column-major, as GL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
};

// Translation, rotation, then scale: the object's world matrix.
Mat4 trs(Vec3 p, const Quat& q, Vec3 s) {
    Vec3 axes[3] = {q * Vec3::right() * s.x, q * Vec3::up() * s.y, q * Vec3::forward() * s.z};
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = p.x;
    r.at(1, 3) = p.y;
    r.at(2, 3) = p.z;
    return r;
}

// World to camera space: the camera at the origin looking along +z with +y up (the world's
// own left-handed axes, so nothing is mirrored on the way to the screen).
Mat4 viewMatrix(Vec3 eye, const Quat& q) {
    Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    Mat4 v;
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = axes[r].x;
        v.at(r, 1) = axes[r].y;
        v.at(r, 2) = axes[r].z;
        v.at(r, 3) = -dot(axes[r], eye);
    }
    return v;
}

Mat4 perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    Mat4 p;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1;
    p.at(3, 3) = 0;
    return p;
}

// The fog's start and end as fractions of the distance to the farthest thing drawn.
constexpr float FOG_START = 0.15f, FOG_END = 0.7f;

}  // namespace

void GlRenderer::drawWorld(const RenderWorld& world, int width, int height, RenderQuality quality) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    m_drawCalls = 0;
    const float scale = clamp(quality.resolutionScale, 0.1f, 1.0f);
    const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    const int samples = samplesFor(quality);
    const bool apart = samples > 0 || sceneW != width || sceneH != height;
    m_width = width;
    m_height = height;
    if (m_retain) {
        ensureTarget(m_frame, width, height, 0, true, true);
        m_output = m_frame.fbo;
    } else {
        freeTarget(m_frame);
        m_output = 0;
    }
    if (apart) {
        ensureTarget(m_scene, sceneW, sceneH, samples, true, false);
    } else {
        freeTarget(m_scene);
        freeTarget(m_resolve);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, apart ? m_scene.fbo : m_output);
    glViewport(0, 0, sceneW, sceneH);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    const Camera* camera = world.mainCamera();
    const Rgba background = camera ? camera->backgroundColor : Rgba::black();
    // A sky covers every pixel the scene leaves, so only depth needs clearing under it.
    const bool sky = camera && camera->skyColor.a > 0;
    glClearColor(background.r, background.g, background.b, 1);
    glClear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const SceneObject& eye = camera->object();
        const Vec3 eyePos = eye.position();
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Mat4 viewProj = perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                              viewMatrix(eyePos, eye.rotation());

        const Light* sun = world.sun();
        Vec3 lightDir = sun ? sun->object().forward() : Vec3{0, -1, 0};
        Rgba lightColor = sun ? sun->color * sun->intensity : Rgba::black();
        Rgba ambient = world.ambient();
        // Each renderer's world pose once: its parents' chain is walked here and nowhere else.
        struct Placed {
            const MeshRenderer* renderer;
            Vec3 position, scale;
            Quat rotation;
            float distance;  // of its origin from the eye
            float reach;     // the radius about its origin that holds all of it
        };
        std::vector<Placed> placed;
        std::vector<DrawEntry> entries;
        placed.reserve(world.renderers().size());
        entries.reserve(world.renderers().size());
        for (const MeshRenderer* r : world.renderers()) {
            const SceneObject& o = r->object();
            const Vec3 p = o.position(), s = o.lossyScale();
            const float reach = m_meshes[static_cast<size_t>(r->mesh)].radius *
                                std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            placed.push_back({r, p, s, o.rotation(), distance(p, eyePos), reach});
            entries.push_back({placed.back().distance, reach, r->material().shader.transparent()});
        }
        const DrawOrder order = drawOrder(entries);
        const size_t ground = order.ground;

        // The sun's shadows: every opaque lit surface drawn into a depth map seen along the
        // light, over a box that holds the course (the ground far beyond it, much bigger than
        // anything else, is left out, so the map's texels stay small where the game is).
        Mat4 shadowMatrix;
        const bool shadows = quality.shadows && world.sunShines();
        float shadowTexel = 0;
        if (shadows) {
            ensureShadowMap();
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
            // Whole units outwards, so the map's texels do not crawl as the ball moves about
            // inside; a square over the larger side, so texels are square too; and deeper on
            // the far side, so the ground just beyond the course still takes shadows.
            const float side = std::ceil(std::max({hi.x - lo.x, hi.y - lo.y, 1.0f})) + 2;
            const float cx = std::round((lo.x + hi.x) * 0.5f), cy = std::round((lo.y + hi.y) * 0.5f);
            const float nearZ = std::floor(lo.z) - 1, farZ = std::ceil(hi.z) + 1 + side * 0.25f;
            Mat4 lightView;
            const Vec3 axes[3] = {r, u, f};
            const float centre[3] = {cx, cy, 0};
            for (int row = 0; row < 3; ++row) {
                lightView.at(row, 0) = axes[row].x;
                lightView.at(row, 1) = axes[row].y;
                lightView.at(row, 2) = axes[row].z;
                lightView.at(row, 3) = -centre[row];
            }
            Mat4 ortho;
            ortho.at(0, 0) = 2 / side;
            ortho.at(1, 1) = 2 / side;
            ortho.at(2, 2) = 2 / (farZ - nearZ);
            ortho.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
            const Mat4 lightViewProj = ortho * lightView;
            Mat4 toMap;  // clip space -1..1 to the map's 0..1
            for (int i = 0; i < 3; ++i) {
                toMap.at(i, i) = 0.5f;
                toMap.at(i, 3) = 0.5f;
            }
            shadowMatrix = toMap * lightViewProj;
            shadowTexel = side / static_cast<float>(SHADOW_MAP_SIZE);

            glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
            glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
            glClear(GL_DEPTH_BUFFER_BIT);
            glUseProgram(m_depthProgram);
            // Both faces, pushed back by their slope: thin walls and planes cast too, and no
            // surface is darkened by its own depth.
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            unsigned lastVao = ~0u;
            for (const Placed& item : placed) {
                const Material& m = item.renderer->material();
                if (!m.shader.lit() || m.shader.transparent()) continue;
                const Mat4 mvp = lightViewProj * trs(item.position, item.rotation, item.scale);
                glUniformMatrix4fv(m_uDepthMvp, 1, GL_FALSE, mvp.m);
                const Mesh& mesh = m_meshes[static_cast<size_t>(item.renderer->mesh)];
                if (mesh.vao != lastVao) glBindVertexArray(lastVao = mesh.vao);
                glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
                ++m_drawCalls;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            glBindFramebuffer(GL_FRAMEBUFFER, apart ? m_scene.fbo : m_output);
            glViewport(0, 0, sceneW, sceneH);
        }

        if (shadows) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, m_shadowMap);
        }
        // Under a sky, the far edge of the world fades into the horizon's colour: the fog
        // ends short of the farthest thing drawn, so no edge of ground meets the sky, and it
        // starts past everything but the biggest thing (the ground the course stands on), so
        // the course itself stays clear however high the camera climbs.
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
        const float fogStart = std::max(FOG_START * farthest, course);
        const float fogEnd = std::max(FOG_END * farthest, fogStart * 1.25f);
        // Only what reaches past the fog's start is drawn with the fog (so the ground alone):
        // the rest would mix in none of its colour anyway.
        const bool fogged = farthest > 0;
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, m_repeatSampler);
        // Front faces wind clockwise on screen: the meshes' winding seen through the world's
        // left-handed axes.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);

        // A variant gets the frame's light, fog and shadow uniforms when the frame first uses
        // it; they and the bindings that stay as they were from one renderer to the next are
        // not sent again.
        ++m_worldFrames;
        auto use = [&](unsigned features) -> SurfaceProgram& {
            SurfaceProgram& p = surfaceProgram(features);
            glUseProgram(p.program);
            if (p.frame == m_worldFrames) return p;
            p.frame = m_worldFrames;
            p.uvScale = {-1, -1};
            glUniform3f(p.uLightDir, lightDir.x, lightDir.y, lightDir.z);
            glUniform3f(p.uLightColor, lightColor.r, lightColor.g, lightColor.b);
            glUniform3f(p.uAmbient, ambient.r, ambient.g, ambient.b);
            glUniform3f(p.uEye, eyePos.x, eyePos.y, eyePos.z);
            glUniform2f(p.uFog, fogStart, fogEnd);
            glUniform3f(p.uFogColor, background.r, background.g, background.b);
            glUniform1i(p.uTexture, 0);
            glUniform1i(p.uShadowMap, 1);
            if (features & SURFACE_SHADOWS) {
                glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, shadowMatrix.m);
                // A texel and a half off the surface: past the depth's own steps, short of a
                // gap under what stands on it.
                glUniform1f(p.uShadowOffset, shadowTexel * 1.5f);
                glUniform2f(p.uShadowTexel, 1.0f / SHADOW_MAP_SIZE, 1.0f / SHADOW_MAP_SIZE);
            }
            return p;
        };
        unsigned lastFeatures = ~0u, lastTexture = ~0u, lastVao = ~0u;
        SurfaceProgram* program = nullptr;
        auto draw = [&](const Placed& item) {
            const MeshRenderer& r = *item.renderer;
            const Material& m = r.material();
            const unsigned tex = m.texture.empty() ? 0 : texture(m.texture.name);
            const unsigned fog = fogged && item.distance + item.reach > fogStart ? SURFACE_FOG : 0;
            const unsigned features = fog | (m.shader.lit() ? SURFACE_LIT | (shadows ? SURFACE_SHADOWS : 0) : 0) |
                                      (tex ? SURFACE_TEXTURED : 0);
            if (features != lastFeatures) program = &use(lastFeatures = features);
            const Mat4 model = trs(item.position, item.rotation, item.scale);
            const Mat4 mvp = viewProj * model;
            glUniformMatrix4fv(program->uMvp, 1, GL_FALSE, mvp.m);
            if (features & (SURFACE_FOG | SURFACE_SHADOWS))
                glUniformMatrix4fv(program->uModel, 1, GL_FALSE, model.m);
            if (features & SURFACE_LIT) {
                // The normal matrix of rotation × scale is rotation × inverse scale.
                const Vec3 s = item.scale;
                auto inv = [](float v) { return std::abs(v) > 1e-12f ? 1.0f / v : 0.0f; };
                const Quat q = item.rotation;
                Vec3 axes[3] = {q * Vec3::right() * inv(s.x), q * Vec3::up() * inv(s.y),
                                q * Vec3::forward() * inv(s.z)};
                float normal[9];
                for (int c = 0; c < 3; ++c) {
                    normal[c * 3 + 0] = axes[c].x;
                    normal[c * 3 + 1] = axes[c].y;
                    normal[c * 3 + 2] = axes[c].z;
                }
                glUniformMatrix3fv(program->uNormal, 1, GL_FALSE, normal);
            }
            glUniform4f(program->uColor, m.color.r, m.color.g, m.color.b, m.color.a);
            if (tex) {
                if (!(m.textureScale == program->uvScale)) {
                    program->uvScale = m.textureScale;
                    glUniform2f(program->uUvScale, m.textureScale.x, m.textureScale.y);
                }
                if (tex != lastTexture) glBindTexture(GL_TEXTURE_2D, lastTexture = tex);
            }
            const Mesh& mesh = m_meshes[static_cast<size_t>(r.mesh)];
            if (mesh.vao != lastVao) glBindVertexArray(lastVao = mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++m_drawCalls;
        };
        for (size_t i : order.opaque) draw(placed[i]);
        if (sky) {
            // After the opaque items, at the far plane: only the pixels they left are shaded.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glUseProgram(m_skyProgram);
            const Quat q = eye.rotation();
            const float up = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
            const Vec3 f = q * Vec3::forward(), rx = q * Vec3::right() * (up * aspect), uy = q * Vec3::up() * up;
            glUniform3f(m_uSkyForward, f.x, f.y, f.z);
            glUniform3f(m_uSkyRight, rx.x, rx.y, rx.z);
            glUniform3f(m_uSkyUp, uy.x, uy.y, uy.z);
            glUniform4f(m_uSkyTop, camera->skyColor.r, camera->skyColor.g, camera->skyColor.b, 1);
            glUniform4f(m_uSkyBottom, background.r, background.g, background.b, 1);
            glBindVertexArray(m_emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++m_drawCalls;
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            lastFeatures = lastVao = ~0u;
        }
        if (!order.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (size_t i : order.transparent) draw(placed[i]);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glDisable(GL_CULL_FACE);
        glBindSampler(0, 0);
        glBindVertexArray(0);
        if (shadows) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
        }
    }

    if (apart) {
        // Into the frame: a multisampled scene is resolved at its own size first, since GL
        // cannot resolve and scale in one blit (nor resolve into a window of another format).
        GLuint source = m_scene.fbo;
        if (samples > 0 && (sceneW != width || sceneH != height || m_output == 0)) {
            ensureTarget(m_resolve, sceneW, sceneH, 0, false, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scene.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolve.fbo);
            glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = m_resolve.fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_output);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          sceneW == width && sceneH == height ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace mg
