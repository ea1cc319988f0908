// make_textures DIR: draws the game's textures (UI pieces and course surfaces) into DIR as PNG
// files. make_textures --icon SIZE FILE: draws the game's icon, SIZE pixels square, into FILE.
//
// The pictures are computed from fixed numbers (noise from an integer hash, no library maths
// beyond sqrt, which is exact everywhere), so the pixels come out the same on every machine,
// and so do the compressed files wherever libpng and zlib are the same versions; the committed
// copies in content/assets/textures can be checked against a fresh run.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

struct Image {
    int width, height;
    std::vector<Pixel> pixels;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h)) {}
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
};

uint8_t channel(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
Pixel rgba(double r, double g, double b, double a = 1.0) { return {channel(r), channel(g), channel(b), channel(a)}; }

Image solid(int w, int h, Pixel p) {
    Image img(w, h);
    std::fill(img.pixels.begin(), img.pixels.end(), p);
    return img;
}

// A fill that darkens from top to bottom inside a frame `border` pixels wide.
Image framed(int w, int h, int border, Pixel top, Pixel bottom, Pixel frame) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x < border || y < border || x >= w - border || y >= h - border;
            double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
            auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5); };
            img.at(x, y) =
                edge ? frame
                     : Pixel{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
        }
    return img;
}

double smoothstep(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A repeatable number in [0, 1) for a lattice point.
double hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFFFFu) / 16777216.0;
}

// Smooth noise in [0, 1) on a lattice of `cells` per side that wraps, so the texture tiles.
double tiledNoise(double u, double v, int cells, uint32_t seed) {
    double x = u * cells, y = v * cells;
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    double fx = smoothstep(0, 1, x - x0), fy = smoothstep(0, 1, y - y0);
    auto at = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    return lerp(lerp(at(x0, y0), at(x0 + 1, y0), fx), lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

Pixel shade(double r, double g, double b, double k, double a = 1.0) { return rgba(r * k, g * k, b * k, a); }

// The putting green: a tiling felt with a faint mowing stripe, patches and grain.
Image green(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
            double stripe = (y * 2 / size) % 2 == 0 ? 1.03 : 0.97;
            double patches = 0.94 + 0.12 * tiledNoise(u, v, 4, 1);
            double grain = 0.95 + 0.10 * hash(x, y, 2);
            double k = stripe * patches * grain;
            img.at(x, y) = shade(0.30, 0.64, 0.26, k);
        }
    return img;
}

// Painted wooden rails: planks along the texture's width with a lighter top edge.
Image wall(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
            double grain = 0.92 + 0.10 * tiledNoise(u * 0.25, v * 4, 16, 3);
            double fleck = 0.97 + 0.05 * hash(x, y, 4);
            bool seam = y % (size / 4) == 0;
            double k = (seam ? 0.78 : 1.0) * grain * fleck;
            img.at(x, y) = shade(0.86, 0.80, 0.70, k);
        }
    return img;
}

// Water: deep blue with soft lighter ripples; drawn see-through by its material.
Image water(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
            double ripple = tiledNoise(u, v, 6, 5) * 0.6 + tiledNoise(u, v, 12, 6) * 0.4;
            double k = 0.85 + 0.30 * smoothstep(0.55, 0.85, ripple);
            img.at(x, y) = shade(0.20, 0.48, 0.80, k);
        }
    return img;
}

// The ball's shadow: black, fading out towards a soft round edge.
Image shadow(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            double r = std::sqrt(dx * dx + dy * dy);
            img.at(x, y) = rgba(0, 0, 0, 0.55 * (1.0 - smoothstep(0.25, 1.0, r)));
        }
    return img;
}

// A round control: a fill that darkens downwards inside a ring, with antialiased edges.
Image disc(int size, Pixel top, Pixel bottom, Pixel ring, double ringWidth) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            double r = std::sqrt(dx * dx + dy * dy);
            double px = 2.0 / size;  // one pixel in these units
            double outside = smoothstep(1.0 - px, 1.0, r);
            double inRing = smoothstep(1.0 - ringWidth - px, 1.0 - ringWidth, r);
            double t = (dy + 1) / 2;
            auto mix = [](uint8_t a, uint8_t b, double k) { return lerp(a / 255.0, b / 255.0, k); };
            double fr = mix(top.r, bottom.r, t), fg = mix(top.g, bottom.g, t), fb = mix(top.b, bottom.b, t);
            double fa = mix(top.a, bottom.a, t);
            double cr = lerp(fr, ring.r / 255.0, inRing), cg = lerp(fg, ring.g / 255.0, inRing);
            double cb = lerp(fb, ring.b / 255.0, inRing), ca = lerp(fa, ring.a / 255.0, inRing);
            img.at(x, y) = rgba(cr, cg, cb, ca * (1.0 - outside));
        }
    return img;
}

// ---------------------------------------------------------------- icon

// Paints `p` over what is at (x, y), with `cover` (0 to 1) of the pixel covered.
void over(Image& img, int x, int y, Pixel p, double cover) {
    Pixel& d = img.at(x, y);
    double a = cover * p.a / 255.0, da = d.a / 255.0;
    double oa = a + da * (1 - a);
    if (oa <= 0) return;
    auto mix = [&](uint8_t s, uint8_t t) { return (s / 255.0 * a + t / 255.0 * da * (1 - a)) / oa; };
    d = rgba(mix(p.r, d.r), mix(p.g, d.g), mix(p.b, d.b), oa);
}

// How much of a pixel lies inside a shape whose signed distance (in pixels, negative inside)
// at the pixel's centre is `d`.
double coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

double roundedBox(double x, double y, double cx, double cy, double hx, double hy, double radius) {
    double qx = std::abs(x - cx) - (hx - radius), qy = std::abs(y - cy) - (hy - radius);
    double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

// An ellipse's distance, near enough at the edge for antialiasing.
double ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    double u = (x - cx) / rx, v = (y - cy) / ry;
    double k = std::sqrt(u * u + v * v);
    return (k - 1.0) * std::min(rx, ry);
}

// The distance to a triangle with corners in clockwise screen order: the largest distance
// outside any of its edges.
double triangle(double x, double y, const std::array<double, 6>& c) {
    double d = -1e9;
    for (int i = 0; i < 3; ++i) {
        double ax = c[i * 2], ay = c[i * 2 + 1], bx = c[(i * 2 + 2) % 6], by = c[(i * 2 + 3) % 6];
        double ex = bx - ax, ey = by - ay, len = std::sqrt(ex * ex + ey * ey);
        d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / len);
    }
    return d;
}

// The game's icon: a ball on a putting green beside the cup and its flag.
Image icon(int size) {
    Image img = solid(size, size, Pixel{0, 0, 0, 0});
    const double s = size / 256.0;  // drawn on a 256-pixel grid, scaled to `size`
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double px = (x + 0.5) / s, py = (y + 0.5) / s;  // this pixel on the grid
            auto cover = [s](double d) { return coverage(d * s); };
            // The green, framed by a darker rim.
            double box = roundedBox(px, py, 128, 128, 120, 120, 36);
            double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
            double felt = (0.94 + 0.12 * tiledNoise(u, v, 4, 1)) * (0.96 + 0.08 * hash(x, y, 2)) * (1.08 - 0.16 * v);
            over(img, x, y, shade(0.16, 0.42, 0.15, 1.0), cover(box));
            over(img, x, y, shade(0.30, 0.64, 0.26, felt), cover(box + 9));
            // The cup: a dark hole with a lit far rim.
            over(img, x, y, rgba(0.93, 0.95, 0.90), cover(ellipse(px, py, 164, 190, 40, 17)));
            over(img, x, y, rgba(0.07, 0.10, 0.07), cover(ellipse(px, py, 164, 192, 36, 14)));
            // The flag on its pole, standing in the cup.
            over(img, x, y, rgba(0.92, 0.92, 0.88), cover(roundedBox(px, py, 164, 114, 2.5, 78, 2.5)));
            over(img, x, y, rgba(0.90, 0.16, 0.12), cover(triangle(px, py, {167, 36, 230, 62, 167, 90})));
            // The ball, lit from the top left, with its shadow on the green.
            over(img, x, y, rgba(0, 0, 0, 0.35), cover(ellipse(px, py, 88, 204, 32, 10)));
            double dx = (px - 80) / 32, dy = (py - 170) / 32;
            double light =
                0.70 + 0.30 * std::clamp(1.0 - ((dx + 0.35) * (dx + 0.35) + (dy + 0.35) * (dy + 0.35)) / 1.6, 0.0, 1.0);
            over(img, x, y, rgba(light, light, light * 0.98), cover(ellipse(px, py, 80, 170, 32, 32)));
        }
    return img;
}

// ---------------------------------------------------------------- PNG

// Written through SDL_image, the library the game reads them with (libpng and zlib at their
// default compression); the same libraries write the same bytes.
bool writePng(const std::filesystem::path& file, const Image& img) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(img.pixels.data()), img.width,
                                                              img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "make_textures: cannot write %s (%s)\n", file.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        // The desktop's icon sizes run from 16 to 512 pixels; nothing smaller reads as a picture.
        const std::string_view text = argv[2];
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 512) {
            std::fprintf(stderr, "make_textures: an icon size is 16 to 512 pixels, not \"%s\"\n", argv[2]);
            return 2;
        }
        return writePng(argv[3], icon(size)) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_textures DIR | --icon SIZE FILE\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Named {
        const char* name;
        Image image;
    };
    const std::vector<Named> textures = {
        // The two halves of the power bar: what is left to charge, and the charge.
        {"power_green", solid(8, 8, rgba(0.20, 0.80, 0.25))},
        {"power_red", solid(8, 8, rgba(0.90, 0.20, 0.12))},
        {"white", solid(4, 4, rgba(1, 1, 1))},
        {"panel",
         framed(64, 64, 2, rgba(0.16, 0.22, 0.30, 0.92), rgba(0.08, 0.11, 0.16, 0.92), rgba(0.85, 0.88, 0.92))},
        {"button", framed(64, 32, 2, rgba(0.98, 0.98, 0.98), rgba(0.80, 0.82, 0.86), rgba(0.25, 0.28, 0.32))},
        // Course surfaces; each tiles across a face by its material's textureScale.
        {"green", green(128)},
        {"wall", wall(64)},
        {"water", water(64)},
        {"shadow", shadow(64)},
        // The thumb controls: the stick's ring and knob, and the fire control.
        {"stick_ring", disc(128, rgba(1, 1, 1, 0.18), rgba(1, 1, 1, 0.10), rgba(1, 1, 1, 0.85), 0.06)},
        {"stick_knob", disc(64, rgba(1, 1, 1, 0.95), rgba(0.78, 0.80, 0.84, 0.95), rgba(0.35, 0.38, 0.42, 0.9), 0.08)},
        {"fire_button", disc(128, rgba(1.0, 0.45, 0.25, 0.92), rgba(0.80, 0.18, 0.10, 0.92), rgba(1, 1, 1, 0.9), 0.07)},
    };
    for (const Named& t : textures) {
        const std::filesystem::path file = dir / (std::string(t.name) + ".png");
        if (!writePng(file, t.image)) return 1;
    }
    return 0;
}
