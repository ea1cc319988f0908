// How well a bot plays. A level is a hand: how far its heading and power may miss the shot it
// chose. Hard is the autoplay bot's own hand, so `--autoplay` rounds are Hard rounds.
#pragma once

#include <optional>
#include <string_view>

namespace bot {

enum class Level { Easy, Medium, Hard };

struct Hand {
    float aimError;    // degrees of heading, at most
    float powerError;  // of the bar's full power, at most (a frame of charge is 0.012)
};

Hand handOf(Level level);

// "easy", "medium", "hard": as typed after "bot:" on the command line and as stored.
std::optional<Level> levelNamed(std::string_view name);
const char* levelName(Level level);

}  // namespace bot
