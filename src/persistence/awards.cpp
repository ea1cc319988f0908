/*
 * Judges a finished round against award records and keeps the earned ones as bits of one stored
 * int per course. earned() measures the round by each record's kind and leaves the range test to
 * AchivementEx. store() and stored() both number the records through bitsOf(), so they have to be
 * given the same list in the same order for a bit to mean the same award.
 */
#include "persistence/awards.h"

#include <climits>

#include "core/services.h"
#include "core/translation.h"
#include "persistence/pref_keys.h"

namespace {

// Courses count from 0 but their keys from 1: course 0 is stored under the prefix followed by 1.
std::string courseKey(int course) { return numberedKey(prefkeys::AWARDS_COURSE, course + 1); }

// The bit of each of the course's records, in the order given; past the key's width, none.
std::vector<std::pair<const AchivementEx*, unsigned>> bitsOf(std::span<const AchivementEx* const> records, int course) {
    std::vector<std::pair<const AchivementEx*, unsigned>> bits;
    unsigned bit = 1;
    for (const AchivementEx* a : records) {
        // Skipped records use up no bit: for records of courses 0, 1 and 0, course 0 gives its two
        // the bits 1 and 2.
        if (!a || a->courseIndex != course) continue;
        bits.emplace_back(a, bit);
        bit <<= 1U;
        // Stops one short of the int's width, so the sign bit stays clear and the stored number is
        // never negative.
        if (bits.size() == sizeof(int) * CHAR_BIT - 1) break;
    }
    return bits;
}

}  // namespace

namespace Awards {

int measure(const std::string& kind, const Round& round) {
    if (kind.empty()) return round.toPar;
    if (kind == "holesInOne") return round.holesInOne;
    if (kind == "water") return round.waterBalls;
    return INT_MIN;
}

std::vector<const AchivementEx*> earned(std::span<const AchivementEx* const> records, const Round& round) {
    // Each record is judged on its own kind's measure of the round.
    std::vector<const AchivementEx*> won;
    for (const AchivementEx* a : records) {
        if (!a) continue;
        const int score = measure(a->kind, round);
        // Skipped before the range test, which a record with a minScore of INT_MIN would otherwise
        // pass.
        if (score == INT_MIN) continue;
        const AchivementEx* const one[] = {a};
        if (AchivementEx::getAchivements(one, score, round.course)) won.push_back(a);
    }
    return won;
}

bool store(std::span<const AchivementEx* const> records, std::span<const AchivementEx* const> won, int course) {
    unsigned add = 0;
    // Awards are matched by address, so `won` has to point at the same objects as `records`, as
    // the result of earned() does.
    for (const auto& [a, bit] : bitsOf(records, course))
        for (const AchivementEx* w : won)
            if (w == a) add |= bit;
    if (add == 0) return false;
    // Against the stored set: another game may have added to it meanwhile.
    return mg::Prefs::updateInt(courseKey(course), 0,
                                [add](int have) -> std::optional<int> {
                                    const unsigned all = static_cast<unsigned>(have) | add;
                                    // With 5 stored, adding 4 changes nothing and gives nullopt;
                                    // adding 2 gives 7.
                                    if (all == static_cast<unsigned>(have)) return std::nullopt;
                                    return static_cast<int>(all);
                                })
        .has_value();
}

std::vector<const AchivementEx*> stored(std::span<const AchivementEx* const> records, int course) {
    const auto have = static_cast<unsigned>(mg::Prefs::getInt(courseKey(course), 0));
    std::vector<const AchivementEx*> out;
    for (const auto& [a, bit] : bitsOf(records, course))
        if ((have & bit) != 0) out.push_back(a);
    return out;
}

std::string titles(std::span<const AchivementEx* const> awards) {
    std::string line;
    for (const AchivementEx* a : awards) {
        if (!line.empty()) line += " \xC2\xB7 ";  // a middle dot
        // An award without a title shows its id, which is not translated.
        line += a->title.empty() ? a->achivementID : mg::tr(a->title);
    }
    return line;
}

}  // namespace Awards
