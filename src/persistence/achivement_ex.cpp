/*
 * Picks from a list of award records those of one course whose score range takes in the given
 * score, passing over null entries.
 */
#include "persistence/achivement_ex.h"

std::optional<std::vector<const AchivementEx*>> AchivementEx::getAchivements(
    std::span<const AchivementEx* const> achivements, int score, int courseIndex) {
    std::vector<const AchivementEx*> matched;
    for (const AchivementEx* a : achivements)
        if (a && a->courseIndex == courseIndex && a->minScore <= score && score <= a->maxScore) matched.push_back(a);
    if (matched.empty()) return std::nullopt;
    return matched;
}
