#include "bot/bot_level.h"

namespace bot {

namespace {

struct Named {
    Level level;
    const char* name;
    Hand hand;
};

// Hard is the hand the course check proves every hole with; the others miss by more, and
// know it: each keeps clear of the misses its own hand makes.
constexpr Named LEVELS[] = {
    {Level::Easy, "easy", {6.0f, 0.08f, 6.0f, 0.08f}},
    {Level::Medium, "medium", {3.0f, 0.04f, 3.0f, 0.04f}},
    {Level::Hard, "hard", {1.0f, 0.015f, 1.0f, 0.02f}},
};

const Named& named(Level level) {
    for (const auto& n : LEVELS)
        if (n.level == level) return n;
    return LEVELS[2];
}

}  // namespace

Hand handOf(Level level) { return named(level).hand; }

std::optional<Level> levelNamed(std::string_view name) {
    for (const auto& n : LEVELS)
        if (name == n.name) return n.level;
    return std::nullopt;
}

const char* levelName(Level level) { return named(level).name; }

}  // namespace bot
