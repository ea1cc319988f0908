/*
 * Keeps the best strokes and the best time of each hole under numbered keys, lower being better.
 * offer() and offerTime() share lower(), which compares and replaces in one store update.
 */
#include "persistence/hole_record.h"

#include <algorithm>

#include "core/number_format.h"
#include "core/services.h"
#include "persistence/pref_keys.h"

namespace {

// Against the stored value: another game on the store may have set a better one meanwhile.
bool lower(const char* prefix, int hole, int value) {
    // Values under 1 are turned away because a stored 0 stands for no record.
    if (HoleRecord::botPlaying || hole < 1 || value < 1) return false;
    return mg::Prefs::updateInt(numberedKey(prefix, hole), 0,
                                [value](int stored) -> std::optional<int> {
                                    // The first value is taken whatever it is; with 4 stored, 3
                                    // replaces it and another 4 does not.
                                    if (stored != 0 && value >= stored) return std::nullopt;
                                    return value;
                                })
        .has_value();
}

}  // namespace

int HoleRecord::best(int hole) { return mg::Prefs::getInt(numberedKey(prefkeys::HOLE_BEST, hole), 0); }

int HoleRecord::par(int hole) { return mg::Prefs::getInt(numberedKey(prefkeys::HOLE_PAR, hole), 0); }

bool HoleRecord::offer(int hole, int strokes) { return lower(prefkeys::HOLE_BEST, hole, strokes); }

int HoleRecord::bestTime(int hole) { return mg::Prefs::getInt(numberedKey(prefkeys::HOLE_BEST_TIME, hole), 0); }

bool HoleRecord::offerTime(int hole, int hundredths) { return lower(prefkeys::HOLE_BEST_TIME, hole, hundredths); }

int HoleRecord::timeAllowed(int par) {
    const int SECONDS_PER_PAR = 20;
    const int LOOK_SECONDS = 10;
    // Par 3 gives 70 seconds. A par of 0, which par() returns for a hole never played, counts as 1
    // and gives 30.
    return std::max(1, par) * SECONDS_PER_PAR + LOOK_SECONDS;
}

std::string HoleRecord::timeText(int hundredths) { return mg::playerFixed(hundredths, 2); }
