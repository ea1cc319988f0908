#include "persistence/hole_record.h"

#include "core/services.h"
#include "persistence/pref_keys.h"

int HoleRecord::best(int hole) { return mg::Prefs::getInt(numberedKey(prefkeys::HOLE_BEST, hole), 0); }

int HoleRecord::par(int hole) { return mg::Prefs::getInt(numberedKey(prefkeys::HOLE_PAR, hole), 0); }

bool HoleRecord::offer(int hole, int strokes) {
    if (botPlaying || hole < 1 || strokes < 1) return false;
    // Against the stored best: another game on the store may have set a better one meanwhile.
    return mg::Prefs::updateInt(numberedKey(prefkeys::HOLE_BEST, hole), 0,
                                [strokes](int stored) -> std::optional<int> {
                                    if (stored != 0 && strokes >= stored) return std::nullopt;
                                    return strokes;
                                })
        .has_value();
}
