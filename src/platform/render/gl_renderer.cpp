#include "platform/render/gl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "core/render.h"
#include "core/scene_object.h"
#include "platform/render/meshes.h"
#include "platform/render/world.h"
#include "platform/ui/assets.h"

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

const void* offsetOf(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

const char* const LIT_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform mat3 u_normal;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_normal = u_normal * a_normal;
    v_uv = a_uv;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Diffuse: ambient from all sides plus the sun by Lambert's law; Unlit skips the light.
const char* const LIT_FRAGMENT = R"(
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform int u_lit;
uniform int u_textured;
uniform vec2 u_uvScale;
uniform sampler2D u_texture;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec4 base = u_color;
    if (u_textured != 0) base *= texture(u_texture, v_uv * u_uvScale);
    vec3 rgb = base.rgb;
    if (u_lit != 0) {
        vec3 n = normalize(v_normal);
        rgb *= u_ambient + u_lightColor * max(dot(n, -u_lightDir), 0.0);
    }
    o_color = vec4(rgb, base.a);
}
)";

// A full-screen triangle fading from the sky colour at the top to the horizon at the bottom.
const char* const SKY_VERTEX = R"(
out float v_height;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_height = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(
in float v_height;
uniform vec4 u_top;
uniform vec4 u_bottom;
out vec4 o_color;
void main() {
    float t = clamp(v_height, 0.0, 1.0);
    o_color = vec4(mix(u_bottom.rgb, u_top.rgb, t * t * (3.0 - 2.0 * t)), 1.0);
}
)";

// Screen items in pixels, origin top left, y down.
const char* const SCREEN_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
uniform vec2 u_screen;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const SCREEN_FRAGMENT = R"(
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = u_color * texture(u_texture, v_uv);
}
)";

std::string header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

unsigned compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    std::string full = header() + source;
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader did not compile: ") + log);
    }
    return shader;
}

unsigned link(const char* vertex, const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("a shader program did not link: ") + log);
    }
    return program;
}

unsigned upload(SDL_Surface* source) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    SDL_FreeSurface(rgba);
    return tex;
}

// One code point from UTF-8 at `i`, which it moves on; broken bytes read as '?'.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return '?';
    }
    uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
    for (int k = 1; k <= extra; ++k) {
        if (i + static_cast<size_t>(k) >= s.size() || (byte(i + static_cast<size_t>(k)) & 0xc0) != 0x80) {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3f);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

GlRenderer::GlRenderer(const TextureStore& textures, const FontStore& fonts) : m_textures(textures), m_fonts(fonts) {
    if (epoxy_is_desktop_gl() && epoxy_gl_version() < 33)
        throw std::runtime_error("OpenGL 3.3 is needed; this context has " + std::to_string(epoxy_gl_version() / 10) +
                                 "." + std::to_string(epoxy_gl_version() % 10));
    if (!TTF_WasInit()) TTF_Init();
    // A software GL driver allocates and frees its large binning buffers every frame; with
    // glibc's defaults each frame hands them back to the kernel and faults fresh pages in
    // again, which costs more than the drawing. Keep freed memory in the heap instead.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    m_litProgram = link(LIT_VERTEX, LIT_FRAGMENT);
    m_skyProgram = link(SKY_VERTEX, SKY_FRAGMENT);
    m_screenProgram = link(SCREEN_VERTEX, SCREEN_FRAGMENT);
    auto loc = [](unsigned program, const char* name) { return glGetUniformLocation(program, name); };
    m_uMvp = loc(m_litProgram, "u_mvp");
    m_uModel = loc(m_litProgram, "u_model");
    m_uNormal = loc(m_litProgram, "u_normal");
    m_uColor = loc(m_litProgram, "u_color");
    m_uLit = loc(m_litProgram, "u_lit");
    m_uTextured = loc(m_litProgram, "u_textured");
    m_uUvScale = loc(m_litProgram, "u_uvScale");
    m_uLightDir = loc(m_litProgram, "u_lightDir");
    m_uLightColor = loc(m_litProgram, "u_lightColor");
    m_uAmbient = loc(m_litProgram, "u_ambient");
    m_uTexture = loc(m_litProgram, "u_texture");
    m_uSkyTop = loc(m_skyProgram, "u_top");
    m_uSkyBottom = loc(m_skyProgram, "u_bottom");
    m_uScreenSize = loc(m_screenProgram, "u_screen");
    m_uScreenColor = loc(m_screenProgram, "u_color");
    m_uScreenTexture = loc(m_screenProgram, "u_texture");

    // The built-in meshes, interleaved: position, normal, uv.
    for (size_t i = 0; i < builtinMeshNames().size(); ++i) {
        const MeshData& data = builtinMeshData(static_cast<BuiltinMesh>(i));
        std::vector<float> vertices;
        vertices.reserve(data.positions.size() * 8);
        for (size_t v = 0; v < data.positions.size(); ++v) {
            const Vec3 p = data.positions[v], n = data.normals[v];
            const Vec2 uv = data.uvs[v];
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        Mesh mesh;
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(6 * sizeof(float)));
        mesh.indexCount = static_cast<int>(data.indices.size());
        m_meshes.push_back(mesh);
    }
    glGenVertexArrays(1, &m_emptyVao);

    glGenVertexArrays(1, &m_quadVao);
    glBindVertexArray(m_quadVao);
    glGenBuffers(1, &m_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), offsetOf(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), offsetOf(2 * sizeof(float)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenSamplers(1, &m_repeatSampler);
    glSamplerParameteri(m_repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(m_repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(m_repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(m_repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &m_clampSampler);
    glSamplerParameteri(m_clampSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_clampSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_clampSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m_clampSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
}

GlRenderer::~GlRenderer() {
    for (auto& [key, f] : m_fontCache) TTF_CloseFont(f);
    for (auto& [key, g] : m_glyphs) glDeleteTextures(1, &g.texture);
    for (auto& [key, t] : m_textureCache) glDeleteTextures(1, &t);
    for (Mesh& m : m_meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &m_quadVbo);
    glDeleteVertexArrays(1, &m_quadVao);
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteTextures(1, &m_white);
    glDeleteSamplers(1, &m_repeatSampler);
    glDeleteSamplers(1, &m_clampSampler);
    freeTarget(m_scene);
    freeTarget(m_resolve);
    freeTarget(m_frame);
    glDeleteProgram(m_litProgram);
    glDeleteProgram(m_skyProgram);
    glDeleteProgram(m_screenProgram);
}

void GlRenderer::freeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) {
        if (t.samples < 0) glDeleteTextures(1, &t.color);
        else glDeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

// Remade only when its size or sample count changes. A negative sample count in Target marks a
// texture colour buffer.
void GlRenderer::ensureTarget(Target& t, int width, int height, int samples, bool depth, bool textureColor) {
    int kind = textureColor ? -1 : samples;
    if (t.fbo && t.width == width && t.height == height && t.samples == kind) return;
    freeTarget(t);
    t.width = width;
    t.height = height;
    t.samples = kind;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (textureColor) {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, textureColor ? 0 : samples, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
}

void GlRenderer::drawWorld(const RenderWorld& world, int width, int height, RenderQuality quality) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    m_drawCalls = 0;
    const float scale = clamp(quality.resolutionScale, 0.1f, 1.0f);
    const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    int samples = quality.antiAliasing > 1 ? std::min(quality.antiAliasing, m_maxSamples) : 0;
    ensureTarget(m_frame, width, height, 0, false, true);
    ensureTarget(m_scene, sceneW, sceneH, samples, true, false);

    glBindFramebuffer(GL_FRAMEBUFFER, m_scene.fbo);
    glViewport(0, 0, sceneW, sceneH);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    const Camera* camera = world.mainCamera();
    const Rgba background = camera ? camera->backgroundColor : Rgba::black();
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        if (camera->skyColor.a > 0) {
            glDisable(GL_DEPTH_TEST);
            glUseProgram(m_skyProgram);
            glUniform4f(m_uSkyTop, camera->skyColor.r, camera->skyColor.g, camera->skyColor.b, 1);
            glUniform4f(m_uSkyBottom, background.r, background.g, background.b, 1);
            glBindVertexArray(m_emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++m_drawCalls;
            glEnable(GL_DEPTH_TEST);
        }

        const SceneObject& eye = camera->object();
        const Vec3 eyePos = eye.position();
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Mat4 viewProj = perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
                              viewMatrix(eyePos, eye.rotation());

        glUseProgram(m_litProgram);
        const Light* sun = world.sun();
        Vec3 lightDir = sun ? sun->object().forward() : Vec3{0, -1, 0};
        Rgba lightColor = sun ? sun->color * sun->intensity : Rgba::black();
        Rgba ambient = world.ambient();
        glUniform3f(m_uLightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(m_uLightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(m_uAmbient, ambient.r, ambient.g, ambient.b);
        glUniform1i(m_uTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, m_repeatSampler);
        // Front faces wind clockwise on screen: the meshes' winding seen through the world's
        // left-handed axes.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);

        struct Item {
            const MeshRenderer* renderer;
            float distance;
        };
        std::vector<Item> transparent;
        auto draw = [&](const MeshRenderer& r) {
            const SceneObject& o = r.object();
            const Material& m = r.material();
            const Mat4 model = trs(o.position(), o.rotation(), o.lossyScale());
            const Mat4 mvp = viewProj * model;
            // The normal matrix of rotation × scale is rotation × inverse scale.
            const Vec3 s = o.lossyScale();
            auto inv = [](float v) { return std::abs(v) > 1e-12f ? 1.0f / v : 0.0f; };
            const Quat q = o.rotation();
            Vec3 axes[3] = {q * Vec3::right() * inv(s.x), q * Vec3::up() * inv(s.y), q * Vec3::forward() * inv(s.z)};
            float normal[9];
            for (int c = 0; c < 3; ++c) {
                normal[c * 3 + 0] = axes[c].x;
                normal[c * 3 + 1] = axes[c].y;
                normal[c * 3 + 2] = axes[c].z;
            }
            glUniformMatrix4fv(m_uMvp, 1, GL_FALSE, mvp.m);
            glUniformMatrix4fv(m_uModel, 1, GL_FALSE, model.m);
            glUniformMatrix3fv(m_uNormal, 1, GL_FALSE, normal);
            glUniform4f(m_uColor, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform1i(m_uLit, m.shader.lit() ? 1 : 0);
            unsigned tex = m.texture.empty() ? 0 : texture(m.texture.name);
            glUniform1i(m_uTextured, tex ? 1 : 0);
            glUniform2f(m_uUvScale, m.textureScale.x, m.textureScale.y);
            glBindTexture(GL_TEXTURE_2D, tex ? tex : m_white);
            const Mesh& mesh = m_meshes[static_cast<size_t>(r.mesh)];
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++m_drawCalls;
        };
        for (const MeshRenderer* r : world.renderers()) {
            if (r->material().shader.transparent()) {
                transparent.push_back({r, distance(r->object().position(), eyePos)});
                continue;
            }
            draw(*r);
        }
        if (!transparent.empty()) {
            std::stable_sort(transparent.begin(), transparent.end(),
                             [](const Item& a, const Item& b) { return a.distance > b.distance; });
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const Item& item : transparent) draw(*item.renderer);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glDisable(GL_CULL_FACE);
        glBindSampler(0, 0);
        glBindVertexArray(0);
    }

    // Into the frame image: a multisampled scene at another size is resolved first, since GL
    // cannot resolve and scale in one blit.
    GLuint source = m_scene.fbo;
    if (samples > 0 && (sceneW != width || sceneH != height)) {
        ensureTarget(m_resolve, sceneW, sceneH, 0, false, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolve.fbo);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_resolve.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_frame.fbo);
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sceneW == width && sceneH == height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned GlRenderer::texture(const std::string& name) {
    auto it = m_textureCache.find(name);
    if (it != m_textureCache.end()) return it->second;
    unsigned tex = 0;
    std::string file = m_textures.file(name);
    if (!file.empty()) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            tex = upload(s);
            SDL_FreeSurface(s);
        }
    }
    // A texture that cannot be read is remembered as none, so it is not tried every frame.
    m_textureCache[name] = tex;
    return tex;
}

TTF_Font* GlRenderer::font(const std::string& name, int pixelSize) {
    const std::string& file = m_fonts.file(name);
    auto key = std::make_pair(file, pixelSize);
    auto it = m_fontCache.find(key);
    if (it != m_fontCache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    m_fontCache[key] = f;
    return f;
}

const GlRenderer::Glyph* GlRenderer::glyph(TTF_Font* f, const std::string& fontKey, uint32_t codepoint) {
    auto key = std::make_pair(fontKey, codepoint);
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return &it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    if (codepoint != ' ') {
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255})) {
            g.texture = upload(s);
            g.width = s->w;
            g.height = s->h;
            SDL_FreeSurface(s);
        }
    }
    return &m_glyphs.emplace(key, g).first->second;
}

void GlRenderer::drawQuad(const ScreenRect& r, const ScreenRect& uv, Rgba color, unsigned tex) {
    const float v[16] = {r.x,        r.y,        uv.x,           uv.y,
                         r.xMax(),   r.y,        uv.x + uv.width, uv.y,
                         r.x,        r.yMax(),   uv.x,           uv.y + uv.height,
                         r.xMax(),   r.yMax(),   uv.x + uv.width, uv.y + uv.height};
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glUniform4f(m_uScreenColor, color.r, color.g, color.b, color.a);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : m_white);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlRenderer::drawText(const DrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0) return;
    TTF_Font* f = font(c.font, c.fontSize);
    if (!f) return;
    const std::string fontKey = m_fonts.file(c.font) + "@" + std::to_string(c.fontSize);
    std::vector<std::vector<uint32_t>> lines(1);
    for (size_t i = 0; i < c.text.size();) {
        uint32_t cp = nextCodepoint(c.text, i);
        if (cp == '\n') lines.emplace_back();
        else lines.back().push_back(cp);
    }
    auto lineWidth = [&](const std::vector<uint32_t>& line) {
        int w = 0;
        for (size_t k = 0; k < line.size(); ++k) {
            w += glyph(f, fontKey, line[k])->advance;
            if (k + 1 < line.size()) w += TTF_GetFontKerningSizeGlyphs32(f, line[k], line[k + 1]);
        }
        return w;
    };
    const int lineSkip = TTF_FontLineSkip(f);
    const float blockHeight =
        static_cast<float>(TTF_FontHeight(f) + static_cast<int>(lines.size() - 1) * lineSkip);
    const Vec2 anchor = textAnchorFraction(c.alignment);
    float y = std::round(c.rect.y + (c.rect.height - blockHeight) * anchor.y);
    for (const auto& line : lines) {
        float x = std::round(c.rect.x + (c.rect.width - static_cast<float>(lineWidth(line))) * anchor.x);
        for (size_t k = 0; k < line.size(); ++k) {
            const Glyph* g = glyph(f, fontKey, line[k]);
            if (g->texture)
                drawQuad(ScreenRect(x, y, static_cast<float>(g->width), static_cast<float>(g->height)),
                         ScreenRect(0, 0, 1, 1), c.color, g->texture);
            x += static_cast<float>(g->advance);
            if (k + 1 < line.size()) x += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, line[k], line[k + 1]));
        }
        y += static_cast<float>(lineSkip);
    }
}

void GlRenderer::drawScreen(const DrawList& list) {
    if (!m_frame.fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_frame.fbo);
    glViewport(0, 0, m_frame.width, m_frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_screenProgram);
    glUniform2f(m_uScreenSize, static_cast<float>(m_frame.width), static_cast<float>(m_frame.height));
    glUniform1i(m_uScreenTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_clampSampler);
    glBindVertexArray(m_quadVao);
    for (const DrawCommand& c : list) {
        if (c.color.a <= 0) continue;
        if (c.kind == DrawKind::Quad) {
            if (c.rect.width <= 0 || c.rect.height <= 0) continue;
            unsigned tex = c.texture.empty() ? 0 : texture(c.texture);
            if (!c.texture.empty() && !tex) continue;
            drawQuad(c.rect, c.uv, c.color, tex);
        } else {
            drawText(c);
        }
    }
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::present(int windowWidth, int windowHeight) {
    if (!m_frame.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_frame.width, m_frame.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameImage GlRenderer::readFrame() const {
    FrameImage image;
    if (!m_frame.fbo) return image;
    image.width = m_frame.width;
    image.height = m_frame.height;
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> upsideDown(row * static_cast<size_t>(image.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.rgba.resize(upsideDown.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &upsideDown[static_cast<size_t>(image.height - 1 - y) * row], row);
    return image;
}

bool GlRenderer::saveFrame(const std::string& path, std::string& why) const {
    FrameImage image = readFrame();
    if (image.width == 0) {
        why = "nothing has been drawn yet";
        return false;
    }
    // Screenshots are opaque, whatever alpha the blending left behind.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        why = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        why = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace mg
