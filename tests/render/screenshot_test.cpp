// The program's --screenshot: a PNG of the window's size with the scene in it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "support/content_dir.h"
#include "support/run_program.h"

namespace {

TEST(Screenshot, WritesTheLastFrameAtTheWindowsSize) {
    mgtest::ContentDir content;
    content.write("project.json", "{}");
    content.write("build.json", R"({"scenes": ["scenes/shot.json"]})");
    content.scene("shot", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -4], "rotation": [25, 0, 0],
         "components": [{"type": "Camera", "backgroundColor": [0.5, 0.7, 0.9], "skyColor": [0.2, 0.4, 0.8]}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Green", "scale": [6, 1, 6], "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": [0.2, 0.6, 0.2]}]},
        {"name": "Ball", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]}]})");
    std::string shot = content.path() + "/shot.png";
    auto r = mgtest::runProgram({"--content", content.path(), "--data-dir", content.path() + "/data", "--frames", "3",
                                 "--screen", "200x150", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, 200);
    EXPECT_EQ(image->h, 150);
    std::set<uint32_t> colours;
    for (int y = 0; y < image->h; y += 5)
        for (int x = 0; x < image->w; x += 5) {
            uint32_t px = 0;
            std::memcpy(&px, static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4, 4);
            colours.insert(px);
        }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 10u) << "sky, green and ball, not one flat colour";
}

TEST(Screenshot, CannotBeTakenOfAHeadlessRun) {
    auto r = mgtest::runProgram({"--headless", "--frames", "1", "--screenshot", "/tmp/never.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--screenshot needs a window"), std::string::npos) << r.err;
}

}  // namespace
