// The OpenGL renderer: draws the render world through its main camera and then the screen's
// draw list over it. A frame goes straight into the window's framebuffer unless something
// needs an image of its own: a scaled or multisampled scene (drawn apart, then resolved into
// the window), or a caller that keeps every frame (retainFrames) so it can be read after the
// window has swapped it away.
//
// Needs a current GL 3.3 core (or GLES 3.0) context for its whole life. Its shaders are
// written in the common part of GLSL 3.30 and GLSL ES 3.00.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/math.h"
#include "platform/ui/draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace mg {

class Camera;
struct MeshData;
class RenderWorld;
class TextureStore;
class FontStore;

// A quality level's cost: multisampled anti-aliasing (samples; 0 or 1 for none), the 3D
// scene's resolution as a fraction of the window's, and the sun's shadows.
struct RenderQuality {
    int antiAliasing = 0;
    float resolutionScale = 1;
    bool shadows = false;
    bool operator==(const RenderQuality&) const = default;
};

struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    // Red, green, blue, alpha of one pixel (origin top left).
    std::array<uint8_t, 4> at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

class GlRenderer {
public:
    // Throws std::runtime_error when the context lacks what the renderer needs.
    GlRenderer(const TextureStore& textures, const FontStore& fonts);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The 3D scene into a frame of `width` × `height` pixels, replacing it.
    void drawWorld(const RenderWorld& world, int width, int height, RenderQuality quality);
    // Screen items over the frame (of the size drawWorld gave it).
    void drawScreen(const DrawList& list);
    // Shows the frame in the window's framebuffer (a copy only when the frame was retained).
    void present(int windowWidth, int windowHeight);
    // The frame: at any time when frames are retained, otherwise only until the window swaps.
    FrameImage readFrame() const;
    // Every frame into an image of its own, kept after the swap (tests, a screenshot at exit).
    void setRetainFrames(bool retain) { m_retain = retain; }
    bool retainsFrames() const { return m_retain; }
    // GL_RENDERER, and whether it is a software rasteriser (llvmpipe, softpipe, swrast), where
    // every pixel is CPU time: no multisampling there.
    const std::string& rendererName() const { return m_rendererName; }
    bool software() const { return m_software; }
    static bool isSoftwareRenderer(const std::string& glRenderer);
    // The multisampling a quality level gets on this renderer (0: none).
    int samplesFor(RenderQuality quality) const;
    // Writes the frame image as a PNG to `fd`, which it closes; false (with `why`) when it
    // cannot. The caller opens the file (see output_files.h).
    bool writeFramePng(int fd, std::string& why) const;

    // The program that draws a surface lit or not, textured or not (no fog, no shadows), for
    // benchmarks that draw the same surfaces by hand with the same pixel work.
    unsigned surfaceProgramFor(bool lit, bool textured) {
        return surfaceProgram((lit ? SURFACE_LIT : 0) | (textured ? SURFACE_TEXTURED : 0)).program;
    }

    // Counted in the last drawWorld, for the frame-time readout and tests.
    int drawCalls() const { return m_drawCalls; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        float radius = 0;  // of the sphere about its origin that holds it
    };
    struct Glyph {
        unsigned texture = 0;
        int width = 0, height = 0, advance = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    };

    void linkPrograms();
    static Mesh uploadMesh(const MeshData& data);
    void makeQuadBuffer();
    void makeSamplers();

    unsigned texture(const std::string& name);
    const Glyph* glyph(TTF_Font* font, const std::string& fontKey, uint32_t codepoint);
    // A line in a shaped script (Arabic, Devanagari...), drawn whole by the font store.
    const Glyph* shapedLine(const DrawCommand& c, const std::string& fontKey, const std::string& line);
    void drawQuad(const ScreenRect& rect, const ScreenRect& uv, Rgba color, unsigned tex);
    void flushQuads();
    void drawText(const DrawCommand& c);
    void ensureTarget(Target& t, int width, int height, int samples, bool depth, bool textureColor);
    void ensureShadowMap();
    void freeShadowMap();
    static void freeTarget(Target& t);

    const TextureStore& m_textures;
    const FontStore& m_fonts;
    // The surface program's variants, by their mix of features (a SURFACE_ bit each).
    static constexpr unsigned SURFACE_LIT = 1, SURFACE_TEXTURED = 2, SURFACE_FOG = 4, SURFACE_SHADOWS = 8;
    struct SurfaceProgram {
        unsigned program = 0;
        int uMvp = -1, uModel = -1, uNormal = -1, uColor = -1, uUvScale = -1, uTexture = -1, uLightDir = -1,
            uLightColor = -1, uAmbient = -1, uEye = -1, uFog = -1, uFogColor = -1, uShadowMatrix = -1,
            uShadowOffset = -1, uShadowMap = -1, uShadowTexel = -1;
        uint64_t frame = 0;    // the drawWorld whose light, fog and shadow uniforms it holds
        Vec2 uvScale{-1, -1};  // the texture scale it was last given
    };
    SurfaceProgram& surfaceProgram(unsigned features);

    // drawWorld's steps, in the order it takes them (gl_scene.cpp), sharing one frame's state.
    struct WorldFrame;
    void prepareTargets(WorldFrame& f, int width, int height, RenderQuality quality);
    void bindSceneTarget(const WorldFrame& f);
    void clearScene(WorldFrame& f, const Camera* camera);
    void placeCamera(WorldFrame& f, const RenderWorld& world);
    void placeRenderers(WorldFrame& f, const RenderWorld& world);
    void drawShadowMap(WorldFrame& f);
    void beginSurfaces(WorldFrame& f);
    unsigned surfaceFeatures(const WorldFrame& f, size_t index, unsigned& tex);
    void linkSurfacePrograms(const WorldFrame& f);
    SurfaceProgram& useSurface(const WorldFrame& f, unsigned features);
    void drawSurface(WorldFrame& f, size_t index);
    void drawSky(WorldFrame& f);
    void drawTransparent(WorldFrame& f);
    void endSurfaces(const WorldFrame& f);
    void resolveScene(const WorldFrame& f);

    std::array<SurfaceProgram, 16> m_surfaces;
    uint64_t m_worldFrames = 0;  // drawWorld calls so far
    unsigned m_skyProgram = 0, m_screenProgram = 0;
    unsigned m_plainScreenProgram = 0;  // the screen's quads without a texture
    unsigned m_depthProgram = 0;        // the shadow map's, made when first needed
    // The sun's shadow map: depth seen from the sun over the course, compared when sampled.
    static constexpr int SHADOW_MAP_SIZE = 2048;
    unsigned m_shadowFbo = 0, m_shadowMap = 0;
    int m_uDepthMvp = -1;
    // What the map was last drawn from: each caster's mesh, its 16-float depth matrix and its
    // reach in texels.
    static constexpr size_t SHADOW_CASTER_FLOATS = 18;
    std::vector<float> m_shadowCasters, m_nextCasters;
    bool m_shadowDrawn = false;  // the map holds m_shadowCasters (false: a new map, undefined)
    std::vector<Mesh> m_meshes;  // by BuiltinMesh
    unsigned m_emptyVao = 0;     // full-screen passes make their vertices in the shader
    unsigned m_quadVao = 0, m_quadVbo = 0;
    struct Quad {
        Rgba color;
        unsigned texture;  // 0: a plain colour
    };
    std::vector<Quad> m_quads;          // this screen pass's quads, drawn together
    std::vector<float> m_quadVertices;  // theirs: x, y, u, v per corner
    unsigned m_repeatSampler = 0, m_clampSampler = 0;
    std::map<std::string, unsigned> m_textureCache;
    std::set<unsigned> m_whiteTextures;  // of those, the ones every texel of which is opaque white
    std::map<std::pair<std::string, uint32_t>, Glyph> m_glyphs;          // by font-and-size key, codepoint
    std::map<std::pair<std::string, std::string>, Glyph> m_shapedLines;  // by font-and-size key, line
    Target m_scene, m_resolve, m_frame;
    unsigned m_output = 0;          // where this frame goes: the window (0) or m_frame
    int m_width = 0, m_height = 0;  // of this frame
    bool m_retain = false;
    bool m_software = false;
    std::string m_rendererName;
    int m_maxSamples = 0;
    int m_drawCalls = 0;
    int m_uSkyTop = -1, m_uSkyBottom = -1, m_uSkyForward = -1, m_uSkyRight = -1, m_uSkyUp = -1;
    int m_uScreenSize = -1, m_uScreenColor = -1, m_uScreenTexture = -1;
    int m_uPlainScreenSize = -1, m_uPlainScreenColor = -1;
};

}  // namespace mg
