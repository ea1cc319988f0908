// An award of one course: the round's measure of its kind within a range. The round card
// (game/round_awards.h) judges a finished round by them; the menu lists the ones earned.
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
    std::string achivementID;  // stored under this id once earned: keep it when the title changes
    // What the range measures: "" the round's strokes against par, "holesInOne" the holes
    // holed in one stroke, "water" the balls lost in the water.
    std::string kind;
    std::string title;  // what the player reads

    // The records of `courseIndex` whose range holds `score` (both ends included), in the
    // order given; nothing, rather than an empty list, when none does.
    static std::optional<std::vector<const AchivementEx*>> getAchivements(
        std::span<const AchivementEx* const> achivements, int score, int courseIndex);
};
