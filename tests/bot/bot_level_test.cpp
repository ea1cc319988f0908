/*
 * Checks that a level's name parses back to that level, and that aim and power errors both shrink
 * strictly from Easy through Medium to Hard.
 */
#include "bot/bot_level.h"

#include <gtest/gtest.h>

namespace {

TEST(BotLevel, NamesReadBackAndStrangersAreRefused) {
    for (auto level : {bot::Level::Easy, bot::Level::Medium, bot::Level::Hard})
        EXPECT_EQ(bot::levelNamed(bot::levelName(level)), level) << bot::levelName(level);
    // The match is exact: a trailing space or a prefix is refused, not trimmed.
    for (const char* name : {"", "expert", "hard ", "bot:hard"}) EXPECT_FALSE(bot::levelNamed(name)) << name;
}

TEST(BotLevel, AnEasierHandMissesByMore) {
    auto easy = bot::handOf(bot::Level::Easy), medium = bot::handOf(bot::Level::Medium),
         hard = bot::handOf(bot::Level::Hard);
    EXPECT_GT(easy.aimError, medium.aimError);
    EXPECT_GT(medium.aimError, hard.aimError);
    EXPECT_GT(easy.powerError, medium.powerError);
    EXPECT_GT(medium.powerError, hard.powerError);
}

}  // namespace
