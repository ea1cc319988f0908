// The holes of the game's own course, as content/build.json lists them, for tests that go
// over every one.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "bot_world.h"

namespace bottest {

struct HoleEntry {
    int index;          // build index
    std::string scene;  // "hole07"
};

inline void PrintTo(const HoleEntry& hole, std::ostream* os) { *os << hole.scene; }

inline std::vector<HoleEntry> holesOfTheBuild() {
    std::ifstream in(GAME_CONTENT + "/build.json");
    const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    std::vector<HoleEntry> holes;
    if (!build.is_object() || !build["scenes"].is_array()) return holes;
    for (size_t i = 0; i < build["scenes"].size(); ++i) {
        const std::string path = build["scenes"][i].get<std::string>();
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (name.rfind("hole", 0) == 0) holes.push_back({static_cast<int>(i), name.substr(0, name.find('.'))});
    }
    return holes;
}

}  // namespace bottest
