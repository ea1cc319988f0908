// One frame of the first hole's 3D scene: the renderer walking the render world (transforms,
// materials and textures, the sky, the transparent sort) and submitting it, against the same
// meshes drawn with the same shader program from a plain array of ready matrices.
//
// Measured: the calling thread's CPU time to build and submit the frame into its image. Both
// sides end each iteration with glFinish outside the timed part, so neither pays for the
// other's queued rasterisation and the driver's queue never piles up.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "core/registry.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/assets.h"
#include "platform/window/window.h"

namespace {

constexpr int WIDTH = 640, HEIGHT = 360;
constexpr int HOLE = 1;

// The first hole as the game loads it, with every component, a second into its intro orbit.
struct Course {
    mg::Registry registry;
    mg::Runtime runtime;
    const mg::RenderWorld& world;
    int renderers = 0;

    static mg::RuntimeOptions options() {
        mg::RuntimeOptions o;
        o.contentDir = MG_SOURCE_DIR "/content";
        o.seed = 1;
        o.screenSize = {WIDTH, HEIGHT};
        return o;
    }
    Course()
        : runtime((mg::registerGameComponents(registry), registry), options()), world(runtime.render()) {
        runtime.start(HOLE);
        runtime.stepFrames(60);
        renderers = static_cast<int>(world.renderers().size());
    }
};

// Everything a frame needs, or the reason it cannot be had.
struct Gl {
    std::string why;
    std::unique_ptr<mg::Window> window;
    std::unique_ptr<mg::TextureStore> textures;
    std::unique_ptr<mg::FontStore> fonts;
    std::unique_ptr<mg::GlRenderer> renderer;

    Gl() {
        window = mg::Window::open("bench", WIDTH, HEIGHT, why, true);
        if (!window) return;
        try {
            textures = std::make_unique<mg::TextureStore>(MG_SOURCE_DIR "/content");
            fonts = std::make_unique<mg::FontStore>(mg::UiSettings{}, "project.json");
            renderer = std::make_unique<mg::GlRenderer>(*textures, *fonts);
        } catch (const std::exception& e) {
            why = e.what();
            renderer.reset();
        }
    }
    ~Gl() {
        renderer.reset();
        fonts.reset();
        textures.reset();
    }
};

void FrameCpu_ours(benchmark::State& state) {
    Gl gl;
    if (!gl.renderer) {
        state.SkipWithError(("no GL: " + gl.why).c_str());
        return;
    }
    Course course;
    for (auto _ : state) {
        gl.renderer->drawWorld(course.world, WIDTH, HEIGHT, {});
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * course.renderers);
}
BENCHMARK(FrameCpu_ours)->Name("FrameCpu/ours")->Unit(benchmark::kMicrosecond);

// Column-major matrices, as GL takes them.
using Mat4 = std::array<float, 16>;

float& at(Mat4& m, int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
float at(const Mat4& m, int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }

Mat4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) at(r, i, j) += at(a, i, k) * at(b, k, j);
    return r;
}

Mat4 trs(mg::Vec3 p, const mg::Quat& q, mg::Vec3 s) {
    const mg::Vec3 axes[3] = {q * mg::Vec3::right() * s.x, q * mg::Vec3::up() * s.y, q * mg::Vec3::forward() * s.z};
    Mat4 r = identity();
    for (int c = 0; c < 3; ++c) {
        at(r, 0, c) = axes[c].x;
        at(r, 1, c) = axes[c].y;
        at(r, 2, c) = axes[c].z;
    }
    at(r, 0, 3) = p.x;
    at(r, 1, 3) = p.y;
    at(r, 2, 3) = p.z;
    return r;
}

Mat4 view(mg::Vec3 eye, const mg::Quat& q) {
    const mg::Vec3 axes[3] = {q * mg::Vec3::right(), q * mg::Vec3::up(), q * mg::Vec3::forward()};
    Mat4 v = identity();
    for (int r = 0; r < 3; ++r) {
        at(v, r, 0) = axes[r].x;
        at(v, r, 1) = axes[r].y;
        at(v, r, 2) = axes[r].z;
        at(v, r, 3) = -dot(axes[r], eye);
    }
    return v;
}

Mat4 perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    Mat4 p{};
    at(p, 0, 0) = f / aspect;
    at(p, 1, 1) = f;
    at(p, 2, 2) = (farZ + nearZ) / (farZ - nearZ);
    at(p, 2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    at(p, 3, 2) = 1;
    return p;
}

void FrameCpu_baseline(benchmark::State& state) {
    Gl gl;
    if (!gl.renderer) {
        state.SkipWithError(("no GL: " + gl.why).c_str());
        return;
    }
    Course course;
    // The renderer's own lit program, left current by a frame of the same scene.
    gl.renderer->drawWorld(course.world, WIDTH, HEIGHT, {});
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const auto lit = static_cast<GLuint>(program);
    auto loc = [&](const char* name) { return glGetUniformLocation(lit, name); };
    const GLint uMvp = loc("u_mvp"), uModel = loc("u_model"), uNormal = loc("u_normal"), uColor = loc("u_color"),
                uLit = loc("u_lit"), uTextured = loc("u_textured"), uUvScale = loc("u_uvScale"),
                uLightDir = loc("u_lightDir"), uLightColor = loc("u_lightColor"), uAmbient = loc("u_ambient"),
                uTexture = loc("u_texture");

    // The same meshes in the same vertex layout.
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    std::vector<Mesh> meshes(mg::builtinMeshNames().size());
    for (size_t k = 0; k < meshes.size(); ++k) {
        const mg::MeshData& data = mg::builtinMeshData(static_cast<mg::BuiltinMesh>(k));
        std::vector<float> vertices;
        for (size_t i = 0; i < data.positions.size(); ++i)
            vertices.insert(vertices.end(), {data.positions[i].x, data.positions[i].y, data.positions[i].z,
                                             data.normals[i].x, data.normals[i].y, data.normals[i].z, data.uvs[i].x,
                                             data.uvs[i].y});
        Mesh& m = meshes[k];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        m.count = static_cast<GLsizei>(data.indices.size());
    }
    glBindVertexArray(0);

    // Ready matrices and colours, one record per renderer, seen through the same camera.
    struct Item {
        GLuint vao;
        GLsizei count;
        Mat4 mvp, model;
        std::array<float, 9> normal;
        mg::Rgba color;
        bool transparent;
    };
    const mg::Camera& camera = *course.world.mainCamera();
    const Mat4 viewProj = multiply(perspective(camera.fieldOfView, static_cast<float>(WIDTH) / HEIGHT,
                                               camera.nearClipPlane, camera.farClipPlane),
                                   view(camera.object().position(), camera.object().rotation()));
    std::vector<Item> items;
    for (const mg::MeshRenderer* r : course.world.renderers()) {
        const mg::SceneObject& o = r->object();
        const Mat4 model = trs(o.position(), o.rotation(), o.lossyScale());
        std::array<float, 9> normal{};
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                normal[static_cast<size_t>(c * 3 + row)] = model[static_cast<size_t>(c * 4 + row)];
        const Mesh& m = meshes[static_cast<size_t>(r->mesh)];
        items.push_back({m.vao, m.count, multiply(viewProj, model), model, normal, r->material().color,
                         r->material().shader.transparent()});
    }

    auto target = [](GLuint& fbo, GLuint& color, GLuint* depth) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, WIDTH, HEIGHT);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (depth) {
            glGenRenderbuffers(1, depth);
            glBindRenderbuffer(GL_RENDERBUFFER, *depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, WIDTH, HEIGHT);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
        }
    };
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0, frameFbo = 0, frameColor = 0;
    target(sceneFbo, sceneColor, &sceneDepth);
    target(frameFbo, frameColor, nullptr);
    GLuint white = 0;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glFinish();

    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, WIDTH, HEIGHT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(lit);
        glUniform3f(uLightDir, 0.3f, -0.8f, 0.5f);
        glUniform3f(uLightColor, 1, 1, 1);
        glUniform3f(uAmbient, 0.4f, 0.4f, 0.4f);
        glUniform1i(uTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        for (const Item& item : items) {
            if (item.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            glUniformMatrix4fv(uMvp, 1, GL_FALSE, item.mvp.data());
            glUniformMatrix4fv(uModel, 1, GL_FALSE, item.model.data());
            glUniformMatrix3fv(uNormal, 1, GL_FALSE, item.normal.data());
            glUniform4f(uColor, item.color.r, item.color.g, item.color.b, item.color.a);
            glUniform1i(uLit, 1);
            glUniform1i(uTextured, 0);
            glUniform2f(uUvScale, 1, 1);
            glBindTexture(GL_TEXTURE_2D, white);
            glBindVertexArray(item.vao);
            glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
            if (item.transparent) {
                glDepthMask(GL_TRUE);
                glDisable(GL_BLEND);
            }
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo);
        glBlitFramebuffer(0, 0, WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));

    for (Mesh& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    const GLuint renderbuffers[] = {sceneColor, sceneDepth, frameColor};
    glDeleteRenderbuffers(3, renderbuffers);
    const GLuint fbos[] = {sceneFbo, frameFbo};
    glDeleteFramebuffers(2, fbos);
    glDeleteTextures(1, &white);
}
BENCHMARK(FrameCpu_baseline)->Name("FrameCpu/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
