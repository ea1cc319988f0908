// How well a bot plays. A level is a hand: how far its heading and power may miss the shot it
// chose, and how wide a miss it keeps clear of when choosing. Hard is the autoplay bot's own
// hand, so `--autoplay` rounds are Hard rounds.
#pragma once

#include <optional>
#include <string_view>

namespace bot {

enum class Level { Easy, Medium, Hard };

struct Hand {
    float aimError;    // degrees of heading, at most
    float powerError;  // of the bar's full power, at most (a frame of charge is 0.012)
    // The near misses each candidate shot is played again with before it is chosen: a
    // shakier hand looks for shots that still end well that far off.
    float checkYaw;    // degrees
    float checkPower;  // of full power
};

Hand handOf(Level level);

// "easy", "medium", "hard": as typed after "bot:" on the command line and as stored.
std::optional<Level> levelNamed(std::string_view name);
const char* levelName(Level level);

}  // namespace bot
