// One frame of the first hole's 3D scene: the renderer walking the render world (transforms,
// materials and textures, the sky, the transparent sort) and submitting it, against the same
// meshes drawn with the same shader programs from a plain array of ready matrices; a whole
// frame as the window draws it against a plain program drawing the same meshes (WindowFrame);
// and that whole frame at "Good", with sun shadows, against it at "Simple" (FrameGood); and
// hole 18 at night, its lamps and all, against the same hole by day, both at "Simple"
// (NightFrame).
//
// Measured: the calling thread's CPU time to build and submit the frame into its image. Both
// sides end each iteration with glFinish outside the timed part, so neither pays for the
// other's queued rasterisation and the driver's queue never piles up.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "core/registry.h"
#include "core/render.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui.h"
#include "gl_baseline.h"
#include "persistence/constants.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/assets.h"
#include "platform/window/window.h"
#include "shipped_hole.h"

namespace {

constexpr int WIDTH = 640, HEIGHT = 360;
constexpr int HOLE = 1;

// A hole as the game loads it (the first unless told), with every component, a second into
// its intro orbit; by day unless told.
struct Course {
    mg::Registry registry;
    mg::Runtime runtime;
    const mg::RenderWorld& world;
    int renderers = 0;

    static mg::RuntimeOptions options(int width, int height) {
        mg::RuntimeOptions o = bench::shippedOptions();
        o.screenSize = {static_cast<float>(width), static_cast<float>(height)};
        return o;
    }
    explicit Course(int width = WIDTH, int height = HEIGHT, int hole = HOLE, bool night = false)
        : runtime((mg::registerGameComponents(registry), registry), options(width, height)), world(runtime.render()) {
        Constants::setNight(night);
        runtime.start(hole);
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
    // The driver compiles its shader variants in the first frames, on both sides.
    for (int i = 0; i < 5; ++i) gl.renderer->drawWorld(course.world, WIDTH, HEIGHT, {});
    glFinish();
    for (auto _ : state) {
        gl.renderer->drawWorld(course.world, WIDTH, HEIGHT, {});
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * course.renderers);
}
BENCHMARK(FrameCpu_ours)->Name("FrameCpu/ours")->Unit(benchmark::kMicrosecond);

using namespace glbase;

// One of the renderer's own surface programs, and the places of its uniforms.
struct LitProgram {
    GLuint program = 0;
    GLint mvp = -1, model = -1, normal = -1, color = -1, uvScale = -1, lightDir = -1, lightColor = -1, ambient = -1,
          texture = -1;

    static LitProgram of(GLuint program) {
        LitProgram p;
        p.program = program;
        auto loc = [&](const char* name) { return glGetUniformLocation(p.program, name); };
        p.mvp = loc("u_mvp");
        p.model = loc("u_model");
        p.normal = loc("u_normal");
        p.color = loc("u_color");
        p.uvScale = loc("u_uvScale");
        p.lightDir = loc("u_lightDir");
        p.lightColor = loc("u_lightColor");
        p.ambient = loc("u_ambient");
        p.texture = loc("u_texture");
        return p;
    }

    // Made current with the light the renderer sets, sampling texture unit 0.
    void use() const {
        glUseProgram(program);
        glUniform3f(lightDir, 0.3f, -0.8f, 0.5f);
        glUniform3f(lightColor, 1, 1, 1);
        glUniform3f(ambient, 0.4f, 0.4f, 0.4f);
        glUniform1i(texture, 0);
        glActiveTexture(GL_TEXTURE0);
    }
};

// The renderer's lit programs without and with a texture (no fog, no shadows).
struct LitPrograms {
    LitProgram plain, textured;
    explicit LitPrograms(mg::GlRenderer& renderer)
        : plain(LitProgram::of(renderer.surfaceProgramFor(true, false))),
          textured(LitProgram::of(renderer.surfaceProgramFor(true, true))) {}
    // Each with the light set, for one frame.
    void use() const {
        textured.use();
        plain.use();
    }
};

// One renderer's draw with its matrices ready, so a frame only sets uniforms and draws.
struct Item {
    GLuint vao;
    GLsizei count;
    Mat4 mvp, model;
    std::array<float, 9> normal;
    mg::Rgba color;
    GLuint texture;  // 0: untextured
    mg::Vec2 uvScale;
    bool transparent;
};

// Every renderer of the world seen through its main camera at this aspect, in the same meshes;
// textureOf(material) gives the GL texture to draw it with, 0 for none.
template <class TextureOf>
std::vector<Item> itemsOf(const mg::RenderWorld& world, const std::vector<Mesh>& meshes, float aspect,
                          TextureOf textureOf) {
    const mg::Camera& camera = *world.mainCamera();
    const Mat4 viewProj = multiply(perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane),
                                   view(camera.object().position(), camera.object().rotation()));
    std::vector<Item> items;
    for (const mg::MeshRenderer* r : world.renderers()) {
        const mg::SceneObject& o = r->object();
        const Mat4 model = trs(o.position(), o.rotation(), o.lossyScale());
        std::array<float, 9> normal{};
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                normal[static_cast<size_t>(c * 3 + row)] = model[static_cast<size_t>(c * 4 + row)];
        const mg::Material& m = r->material();
        const Mesh& mesh = meshes[static_cast<size_t>(r->mesh)];
        items.push_back({mesh.vao, mesh.count, multiply(viewProj, model), model, normal, m.color, textureOf(m),
                         m.textureScale, m.shader.transparent()});
    }
    return items;
}

// Draws each item with the lit program for it: textured or not.
void drawItems(const LitPrograms& programs, const std::vector<Item>& items) {
    const LitProgram* current = nullptr;
    for (const Item& item : items) {
        if (item.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const LitProgram& p = item.texture ? programs.textured : programs.plain;
        if (&p != current) glUseProgram((current = &p)->program);
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, item.mvp.data());
        glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.data());
        glUniformMatrix3fv(p.normal, 1, GL_FALSE, item.normal.data());
        glUniform4f(p.color, item.color.r, item.color.g, item.color.b, item.color.a);
        if (item.texture) {
            glUniform2f(p.uvScale, item.uvScale.x, item.uvScale.y);
            glBindTexture(GL_TEXTURE_2D, item.texture);
        }
        glBindVertexArray(item.vao);
        glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
        if (item.transparent) {
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
    }
    glBindVertexArray(0);
}

void FrameCpu_baseline(benchmark::State& state) {
    Gl gl;
    if (!gl.renderer) {
        state.SkipWithError(("no GL: " + gl.why).c_str());
        return;
    }
    Course course;
    // The renderer's own lit programs, warmed up by frames of the same scene.
    for (int i = 0; i < 5; ++i) gl.renderer->drawWorld(course.world, WIDTH, HEIGHT, {});
    const LitPrograms lit(*gl.renderer);

    // The same meshes in the same vertex layout, with matrices and colours ready, seen through
    // the same camera; a textured surface samples one white texture.
    GLuint white = 0;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    std::vector<Mesh> meshes = uploadMeshes();
    const std::vector<Item> items =
        itemsOf(course.world, meshes, static_cast<float>(WIDTH) / HEIGHT,
                [white](const mg::Material& m) { return m.texture.empty() ? GLuint{0} : white; });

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
        lit.use();
        drawItems(lit, items);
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

    freeMeshes(meshes);
    const GLuint renderbuffers[] = {sceneColor, sceneDepth, frameColor};
    glDeleteRenderbuffers(3, renderbuffers);
    const GLuint fbos[] = {sceneFbo, frameFbo};
    glDeleteFramebuffers(2, fbos);
    glDeleteTextures(1, &white);
}
BENCHMARK(FrameCpu_baseline)->Name("FrameCpu/baseline")->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- WindowFrame

// A whole frame as the window draws it: hole 1's 3D scene, its screen UI and the swap, into a
// hidden 1280×720 window; against a minimal GL program drawing the same meshes with the same
// lit program, textures and texture scales (no sky, fog, UI or engine) straight into the same
// kind of window and swapping. Measured: the CPU time of the whole
// process (the driver's rasteriser threads included) from the start of the frame to its
// glFinish, so a software renderer's pixel work counts.
constexpr int WINDOW_W = 1280, WINDOW_H = 720;
constexpr int WARM_UP = 20;

// The hidden window both sides draw into; without one the benchmark is skipped with the reason.
std::unique_ptr<mg::Window> hiddenWindow(benchmark::State& state) {
    std::string why;
    auto window = mg::Window::open("bench", WINDOW_W, WINDOW_H, why, true);
    if (!window) state.SkipWithError(("no GL: " + why).c_str());
    return window;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The window's whole frame of a hole (the first unless told); at the quality level of that
// name, as a player would choose it in the options, or (null) at the window's own choice for
// this renderer.
void windowFrame(benchmark::State& state, const char* level, int hole = HOLE, bool night = false) {
    Course course(WINDOW_W, WINDOW_H, hole, night);
    if (level) {
        const std::vector<std::string> names = course.runtime.qualityNames();
        const auto at = std::find(names.begin(), names.end(), level);
        if (at == names.end()) {
            state.SkipWithError((std::string("no quality level ") + level).c_str());
            return;
        }
        course.runtime.setQualityLevel(static_cast<int>(at - names.begin()));
    }
    auto window = hiddenWindow(state);
    if (!window) return;
    mg::WindowSystem system(course.runtime, std::move(window));
    // The frame is drawn below, by hand, so the runtime's own steps only move the orbit on.
    course.runtime.removeSystem(&system);
    // The driver compiles its shader variants in the first frames; they are not the frame's cost.
    for (int i = 0; i < WARM_UP; ++i) {
        course.runtime.step();
        system.render();
    }
    glFinish();
    for (auto _ : state) {
        course.runtime.step();
        const double start = processSeconds();
        system.render();
        glFinish();
        state.SetIterationTime(processSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * course.renderers);
}

void WindowFrame_ours(benchmark::State& state) { windowFrame(state, nullptr); }
BENCHMARK(WindowFrame_ours)->Name("WindowFrame/ours")->UseManualTime()->Unit(benchmark::kMillisecond);

// A texture as a plain program would load it: decoded by SDL_image, mipmapped.
GLuint loadTexture(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SDL_FreeSurface(rgba);
    return tex;
}

void WindowFrame_baseline(benchmark::State& state) {
    Course course(WINDOW_W, WINDOW_H);
    auto window = hiddenWindow(state);
    if (!window) return;
    // The renderer's own lit program (the same pixel work per surface), left current by one
    // frame; nothing else of the renderer is used.
    mg::TextureStore store(MG_SOURCE_DIR "/content");
    mg::FontStore fonts(mg::UiSettings{}, "project.json");
    auto renderer = std::make_unique<mg::GlRenderer>(store, fonts);
    renderer->drawWorld(course.world, WINDOW_W, WINDOW_H, {});
    const LitPrograms lit(*renderer);
    std::vector<Mesh> meshes = uploadMeshes();
    std::map<std::string, GLuint> textures;
    const std::vector<Item> items =
        itemsOf(course.world, meshes, static_cast<float>(WINDOW_W) / WINDOW_H, [&](const mg::Material& m) {
            if (m.texture.empty()) return GLuint{0};
            auto [it, fresh] = textures.emplace(m.texture.name, 0);
            if (fresh) it->second = loadTexture(store.file(m.texture.name));
            return it->second;
        });
    glFinish();
    auto drawFrame = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, WINDOW_W, WINDOW_H);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0.78f, 0.88f, 0.96f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        lit.use();
        drawItems(lit, items);
        window->swap();
        glFinish();
    };
    // The first frames, while the driver compiles its variants, are not the frame's cost.
    for (int i = 0; i < WARM_UP; ++i) drawFrame();
    for (auto _ : state) {
        course.runtime.step();  // the same game work between frames, untimed on both sides
        const double start = processSeconds();
        drawFrame();
        state.SetIterationTime(processSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
    freeMeshes(meshes);
    for (auto& [name, tex] : textures) glDeleteTextures(1, &tex);
    renderer.reset();
}
BENCHMARK(WindowFrame_baseline)->Name("WindowFrame/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- FrameGood

// The look the README shows, sun shadows and all, against the plain one.
void FrameGood_ours(benchmark::State& state) { windowFrame(state, "Good"); }
BENCHMARK(FrameGood_ours)->Name("FrameGood/ours")->UseManualTime()->Unit(benchmark::kMillisecond);

void FrameGood_baseline(benchmark::State& state) { windowFrame(state, "Simple"); }
BENCHMARK(FrameGood_baseline)->Name("FrameGood/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- NightFrame

// The hardest hole of the course to draw, at night (moon, lamps along every rail, their pools
// of light, the lit cup) against it by day, at the level a software renderer plays.
constexpr int NIGHT_HOLE = 18;

void NightFrame_ours(benchmark::State& state) { windowFrame(state, "Simple", NIGHT_HOLE, true); }
BENCHMARK(NightFrame_ours)->Name("NightFrame/ours")->UseManualTime()->Unit(benchmark::kMillisecond);

void NightFrame_baseline(benchmark::State& state) { windowFrame(state, "Simple", NIGHT_HOLE, false); }
BENCHMARK(NightFrame_baseline)->Name("NightFrame/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

// The same on the peaks' hardest hole: every piece of the course (the jump's tall rails, the
// bank's boards, a tunnel) and its scenery of peaks and pines.
constexpr int PEAKS_NIGHT_HOLE = 45;

void NightFramePeaks_ours(benchmark::State& state) { windowFrame(state, "Simple", PEAKS_NIGHT_HOLE, true); }
BENCHMARK(NightFramePeaks_ours)->Name("NightFrame/peaks/ours")->UseManualTime()->Unit(benchmark::kMillisecond);

void NightFramePeaks_baseline(benchmark::State& state) { windowFrame(state, "Simple", PEAKS_NIGHT_HOLE, false); }
BENCHMARK(NightFramePeaks_baseline)->Name("NightFrame/peaks/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
