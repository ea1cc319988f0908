// A small hole for the bot's tests: a 10 x 10 green cut by a wall from the left edge to
// x = 2 (the way round is the 3-unit gap on the right), a pond in the near right corner and
// the cup behind the wall at (-3, 3). The ball starts in front of the wall at (-3, -3).
#pragma once

#include <string>

namespace bottest {

inline std::string cornerHole() {
    auto box = [](const char* name, float x, float y, float z, float sx, float sy, float sz, const char* extra = "") {
        return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", " +
               std::to_string(y) + ", " + std::to_string(z) + "], " + extra +
               R"("components": [{"type": "BoxCollider", "size": [)" + std::to_string(sx) + ", " + std::to_string(sy) +
               ", " + std::to_string(sz) + R"(], "material": {"physicsMaterial": "felt"}}]})";
    };
    std::string objects = R"({"template": "hole_game"}, {"template": "ball", "position": [-3, 0.2, -3]},
        {"template": "cup", "position": [-3, 0, 3]})";
    objects += ", " + box("Near", 0, -0.25f, -1.35f, 10, 0.5f, 7.3f);
    objects += ", " + box("LeftOfCup", -4.35f, -0.25f, 3, 1.3f, 0.5f, 1.4f);
    objects += ", " + box("RightOfCup", 1.35f, -0.25f, 3, 7.3f, 0.5f, 1.4f);
    objects += ", " + box("Far", 0, -0.25f, 4.35f, 10, 0.5f, 1.3f);
    objects += ", " + box("Divider", -1.5f, 0.25f, 0, 7, 0.5f, 1, R"("layer": "Wall", )");
    objects += R"(, {"name": "Pond", "layer": "Water", "position": [4, 0.2, -4], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 0.4, 2]}, {"type": "WaterTrigger"}]})";
    return R"({"objects": [)" + objects + "]}";
}

}  // namespace bottest
