// The fonts and textures of the screen UI.
//
// Fonts are TrueType files read with SDL_ttf: the default one from fonts-dejavu-core unless
// project.json names another ("ui": {"fonts": {"Default": ...}}), plus any others it names.
// Every font is opened at start-up, so a missing or broken file is a content error then,
// naming its path, rather than a blank label later.
//
// Textures are the PNG files under content/assets/textures, named by their path there without
// ".png" ("power_green", "menu/button"). Each is read with SDL_image at start-up, headless too,
// so its size is known and a broken file is reported by name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/math.h"
#include "platform/runtime/content.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace mg {

class FontStore {
public:
    // Throws ContentError naming the file of a font that is missing or not a font.
    explicit FontStore(const UiSettings& settings, const std::string& projectFile);
    ~FontStore();
    FontStore(const FontStore&) = delete;
    FontStore& operator=(const FontStore&) = delete;

    bool has(const std::string& name) const { return name.empty() || m_files.count(name) > 0; }
    // The file of a font; an unknown name or "" gives the default font's.
    const std::string& file(const std::string& name) const;
    // The box `text` takes at a pixel size: the widest line by the lines' height.
    Vec2 measure(std::string_view text, const std::string& name, int pixelSize) const;
    // The font at a pixel size, opened on first use and kept by the store: text is drawn with
    // the same face it was measured with, and each face is in memory once. Null if it cannot
    // be opened.
    TTF_Font* font(const std::string& name, int pixelSize) const;
    // The face one line of text is drawn with: the font's own, or for a line in a script that
    // is shaped (text_script.h) a face set to that script and its direction, from the script's
    // fallback font where the font lacks some of the line's letters and the fallback is
    // installed.
    TTF_Font* face(std::string_view line, const std::string& name, int pixelSize) const;
    // A line in a shaped script drawn whole, in white on clear, as HarfBuzz lays it out; null
    // for a line that is drawn glyph by glyph. The caller frees the surface.
    SDL_Surface* renderShaped(std::string_view line, const std::string& name, int pixelSize) const;

private:
    std::map<std::string, std::string> m_files;
    mutable std::map<std::pair<std::string, int>, TTF_Font*> m_open;
    // Faces set for a shaped script, by file, pixel size and script.
    mutable std::map<std::tuple<std::string, int, std::string>, TTF_Font*> m_shaped;
};

class TextureStore {
public:
    static constexpr const char* FOLDER = "assets/textures";

    // Throws ContentError naming a file that is not a readable PNG.
    explicit TextureStore(const std::string& contentDir);

    bool has(const std::string& name) const { return m_textures.count(name) > 0; }
    // Pixels; zero for an unknown name.
    Vec2 size(const std::string& name) const;
    // The file, for a renderer to upload; "" for an unknown name.
    std::string file(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    struct Texture {
        std::string file;
        Vec2 size;
    };
    std::map<std::string, Texture> m_textures;
};

}  // namespace mg
