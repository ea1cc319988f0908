// The screen's draw list over the frame image: textured and plain quads, and text drawn glyph
// by glyph from SDL_ttf, with the textures and glyphs kept once loaded.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/gl_renderer.h"
#include "platform/ui/assets.h"
#include "platform/ui/text_script.h"

namespace mg {

namespace {

// The next smaller mipmap level: each texel the mean of the (up to) 2×2 below it.
std::vector<uint8_t> halve(const std::vector<uint8_t>& from, int w, int h, int& nw, int& nh) {
    nw = std::max(1, w / 2);
    nh = std::max(1, h / 2);
    std::vector<uint8_t> to(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                for (int sy : {y0, y1})
                    for (int sx : {x0, x1})
                        sum += from[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4 +
                                    static_cast<size_t>(c)];
                to[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4 +
                   static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return to;
}

// Whether every texel is opaque white, so that sampling it changes nothing.
bool opaqueWhite(const SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        if (!std::all_of(row, row + static_cast<size_t>(rgba->w) * 4, [](uint8_t b) { return b == 255; })) return false;
    }
    return true;
}

// Mipmaps are made here rather than by glGenerateMipmap: on a software renderer that runs a
// draw per level (and builds its shaders on first use), a tenth of a second of the first
// frame. Screen text is never minified, so glyphs go without.
unsigned upload(SDL_Surface* source, bool mipmaps = true, bool* white = nullptr) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    if (white) *white = opaqueWhite(rgba);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    int level = 0;
    if (mipmaps) {
        int w = rgba->w, h = rgba->h;
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4],
                        static_cast<const uint8_t*>(rgba->pixels) +
                            static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                        static_cast<size_t>(w) * 4);
        while (w > 1 || h > 1) {
            int nw = 0, nh = 0;
            pixels = halve(pixels, w, h, nw, nh);
            w = nw;
            h = nh;
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    SDL_FreeSurface(rgba);
    return tex;
}

constexpr size_t MAX_SHAPED_LINES = 256;

}  // namespace

unsigned GlRenderer::texture(const std::string& name) {
    auto it = m_textureCache.find(name);
    if (it != m_textureCache.end()) return it->second;
    unsigned tex = 0;
    std::string file = m_textures.file(name);
    if (!file.empty()) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            bool white = false;
            tex = upload(s, true, &white);
            if (tex && white) m_whiteTextures.insert(tex);
            SDL_FreeSurface(s);
        }
    }
    // A texture that cannot be read is remembered as none, so it is not tried every frame.
    m_textureCache[name] = tex;
    return tex;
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
            g.texture = upload(s, false);
            g.width = s->w;
            g.height = s->h;
            SDL_FreeSurface(s);
        }
    }
    return &m_glyphs.emplace(key, g).first->second;
}

// Quads are gathered first and their vertices sent in one upload: a buffer rewritten between
// draws makes a driver wait for (or copy around) the draws still queued on it, which on a
// software rasteriser costs a flush of the whole frame per quad.
void GlRenderer::drawQuad(const ScreenRect& r, const ScreenRect& uv, Rgba color, unsigned tex) {
    m_quadVertices.insert(m_quadVertices.end(),
                          {r.x, r.y, uv.x, uv.y, r.xMax(), r.y, uv.x + uv.width, uv.y, r.x, r.yMax(), uv.x,
                           uv.y + uv.height, r.xMax(), r.yMax(), uv.x + uv.width, uv.y + uv.height});
    m_quads.push_back({color, tex});
}

void GlRenderer::flushQuads() {
    if (m_quads.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    const auto bytes = static_cast<GLsizeiptr>(m_quadVertices.size() * sizeof(float));
    // A fresh store each time, so nothing waits for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, bytes, m_quadVertices.data(), GL_STREAM_DRAW);
    // A plain quad goes through the program that samples nothing: on a software rasteriser a
    // texture lookup is much of the cost of each pixel of a large panel.
    Rgba lastColor(-1, -1, -1, -1);
    unsigned lastTexture = 0;
    int plain = -1;
    for (size_t i = 0; i < m_quads.size(); ++i) {
        const Quad& q = m_quads[i];
        if ((q.texture == 0) != (plain == 1)) {
            plain = q.texture == 0 ? 1 : 0;
            glUseProgram(plain ? m_plainScreenProgram : m_screenProgram);
            lastColor = Rgba(-1, -1, -1, -1);
        }
        if (!(q.color == lastColor)) {
            lastColor = q.color;
            glUniform4f(plain ? m_uPlainScreenColor : m_uScreenColor, q.color.r, q.color.g, q.color.b, q.color.a);
        }
        if (q.texture && q.texture != lastTexture) glBindTexture(GL_TEXTURE_2D, lastTexture = q.texture);
        glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(i * 4), 4);
    }
    m_quads.clear();
    m_quadVertices.clear();
}

const GlRenderer::Glyph* GlRenderer::shapedLine(const DrawCommand& c, const std::string& fontKey,
                                                const std::string& line) {
    auto key = std::make_pair(fontKey, line);
    auto it = m_shapedLines.find(key);
    if (it != m_shapedLines.end()) return &it->second;
    Glyph g;
    if (SDL_Surface* s = m_fonts.renderShaped(line, c.font, c.fontSize)) {
        g.texture = upload(s, false);
        g.width = g.advance = s->w;
        g.height = s->h;
        SDL_FreeSurface(s);
    }
    return &m_shapedLines.emplace(key, g).first->second;
}

void GlRenderer::drawText(const DrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0) return;
    TTF_Font* f = m_fonts.font(c.font, c.fontSize);
    if (!f) return;
    const std::string fontKey = m_fonts.file(c.font) + "@" + std::to_string(c.fontSize);
    std::vector<std::vector<uint32_t>> lines(1);
    std::vector<std::string> texts(1);
    for (size_t i = 0; i < c.text.size();) {
        const size_t from = i;
        uint32_t cp = nextCodepoint(c.text, i, '?');  // a broken byte draws as '?'
        if (cp == '\n') {
            lines.emplace_back();
            texts.emplace_back();
        } else {
            lines.back().push_back(cp);
            texts.back().append(c.text, from, i - from);
        }
    }
    // Lines in a script whose letters join or reorder are drawn whole, as shaped.
    std::vector<const Glyph*> shaped(lines.size(), nullptr);
    std::vector<bool> rightToLeft(lines.size(), false);
    for (size_t k = 0; k < lines.size(); ++k) {
        const TextScript script = scriptOf(texts[k]);
        if (script.shaped()) shaped[k] = shapedLine(c, fontKey, texts[k]);
        rightToLeft[k] = script.rightToLeft;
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
    const float blockHeight = static_cast<float>(TTF_FontHeight(f) + static_cast<int>(lines.size() - 1) * lineSkip);
    const Vec2 anchor = textAnchorFraction(c.alignment);
    float y = std::round(c.rect.y + (c.rect.height - blockHeight) * anchor.y);
    for (size_t n = 0; n < lines.size(); ++n) {
        const auto& line = lines[n];
        if (const Glyph* whole = shaped[n]) {
            // A line read from the right starts at the right: its box's left and right swap.
            const float along = rightToLeft[n] ? 1 - anchor.x : anchor.x;
            const float x = std::round(c.rect.x + (c.rect.width - static_cast<float>(whole->width)) * along);
            if (whole->texture)
                drawQuad(ScreenRect(x, y, static_cast<float>(whole->width), static_cast<float>(whole->height)),
                         ScreenRect(0, 0, 1, 1), c.color, whole->texture);
            y += static_cast<float>(lineSkip);
            continue;
        }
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
    if (m_width == 0) return;
    // Shaped lines are kept whole, so changing ones (a clock, a score) would pile up: past a
    // few hundred they are let go between frames, while no quad of theirs waits to be drawn.
    if (m_shapedLines.size() > MAX_SHAPED_LINES) {
        for (auto& [key, g] : m_shapedLines) glDeleteTextures(1, &g.texture);
        m_shapedLines.clear();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_output);
    glViewport(0, 0, m_width, m_height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_plainScreenProgram);
    glUniform2f(m_uPlainScreenSize, static_cast<float>(m_width), static_cast<float>(m_height));
    glUseProgram(m_screenProgram);
    glUniform2f(m_uScreenSize, static_cast<float>(m_width), static_cast<float>(m_height));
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
            // A white texture tints nothing: its quads take the plain program, which on a
            // software rasteriser saves a filtered lookup in every pixel of a large panel.
            drawQuad(c.rect, c.uv, c.color, m_whiteTextures.count(tex) ? 0 : tex);
        } else {
            drawText(c);
        }
    }
    flushQuads();
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace mg
