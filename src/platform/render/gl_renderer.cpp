// The renderer's setup and frame image: its GL programs and meshes, the render targets, and
// showing, reading and saving the finished frame. The 3D scene is drawn in gl_scene.cpp and the
// screen's items in gl_screen.cpp beside it.
#include "platform/render/gl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/render.h"
#include "core/scene_object.h"
#include "platform/render/meshes.h"
#include "platform/render/world.h"
#include "platform/ui/assets.h"

namespace mg {

namespace {

// GL takes a vertex attribute's offset into the bound buffer where it takes a pointer.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const void* offsetOf(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// The surface program, compiled once for each mix of features a surface or a frame has (LIT,
// TEXTURED, FOG, SHADOWS, each 0 or 1): a software rasteriser runs a branch on a uniform for
// every pixel anyway, so what a surface lacks is compiled out rather than skipped.
const char* const SURFACE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform mat3 u_normal;
uniform mat4 u_shadowMatrix;
uniform float u_shadowOffset;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
out highp vec3 v_shadow;
void main() {
#if LIT || SHADOWS
    v_normal = u_normal * a_normal;
#endif
#if TEXTURED
    v_uv = a_uv;
#endif
#if FOG || SHADOWS
    v_world = (u_model * vec4(a_position, 1.0)).xyz;
#endif
#if SHADOWS
    // Looked up a little off the surface along its normal, so it does not shadow itself.
    vec3 n = dot(v_normal, v_normal) > 0.0 ? normalize(v_normal) : vec3(0.0);
    v_shadow = (u_shadowMatrix * vec4(v_world + n * u_shadowOffset, 1.0)).xyz;
#endif
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Diffuse: ambient from all sides plus the sun by Lambert's law, where the sun's shadow map
// does not hide it; Unlit skips the light. Far surfaces fade into the horizon's colour (u_fog:
// start and end distance).
const char* const SURFACE_FRAGMENT = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
in highp vec3 v_shadow;
uniform highp sampler2DShadow u_shadowMap;
uniform vec2 u_shadowTexel;
uniform vec3 u_eye;
uniform vec2 u_fog;
uniform vec3 u_fogColor;
uniform vec4 u_color;
uniform vec2 u_uvScale;
uniform sampler2D u_texture;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
#if SHADOWS
// How much of the sun reaches here, 0..1: four filtered comparisons half a texel apart (each
// itself a 2×2 blend), so edges fade over about three texels at a software renderer's price.
// Outside the map is sunlit.
float sunlight(float facing) {
    if (facing <= 0.0) return 1.0;
    if (any(lessThan(v_shadow, vec3(0.0))) || any(greaterThan(v_shadow, vec3(1.0)))) return 1.0;
    vec2 d = u_shadowTexel * 0.5;
    return 0.25 * (texture(u_shadowMap, vec3(v_shadow.xy + vec2(-d.x, -d.y), v_shadow.z)) +
                   texture(u_shadowMap, vec3(v_shadow.xy + vec2(d.x, -d.y), v_shadow.z)) +
                   texture(u_shadowMap, vec3(v_shadow.xy + vec2(-d.x, d.y), v_shadow.z)) +
                   texture(u_shadowMap, vec3(v_shadow.xy + vec2(d.x, d.y), v_shadow.z)));
}
#else
float sunlight(float facing) { return 1.0; }
#endif
void main() {
    vec4 base = u_color;
#if TEXTURED
    base *= texture(u_texture, v_uv * u_uvScale);
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(v_normal);
    float facing = max(dot(n, -u_lightDir), 0.0);
    rgb *= u_ambient + u_lightColor * facing * sunlight(facing);
#endif
#if FOG
    rgb = mix(rgb, u_fogColor, smoothstep(u_fog.x, u_fog.y, distance(v_world, u_eye)));
#endif
    o_color = vec4(rgb, base.a);
}
)";

// A full-screen triangle behind everything: the horizon's colour at and below the horizon,
// rising into the sky colour by the view ray's elevation, so the sky stays put as the camera
// tilts and meets the fogged ground at the horizon's colour.
const char* const SKY_VERTEX = R"(
uniform vec3 u_forward;
uniform vec3 u_right;
uniform vec3 u_up;
out vec3 v_ray;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ray = u_forward + p.x * u_right + p.y * u_up;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(
in vec3 v_ray;
uniform vec4 u_top;
uniform vec4 u_bottom;
out vec4 o_color;
void main() {
    float t = clamp(normalize(v_ray).y / 0.35, 0.0, 1.0);
    o_color = vec4(mix(u_bottom.rgb, u_top.rgb, t * (2.0 - t)), 1.0);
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

// A plain colour (the panels and boxes that have no texture), with no texture to sample.
const char* const SCREEN_PLAIN_FRAGMENT = R"(
uniform vec4 u_color;
out vec4 o_color;
void main() {
    o_color = u_color;
}
)";

// Depth only, from the sun: the shadow map.
const char* const DEPTH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
void main() {
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

const char* const DEPTH_FRAGMENT = R"(
void main() {}
)";

std::string header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

unsigned compile(GLenum kind, const char* source, const std::string& defines) {
    GLuint shader = glCreateShader(kind);
    std::string full = header() + defines + source;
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

unsigned link(const char* vertex, const char* fragment, const std::string& defines = "") {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines);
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

// Throws when the context is older than the shaders are written for.
void requireGl33() {
    if (epoxy_is_desktop_gl() && epoxy_gl_version() < 33)
        throw std::runtime_error("OpenGL 3.3 is needed; this context has " + std::to_string(epoxy_gl_version() / 10) +
                                 "." + std::to_string(epoxy_gl_version() % 10));
}

// A software GL driver allocates and frees its large binning buffers every frame; with glibc's
// defaults each frame hands them back to the kernel and faults fresh pages in again, which
// costs more than the drawing. Keep freed memory in the heap instead.
void keepFreedMemoryInHeap() {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

}  // namespace

// ---------------------------------------------------------------- setup

GlRenderer::GlRenderer(const TextureStore& textures, const FontStore& fonts) : m_textures(textures), m_fonts(fonts) {
    requireGl33();
    if (!TTF_WasInit()) TTF_Init();
    keepFreedMemoryInHeap();
    linkPrograms();
    for (size_t i = 0; i < builtinMeshNames().size(); ++i)
        m_meshes.push_back(uploadMesh(builtinMeshData(static_cast<BuiltinMesh>(i))));
    glGenVertexArrays(1, &m_emptyVao);
    makeQuadBuffer();
    makeSamplers();
    glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
    const GLubyte* name = glGetString(GL_RENDERER);
    m_rendererName = name ? reinterpret_cast<const char*>(name) : "";
    m_software = isSoftwareRenderer(m_rendererName);
}

// The sky's and the screen's programs; the surface variants and the depth program are made
// when first needed.
void GlRenderer::linkPrograms() {
    m_skyProgram = link(SKY_VERTEX, SKY_FRAGMENT);
    m_screenProgram = link(SCREEN_VERTEX, SCREEN_FRAGMENT);
    m_plainScreenProgram = link(SCREEN_VERTEX, SCREEN_PLAIN_FRAGMENT);
    auto loc = [](unsigned program, const char* name) { return glGetUniformLocation(program, name); };
    m_uSkyForward = loc(m_skyProgram, "u_forward");
    m_uSkyRight = loc(m_skyProgram, "u_right");
    m_uSkyUp = loc(m_skyProgram, "u_up");
    m_uSkyTop = loc(m_skyProgram, "u_top");
    m_uSkyBottom = loc(m_skyProgram, "u_bottom");
    m_uScreenSize = loc(m_screenProgram, "u_screen");
    m_uScreenColor = loc(m_screenProgram, "u_color");
    m_uScreenTexture = loc(m_screenProgram, "u_texture");
    m_uPlainScreenSize = loc(m_plainScreenProgram, "u_screen");
    m_uPlainScreenColor = loc(m_plainScreenProgram, "u_color");
}

// A built-in mesh into GL, interleaved: position, normal, uv.
GlRenderer::Mesh GlRenderer::uploadMesh(const MeshData& data) {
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
    for (const Vec3& p : data.positions) mesh.radius = std::max(mesh.radius, p.length());
    return mesh;
}

// The screen pass's vertex buffer: x, y, u, v per corner, refilled for each batch of quads.
void GlRenderer::makeQuadBuffer() {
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
}

// Repeating and mipmapped for the scene's surfaces; clamped for the screen's images and text.
void GlRenderer::makeSamplers() {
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
}

bool GlRenderer::isSoftwareRenderer(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

// Multisampling multiplies the pixel work of a software rasteriser; its edges stay plain.
int GlRenderer::samplesFor(RenderQuality quality) const {
    if (m_software || quality.antiAliasing <= 1) return 0;
    return std::min(quality.antiAliasing, m_maxSamples);
}

GlRenderer::~GlRenderer() {
    for (auto& [key, g] : m_glyphs) glDeleteTextures(1, &g.texture);
    for (auto& [key, g] : m_shapedLines) glDeleteTextures(1, &g.texture);
    for (auto& [key, t] : m_textureCache) glDeleteTextures(1, &t);
    for (Mesh& m : m_meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &m_quadVbo);
    glDeleteVertexArrays(1, &m_quadVao);
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteSamplers(1, &m_repeatSampler);
    glDeleteSamplers(1, &m_clampSampler);
    freeTarget(m_scene);
    freeTarget(m_resolve);
    freeTarget(m_frame);
    freeShadowMap();
    if (m_depthProgram) glDeleteProgram(m_depthProgram);
    for (SurfaceProgram& p : m_surfaces)
        if (p.program) glDeleteProgram(p.program);
    glDeleteProgram(m_skyProgram);
    glDeleteProgram(m_screenProgram);
    glDeleteProgram(m_plainScreenProgram);
}

// ---------------------------------------------------------------- made when first needed

// Made on the first frame with shadows, so a run without them compiles and allocates nothing
// for them.
void GlRenderer::ensureShadowMap() {
    if (!m_depthProgram) {
        m_depthProgram = link(DEPTH_VERTEX, DEPTH_FRAGMENT);
        m_uDepthMvp = glGetUniformLocation(m_depthProgram, "u_mvp");
    }
    if (m_shadowFbo) return;
    m_shadowDrawn = false;
    glGenTextures(1, &m_shadowMap);
    glBindTexture(GL_TEXTURE_2D, m_shadowMap);
    // 16-bit depth: half the memory of 24 (stored in 32) and cheaper to compare, and over the
    // course's few dozen units still finer than the bias; only a few shadow edge pixels differ.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Made when a frame first draws a surface of its kind, so a scene compiles only the variants
// it shows.
GlRenderer::SurfaceProgram& GlRenderer::surfaceProgram(unsigned features) {
    SurfaceProgram& p = m_surfaces[features];
    if (p.program) return p;
    std::string defines;
    for (auto [bit, name] : {std::pair{SURFACE_LIT, "LIT"}, std::pair{SURFACE_TEXTURED, "TEXTURED"},
                             std::pair{SURFACE_FOG, "FOG"}, std::pair{SURFACE_SHADOWS, "SHADOWS"}})
        defines += std::string("#define ") + name + ((features & bit) ? " 1\n" : " 0\n");
    p.program = link(SURFACE_VERTEX, SURFACE_FRAGMENT, defines);
    auto loc = [&](const char* name) { return glGetUniformLocation(p.program, name); };
    p.uMvp = loc("u_mvp");
    p.uModel = loc("u_model");
    p.uNormal = loc("u_normal");
    p.uColor = loc("u_color");
    p.uUvScale = loc("u_uvScale");
    p.uTexture = loc("u_texture");
    p.uLightDir = loc("u_lightDir");
    p.uLightColor = loc("u_lightColor");
    p.uAmbient = loc("u_ambient");
    p.uEye = loc("u_eye");
    p.uFog = loc("u_fog");
    p.uFogColor = loc("u_fogColor");
    p.uShadowMatrix = loc("u_shadowMatrix");
    p.uShadowOffset = loc("u_shadowOffset");
    p.uShadowMap = loc("u_shadowMap");
    p.uShadowTexel = loc("u_shadowTexel");
    return p;
}

void GlRenderer::freeShadowMap() {
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowMap) glDeleteTextures(1, &m_shadowMap);
    m_shadowFbo = m_shadowMap = 0;
    m_shadowDrawn = false;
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
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, textureColor ? 0 : samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
}

// ---------------------------------------------------------------- the finished frame

void GlRenderer::present(int windowWidth, int windowHeight) {
    if (m_output == 0 || !m_frame.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_frame.width, m_frame.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameImage GlRenderer::readFrame() const {
    FrameImage image;
    if (m_width == 0) return image;
    image.width = m_width;
    image.height = m_height;
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> upsideDown(row * static_cast<size_t>(image.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_output);
    if (m_output == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.rgba.resize(upsideDown.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &upsideDown[static_cast<size_t>(image.height - 1 - y) * row], row);
    return image;
}

bool GlRenderer::writeFramePng(int fd, std::string& why) const {
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        why = std::strerror(errno);
        ::close(fd);
        return false;
    }
    SDL_RWops* out = SDL_RWFromFP(file, SDL_TRUE);
    if (!out) {
        why = SDL_GetError();
        std::fclose(file);
        return false;
    }
    FrameImage image = readFrame();
    if (image.width == 0) {
        why = "nothing has been drawn yet";
        SDL_RWclose(out);
        return false;
    }
    // Screenshots are opaque, whatever alpha the blending left behind.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        why = SDL_GetError();
        SDL_RWclose(out);
        return false;
    }
    int rc = IMG_SavePNG_RW(s, out, 0);
    SDL_FreeSurface(s);
    if (rc != 0) why = IMG_GetError();
    // The last bytes reach the file on close, which is where a full disk shows.
    if (SDL_RWclose(out) != 0 && rc == 0) {
        why = SDL_GetError();
        rc = -1;
    }
    return rc == 0;
}

}  // namespace mg
