// An achievement record: a score range on one course. Scenes may place any number of them;
// nothing in the game reports an achievement.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/component.h"

class AchivementEx : public mg::Component {
public:
    int courseIndex = 0;
    int minScore = 0;
    int maxScore = 36;
    std::string achivementID;

    // The records of `courseIndex` whose range holds `score` (both ends included), in the
    // order given; nothing, rather than an empty list, when none does.
    static std::optional<std::vector<const AchivementEx*>> getAchivements(
        std::span<const AchivementEx* const> achivements, int score, int courseIndex);
};
