/*
 * Opens the UI's fonts and decodes its PNG textures while the two stores are being built, so that
 * bad content stops the start with a ContentError. FontStore opens faces on demand and caches
 * them: font() by name and clamped size, face() by file, size and script for lines that need
 * shaping. Measuring and shaped drawing both pick their face through face(), so a line's width
 * comes from the face that draws it. TextureStore keeps just the path and pixel size of each image
 * and lets the decoded pixels go.
 */
#include "platform/ui/assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/ui/image_check.h"
#include "platform/ui/text_script.h"

namespace mg {

namespace {

// Fonts are probed at this size when they are opened at start-up.
constexpr int PROBE_SIZE = 16;
constexpr int MAX_PIXEL_SIZE = 512;

// The views point into the text, which must outlive them. There is one more line than there are
// newlines, so "a\n" gives "a" and an empty line, and an empty text gives one empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Decodes a checked PNG held in memory with libpng's own complaints (which it prints to
// standard error itself) caught, so that a bad image is our one line, with libpng's reason in it.
SDL_Surface* loadImage(std::string_view bytes, std::string& complaint) {
    // If the temporary file or the dup fails, the image is still decoded, just without the
    // capture; the complaint then stays empty and the caller uses IMG_GetError instead.
    std::FILE* capture = std::tmpfile();
    int saved = capture ? dup(STDERR_FILENO) : -1;
    if (saved >= 0) {
        // Standard error belongs to the whole process: anything still buffered must go out before
        // the switch, or it would land in the capture and be taken for a complaint about this
        // image.
        std::fflush(stderr);
        dup2(fileno(capture), STDERR_FILENO);
    }
    SDL_Surface* image = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
    if (saved >= 0) {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        // The redirected descriptor shares its file offset with the capture, which now stands
        // after the last write; without the rewind there would be nothing to read.
        std::rewind(capture);
        char line[256];
        while (std::fgets(line, sizeof line, capture)) {
            std::string text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (text.rfind("libpng error: ", 0) == 0) text.erase(0, 14);
            // The limit is tested before a line is added, so the text can pass 200 characters by
            // the length of that line.
            if (!text.empty() && complaint.size() < 200) complaint += (complaint.empty() ? "" : "; ") + text;
        }
    }
    if (capture) std::fclose(capture);
    return image;
}

// Whether the face has a glyph of every letter of the line (spaces and marks of layout aside).
bool hasEveryLetter(TTF_Font* font, std::string_view line) {
    for (size_t at = 0; at < line.size();) {
        // nextCodepoint moves the position on, so the loop has no step of its own.
        const char32_t cp = nextCodepoint(line, at);
        // 0x200c and 0x200d are the zero-width non-joiner and joiner: they steer the shaping and
        // need no glyph.
        if (cp > 0x20 && cp != 0x200c && cp != 0x200d && !TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- fonts

FontStore::FontStore(const UiSettings& settings, const std::string& projectFile) {
    if (TTF_Init() != 0) throw ContentError(std::string("cannot start the font library: ") + TTF_GetError());
    m_files = settings.fonts;
    if (!m_files.count(UiSettings::DEFAULT_FONT)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(UiSettings::DEFAULT_FONT_FILE, ec)) {
            // A constructor that throws gets no destructor call, so each failing path after
            // TTF_Init has to shut the library down itself.
            TTF_Quit();
            throw ContentError(std::string("no font file ") + UiSettings::DEFAULT_FONT_FILE +
                               " (the default font comes with the package fonts-dejavu-core; or name another as "
                               "\"ui\": {\"fonts\": {\"Default\": ...}} in " +
                               projectFile + ")");
        }
        m_files[UiSettings::DEFAULT_FONT] = UiSettings::DEFAULT_FONT_FILE;
    }
    for (const auto& [name, file] : m_files) {
        if (font(name, PROBE_SIZE)) continue;
        // The reason is copied before the clean-up, since later SDL calls may replace the message.
        std::string why = TTF_GetError();
        for (auto& [key, font] : m_open) TTF_CloseFont(font);
        m_open.clear();
        TTF_Quit();
        throw ContentError(file + ": cannot read the font \"" + name + "\": " + why);
    }
}

// Faces are closed while the library is still running, hence before TTF_Quit. Pointers handed out
// by font() and face() end here too.
FontStore::~FontStore() {
    for (auto& [key, font] : m_open) TTF_CloseFont(font);
    for (auto& [key, font] : m_shaped)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

const std::string& FontStore::file(const std::string& name) const {
    auto it = m_files.find(name);
    // The constructor has made sure of a default entry, so this second search finds one.
    if (it == m_files.end()) it = m_files.find(UiSettings::DEFAULT_FONT);
    return it->second;
}

TTF_Font* FontStore::font(const std::string& name, int pixelSize) const {
    // Unknown names share the default font's slot, so they do not open further copies of it.
    std::string key = m_files.count(name) ? name : std::string(UiSettings::DEFAULT_FONT);
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    auto& slot = m_open[{key, pixelSize}];
    if (!slot) slot = TTF_OpenFont(m_files.at(key).c_str(), pixelSize);
    return slot;
}

TTF_Font* FontStore::face(std::string_view line, const std::string& name, int pixelSize) const {
    TTF_Font* own = font(name, pixelSize);
    const TextScript script = scriptOf(line);
    if (!script.shaped() || !own) return own;
    std::string file = this->file(name);
    if (script.fallbackFont && !hasEveryLetter(own, line)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(script.fallbackFont, ec)) file = script.fallbackFont;
    }
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    // These faces are kept apart from m_open because direction and script are set on the face
    // itself; on a shared one they would also change ordinary text of that size.
    auto& slot = m_shaped[{file, pixelSize, script.name}];
    if (!slot) {
        slot = TTF_OpenFont(file.c_str(), pixelSize);
        if (!slot) return own;
        TTF_SetFontDirection(slot, script.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(slot, script.name);
    }
    return slot;
}

SDL_Surface* FontStore::renderShaped(std::string_view line, const std::string& name, int pixelSize) const {
    if (line.empty() || !scriptOf(line).shaped()) return nullptr;
    TTF_Font* f = face(line, name, pixelSize);
    if (!f) return nullptr;
    // A string_view need not end in a null character, which SDL_ttf's text calls rely on.
    const std::string copy(line);
    return TTF_RenderUTF8_Blended(f, copy.c_str(), SDL_Color{255, 255, 255, 255});
}

Vec2 FontStore::measure(std::string_view text, const std::string& name, int pixelSize) const {
    if (text.empty() || pixelSize <= 0) return {};
    TTF_Font* font = this->font(name, pixelSize);
    if (!font) return {};
    std::vector<std::string_view> lines = splitLines(text);
    int widest = 0;
    for (std::string_view line : lines) {
        if (line.empty()) continue;
        std::string copy(line);
        int w = 0, h = 0;
        // Each line is measured with its own face, as lines in different scripts may use different
        // ones. A line that cannot be measured adds no width.
        if (TTF_SizeUTF8(face(line, name, pixelSize), copy.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // The height comes from the named font alone, and empty lines count: three lines with a font
    // height of 20 and a line skip of 24 take 20 + 2 * 24 = 68.
    int height = TTF_FontHeight(font) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

// ---------------------------------------------------------------- textures

TextureStore::TextureStore(const std::string& contentDir) {
    // Left loaded for the rest of the process: the next runtime reads its textures again.
    IMG_Init(IMG_INIT_PNG);
    std::string bytes;
    for (const auto& asset : content::listAssets(contentDir, FOLDER, ".png")) {
        readImageFile(asset.file, bytes);
        checkPng(asset.file, bytes);
        std::string complaint;
        SDL_Surface* image = loadImage(bytes, complaint);
        if (!image)
            throw ContentError(asset.file + ": not a readable PNG image: " +
                               (complaint.empty() ? std::string(IMG_GetError()) : complaint));
        Texture t{asset.file, {static_cast<float>(image->w), static_cast<float>(image->h)}};
        SDL_FreeSurface(image);
        m_textures.emplace(asset.name, std::move(t));
    }
}

Vec2 TextureStore::size(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? Vec2{} : it->second.size;
}

std::string TextureStore::file(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? std::string() : it->second.file;
}

std::vector<std::string> TextureStore::names() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : m_textures) out.push_back(name);
    return out;
}

}  // namespace mg
