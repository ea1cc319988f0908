// The menu as a player sees it in a window: the title and the highlighted PLAY button in
// gold over the turning green, no store links in the corners, and in the level select an open hole in gold beside a locked
// one on a greyed tile.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

using Pixel = std::array<int, 3>;

class Shot {
public:
    explicit Shot(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        m_image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Shot() {
        if (m_image) SDL_FreeSurface(m_image);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return m_image != nullptr; }
    // Fractions of the width and height, so the test reads at any screen size.
    Pixel at(float fx, float fy) const {
        const int x = static_cast<int>(fx * static_cast<float>(m_image->w));
        const int y = static_cast<int>(fy * static_cast<float>(m_image->h));
        const uint8_t* p = static_cast<const uint8_t*>(m_image->pixels) + y * m_image->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The share of the pixels in a box (fractions again) that pass `test`.
    template <class Test>
    float share(float x0, float y0, float x1, float y1, Test test) const {
        int in = 0, all = 0;
        for (float y = y0; y < y1; y += 0.005f)
            for (float x = x0; x < x1; x += 0.005f, ++all) in += test(at(x, y)) ? 1 : 0;
        return all ? static_cast<float>(in) / static_cast<float>(all) : 0.0f;
    }

private:
    SDL_Surface* m_image = nullptr;
};

bool gold(Pixel p) { return p[0] > 170 && p[1] > 120 && p[2] < 110 && p[0] > p[2] + 100; }
bool light(Pixel p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; }
bool greyed(Pixel p) { return p[0] < 150 && p[2] < 170 && p[2] >= p[0]; }

// Runs the shipped game in a window (SDL's offscreen driver) as a returning player with
// `maxLevel` open, playing `script`, and writes the last frame.
std::string shoot(mgtest::ContentDir& data, const std::string& script, int maxLevel) {
    for (const auto& [key, value] : {std::pair<std::string, int>{"GDPR_PANEL_ACTIVE", 1}, {"MAX_LEVEL", maxLevel}}) {
        auto r = mgtest::runProgram({"--data-dir", data.path(), "prefs", "set", key, "int", std::to_string(value)});
        EXPECT_EQ(0, r.status) << r.err;
    }
    data.write("in.txt", script);
    const std::string shot = data.path() + "/menu.png";
    auto r = mgtest::runProgram({"--seed", "1", "--data-dir", data.path(), "--input", data.path() + "/in.txt",
                                 "--seconds", "1.2", "--screen", "640x360", "--screenshot", shot});
    EXPECT_EQ(0, r.status) << r.err;
    return shot;
}

TEST(MenuRender, TheMainMenuShowsItsTitleAndTheHighlightOnPlay) {
    mgtest::ContentDir data;
    Shot s(shoot(data, "", 1));
    ASSERT_TRUE(s.ok());
    EXPECT_GT(s.share(0.32f, 0.13f, 0.68f, 0.21f, gold), 0.25f) << "the title";
    EXPECT_GT(s.share(0.37f, 0.37f, 0.45f, 0.43f, gold), 0.8f) << "the highlighted PLAY button";
    EXPECT_GT(s.share(0.37f, 0.47f, 0.42f, 0.53f, light), 0.8f) << "OPTIONS, not highlighted";
    EXPECT_LT(s.share(0.03f, 0.89f, 0.06f, 0.94f, light), 0.1f) << "no store link in the corner on a desktop";
    EXPECT_LT(s.share(0.94f, 0.89f, 0.97f, 0.94f, light), 0.1f) << "nor in the other";
    EXPECT_GT(s.share(0.0f, 0.0f, 1.0f, 1.0f, [](Pixel p) { return p[1] > p[0] + 30 && p[1] > p[2] + 30; }), 0.005f)
        << "the green behind the panel";
}

TEST(MenuRender, TheLevelSelectShowsOpenAndLockedHoles) {
    mgtest::ContentDir data;
    Shot s(shoot(data, "0.2 click Menu/MainPanel/PlayButton\n0.6 click Menu/PlayersPanel/StartButton\n", 2));
    ASSERT_TRUE(s.ok());
    // Columns at canvas x -175, 0, 175 from the middle; the first row's tiles from y -177 to
    // -63: look at the strip above their numbers.
    auto tile = [&](int column, auto test) {
        const float x = 0.5f + static_cast<float>(column) * 175.0f / 1280;
        return s.share(x - 0.04f, 0.265f, x + 0.04f, 0.285f, test);
    };
    EXPECT_GT(tile(-1, gold), 0.8f) << "level 1, highlighted";
    EXPECT_GT(tile(0, light), 0.8f) << "level 2, open";
    EXPECT_GT(tile(1, greyed), 0.8f) << "level 3, locked";
}

}  // namespace
